// The routes of tests/routes/ played through the program with keys alone, each from the title of
// a fresh writable folder to its goal: what it saved on the way, and a log with no trouble in it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "RouteHarness.h"

using route_test::Route;

namespace {

// The live story: every flag row and every item's count, each with how often it stands.
std::map<std::string, int> story(const Route& route) {
    std::map<std::string, int> rows;
    for (const auto& r : route.query("select mid from itemstatus"))
        ++rows["flag " + r.front()];
    for (const auto& r : route.query("select mid, num from daoju"))
        ++rows["item " + r.front() + " " + r.back()];
    return rows;
}

// What a run wrote: rows that came (+n) and rows that went (-n).
std::map<std::string, int> written(const std::map<std::string, int>& before,
                                   const std::map<std::string, int>& after) {
    std::map<std::string, int> out = after;
    for (const auto& [row, n] : before)
        out[row] -= n;
    for (auto it = out.begin(); it != out.end();)
        it = it->second == 0 ? out.erase(it) : std::next(it);
    return out;
}

std::string shown(const std::map<std::string, int>& rows) {
    std::ostringstream out;
    for (const auto& [row, n] : rows)
        out << (n > 0 ? "+" : "") << n << " " << row << "\n";
    return out.str();
}

// A fresh install holding the story's rows of tests/e2e/fixtures/forest-save.sql, a save that the
// build before the story machine wrote on the true end's forest edge, with the title's start on
// its slot.
void installOlderForestSave(Route& route) {
    route.playText("1 quit\n");
    // A fresh install has no slot copies yet: the game makes them with its first save.
    std::string clear = "delete from itemstatus; delete from daoju; delete from savedata;";
    for (int n = 1; n <= 6; ++n) {
        const std::string slot = std::to_string(n);
        clear += "create table if not exists itemstatus_" + slot + "(mid TEXT); delete from itemstatus_" +
                 slot + "; create table if not exists daoju_" + slot +
                 "(mid TEXT,name TEXT,num INT); delete from daoju_" + slot + ";";
    }
    route.query(clear);
    route.query(".read '" + std::string(QM_ROOM_FIXTURES) + "/forest-save.sql'");
    const std::string file = route.writable() + "/settings.txt";
    std::istringstream in(e2e_test::slurp(file));
    std::string kept, line;
    while (std::getline(in, line))
        if (line.rfind("LAST_SAVE_ID\t", 0) != 0) kept += line + "\n";
    std::ofstream(file) << kept << "LAST_SAVE_ID\t5\n";
}

} // namespace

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
// of the route plays on the resumed game to map 39's morning, every slot on its map. The same save
// as the build before the story machine wrote it plays on the same way: on the way to the morning
// it writes the flags and counts, under their names, that this build's own save writes.
TEST(Routes, TheTrueEndThroughAQuitAndAStartAgain) {
    Route route;
    const Route::InTwo halves =
        route.writeInTwo("true-end.script", "# -- restart here --", "\"currentMapName\": \"map19.tmx\"");
    ASSERT_FALSE(halves.after.empty());
    route.play(halves.before);
    const std::map<std::string, int> resumed = story(route);
    route.play(halves.after);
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
    EXPECT_EQ(route.setting("endings_found"), "32") << "the true end found, and nothing else";
    route.expectCleanLog();

    Route older;
    installOlderForestSave(older);
    ASSERT_EQ(older.slot(5).map, "map19.tmx") << "the older save did not load into the database";
    const std::map<std::string, int> olderResumed = story(older);
    EXPECT_EQ(shown(olderResumed), shown(resumed))
        << "the forest's edge holds other rows than the older build wrote";
    older.expectGoal(older.play(halves.after), route_test::Goal::morning());
    older.expectCleanLog();
    EXPECT_EQ(shown(written(olderResumed, story(older))), shown(written(resumed, story(route))));
}
