// Every exit of every map the game builds, walked into by the keys from two tiles inside its
// opening, straight on (one tile for the inner tiles of a wide stair): the map switch starts to
// the exit's own door. The player is set down on the map's first entry, then on the cell before
// the exit; the barriers on the way are opened by their flags as the story would.
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/InputState.h"
#include "engine/tilemap/TileMapInfo.h"
#include "rules/MapRules.h"
#include "rules/TileRules.h"

namespace {

using game_test::GameTest;

struct MetaGrid {
    qe::TileMapInfo info;
    const qe::TileLayerInfo* meta = nullptr;

    bool load(const std::string& file) {
        if (!qe::TileMapInfo::load(std::string(QM_TEST_ASSET_ROOT) + "/maps/" + file, info)) return false;
        for (const qe::TileLayerInfo& l : info.layers)
            if (l.name == "meta") meta = &l;
        return meta != nullptr;
    }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < meta->width && r < meta->height; }
    rules::TileFacts at(int c, int r) const {
        const qe::ValueMap* props =
            inside(c, r)
                ? info.propertiesForGid(meta->gids[static_cast<size_t>(r * meta->width + c)] & 0x0FFFFFFFu)
                : nullptr;
        return rules::TileFacts::read(
            [&](const char* name) { return props ? props->get(name).asString() : std::string(); });
    }
    // Ground the walk may cross: no wall, hole or exit; a barrier counts, the story opening it.
    bool plain(int c, int r) const {
        if (!inside(c, r)) return false;
        rules::TileFacts t = at(c, r);
        return !t.isWall() && !t.isHole() && !t.isExit();
    }
    std::string firstEntry() const {
        for (const qe::ObjectGroup& g : info.objectGroups)
            for (const qe::Value& v : g.getObjects())
                if (v.asValueMap().get("shape").asString() == "point")
                    return v.asValueMap().get("name").asString();
        return "";
    }
};

struct Walk {
    int column, row; // where the player starts
    const char* key;
    int direction;
};

class EveryExit : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    // A fresh install for the next walk.
    void again() {
        game = nullptr;
        TearDown();
        std::filesystem::remove_all(folder.file("assets"));
        std::filesystem::remove(folder.file(schema::kDatabaseName));
        SetUp();
    }
};

TEST_P(EveryExit, IsReachedByWalkingIntoItsOpeningFromTwoTilesAway) {
    char file[16];
    std::snprintf(file, sizeof file, "map%02d.tmx", GetParam());
    if (!rules::isEverBuilt(file)) GTEST_SKIP() << file << " is never built";
    MetaGrid grid;
    ASSERT_TRUE(grid.load(file)) << file;
    const Walk ways[] = {{0, 1, "up", 4}, {0, -1, "down", 1}, {1, 0, "left", 2}, {-1, 0, "right", 3}};
    int walked = 0;
    for (int r = 0; r < grid.meta->height; ++r) {
        for (int c = 0; c < grid.meta->width; ++c) {
            rules::TileFacts exit = grid.at(c, r);
            if (!exit.isExit()) continue;
            SCOPED_TRACE(std::string(file) + " exit at " + std::to_string(c) + "," + std::to_string(r) +
                         " to " + exit.mapName);
            // Two tiles away where the ground allows, else one (an inner tile of a wide stair).
            const Walk* way = nullptr;
            int away = 0;
            for (int tiles : {2, 1})
                for (const Walk& w : ways) {
                    bool clear = true;
                    for (int k = 1; k <= tiles; ++k)
                        clear = clear && grid.plain(c + k * w.column, r + k * w.row);
                    if (!way && clear) way = &w, away = tiles;
                }
            ASSERT_NE(way, nullptr) << "no straight way leads into it";
            again();
            play(file, grid.firstEntry());
            ASSERT_NE(game->tileMap, nullptr);
            ASSERT_TRUE(game->inputLayer->isVisible() && !game->dialogSprite->isVisible())
                << "the map starts with the player free to walk";
            // The barriers on the way are open, as the story opens them before the player comes
            // (after the start: a new game clears the flags).
            for (int k = 1; k <= away; ++k) {
                rules::TileFacts on = grid.at(c + k * way->column, r + k * way->row);
                if (on.isBarrier() && !rules::isFixedBarrier(on.condition)) setFlag(on.condition);
            }
            int startC = c + away * way->column, startR = r + away * way->row;
            game->player->setPosition(game_test::feetOf(startC, startR, grid.meta->height));
            game->player->direction = way->direction;
            // two tiles at 2 units a frame and a few frames over, until the switch begins
            qe::InputState::getInstance()->setKey(way->key, true);
            // A way out that can end the game asks first.
            auto reached = [&] { return game->isSwitchingMap || game->dialogSprite->isVisible(); };
            for (int f = 0; f < 40 && !reached(); ++f)
                frames(1);
            qe::InputState::getInstance()->setKey(way->key, false);
            EXPECT_TRUE(reached()) << "walking " << way->key << " from " << startC << "," << startR
                                   << ", stopped at " << game->player->getPosition().x << ","
                                   << game->player->getPosition().y;
            if (game->isSwitchingMap) {
                EXPECT_EQ(game->entryPointName, exit.door);
            }
            ++walked;
        }
    }
    if (walked == 0) GTEST_SKIP() << file << " has no exit";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryExit, ::testing::Range(1, 40),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "map" + std::to_string(i.param);
                         });

} // namespace
