// The game scene played through the real program, headless: a first run from the title, walks
// through exits with the keys, every map at every entry point, and a map that cannot be used.
// The dumps' "game" field, the audio record, the screenshots and the log are the evidence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support.h"
#include "app/Brightness.h"
#include "data/TempFolder.h"
#include "engine/tilemap/TileMapInfo.h"
#include "rules/TileRules.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using e2e_test::firstOf;
using e2e_test::gameOf;
using e2e_test::slurp;

const std::string kMaps = std::string(QM_TEST_ASSET_ROOT) + "/maps/";
// The title's start entry, where the title lays it out.
constexpr int kStartX = 561, kStartY = 200;
constexpr long kTitleMenuFrame = 124; // the title's menu is there from this frame on

std::vector<std::string> heard(const Json& audio, const std::string& what) {
    std::vector<std::string> out;
    for (const Json& e : audio)
        if (e.value("what", "") == what) out.push_back(e.value("file", ""));
    return out;
}

size_t countOf(const std::vector<std::string>& all, const std::string& one) {
    return static_cast<size_t>(std::count(all.begin(), all.end(), one));
}

using e2e_test::troubleIn;

// A fresh install, played once.
class Install {
public:
    explicit Install(const std::string& stem = "qm-game-") : folder_(stem), dir_(folder_.path()) {}

    // Plays the script for `frames` frames with the extra options; `dumps` frames are dumped.
    void play(long frames, const std::vector<std::string>& script, const std::string& options,
              const std::vector<long>& dumps = {}) {
        std::ofstream(dir_ + "/script.txt") << join(script);
        std::string args = "--headless --no-draw --assets '" + std::string(QM_TEST_ASSET_ROOT) +
                           "' --writable '" + dir_ + "/w' --frames " + std::to_string(frames) +
                           " --script '" + dir_ + "/script.txt' --audio-log '" + dir_ + "/audio.json' " +
                           options;
        for (long f : dumps)
            args += " --dump-at " + std::to_string(f) + ":'" + dir_ + "/dump" + std::to_string(f) + ".json'";
        ran = e2e_test::runProgram(args);
    }
    Json dump(long frame) const {
        std::string text = slurp(dir_ + "/dump" + std::to_string(frame) + ".json");
        return text.empty() ? Json() : Json::parse(text);
    }
    Json audio() const { return Json::parse(slurp(dir_ + "/audio.json")); }
    std::string log() const { return slurp(dir_ + "/w/quillmoth.log"); }
    const std::string& dir() const { return dir_; }

    e2e_test::Ran ran;

private:
    static std::string join(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines)
            out += l + "\n";
        return out;
    }
    TempFolder folder_;
    std::string dir_;
};

// Taps that read a conversation through: the first completes a line, the second moves on.
std::vector<std::string> tapThrough(long from, int taps) {
    std::vector<std::string> out;
    for (int i = 0; i < taps; ++i)
        out.push_back(std::to_string(from + 8 * i) + " tap 0 330 300");
    return out;
}

// The map as the editor saved it: what the tests compare the game with.
struct MapFacts {
    qe::TileMapInfo info;
    bool read = false;
    explicit MapFacts(const std::string& file) { read = qe::TileMapInfo::load(kMaps + file, info); }
    qe::Vec2 entry(const std::string& point) const {
        for (const qe::ObjectGroup& g : info.objectGroups) {
            qe::ValueMap o = g.getObject(point);
            if (!o.empty())
                return qe::Vec2(static_cast<float>(o.get("x").asInt()),
                                static_cast<float>(o.get("y").asInt()));
        }
        return qe::Vec2(-1.0f, -1.0f);
    }
    std::vector<std::string> entryPoints() const {
        std::vector<std::string> out;
        for (const qe::ObjectGroup& g : info.objectGroups) {
            if (g.getGroupName() != "objects") continue;
            for (const qe::Value& v : g.getObjects())
                if (v.asValueMap().get("shape").asString() == "point")
                    out.push_back(v.asValueMap().get("name").asString());
        }
        return out;
    }
    // The meta tile at (column, row) as the walking rules read it.
    rules::TileFacts tile(int column, int row) const {
        const qe::TileLayerInfo* meta = nullptr;
        for (const qe::TileLayerInfo& l : info.layers)
            if (l.name == "meta") meta = &l;
        const qe::ValueMap* props = nullptr;
        if (meta && column >= 0 && row >= 0 && column < meta->width && row < meta->height)
            props = info.propertiesForGid(meta->gids[static_cast<size_t>(row * meta->width + column)] &
                                          0x0FFFFFFFu);
        return rules::TileFacts::read(
            [&](const char* name) { return props ? props->get(name).asString() : std::string(); });
    }
};

double brightnessOf(const std::vector<uint8_t>& rgba, int w, int x0, int y0, int size) {
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

} // namespace

TEST(Game, AFirstRunStartsOnTheFirstMapInItsDarkness) {
    Install run;
    // Start is pressed as the title's menu appears; its fade takes a second, the monologue's
    // balloon another, and its first line is on the box when the dump is taken, 3 s on.
    long tap = kTitleMenuFrame + 2, shot = tap + 75, dumped = tap + 180;
    std::string shotPath = run.dir() + "/first.png";
    run.play(dumped,
             {std::to_string(tap) + " tap 0 " + std::to_string(kStartX) + " " + std::to_string(kStartY)},
             "--dump-at " + std::to_string(dumped) + ":- --screenshot-at " + std::to_string(shot) + ":'" +
                 shotPath + "'");
    ASSERT_EQ(run.ran.code, 0);
    // Standard output holds the dump and nothing else, though the monologue has set a flag by then.
    Json dump = Json::parse(run.ran.out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << run.ran.out.substr(0, 200);
    Json game = gameOf(dump);
    ASSERT_FALSE(game.is_null());
    EXPECT_EQ(game["currentMapName"], "map01.tmx");
    MapFacts map01("map01.tmx");
    ASSERT_TRUE(map01.read);
    qe::Vec2 a = map01.entry("a");
    EXPECT_EQ(game["player"]["position"], Json::array({a.x, a.y}));
    EXPECT_TRUE(game["visible"]["uiLayer"].get<bool>());
    EXPECT_TRUE(game["visible"]["inputLayer"].get<bool>());
    EXPECT_EQ(game["dialog"]["mid"], "map01.tmx") << "the monologue follows its balloon";
    EXPECT_TRUE(game["gameOver"].is_null());

    // The yard is dark but for the circle the player sees by.
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(e2e_test::readPng(shotPath, w, h, rgba));
    Json layer = firstOf(dump, "GameScene");
    qe::Vec2 onScreen = a;
    for (const Json& c : layer["children"])
        if (c.value("type", "") == "Layer" && firstOf(c, "TileMap").is_object())
            onScreen = onScreen + qe::Vec2(c["position"][0].get<float>(), c["position"][1].get<float>());
    int px = static_cast<int>(onScreen.x), py = h - static_cast<int>(onScreen.y);
    double aroundPlayer = brightnessOf(rgba, w, px - 30, py - 50, 40);
    double corners = (brightnessOf(rgba, w, 0, 0, 40) + brightnessOf(rgba, w, w - 40, 0, 40) +
                      brightnessOf(rgba, w, w - 40, h - 40, 40)) /
                     3.0;
    EXPECT_GT(aroundPlayer, corners + 10.0)
        << "around the player " << aroundPlayer << ", corners " << corners;
    // the brightness lifts the dark alike everywhere
    EXPECT_LT(corners, 30.0 + brightness::liftFor(brightness::kDefault));
}

// Standing still for half a second: the rain on the yard moves, and the title's moths do.
TEST(Game, TheYardInTheRainAndTheTitleMoveWhileThePlayerStandsStill) {
    struct Case {
        const char* name;
        const char* options;
        std::vector<std::string> script; // ends where the first picture is taken
        int x0, y0, x1, y1;              // where to look, pixels from the top left
    } cases[] = {
        // the monologue read to its end first, so the box's typing is not what moves
        {"the yard",
         "--map map01.tmx:a",
         {"90 press space", "+8 press space", "+8 press space", "+8 press space", "+8 press space",
          "+8 press space", "+8 press space", "+8 press space", "+8 press space", "+8 press space",
          "+8 press space", "+8 press space", "+8 press space", "+8 press space", "+8 press space",
          "+1 wait 900 \"dialog\":null", "+60 wait 1 \"dialog\":null"},
         0,
         0,
         665,
         380},
        {"the title", "", {"1 wait 600 \"focusedTag\":301,\"active\":true,\"keys\":true"}, 200, 60, 480, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        std::vector<std::string> script = c.script;
        std::string first = run.dir() + "/a.png", second = run.dir() + "/b.png";
        script.push_back("+0 screenshot " + first);
        script.push_back("+30 screenshot " + second);
        script.push_back("+1 quit");
        std::string options = c.options;
        run.play(3000, script, options);
        ASSERT_EQ(run.ran.code, 0) << run.log();
        std::vector<uint8_t> a, b;
        int w = 0, h = 0, w2 = 0, h2 = 0;
        ASSERT_TRUE(e2e_test::readPng(first, w, h, a));
        ASSERT_TRUE(e2e_test::readPng(second, w2, h2, b));
        ASSERT_EQ(w, w2);
        int changed = 0;
        for (int y = c.y0; y < c.y1 && y < h; ++y)
            for (int x = c.x0; x < c.x1 && x < w; ++x) {
                size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                changed += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
            }
        EXPECT_GT(changed, 50) << "pixels that changed in half a second";
    }
}

TEST(Game, AWalkThroughAnExitEndsAtTheDoorOfTheNextMap) {
    struct Case {
        const char* name;
        const char* start;
        const char* key;
        int hold; // frames: past the exit and into the switch, but not past the next map's balloon
        const char* target;
        const char* door;
        const char* sound;
        std::vector<std::string> music; // every start of the background music, in order
    } cases[] = {
        {"up through the yard's door",
         "map01.tmx:a",
         "up",
         146,
         "map02.tmx",
         "d01",
         "door.mp3",
         {"bgm_house.mp3"}},
        {"down the cellar stairs",
         "map04.tmx:d07",
         "right",
         60,
         "map07.tmx",
         "d04",
         "louti.mp3",
         {"bgm_house.mp3", "bgm_cellar.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        // The map is built once the loading screen's fade is over (frame 65); its monologue
        // comes a second later and is read through, then the key is held past the exit and on
        // through the switch; the next map's balloon stops the walk there.
        std::vector<std::string> script = tapThrough(140, 14);
        script.push_back("260 key down " + std::string(c.key));
        script.push_back(std::to_string(260 + c.hold) + " key up " + std::string(c.key));
        run.play(600, script, std::string("--map ") + c.start, {600});
        ASSERT_EQ(run.ran.code, 0);
        Json game = gameOf(run.dump(600));
        ASSERT_FALSE(game.is_null());
        EXPECT_EQ(game["currentMapName"], c.target);
        EXPECT_EQ(game["entryPointName"], c.door);
        EXPECT_FALSE(game["isSwitchingMap"].get<bool>());
        MapFacts target(c.target);
        ASSERT_TRUE(target.read);
        qe::Vec2 door = target.entry(c.door);
        EXPECT_EQ(game["player"]["position"], Json::array({door.x, door.y}));

        Json audio = run.audio();
        std::vector<std::string> effects = heard(audio, "playEffect");
        // Held on through the fade, the key finds no second exit.
        EXPECT_EQ(countOf(effects, c.sound), 1u);
        EXPECT_EQ(
            countOf(effects, "door.mp3") + countOf(effects, "louti.mp3") + countOf(effects, "magic.mp3"), 1u);
        EXPECT_EQ(heard(audio, "playMusic"), c.music) << "the same music goes on untouched";
        EXPECT_GE(countOf(effects, "footstep_wood.mp3"), 1u);
        EXPECT_TRUE(troubleIn(run.log()).empty()) << run.log();
    }
}

TEST(Game, TheTitleAfterAGameStartedOnAMapShowsItsSecondPicture) {
    // The first ending from a game started with --map, then back to the title: the game's map
    // switch has dropped the frames nothing showed, the title's second picture among them.
    Install run("qm-title-");
    std::vector<std::string> script = {
        R"(1 wait 900 "currentMapName":"map01.tmx")", R"(+1 wait 300 "dialog":{"mid":"map01.tmx")",
        R"(+1 press space)", R"(+3 press space)", R"(+1 wait 300 "dialog":{"mid":"map01_zb_2")",
        R"(+1 press space)", R"(+3 press space)", R"(+1 wait 300 "dialog":{"mid":"map01_zb_3")",
        R"(+1 press space)", R"(+3 press space)", R"(+1 wait 300 "dialog":{"mid":"map01_zb_4")",
        R"(+1 press space)", R"(+3 press space)", R"(+1 wait 300 "dialog":{"mid":"map01_zb_5")",
        R"(+1 press space)", R"(+3 press space)", R"(+1 wait 60 "dialog":null)",
        R"(+1 wait 120 "visible":{"uiLayer":true,"dialogSprite":false,"inputSprite":false,"inputLayer":true,"menu":false})",
        R"(+1 key down down)", R"(+58 key up down)", R"(+0 wait 1 "player":{"position":[464,144])",
        R"(+1 key down down)",
        // the gate asks before it lets me go: I leave
        R"(+0 wait 248 "dialog":{"mid":"map01_gate")", R"(+0 key up down)", R"(+1 press space)",
        R"(+3 press space)", R"(+1 wait 300 "dialog":{"mid":"map01_gate_b")", R"(+1 press space)",
        R"(+3 press space)", R"(+1 wait 300 "dialog":{"mid":"map01_gate_q")", R"(+1 press space)",
        R"(+3 wait 60 "typed":true)", R"(+2 press return)", R"(+1 wait 300 "dialog":{"mid":"map01_gate_1")",
        R"(+1 press space)", R"(+3 press space)", R"(+0 wait 60 "isSwitchingMap":true)",
        R"(+1 wait 6000 "gameOver":3)", R"(+1 wait 600 "frame":"tips1_keys.png")", R"(+10 tap 0 300 200)",
        R"(+400 dump DUMP)", R"(+1 quit)"};
    for (std::string& line : script)
        if (line == "+400 dump DUMP") line = "+400 dump " + run.dir() + "/title.json";
    run.play(20000, script, "--map map01.tmx");
    EXPECT_EQ(run.ran.code, 0) << run.log();
    EXPECT_EQ(run.log().find("no sprite frame"), std::string::npos) << run.log();
    EXPECT_NE(slurp(run.dir() + "/title.json").find("\"frame\": \"splash2.png\""), std::string::npos);
}

TEST(Game, AMapThatCannotBeUsedIsLoggedAndTheTitleComesBack) {
    struct Case {
        const char* name;
        const char* map;
        const char* said;
    } cases[] = {
        {"no such file", "map99.tmx:a", "map99.tmx cannot be used: the file cannot be read as a map"},
        {"no such entry point", "map05.tmx:nowhere",
         "map05.tmx cannot be used: entry point \"nowhere\" missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install run;
        run.play(200, {}, std::string("--map ") + c.map, {200});
        ASSERT_EQ(run.ran.code, 0);
        EXPECT_NE(run.log().find(c.said), std::string::npos) << run.log();
        EXPECT_NE(run.log().find("back to the title"), std::string::npos) << run.log();
        Json dump = run.dump(200);
        EXPECT_TRUE(firstOf(dump, "GameScene").is_null());
        EXPECT_TRUE(firstOf(dump, "MainMenuLayer").is_object());
    }
}

// Every map at every one of its entry points builds without trouble, with the player on ground
// he can stand on.
class EveryMap : public ::testing::TestWithParam<int> {};

TEST_P(EveryMap, BuildsAtEachEntryPointWithThePlayerOnGround) {
    char file[16];
    std::snprintf(file, sizeof file, "map%02d.tmx", GetParam());
    MapFacts map(file);
    ASSERT_TRUE(map.read) << file;
    std::vector<std::string> points = map.entryPoints();
    ASSERT_FALSE(points.empty()) << file;
    for (const std::string& point : points) {
        SCOPED_TRACE(std::string(file) + " at " + point);
        Install run("qm-maps-");
        run.play(70, {}, "--map " + std::string(file) + ":" + point, {70});
        ASSERT_EQ(run.ran.code, 0);
        Json game = gameOf(run.dump(70));
        ASSERT_FALSE(game.is_null());
        EXPECT_EQ(game["currentMapName"], file);
        qe::Vec2 at = map.entry(point);
        EXPECT_EQ(game["player"]["position"], Json::array({at.x, at.y}));
        int column = game["player"]["tile"][0].get<int>(), row = game["player"]["tile"][1].get<int>();
        EXPECT_TRUE(rules::isStandable(map.tile(column, row))) << "tile " << column << "," << row;
        std::vector<std::string> trouble = troubleIn(run.log());
        EXPECT_TRUE(trouble.empty()) << trouble.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryMap, ::testing::Range(1, 40),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "map" + std::to_string(i.param);
                         });
