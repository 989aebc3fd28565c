// A save point played through the program with keys alone (tests/routes/save-slot2.script): from
// the title of a fresh install to slot 2, which the database then holds whole, and a second start
// that continues there. And the same save into a folder that has become read-only: the menu says
// it failed, and the save before loads intact afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>

#include "RouteHarness.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kRoute = std::string(QM_ROUTES) + "/save-slot2.script";
// What the route's last frames leave the candle's question and the slots to: the continued game
// stands in front of the candle, facing it.
constexpr const char* kAskTheCandleAgain = R"(130 press return
400 press space
+150 press return
+40 press down
+20 press return
+30 quit
)";

using e2e_test::firstOf;
using e2e_test::gameOf;
using route_test::Route;

// The route's runs need few frames.
constexpr long kFrames = 4000;

// Nothing in the route's writable folder can be written, by the program or by anyone (but root).
void readOnly(const Route& route, bool on) {
    const fs::path writable = route.writable();
    for (const auto& e : fs::directory_iterator(writable))
        ::chmod(e.path().c_str(), on ? 0444 : 0644);
    ::chmod(writable.c_str(), on ? 0555 : 0755);
    // The folder above must let another user through.
    ::chmod(writable.parent_path().c_str(), 0755);
}

TEST(SaveRoute, SlotTwoHoldsTheWholeGameAndTheNextStartContinuesThere) {
    Route route(kFrames);
    const route_test::Part& part = route.play(kRoute);
    ASSERT_EQ(part.code, 0);
    const Json& game = part.game;
    ASSERT_FALSE(game.is_null()) << part.end.dump().substr(0, 2000);
    EXPECT_EQ(game["currentMapName"], "map02.tmx");
    EXPECT_FALSE(game["visible"]["menu"].get<bool>()) << "the save closed the menu";
    ASSERT_FALSE(game["dialog"].is_null());
    EXPECT_NE(game["dialog"]["text"].get<std::string>().find("保存成功！"), std::string::npos);

    // The slot: its row, where the player stood and faced, and both copies of the story.
    const route_test::Slot saved = route.slot(2);
    EXPECT_EQ(saved.map, "map02.tmx");
    EXPECT_EQ(saved.x, game["player"]["position"][0].get<int>());
    EXPECT_EQ(saved.y, game["player"]["position"][1].get<int>());
    EXPECT_EQ(saved.facing, 4) << "facing the candle";
    EXPECT_NE(route.value("select time from savedata where mid=2"), "空");
    EXPECT_EQ(route.value("select bgm from savedata where mid=2"), "bgm_house.mp3");
    EXPECT_EQ(route.value("select time from savedata where mid=1"), "空") << "only the slot chosen";
    EXPECT_EQ(route.value("select count(*) from itemstatus_2"),
              route.value("select count(*) from itemstatus"));
    EXPECT_EQ(route.value("select count(*) from itemstatus_2 where mid='map01.tmx_zibai'"), "1");
    EXPECT_EQ(route.value("select count(*) from itemstatus_2 where mid='tv'"), "1")
        << "the television was passed";
    EXPECT_EQ(route.value("select count(*) from daoju_2"), route.value("select count(*) from daoju"));
    EXPECT_EQ(route.value("select count(*) from sqlite_master where name='itemstatus_1'"), "0");
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "2");

    // The title's start entry again: the game goes on where it was saved.
    const Json& resumed = route.playText("130 press return\n300 quit\n").game;
    ASSERT_FALSE(resumed.is_null());
    EXPECT_EQ(resumed["currentMapName"], "map02.tmx");
    EXPECT_EQ(resumed["player"]["position"][0].get<int>(), saved.x);
    EXPECT_EQ(resumed["player"]["position"][1].get<int>(), saved.y);
    EXPECT_EQ(resumed["player"]["facing"].get<int>(), 4);
    EXPECT_TRUE(resumed["visible"]["uiLayer"].get<bool>());
}

TEST(SaveRoute, ASaveIntoAFolderGoneReadOnlyFailsAndTheOneBeforeLoadsIntact) {
    Route route(kFrames);
    const std::string why = route.readerCannotRun();
    if (!why.empty()) GTEST_SKIP() << "a read-only folder means nothing to root, and " << why;
    ASSERT_EQ(route.play(kRoute).code, 0);
    const route_test::Slot before = route.slot(2);
    ASSERT_EQ(before.map, "map02.tmx");
    const std::string time = route.value("select time from savedata where mid=2");
    const std::string flags = route.value("select count(*) from itemstatus_2");

    // The next start finds the folder read-only: the game goes on from the save, and saving
    // into the same slot fails with its line while the menu stays open.
    readOnly(route, true);
    const route_test::Part& failed = route.playText(kAskTheCandleAgain, true);
    readOnly(route, false);
    ASSERT_EQ(failed.code, 0) << failed.end.dump().substr(0, 2000);
    const Json& game = failed.game;
    ASSERT_FALSE(game.is_null());
    EXPECT_TRUE(game["visible"]["menu"].get<bool>()) << "the menu stays open";
    Json line = firstOf(firstOf(failed.end, "MenuLayer"), "Label", 101);
    ASSERT_FALSE(line.is_null());
    EXPECT_EQ(line.value("text", ""), "存档失败\n无法保存进度，请检查存储空间。");

    EXPECT_EQ(route.value("select time from savedata where mid=2"), time) << "the slot as it was";
    EXPECT_EQ(route.value("select count(*) from itemstatus_2"), flags);
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "2");

    // Writable again: the save before loads whole.
    const Json& resumed = route.playText("130 press return\n300 quit\n").game;
    ASSERT_FALSE(resumed.is_null());
    EXPECT_EQ(resumed["currentMapName"], before.map);
    EXPECT_EQ(resumed["player"]["position"][0].get<int>(), before.x);
    EXPECT_EQ(resumed["player"]["position"][1].get<int>(), before.y);
    EXPECT_EQ(resumed["player"]["facing"].get<int>(), before.facing);
}

} // namespace
