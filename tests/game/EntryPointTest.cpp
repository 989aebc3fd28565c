// The entry points of the shipped maps: where the player arrives, facing the way the point
// says (drawn and for the action button alike), and never what the action button examines.
#include <algorithm>
#include <cstdio>

#include "StoryFixture.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/tilemap/TileMap.h"

namespace {

using story_test::StoryTest;

class EntryPointTest : public StoryTest {
protected:
    // The player's picture is of that way: the frames "player_<way - 1>_<n>.png".
    ::testing::AssertionResult drawnFacing(int way) const {
        qe::SpriteFrame* frame = game->player->pictureSprite->getSpriteFrame();
        if (!frame) return ::testing::AssertionFailure() << "no picture";
        const std::string name = frame->getName();
        if (name.rfind("player_" + std::to_string(way - 1) + "_", 0) == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "drawn as " << name;
    }
};

struct Point {
    std::string name;
    int direction = 0; // 0: the point names no way
};

std::vector<Point> pointsOf(qe::TileMap* map) {
    std::vector<Point> out;
    qe::ObjectGroup* group = map ? map->findObjectGroup("objects") : nullptr;
    if (!group) return out;
    for (const qe::Value& v : group->getObjects()) {
        const qe::ValueMap& o = v.asValueMap();
        if (o.get("shape").asString() != "point") continue;
        out.push_back({o.get("name").asString(), o.get("Direction").asInt()});
    }
    return out;
}

TEST_F(EntryPointTest, EveryEntryPointSetsTheFacingAndIsNeverExamined) {
    for (int n = 1; n <= 39; ++n) {
        char map[16];
        std::snprintf(map, sizeof map, "map%02d.tmx", n);
        play(map);
        std::vector<Point> points = pointsOf(game->tileMap);
        game->removeFromParentAndCleanup(true);
        frames(1);
        for (const Point& p : points) {
            SCOPED_TRACE(std::string(map) + ":" + p.name);
            play(map, p.name);
            ASSERT_NE(game->tileMap, nullptr);
            for (const auto& entry : game->tileObjectNames)
                for (const Point& other : points)
                    EXPECT_NE(entry.second->getString(), other.name)
                        << "an entry point on tile " << entry.first;
            if (p.direction >= 1 && p.direction <= 4) {
                EXPECT_EQ(game->player->direction, p.direction) << "the way the action button looks";
                EXPECT_TRUE(drawnFacing(p.direction)) << "the way he is drawn";
            }
            game->removeFromParentAndCleanup(true);
            frames(1);
        }
    }
}

TEST_F(EntryPointTest, ThroughADoorThePlayerFacesTheWayOfItsPoint) {
    // The kitchen's door from the hall: the point "d02" says right, the player walked up.
    play("map02.tmx");
    game->player->direction = 4;
    switchTo("map03.tmx", "d02");
    ASSERT_EQ(game->currentMapName, "map03.tmx");
    EXPECT_EQ(game->player->direction, 3);
    EXPECT_TRUE(drawnFacing(3));
    // Turned up there, the point itself is nothing in front.
    game->player->direction = 4;
    EXPECT_EQ(game->getBestValue(), "-1");
}

TEST_F(EntryPointTest, ANewGameFacesTheWayItsFirstPointSays) {
    play();
    std::vector<Point> points = pointsOf(game->tileMap);
    auto a = std::find_if(points.begin(), points.end(), [](const Point& p) { return p.name == "a"; });
    ASSERT_NE(a, points.end());
    ASSERT_GE(a->direction, 1);
    EXPECT_EQ(game->player->direction, a->direction);
    EXPECT_TRUE(drawnFacing(a->direction));
}

} // namespace
