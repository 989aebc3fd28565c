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
