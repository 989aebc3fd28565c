// A save point played through the program with keys alone (tests/routes/save-slot2.script): from
// the title of a fresh install to slot 2, which the database then holds whole, and a second start
// that continues there. And the same save into a folder that has become read-only: the menu says
// it failed, and the save before loads intact afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BuildSettings.h"
#include "RouteHarness.h"
#include "Support.h"
#include "data/Child.h"
#include "data/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e_test::slurp;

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

using route_test::firstOf;
using route_test::gameOf;

// One writable folder, played in turn.
class Install {
public:
    Install() : folder_("qm-save-route-"), writable_(folder_.path() + "/w") {}

    // Plays a script to its end; the scene as it stands then.
    Json play(const std::string& scriptFile, bool asReader = false) {
        std::string args = "--headless --no-draw --assets '" + std::string(QM_TEST_ASSET_ROOT) +
                           "' --writable '" + writable_ + "' --frames 4000 --script '" + scriptFile +
                           "' --dump-scene";
        ran = asReader ? runAsReader(args) : e2e_test::runProgram(args);
        size_t at = ran.out.find('{');
        return at == std::string::npos ? Json() : Json::parse(ran.out.substr(at), nullptr, false);
    }
    Json playText(const std::string& script, bool asReader = false) {
        std::string file = folder_.path() + "/script.txt";
        std::ofstream(file) << script;
        return play(file, asReader);
    }

    // One query of the game's database, rows of fields split at '|'.
    std::vector<std::vector<std::string>> query(const std::string& sql) const {
        return e2e_test::sqlQuery(writable_ + "/quillmoth.sqlite3", sql);
    }
    std::string value(const std::string& sql) const {
        auto rows = query(sql);
        return rows.empty() || rows.front().empty() ? "(none)" : rows.front().front();
    }
    std::string setting(const std::string& key) const { return e2e_test::setting(writable_, key); }

    // Nothing in the folder can be written, by the program or by anyone (but root).
    void readOnly(bool on) {
        for (const auto& e : fs::directory_iterator(writable_))
            ::chmod(e.path().c_str(), on ? 0444 : 0644);
        ::chmod(writable_.c_str(), on ? 0555 : 0755);
        // The folder above must let another user through.
        ::chmod(folder_.path().c_str(), 0755);
    }

    e2e_test::Ran ran;

private:
    // Root writes into read-only folders: the program then runs as nobody, who may read them.
    static e2e_test::Ran runAsReader(const std::string& args) {
        ChildReport child = runAsUser([&args] {
            e2e_test::Ran r = e2e_test::runProgram(args);
            return std::to_string(r.code) + "\n" + r.out;
        });
        e2e_test::Ran r;
        size_t line = child.text.find('\n');
        if (!child.exited || line == std::string::npos) return r;
        r.code = std::atoi(child.text.substr(0, line).c_str());
        r.out = child.text.substr(line + 1);
        return r;
    }

    TempFolder folder_;
    std::string writable_;
};

// The saved place from the slot's row.
struct Place {
    std::string map;
    int x = 0, y = 0, facing = 0;
};
Place slotPlace(const Install& install, int slot) {
    auto rows = install.query("select mapid,px,py,direction from savedata where mid=" + std::to_string(slot));
    Place p;
    if (rows.empty() || rows.front().size() < 4) return p;
    p.map = rows.front()[0];
    p.x = std::atoi(rows.front()[1].c_str());
    p.y = std::atoi(rows.front()[2].c_str());
    p.facing = std::atoi(rows.front()[3].c_str());
    return p;
}

TEST(SaveRoute, SlotTwoHoldsTheWholeGameAndTheNextStartContinuesThere) {
    Install install;
    Json end = install.play(kRoute);
    ASSERT_EQ(install.ran.code, 0);
    Json game = gameOf(end);
    ASSERT_FALSE(game.is_null()) << install.ran.out.substr(0, 2000);
    EXPECT_EQ(game["currentMapName"], "map02.tmx");
    EXPECT_FALSE(game["visible"]["menu"].get<bool>()) << "the save closed the menu";
    ASSERT_FALSE(game["dialog"].is_null());
    EXPECT_NE(game["dialog"]["text"].get<std::string>().find("保存成功！"), std::string::npos);

    // The slot: its row, where the player stood and faced, and both copies of the story.
    Place saved = slotPlace(install, 2);
    EXPECT_EQ(saved.map, "map02.tmx");
    EXPECT_EQ(saved.x, game["player"]["position"][0].get<int>());
    EXPECT_EQ(saved.y, game["player"]["position"][1].get<int>());
    EXPECT_EQ(saved.facing, 4) << "facing the candle";
    EXPECT_NE(install.value("select time from savedata where mid=2"), "空");
    EXPECT_EQ(install.value("select bgm from savedata where mid=2"), "bgm_house.mp3");
    EXPECT_EQ(install.value("select time from savedata where mid=1"), "空") << "only the slot chosen";
    EXPECT_EQ(install.value("select count(*) from itemstatus_2"),
              install.value("select count(*) from itemstatus"));
    EXPECT_EQ(install.value("select count(*) from itemstatus_2 where mid='map01.tmx_zibai'"), "1");
    EXPECT_EQ(install.value("select count(*) from itemstatus_2 where mid='tv'"), "1")
        << "the television was passed";
    EXPECT_EQ(install.value("select count(*) from daoju_2"), install.value("select count(*) from daoju"));
    EXPECT_EQ(install.value("select count(*) from sqlite_master where name='itemstatus_1'"), "0");
    EXPECT_EQ(install.setting("LAST_SAVE_ID"), "2");

    // The title's start entry again: the game goes on where it was saved.
    Json again = install.playText("130 press return\n300 quit\n");
    Json resumed = gameOf(again);
    ASSERT_FALSE(resumed.is_null());
    EXPECT_EQ(resumed["currentMapName"], "map02.tmx");
    EXPECT_EQ(resumed["player"]["position"][0].get<int>(), saved.x);
    EXPECT_EQ(resumed["player"]["position"][1].get<int>(), saved.y);
    EXPECT_EQ(resumed["player"]["facing"].get<int>(), 4);
    EXPECT_TRUE(resumed["visible"]["uiLayer"].get<bool>());
}

TEST(SaveRoute, ASaveIntoAFolderGoneReadOnlyFailsAndTheOneBeforeLoadsIntact) {
    Install install;
    install.play(kRoute);
    ASSERT_EQ(install.ran.code, 0);
    const Place before = slotPlace(install, 2);
    ASSERT_EQ(before.map, "map02.tmx");
    const std::string time = install.value("select time from savedata where mid=2");
    const std::string flags = install.value("select count(*) from itemstatus_2");

    // The next start finds the folder read-only: the game goes on from the save, and saving
    // into the same slot fails with its line while the menu stays open.
    install.readOnly(true);
    Json failed = install.playText(kAskTheCandleAgain, true);
    install.readOnly(false);
    ASSERT_EQ(install.ran.code, 0) << install.ran.out.substr(0, 2000);
    Json game = gameOf(failed);
    ASSERT_FALSE(game.is_null());
    EXPECT_TRUE(game["visible"]["menu"].get<bool>()) << "the menu stays open";
    Json line = firstOf(firstOf(failed, "MenuLayer"), "Label", 101);
    ASSERT_FALSE(line.is_null());
    EXPECT_EQ(line.value("text", ""), "存档失败\n无法保存进度，请检查存储空间。");

    EXPECT_EQ(install.value("select time from savedata where mid=2"), time) << "the slot as it was";
    EXPECT_EQ(install.value("select count(*) from itemstatus_2"), flags);
    EXPECT_EQ(install.setting("LAST_SAVE_ID"), "2");

    // Writable again: the save before loads whole.
    Json again = install.playText("130 press return\n300 quit\n");
    Json resumed = gameOf(again);
    ASSERT_FALSE(resumed.is_null());
    EXPECT_EQ(resumed["currentMapName"], before.map);
    EXPECT_EQ(resumed["player"]["position"][0].get<int>(), before.x);
    EXPECT_EQ(resumed["player"]["position"][1].get<int>(), before.y);
    EXPECT_EQ(resumed["player"]["facing"].get<int>(), before.facing);
}

} // namespace
