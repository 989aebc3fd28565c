// The objects' own life as tables: every reaction happens once, the patrols can find their
// figures again, and no row asks for a sheet row the story's registry does not make the story
// provide.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "rules/ObjectLife.h"
#include "rules/StoryKeys.h"

namespace {

namespace sk = storykeys;

// The sheet rows the registry makes the story give the object.
int rowsRequiredOf(const char* object) {
    const sk::StoryKey* key = sk::findStoryKey(object, sk::Kind::Object);
    return key && (key->needs & sk::kNeedsSprite) ? key->minRows : 0;
}

TEST(ObjectLife, EveryReactionHappensOnceAndIsRecorded) {
    std::set<std::string> seen;
    for (const rules::Reaction& r : rules::reactions()) {
        SCOPED_TRACE(r.object);
        EXPECT_TRUE(seen.insert(r.object).second) << "a second row for the same object never runs apart";
        ASSERT_NE(r.sets, nullptr) << "a reaction leaves its mark in a flag, for the map's next visit";
        // Once: the object leaves the scene's table, or the flag it sets keeps it from acting again.
        bool keptStill = r.unlessSet && std::string(r.unlessSet) == r.sets;
        EXPECT_TRUE(r.leavesTable || keptStill);
        if (r.approach == rules::Approach::Within) {
            EXPECT_GT(r.reach, 0.0f);
        }
        // A move that ends takes the picture away; without a row it would fly frozen, but the
        // fridge only falls.
        if (r.flight.seconds > 0.0f) {
            EXPECT_TRUE(r.play.row > 0 || std::string(r.object) == sk::kBingxiang);
        }
    }
}

TEST(ObjectLife, NoRowAsksForMoreThanTheSheetMustHold) {
    std::map<std::string, int> highest; // object -> the highest row any table plays
    auto note = [&](const char* object, int row) { highest[object] = std::max(highest[object], row); };
    for (const rules::FlagPose& p : rules::flagPoses())
        note(p.object, p.row);
    for (const rules::Bob& b : rules::bobs())
        note(b.object, b.row);
    for (const rules::Patrol& p : rules::patrols()) {
        note(p.object, p.startRow);
        note(p.object, p.rowBack);
        note(p.object, p.rowOut);
    }
    for (const rules::Reaction& r : rules::reactions())
        note(r.object, r.play.row);
    for (const auto& [object, row] : highest)
        EXPECT_LE(row, rowsRequiredOf(object.c_str())) << object;
}

TEST(ObjectLife, PatrolsFindTheirFiguresAgainAndWalkBack) {
    std::set<int> tags;
    for (const rules::Patrol& p : rules::patrols()) {
        SCOPED_TRACE(p.object);
        EXPECT_TRUE(tags.insert(p.tag).second) << "the turns find the figure by its tag";
        // The tag reads as the map and the figure: 19002 is map 19's second.
        EXPECT_EQ("map" + std::to_string(p.tag / 1000) + ".tmx", p.map);
        EXPECT_EQ(rules::patrolOf(p.object), &p);
        EXPECT_GT(p.seconds, 0.0f);
        EXPECT_TRUE((p.dx == 0.0f) != (p.dy == 0.0f)) << "a figure walks one straight line";
        // The walk back is the row it turns to; back out again it shows its first row.
        EXPECT_NE(p.rowBack, p.rowOut);
        EXPECT_EQ(p.rowOut, p.startRow);
    }
    EXPECT_EQ(rules::patrolOf(sk::kMap24Fly1), nullptr) << "a fly that hovers does not patrol";

    struct Case {
        const char* object;
        bool deadly;
    } cases[] = {{sk::kMap19Guih1, true}, {sk::kMap23Guih1, true}, {sk::kMap24Fly2, false}};
    for (const Case& c : cases) {
        const rules::Patrol* p = rules::patrolOf(c.object);
        ASSERT_NE(p, nullptr) << c.object;
        EXPECT_EQ(rules::isDeadlyPatrol(*p), c.deadly) << c.object;
    }
}

} // namespace
