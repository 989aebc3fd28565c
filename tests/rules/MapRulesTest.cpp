/*
 * Checks the map rules as plain questions and answers: which file a requested name turns into
 * under given flags and item counts, which files it could turn into at all, and what a map brings
 * with it. Most checks walk a local table and compare the rule's answer with the row. Where a
 * story is needed, a FakeStory is built on the spot, and the one shared set is constant, so the
 * tests depend on no order among themselves.
 */
#include <gtest/gtest.h>

#include "FakeStory.h"
#include "rules/MapRules.h"

namespace {

// These three flags together send map19.tmx to map37.tmx and map20.tmx to map36.tmx. The row with
// only two of them shows map19.tmx staying itself until the third is set.
const std::set<std::string> kForestChanged = {"change_map24", "change_map35", "change_map25"};

// The first set is taken by value, so the insert changes a copy and kForestChanged stays intact
// for other rows.
std::set<std::string> plus(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The end_2 rows fix which check wins. With body_heart the answer is map17.tmx even at 30 notes,
// and with the three forest flags it is map37.tmx even though body_heart is set. Otherwise the
// notes decide: 23 gives map18.tmx and 24 gives map19.tmx. For end_1 the step lies between 11 and
// 12.
TEST(MapRules, NamesResolveByTheFlagsAndTheNotes) {
    struct Case {
        const char* name;
        const char* asked;
        FakeStory story;
        const char* file;
        // Empty when no ending scene belongs to the choice. The last row shows that a scene can
        // also come with a map asked for by its own file name.
        const char* scene;
        // This does not follow from the scene: map18.tmx comes with end3_1 and still expects
        // false, while map10.tmx and map17.tmx expect true.
        bool remembers;
    } cases[] = {
        {"a plain map", "map05.tmx", {}, "map05.tmx", "", false},
        {"west wood before its shadow", "map21.tmx", {{"change_map35"}}, "map21.tmx", "", false},
        {"west wood after its shadow", "map21.tmx", {{"change_map24"}}, "map24.tmx", "", false},
        {"north wood", "map22.tmx", {{"change_map35"}}, "map35.tmx", "", false},
        {"east wood", "map23.tmx", {{"change_map25"}}, "map25.tmx", "", false},
        {"the edge with two shadows",
         "map19.tmx",
         {{"change_map24", "change_map35"}},
         "map19.tmx",
         "",
         false},
        {"the edge with three", "map19.tmx", {kForestChanged}, "map37.tmx", "", false},
        {"the crossroads with three", "map20.tmx", {kForestChanged}, "map36.tmx", "", false},
        {"end_1 with 11 notes", "end_1", {{}, {{"note", 11}}}, "map10.tmx", "map10_t1", true},
        {"end_1 with 12 notes", "end_1", {{}, {{"note", 12}}}, "map11.tmx", "", false},
        {"end_2 with 23 notes", "end_2", {{}, {{"note", 23}}}, "map18.tmx", "end3_1", false},
        {"end_2 with 24 notes", "end_2", {{}, {{"note", 24}}}, "map19.tmx", "", false},
        {"end_2 with the heart", "end_2", {{"body_heart"}, {{"note", 30}}}, "map17.tmx", "map17_1", true},
        {"end_2 once the forest changed",
         "end_2",
         {plus(kForestChanged, {"body_heart"})},
         "map37.tmx",
         "",
         false},
        {"the dream without dreaming", "dream_judge", {}, "map32.tmx", "", false},
        {"the dream after dreaming", "dream_judge", {{"dreame"}}, "map27.tmx", "", false},
        {"staying", "map31.tmx", {}, "map31.tmx", "end4_1", false},
    };
    for (const Case& c : cases) {
        rules::MapChoice choice = rules::resolveMapName(c.asked, c.story);
        EXPECT_EQ(choice.file, c.file) << c.name;
        EXPECT_EQ(choice.endingScene, c.scene) << c.name;
        EXPECT_EQ(choice.remembersPosition, c.remembers) << c.name;
    }
}

// No story is passed here, so the answer covers the outcomes of different stories at once: end_2
// lists map37.tmx beside the three files its notes and body_heart can lead to.
TEST(MapRules, TargetsFollowTheRedirectsAndEndings) {
    struct Row {
        const char* mapName;
        // Vectors compare element by element, so the order and the absence of repeats are checked
        // too. The rows expect ascending file names.
        std::vector<std::string> targets;
    } rows[] = {
        {"map05.tmx", {"map05.tmx"}},
        {"map21.tmx", {"map21.tmx", "map24.tmx"}},
        {"end_1", {"map10.tmx", "map11.tmx"}},
        {"end_2", {"map17.tmx", "map18.tmx", "map19.tmx", "map37.tmx"}},
        {"dream_judge", {"map27.tmx", "map32.tmx"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(rules::possibleTargets(r.mapName), r.targets) << r.mapName;
}

TEST(MapRules, WhatEachMapBrings) {
    struct Row {
        const char* map;
        // Empty means the map has no atlas. Where there is one, its name carries the map's number,
        // but map08.tmx and map21.tmx show that the number alone does not prove an atlas exists.
        const char* atlas;
        // The first two differ for map10.tmx, which is not built on arrival but is built at some
        // point; map18.tmx and map31.tmx are never built.
        bool builtOnArrival, everBuilt, monologue, fog, darkness;
        const char* steps;
    } rows[] = {
        {"map01.tmx", "item01", true, true, true, false, false, "footstep_wood.mp3"},
        {"map08.tmx", "", true, true, true, false, false, "footstep_wood.mp3"},
        {"map10.tmx", "item10", false, true, false, false, false, "footstep_wood.mp3"},
        {"map12.tmx", "item12", true, true, true, true, false, "footstep_wood.mp3"},
        {"map14.tmx", "item14", true, true, true, true, false, "footstep_wood.mp3"},
        {"map15.tmx", "item15", true, true, true, false, true, "footstep_wood.mp3"},
        {"map18.tmx", "item18", false, false, false, false, false, "footstep_wood.mp3"},
        {"map21.tmx", "", true, true, true, false, true, "footstep_grass.mp3"},
        {"map24.tmx", "item24", true, true, true, false, false, "footstep_grass.mp3"},
        {"map31.tmx", "item31", false, false, false, false, false, "footstep_wood.mp3"},
        {"map37.tmx", "", true, true, true, false, false, "footstep_grass.mp3"},
        {"map39.tmx", "item39", true, true, false, false, false, "footstep_wood.mp3"},
        {"menu.tmx", "", true, true, false, false, false, "footstep_wood.mp3"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(rules::itemAtlasOf(r.map), r.atlas) << r.map;
        EXPECT_EQ(rules::buildsOnArrival(r.map), r.builtOnArrival) << r.map;
        EXPECT_EQ(rules::isEverBuilt(r.map), r.everBuilt) << r.map;
        EXPECT_EQ(rules::monologuePlays(r.map), r.monologue) << r.map;
        EXPECT_EQ(rules::hasFog(r.map), r.fog) << r.map;
        EXPECT_EQ(rules::hasFullDarkness(r.map), r.darkness) << r.map;
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare
        // addresses.
        EXPECT_STREQ(rules::footstepSound(r.map), r.steps) << r.map;
    }
    int withAtlas = 0;
    for (int n = 1; n <= 39; ++n) {
        char name[16];
        // The padding turns 1 into map01.tmx. A name takes nine characters and a terminator, well
        // within the buffer.
        std::snprintf(name, sizeof name, "map%02d.tmx", n);
        withAtlas += rules::hasItemAtlas(name) ? 1 : 0;
    }
    // The total over maps 1 to 39 also covers maps the table leaves out, so giving a map an atlas
    // or taking one away means changing this number.
    EXPECT_EQ(withAtlas, 26);
    // saves keep this name: it must not change
    EXPECT_EQ(rules::monologueHeardFlag("map05.tmx"), "map05.tmx_zibai");
}

// Only types 1 and 2 have a sound of their own in these rows; 0, the unknown 3 and the negative -1
// share door.mp3.
TEST(MapRules, DoorsSoundByTheirType) {
    struct Row {
        int type;
        const char* sound;
    } rows[] = {{0, "door.mp3"}, {1, "louti.mp3"}, {2, "magic.mp3"}, {3, "door.mp3"}, {-1, "door.mp3"}};
    for (const Row& r : rows)
        EXPECT_STREQ(rules::transitionSoundFor(r.type), r.sound) << r.type;
}

TEST(MapRules, TheNamesOfMapsAndEntryPoints) {
    // The check is on the form of the name, not on a list of maps: map99.tmx passes although the
    // atlas count above stops at 39.
    for (const char* good : {"map01.tmx", "map39.tmx", "map99.tmx"})
        EXPECT_TRUE(rules::isMapFile(good)) << good;
    // Near misses: one digit instead of two, a longer ending and a capital letter must each fail.
    for (const char* bad : {"menu.tmx", "map1.tmx", "map01.tmxx", "end_1", "Map01.tmx", ""})
        EXPECT_FALSE(rules::isMapFile(bad)) << bad;
    EXPECT_EQ(rules::requiredEntryPoints("map01.tmx", false), std::vector<std::string>{"a"});
    // The second argument makes the difference for map05.tmx, which needs entry point a when it is
    // true and none when it is false. The other two maps need theirs even with false.
    EXPECT_EQ(rules::requiredEntryPoints("map05.tmx", true), std::vector<std::string>{"a"});
    EXPECT_EQ(rules::requiredEntryPoints("map24.tmx", false), std::vector<std::string>{"b"});
    EXPECT_TRUE(rules::requiredEntryPoints("map05.tmx", false).empty());
}

// Either heart flag alone makes the scene due, and map14_tangyao calls it off again even while
// body_heart is still set.
TEST(MapRules, TheDollsRoomAndTheGirlFollowTheParts) {
    EXPECT_FALSE(rules::dollSceneDue(FakeStory{}));
    EXPECT_TRUE(rules::dollSceneDue(FakeStory{{"body_heart"}}));
    EXPECT_TRUE(rules::dollSceneDue(FakeStory{{"xiong_heart"}}));
    EXPECT_FALSE(rules::dollSceneDue(FakeStory{{"body_heart", "map14_tangyao"}}));

    struct Case {
        std::set<std::string> flags;
        // The first pose is 1 without body_sizhi_get and 2 with it. The flags body_qugan_get and
        // body_head_get append 3 and 4, so body_qugan_get alone gives 1 and 3.
        std::vector<int> poses;
    } cases[] = {
        {{}, {1}},
        {{"body_sizhi_get"}, {2}},
        {{"body_sizhi_get", "body_qugan_get"}, {2, 3}},
        {{"body_sizhi_get", "body_head_get"}, {2, 4}},
        {{"body_qugan_get"}, {1, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::girlPoses(FakeStory{c.flags}), c.poses) << c.flags.size();
}

} // namespace
