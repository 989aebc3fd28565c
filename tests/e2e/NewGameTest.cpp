// A new game from the title, played through the program with keys alone: what the title offers,
// the question over saved slots, the story put back to the one installed while the slots stay,
// the endings the player has found, and a new game the database refuses. The database is read
// with sqlcipher after every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>

#include "RouteHarness.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e_test::firstOf;
using route_test::Route;

// The title's menu with its first entry focused, then Enter on it.
constexpr const char* kStart =
    "1 wait 600 \"focusedTag\":301,\"active\":true,\"keys\":true\n+6 press return\n";
// The question over saved slots: once it has bounced in, Enter on its "确定".
constexpr const char* kYes = "+1 wait 120 \"PopupLayer\"\n+30 press return\n";
// A new game's first steps: the front yard and its five lines of thought, read to the end.
constexpr const char* kMonologue =
    R"(+1 wait 600 "currentMapName":"map01.tmx","entryPointName":"","isSwitchingMap":false
+1 wait 300 "dialog":{"mid":"map01.tmx"
+1 press space
+3 press space
+1 wait 300 "dialog":{"mid":"map01_zb_2"
+1 press space
+3 press space
+1 wait 300 "dialog":{"mid":"map01_zb_3"
+1 press space
+3 press space
+1 wait 300 "dialog":{"mid":"map01_zb_4"
+1 press space
+3 press space
+1 wait 300 "dialog":{"mid":"map01_zb_5"
+1 press space
+3 press space
+1 wait 60 "dialog":null
+1 wait 120 "visible":{"uiLayer":true,"dialogSprite":false,"inputSprite":false,"inputLayer":true,"menu":false}
)";
// The in-game menu by Escape, on its items page.
constexpr const char* kMenu = "+1 press escape\n+1 wait 60 \"menu\":true\n+10 quit\n";
// The front yard's mailbox (a page), then back to where a new game stands; the ending 1 route goes
// on from there.
constexpr const char* kPageAndBack = R"(+1 key down up
+86 key up up
+0 wait 1 "player":{"position":[464,432]
+1 key down left
+16 key up left
+0 wait 1 "player":{"position":[432,432]
+1 press left
+1 wait 30 "player":{"position":[430,432]
+1 press space
+1 wait 300 "dialog":{"mid":"map01_xinxiang"
+1 press space
+3 press space
+1 wait 300 "dialog":{"mid":"map01_note1"
+1 press space
+3 press space
+1 wait 300 "dialog":{"mid":"map01_note1_b"
+1 press space
+3 press space
+1 wait 300 "typed":true,"text":"\n得到了残页"
+1 press space
+1 wait 60 "dialog":null
+1 key down right
+0 wait 40 "player":{"position":[464,432]
+0 key up right
+1 key down down
+86 key up down
+0 wait 1 "player":{"position":[464,260]
)";

// The ending 1 route after its new game: the walk out through the gate and the ending.
std::string ending1AfterTheNewGame() {
    const std::string route = e2e_test::slurp(route_test::routeFile("ending1.script"));
    const std::string leg = "include legs/new-game.script\n";
    const size_t at = route.find(leg);
    EXPECT_NE(at, std::string::npos) << "ending1.script no longer begins with the new game's leg";
    return at == std::string::npos ? std::string() : route.substr(at + leg.size());
}

// Where a new game stands: map01's point "a".
constexpr int kPointA[2] = {464, 260};

// The live flags, in order, one string.
std::string flags(const Route& route) {
    std::string all;
    for (const auto& row : route.query("select mid from itemstatus order by mid"))
        all += row.front() + " ";
    return all;
}

// The normal labels of the title's entries, top to bottom.
std::vector<std::string> titleEntries(const Json& dump) {
    std::vector<std::string> out;
    const Json menu = firstOf(firstOf(dump, "MainMenuLayer"), "Menu");
    if (menu.is_null()) return out;
    for (const Json& item : menu["children"])
        out.push_back(item["children"][0].value("text", ""));
    return out;
}

// Everything a slot holds: its row and both copies of the story.
std::string slotContents(const Route& route, int slot) {
    const std::string n = std::to_string(slot);
    std::string all =
        route.value("select mapid||','||px||','||py||','||direction||','||time from savedata where mid=" + n);
    for (const auto& row : route.query("select mid from itemstatus_" + n + " order by mid"))
        all += " " + row.front();
    for (const auto& row : route.query("select mid||'='||num from daoju_" + n + " where num>0 order by mid"))
        all += " " + row.front();
    return all;
}

TEST(NewGame, AfterEndingOneWithoutASaveStartPlaysTheMonologueAgainWithNoItems) {
    Route route(20000);
    const route_test::Part& ending =
        route.playText(std::string(kStart) + kMonologue + kPageAndBack + ending1AfterTheNewGame());
    route.expectGoal(ending, route_test::Goal::gameOver(3));
    EXPECT_NE(flags(route).find("map01_note1_get"), std::string::npos) << flags(route);
    EXPECT_EQ(route.items("note"), 1);
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "0");

    // No saved game: the title offers a start, which asks nothing and plays the yard's thoughts
    // again; the page is gone from the items page.
    const route_test::Part& again = route.playText(std::string(kStart) + kMonologue + kMenu);
    ASSERT_EQ(again.code, 0) << route.trouble();
    const Json items = firstOf(firstOf(again.end, "MenuLayer"), "TableView");
    ASSERT_FALSE(items.is_null());
    EXPECT_TRUE(firstOf(items, "TableViewCell").is_null()) << items.dump(1).substr(0, 1500);
    EXPECT_EQ(flags(route), "map01.tmx_zibai ") << "the thoughts heard again, nothing else";
    EXPECT_EQ(route.items("note"), 0);
    EXPECT_EQ(route.value("select count(*) from daoju where num>0"), "0");
    route.expectCleanLog();
}

TEST(NewGame, OverSlotTwoStartsTheInstalledStoryAndTheMenuStillLoadsSlotTwo) {
    Route route(20000);
    ASSERT_EQ(route.play("save-slot2.script").code, 0);
    const std::string slot2 = slotContents(route, 2);
    ASSERT_NE(slot2.find("map02.tmx"), std::string::npos) << slot2;
    const std::string savedFlags = flags(route);
    EXPECT_NE(savedFlags.find("tv"), std::string::npos);

    // The title offers to continue, or a new game behind its question.
    const std::string titleDump = route.writable() + "/../title.json";
    const route_test::Part& fresh =
        route.playText("1 wait 600 \"focusedTag\":301\n+2 dump " + titleDump + "\n" +
                       "+2 press down\n+2 wait 10 \"focusedTag\":304\n+2 press return\n" + kYes +
                       "+1 wait 600 \"currentMapName\":\"map01.tmx\"\n"
                       "+1 wait 300 \"dialog\":{\"mid\":\"map01.tmx\"\n+1 quit\n");
    ASSERT_EQ(fresh.code, 0) << route.trouble();
    EXPECT_EQ(titleEntries(Json::parse(e2e_test::slurp(titleDump), nullptr, false)),
              (std::vector<std::string>{"继   续", "新 游 戏", "结   局", "设   置", "退   出"}));
    ASSERT_FALSE(fresh.game.is_null());
    EXPECT_EQ(fresh.game["currentMapName"], "map01.tmx");
    EXPECT_EQ(fresh.game["player"]["position"][0].get<int>(), kPointA[0]);
    EXPECT_EQ(fresh.game["player"]["position"][1].get<int>(), kPointA[1]);
    EXPECT_EQ(flags(route), "map01.tmx_zibai ") << "the installed story's flags, and the thoughts begun";
    EXPECT_EQ(route.value("select count(*) from daoju where num>0"), "0");
    EXPECT_EQ(route.value("select count(*) from daoju"), "22") << "the catalogue stays whole";
    EXPECT_EQ(slotContents(route, 2), slot2) << "the slot and its copies of the story untouched";
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "0");
    EXPECT_EQ(route.value("select count(*) from newestsave"), "0") << "no save to continue at the next start";

    // The new game's menu loads slot 2: its place and its story.
    const route_test::Part& loaded = route.playText(std::string(kStart) + kYes + kMonologue +
                                                    R"(+1 press escape
+1 wait 60 "menu":true
+5 press down
+3 press return
+5 press right
+3 press down
+3 press return
+1 wait 300 "currentMapName":"map02.tmx"
+1 wait 300 "isSwitchingMap":false
+10 quit
)");
    ASSERT_EQ(loaded.code, 0) << route.trouble();
    EXPECT_EQ(loaded.game["currentMapName"], "map02.tmx");
    EXPECT_EQ(loaded.game["player"]["position"][0].get<int>(), 692);
    EXPECT_EQ(loaded.game["player"]["position"][1].get<int>(), 348);
    EXPECT_EQ(loaded.game["player"]["facing"].get<int>(), 4);
    EXPECT_EQ(flags(route), savedFlags);
    EXPECT_EQ(slotContents(route, 2), slot2);
    route.expectCleanLog();
}

// The endings page from the title: each cell's name, and its picture or line, as the dump shows.
struct Page {
    std::vector<std::string> names;
    std::vector<std::string> shown; // the picture's frame, the line, or "" for an empty cell
};

Page endingsPage(Route& route, int downs) {
    std::string script = "1 wait 600 \"focusedTag\":301,\"active\":true,\"keys\":true\n";
    for (int i = 0; i < downs; ++i)
        script += "+2 press down\n";
    script += "+2 wait 10 \"focusedTag\":305\n+2 press return\n+1 wait 120 \"EndingsScene\"\n+70 quit\n";
    const route_test::Part& part = route.playText(script);
    EXPECT_EQ(part.code, 0) << route.trouble();
    Page page;
    const Json scene = firstOf(part.end, "EndingsScene");
    for (int n = 1; n <= 6; ++n) {
        std::string cell, name;
        for (const Json& child : scene.value("children", Json::array())) {
            const std::string id = child.value("name", "");
            if (id == "ending_" + std::to_string(n) + "_name") name = child.value("text", "");
            if (id != "ending_" + std::to_string(n)) continue;
            const Json picture = firstOf(child, "Sprite");
            if (!picture.is_null()) cell = picture.value("frame", "");
            const Json line = firstOf(child, "Label");
            if (!line.is_null()) cell = line.value("text", "");
        }
        page.names.push_back(name);
        page.shown.push_back(cell);
    }
    return page;
}

TEST(NewGame, TheEndingsPageNamesTheEndingsFoundAndANewGameKeepsThem) {
    Route route(200000);
    const std::string unknown = "？？？";
    Page none = endingsPage(route, 1);
    EXPECT_EQ(none.names, std::vector<std::string>(6, unknown));
    EXPECT_EQ(none.shown, std::vector<std::string>(6, ""));

    route.expectGoal(route.play("ending1.script"), route_test::Goal::gameOver(3));
    Page first = endingsPage(route, 1);
    EXPECT_EQ(first.names, (std::vector<std::string>{"逃离", unknown, unknown, unknown, unknown, unknown}));
    EXPECT_EQ(first.shown[0], "end1.png");
    EXPECT_EQ(route.setting("endings_found"), "1");

    // Ending 3 from the title's start: a new game of its own, over nothing saved.
    route.expectGoal(route.play("ending3.script"), route_test::Goal::gameOver(5));
    Page two = endingsPage(route, 2);
    EXPECT_EQ(two.names, (std::vector<std::string>{"逃离", unknown, "迷失", unknown, unknown, unknown}));
    EXPECT_EQ(two.shown, (std::vector<std::string>{"end1.png", "", "end3.png", "", "", ""}));

    // A new game over ending 3's saves puts the story back, not what was found.
    ASSERT_EQ(route
                  .playText("1 wait 600 \"focusedTag\":301\n+2 press down\n+2 wait 10 \"focusedTag\":304\n"
                            "+2 press return\n" +
                            std::string(kYes) + "+1 wait 600 \"dialog\":{\"mid\":\"map01.tmx\"\n+1 quit\n")
                  .code,
              0);
    EXPECT_EQ(flags(route), "map01.tmx_zibai ");
    EXPECT_EQ(route.setting("endings_found"), "5");
    // Nothing to continue after the new game: the page is the second entry again.
    Page kept = endingsPage(route, 1);
    EXPECT_EQ(kept.names, two.names);
    route.expectCleanLog();

    // Nor does a story installed again over a database that could not be used.
    { std::ofstream(route.writable() + "/quillmoth.sqlite3", std::ios::trunc) << "no longer a database"; }
    Page reinstalled = endingsPage(route, 1);
    EXPECT_EQ(reinstalled.names, two.names);
    EXPECT_EQ(route.setting("endings_found"), "5");
}

// Nothing in the route's writable folder can be written, by the program or by anyone (but root).
void readOnly(const Route& route, bool on) {
    const fs::path writable = route.writable();
    for (const auto& e : fs::directory_iterator(writable))
        ::chmod(e.path().c_str(), on ? 0444 : 0644);
    ::chmod(writable.c_str(), on ? 0555 : 0755);
    ::chmod(writable.parent_path().c_str(), 0755);
}

TEST(NewGame, ANewGameTheDatabaseRefusesLeavesTheStoryAndTheSlotsAndSaysSo) {
    Route route(20000);
    ASSERT_EQ(route.play("save-slot2.script").code, 0);
    const std::string slot2 = slotContents(route, 2);
    const std::string before = flags(route);
    const std::string items = route.value("select group_concat(mid||'='||num) from daoju where num>0");

    readOnly(route, true);
    const route_test::Part& refused =
        route.playText("1 wait 600 \"focusedTag\":301\n+2 press down\n+2 wait 10 \"focusedTag\":304\n"
                       "+2 press return\n" +
                           std::string(kYes) +
                           "+1 wait 300 \"无法开始新的游戏：存档文件无法写入。已有的进度和存档没有改变。\"\n"
                           "+1 wait 600 \"focusedTag\":304,\"active\":true,\"keys\":true\n+1 quit\n",
                       true);
    readOnly(route, false);
    ASSERT_EQ(refused.code, 0) << refused.end.dump().substr(0, 2000);
    EXPECT_FALSE(firstOf(refused.end, "MainMenuLayer").is_null()) << "back on the title";
    EXPECT_TRUE(firstOf(refused.end, "GameScene").is_null());

    EXPECT_EQ(flags(route), before) << "the story as it was";
    EXPECT_EQ(route.value("select group_concat(mid||'='||num) from daoju where num>0"), items);
    EXPECT_EQ(slotContents(route, 2), slot2);
    EXPECT_EQ(route.setting("LAST_SAVE_ID"), "2") << "continue still goes on from slot 2";
    EXPECT_EQ(route.value("select mid from newestsave"), "2");

    // Writable again: continue goes on from slot 2 as it was saved.
    const Json& resumed = route.playText("130 press return\n300 quit\n").game;
    ASSERT_FALSE(resumed.is_null());
    EXPECT_EQ(resumed["currentMapName"], "map02.tmx");
    EXPECT_EQ(flags(route), before);
}

} // namespace
