// The routes of tests/routes/ played through the program with keys alone, each from the title of
// a fresh writable folder to its goal: what it saved on the way, and a log with no trouble in it.
#include <gtest/gtest.h>

#include <string>

#include "RouteHarness.h"

using route_test::Route;

// The harness on the shortest route that saves: its slot read back, its log clean.
TEST(Routes, TheSaveRouteLeavesItsSlotAndACleanLog) {
    Route route(4000);
    const route_test::Part& part = route.play("save-slot2.script");
    EXPECT_EQ(part.code, 0);
    ASSERT_FALSE(part.game.is_null());
    EXPECT_EQ(part.game["currentMapName"], "map02.tmx");
    route.expectSaved(2, "map02.tmx");
    EXPECT_FALSE(route.slot(1).written);
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "2");
    EXPECT_EQ(route.flag("map01.tmx_zibai"), 1);
    EXPECT_EQ(route.items("note"), 0);
    route.expectCleanLog();
}

// The true end, quit in the forest after its save and started again from the title: the rest
// of the route plays on the resumed game to map 39's morning, every slot on its map.
TEST(Routes, TheTrueEndThroughAQuitAndAStartAgain) {
    Route route;
    route.playInTwo("true-end.script", "# -- restart here --", "\"currentMapName\": \"map19.tmx\"");
    ASSERT_EQ(route.parts().size(), 2u);
    const route_test::Part& before = route.parts()[0];
    EXPECT_EQ(before.code, 0);
    ASSERT_FALSE(before.game.is_null());
    EXPECT_EQ(before.game["currentMapName"], "map19.tmx") << "quit on the forest's edge";
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "6");
    route.expectGoal(route.parts()[1], route_test::Goal::morning());

    const char* slots[] = {"map02.tmx", "map07.tmx", "map12.tmx", "map16.tmx", "map19.tmx", "map34.tmx"};
    for (int n = 1; n <= 6; ++n)
        route.expectSaved(n, slots[n - 1]);
    for (const char* flag : {"map15_girl_move", "xiong_heart", "change_map24", "change_map35", "change_map25",
                             "map33_lu", "open_guizi", "dreame"})
        EXPECT_EQ(route.flag(flag), 1) << flag;
    EXPECT_EQ(route.flag("body_heart"), 0) << "she kept her heart";
    EXPECT_GT(route.items("note"), 26) << "enough pages for the lamp";
    route.expectCleanLog();
}
