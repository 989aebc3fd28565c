// The game scene in-process, on the headless clock: the built assets (with maps a test may lay
// beside the shipped ones), a database built from the shipped story plus a few objects of the
// tests' own, the silent sound backend, and the real input path for keys and touches.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/StageFixture.h"
#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/Schema.h"
#include "engine/input/InputState.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "tools/dbbuild/DatabaseBuilder.h"
#include "tools/story/StorySource.h"
#include "util/SettingKeys.h"

namespace game_test {

namespace fs = std::filesystem;

// Objects of the tests' own, drawn with the shared sheets.
constexpr const char* kExtraStory = R"(
@npc test_once
resource_name: SavePoint
resource_row: 1
resource_column: 4
isonce_action: 1

@npc test_taken
resource_name: SavePoint
resource_row: 1
resource_column: 4
isremove_on_get: 1

@npc test_top
resource_name: SavePoint
resource_row: 1
resource_column: 4
istop: 1
pos_y: 200

@npc test_hidden
resource_name: SavePoint
resource_row: 1
resource_column: 4
isshow: 1

@npc test_well
resource_name: guih
resource_row: 4
resource_column: 3
playanim_flag: 2

@npc test_plain
resource_name: guih
resource_row: 4
resource_column: 3
)";

// A map of the tests' own. Each character of `rows` is one meta tile: '.' free ground, '#' a
// wall, 'O' a hole, 'B' a barrier on flag "gate", 'M' a barrier on "muban", 'E' an open exit to
// map02's "d01", 'L' an exit locked by flag "locked", 'S' an exit up the stairs to map05's
// "d04", 'G' a magic exit to map06's "d05".
struct TestMap {
    struct Thing {
        std::string name;
        int column = 0, row = 0;
        bool point = false;
        std::map<std::string, std::string> properties; // points: "Direction", "Scale", "BGM"
    };
    // An object filling the tile (column, row); an entry point near the bottom of its tile.
    static Thing object(const std::string& name, int column, int row) {
        return {name, column, row, false, {}};
    }
    static Thing point(const std::string& name, int column, int row,
                       std::map<std::string, std::string> properties = {}) {
        return {name, column, row, true, std::move(properties)};
    }
    std::vector<std::string> rows;
    std::vector<Thing> things;
    std::vector<std::string> layers = {"meta", "wall", "floor", "mesh"};
    bool objectGroup = true;
};

inline std::string tmxText(const TestMap& m) {
    int w = static_cast<int>(m.rows.front().size()), h = static_cast<int>(m.rows.size());
    const std::string kinds = ".#OBMELSG";
    std::string t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"" +
        std::to_string(w) + "\" height=\"" + std::to_string(h) +
        "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
        " <tileset firstgid=\"1\" name=\"meta\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" "
        "columns=\"8\">\n  <image source=\"meta.png\" width=\"256\" height=\"256\"/>\n";
    auto tile = [&t](int id, const std::vector<std::pair<std::string, std::string>>& props) {
        t += "  <tile id=\"" + std::to_string(id) + "\"><properties>\n";
        for (const auto& p : props)
            t += "   <property name=\"" + p.first + "\" value=\"" + p.second + "\"/>\n";
        t += "  </properties></tile>\n";
    };
    tile(1, {{"Collidable", "true"}});
    tile(2, {{"Hole", "true"}});
    tile(3, {{"TempHole", "true"}, {"Condition", "gate"}});
    tile(4, {{"TempHole", "true"}, {"Condition", "muban"}});
    tile(5, {{"Exit", "true"}, {"MapName", "map02.tmx"}, {"Door", "d01"}});
    tile(6, {{"Exit", "true"},
             {"MapName", "map02.tmx"},
             {"Door", "d01"},
             {"Condition", "locked"},
             {"Text", "门锁着。"}});
    tile(7, {{"Exit", "true"}, {"MapName", "map05.tmx"}, {"Door", "d04"}, {"DoorType", "1"}});
    tile(8, {{"Exit", "true"}, {"MapName", "map06.tmx"}, {"Door", "d05"}, {"DoorType", "2"}});
    t += " </tileset>\n";
    int id = 1;
    for (const std::string& layer : m.layers) {
        t += " <layer id=\"" + std::to_string(id++) + "\" name=\"" + layer + "\" width=\"" +
             std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"" +
             (layer == "meta" ? " visible=\"0\"" : "") + ">\n  <data encoding=\"csv\">\n";
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                size_t kind = layer == "meta" ? kinds.find(m.rows[r][c]) : 0;
                int gid = kind == 0 || kind == std::string::npos ? 0 : static_cast<int>(kind) + 1;
                t += std::to_string(gid) + (r == h - 1 && c == w - 1 ? "" : ",");
            }
            t += "\n";
        }
        t += "  </data>\n </layer>\n";
    }
    if (m.objectGroup) {
        t += " <objectgroup id=\"" + std::to_string(id) + "\" name=\"objects\">\n";
        int oid = 1;
        for (const TestMap::Thing& o : m.things) {
            // A point stands near the bottom of its tile; an object fills its tile.
            int x = o.column * 32 + (o.point ? 16 : 0), y = o.row * 32 + (o.point ? 28 : 0);
            t += "  <object id=\"" + std::to_string(oid++) + "\" name=\"" + o.name + "\" x=\"" +
                 std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"" +
                 (o.point ? "" : " width=\"32\" height=\"32\"") + ">\n";
            if (!o.properties.empty()) {
                t += "   <properties>\n";
                for (const auto& p : o.properties) {
                    const char* type = p.first == "Scale"       ? "float"
                                       : p.first == "Direction" ? "int"
                                                                : "string";
                    t += "    <property name=\"" + p.first + "\" type=\"" + type + "\" value=\"" + p.second +
                         "\"/>\n";
                }
                t += "   </properties>\n";
            }
            if (o.point) t += "   <point/>\n";
            t += "  </object>\n";
        }
        t += " </objectgroup>\n";
    }
    return t + "</map>\n";
}

// The point of a test map's tile where an entry point stands, in map units.
inline qe::Vec2 feetOf(int column, int row, int mapRows) {
    return qe::Vec2(static_cast<float>(column * 32 + 16), static_cast<float>(mapRows * 32 - row * 32 - 28));
}

class GameTest : public stage::StageTest {
public:
    static void SetUpTestSuite() { buildSuite({kExtraStory}); }
    static void TearDownTestSuite() { suite_.reset(); }

protected:
    // The suite's database: the shipped story and these texts of the tests' own.
    static void buildSuite(std::initializer_list<const char*> extra) {
        suite_ = std::make_unique<TempFolder>("qm_game_suite_");
        story::StorySource source;
        source.addFolder(std::string(QM_SOURCE_ROOT) + "/content/story");
        int n = 0;
        for (const char* text : extra)
            ASSERT_TRUE(source.addText(text, "tests" + std::to_string(++n) + ".story"));
        dbbuild::Summary summary;
        std::string error;
        ASSERT_TRUE(dbbuild::buildDatabase(source, suite_->file(schema::kDatabaseName), summary, error))
            << error;
        // Every monologue heard already: the tests that want one clear its flag.
        qe::FileUtils::getInstance()->setWritablePath(suite_->path());
        Dao::setSqlEcho(nullptr);
        {
            DBTransaction all;
            for (int map = 1; map <= 40; ++map) {
                char flag[32];
                std::snprintf(flag, sizeof flag, "map%02d.tmx_zibai", map);
                Dao::saveItemStatus(flag);
            }
            ASSERT_TRUE(all.end(true));
        }
        DBUtil::getInstance()->closeDB_finlally();
    }

    void SetUp() override {
        stage::StageTest::SetUp();
        Dao::setSqlEcho(nullptr);
        // This test's own asset root: the built one, with a maps folder whose files may be swapped.
        root_ = folder.file("assets");
        fs::path built = QM_TEST_ASSET_ROOT;
        fs::create_directories(fs::path(root_) / "maps");
        for (const auto& e : fs::directory_iterator(built))
            if (e.path().filename() != "maps")
                fs::create_symlink(e.path(), fs::path(root_) / e.path().filename());
        for (const auto& e : fs::directory_iterator(built / "maps"))
            fs::create_symlink(e.path(), fs::path(root_) / "maps" / e.path().filename());
        qe::FileUtils::getInstance()->setAssetRoot(root_);
        fs::copy_file(suite_->file(schema::kDatabaseName), folder.file(schema::kDatabaseName));
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, 0);
        qe::UserDefault::getInstance()->setFloatForKey(settings::kMapScale, 1.0f);
    }
    void TearDown() override {
        qe::InputState::getInstance()->reset();
        stage::StageTest::TearDown();
        DBUtil::getInstance()->closeDB_finlally();
        Dao::setSqlEcho(stdout);
    }

    // Lays a map of the test's own under a map's name.
    void writeMap(const std::string& name, const TestMap& m) { writeMapText(name, tmxText(m)); }
    void writeMapText(const std::string& name, const std::string& text) {
        fs::path p = fs::path(root_) / "maps" / name;
        fs::remove(p);
        std::ofstream(p) << text;
    }

    // A new game on that map and point, or the first game when `map` is empty.
    GameScene* play(const std::string& map = "", const std::string& point = "a") {
        if (!map.empty()) GameScene::requestStart(map, point);
        game = GameScene::create();
        scene->addChild(game);
        frames(1);
        return game;
    }
    // Walks the player through the next map switch to its end.
    void switchTo(const std::string& map, const std::string& door, int sound = 0) {
        game->currentMapName = map;
        game->entryPointName = door;
        game->transitionSound = sound;
        game->switchMap();
        runFor(1.05);
    }
    // Holds a key of the controls for that many frames.
    void hold(const std::string& key, int count) {
        qe::InputState::getInstance()->setKey(key, true);
        frames(count);
        qe::InputState::getInstance()->setKey(key, false);
        frames(1);
    }
    static void setFlag(const std::string& flag) { theStory().set(flag); }
    static void setCount(const std::string& item, int n) { Dao::saveThingByMid(item, "", n); }
    // Lines logged under a part of their text.
    int countLogged(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logs)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : heard("playEffect"))
            out.push_back(e.file);
        return out;
    }

    GameScene* game = nullptr;
    std::string root_;
    static std::unique_ptr<TempFolder> suite_;
};

inline std::unique_ptr<TempFolder> GameTest::suite_;

} // namespace game_test
