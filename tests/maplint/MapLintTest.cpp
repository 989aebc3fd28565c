// The map checks on a two-room world that passes, and on copies of it broken one way each.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/maplint/Cli.h"
#include "tools/maplint/MapFile.h"
#include "tools/maplint/MapLint.h"

namespace {

// Loads the fixture maps, story and atlas frame lists into a World, lets a test edit it in memory,
// then feeds it to the linter and compares the text of the findings. loadWorld builds the value,
// lint turns it into lines, and joined makes one string that tests search. The broken cases and
// the patrol rows each start from a newly loaded World, so one edit cannot leak into the next and
// the files on disk stay as they are. The last test skips the linter and checks the pixel-to-tile
// arithmetic of MapFile directly.
const std::string kWorld = std::string(QM_MAPLINT_FIXTURES) + "/world";
const std::string kStory = std::string(QM_MAPLINT_FIXTURES) + "/story";

// Everything one lint run reads, held by value so that a test can change it freely. The patrols
// and guards start empty and loadWorld leaves them so; only the patrol test fills them.
struct World {
    std::map<std::string, maplint::MapFile> maps;
    maplint::StoryFacts story;
    maplint::AtlasFrames atlases;

    std::vector<maplint::Patrol> patrols;
    std::vector<maplint::PatrolGuard> guards;

    // Uses at(), so a misspelt map name throws instead of adding an empty map to the world.
    maplint::MapFile& map(const std::string& name) { return maps.at(name); }
    // a save point on map02, whose "a" only a load arrives at once map01's exit leads to a "c"
    void saveOnMap02() {
        // In pixels from the top left: the save point's box fills tile (4,2), and the point "c"
        // lies at column 112 / 32 = 3 and row 92 / 32 = 2. Moving map01's door to "c" is what
        // leaves "a" without an exit leading to it.
        map("map02.tmx").objects.push_back({"SavePoint", 128, 64, 32, 32, false, {}});
        map("map02.tmx").objects.push_back({"c", 112, 92, 0, 0, true, {}});
        map("map01.tmx").tilesets[0].tileProperties[8]["Door"] = "c";
    }
    // Column and row count from 0 at the top left, and gids is stored row by row, so (5,1) is
    // entry 1 * width + 5. The index is not checked: the tile must lie inside the map. A map
    // without a "meta" layer is left unchanged.
    void setMeta(const std::string& name, int col, int row, uint32_t gid) {
        maplint::MapFile& m = map(name);
        for (maplint::MapLayer& l : m.layers)
            if (l.name == "meta") l.gids[size_t(row) * size_t(m.width) + size_t(col)] = gid;
    }
    void dropObject(const std::string& mapName, const std::string& object) {
        auto& objects = map(mapName).objects;
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it->name == object) {
                // Erasing invalidates the iterator, so the loop has to end here. Only the first
                // object of that name goes; an unknown name changes nothing.
                objects.erase(it);
                return;
            }
    }
    // Returns a reference into the map's own list, so assigning to it edits the world. Adding or
    // dropping objects on that map can invalidate it.
    maplint::MapObject& object(const std::string& mapName, const std::string& object) {
        for (maplint::MapObject& o : map(mapName).objects)
            if (o.name == object) return o;
        throw std::runtime_error("no object " + object);
    }
};

World loadWorld() {
    World w;
    for (const std::string& path : maplint::mapFilesIn(kWorld)) {
        maplint::MapFile m;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // A map that fails to load is reported, and the test still goes on with whatever m holds.
        EXPECT_TRUE(maplint::MapFile::load(path, m, error)) << path << ": " << error;
        w.maps[m.fileName] = m;
    }
    EXPECT_TRUE(maplint::readStory(kStory, w.story));
    for (const char* atlas : {"item01", "item02"}) {
        std::string error;
        EXPECT_TRUE(maplint::readAtlasFrames(kWorld + "/" + atlas + ".plist", w.atlases[atlas], error))
            << error;
    }
    return w;
}

std::vector<std::string> lint(const World& w) {
    maplint::MapLint lint;
    // The fixture has two maps, so the linter is told not to expect the whole set.
    lint.expectAllMaps(false);
    for (const auto& [name, m] : w.maps)
        lint.addMap(m);
    lint.setStory(w.story);
    lint.setAtlases(w.atlases);
    lint.setPatrols(w.patrols, w.guards);
    std::vector<std::string> out;
    for (const maplint::Finding& f : lint.run())
        out.push_back(f.describe());
    return out;
}

// Ends every finding with a newline, so an expected text has to lie within a single finding. No
// findings give an empty string, which is what the intact world is compared with.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

TEST(MapLint, TheIntactWorldPasses) {
    World w = loadWorld();
    // Checked first because a folder without maps would pass through loadWorld's loop without any
    // failure.
    ASSERT_EQ(w.maps.size(), 2u);
    EXPECT_EQ(joined(lint(w)), "");
}

// One edit and the text it must cause. The text is searched for as a part of all findings, so it
// may be shortened and other findings may appear beside it.
struct BrokenCase {
    const char* name;
    std::function<void(World&)> breakIt;
    const char* expected; // a finding that must appear; none: no finding about the object
};

// gid 1 is the "Collidable" marker of the fixture's meta tileset
const BrokenCase kBroken[] = {
    {"door without its point object", [](World& w) { w.dropObject("map01.tmx", "b"); },
     "map02.tmx: exit at (1,3) to map01.tmx: door \"b\" is no point object of map01.tmx"},
    {"door that names a box, not a point", [](World& w) { w.object("map01.tmx", "b").point = false; },
     "door \"b\" is no point object of map01.tmx"},
    {"exit walled off", [](World& w) { w.setMeta("map01.tmx", 4, 1, 1), w.setMeta("map01.tmx", 5, 2, 1); },
     "map01.tmx: exit to map02.tmx at (5,1) cannot be reached from entry \"a\""},
    {"examined object out of reach: the entry is shut in a corner, the box far off",
     [](World& w) {
         w.setMeta("map01.tmx", 2, 1, 1), w.setMeta("map01.tmx", 1, 2, 1);
         w.object("map01.tmx", "map01_box").x = 5 * 32, w.object("map01.tmx", "map01_box").y = 3 * 32;
     },
     "object \"map01_box\" at (5,3) cannot be reached from entry \"a\""},
    {"object two tiles below the player still counts as reachable",
     [](World& w) {
         // the player shut into row 1 can still face down onto a box two rows below
         for (int c = 2; c <= 5; ++c)
             w.setMeta("map01.tmx", c, 2, 1);
         w.object("map01.tmx", "map01_box").x = 3 * 32, w.object("map01.tmx", "map01_box").y = 3 * 32;
     },
     nullptr},
    {"examined object under a later box on its tile: no press can find it",
     [](World& w) {
         maplint::MapObject over = w.object("map01.tmx", "map01_box");
         over.name = "map01_cover";
         w.map("map01.tmx").objects.push_back(over);
     },
     "map01.tmx: object \"map01_box\" at (3,2) answers a press from no cell a player reaches"},
    // gid 9 is the fixture's exit to map02's "a"; (3,0) lies in map01's top wall, over the floor
    {"a doorway in the top wall whose opening runs on over the floor beside it",
     [](World& w) { w.setMeta("map01.tmx", 3, 0, 9), w.setMeta("map01.tmx", 4, 0, 0); },
     "map01.tmx: exit at (3,0) to map02.tmx: its opening runs on over (4,0), which leads nowhere"},
    {"one opening, two ways out",
     [](World& w) {
         w.setMeta("map01.tmx", 3, 0, 9), w.setMeta("map01.tmx", 4, 0, 11);
         w.map("map01.tmx").tilesets[0].tileProperties[10] = {
             {"Exit", "true"}, {"MapName", "map02.tmx"}, {"Door", "b"}};
     },
     "map01.tmx: exit at (3,0) to map02.tmx: the same opening at (4,0) leads to map02.tmx b"},
    {"frame missing from the map's atlas", [](World& w) { w.atlases["item01"].erase("map01_box_1_1.png"); },
     "map01.tmx: object \"map01_box\" lacks frames in item01 or the shared atlases: map01_box_1_1.png"},
    {"frames under the resource name, not the key",
     [](World& w) { w.atlases["item02"].erase("lamp_0_2.png"); },
     "object \"map02_lamp\" lacks frames in item02 or the shared atlases: lamp_0_2.png"},
    {"exit to a map that does not exist",
     [](World& w) {
         auto& ts = w.map("map01.tmx").tilesets[0];
         ts.tileProperties[8]["MapName"] = "map99.tmx";
     },
     "leads to map99.tmx, which is no map"},
    {"exit without a door name",
     [](World& w) { w.map("map01.tmx").tilesets[0].tileProperties[8].erase("Door"); },
     "exit at (5,1) to map02.tmx has no \"Door\""},
    {"entry point on a wall",
     [](World& w) { w.object("map02.tmx", "a").x = 16, w.object("map02.tmx", "a").y = 28; },
     "map02.tmx: entry point \"a\" stands on a blocked tile (0,0)"},
    {"story object on no map", [](World& w) { w.dropObject("map02.tmx", "map02_lamp"); },
     "story: object \"map02_lamp\" lies on no map"},
    {"required layer missing",
     [](World& w) {
         auto& layers = w.map("map02.tmx").layers;
         layers.erase(layers.begin() + 3);
     },
     "map02.tmx: layer \"mesh\" missing"},
    {"objects group missing", [](World& w) { w.map("map02.tmx").hasObjectGroup = false; },
     "map02.tmx: object group \"objects\" missing"},
    {"barrier without its flag",
     [](World& w) { w.map("map01.tmx").tilesets[0].tileProperties[9].erase("Condition"); },
     "map01.tmx: barrier without \"Condition\" at (1,3)"},
    {"entry the code asks for missing", [](World& w) { w.dropObject("map01.tmx", "a"); },
     "map01.tmx: entry point \"a\" missing"},
    {"entry a step from an exit that can end the game",
     [](World& w) { w.map("map01.tmx").tilesets[0].tileProperties[8]["MapName"] = "end_1"; },
     "map01.tmx: entry point \"b\" is 1 step from the exit at (5,1) to end_1, which can end the game"},
    {"entry that only a load arrives at, with a facing of its own",
     [](World& w) {
         w.saveOnMap02();
         w.object("map02.tmx", "a").properties["Direction"] = "2";
     },
     "map02.tmx: entry point \"a\" is only arrived at by loading a save"},
    {"save point whose every way on ends",
     [](World& w) {
         w.saveOnMap02();
         w.map("map01.tmx").tilesets[0].tileProperties[8]["Exit"] = "false";
     },
     "map02.tmx: the save point stands where every way on ends the game"},
};

TEST(MapLint, EveryBrokenCopyIsCaught) {
    for (const BrokenCase& c : kBroken) {
        World w = loadWorld();
        c.breakIt(w);
        std::string found = joined(lint(w));
        // Without an expected text the case checks the opposite, that the box is not reported.
        // Findings about other things do not fail it.
        if (c.expected)
            EXPECT_NE(found.find(c.expected), std::string::npos)
                << c.name << "\nexpected: " << c.expected << "\nfound:\n"
                << found;
        else
            EXPECT_EQ(found.find("map01_box"), std::string::npos) << c.name << "\nfound:\n" << found;
    }
}

// A piece drawn with a tile its tileset marks "Striking" on map01's mesh layer, at each cell: it
// answers through the box at (3,2) on it or beside it, and not from farther off.
TEST(MapLint, APieceThatDrawsTheEyeMustAnswer) {
    struct Case {
        maplint::Cell at;
        bool answers;
    } cases[] = {{{3, 2}, true}, {{4, 2}, true}, {{3, 3}, true}, {{5, 2}, false}, {{4, 3}, false}};
    const char* said = "map01.tmx: the piece at ";
    for (const Case& c : cases) {
        World w = loadWorld();
        maplint::MapFile& m = w.map("map01.tmx");
        m.tilesets[0].tileProperties[60]["Striking"] = "true";
        for (maplint::MapLayer& l : m.layers)
            if (l.name == "mesh") l.gids[size_t(c.at.row) * size_t(m.width) + size_t(c.at.column)] = 61;
        std::string found = joined(lint(w));
        EXPECT_EQ(found.find(said) == std::string::npos, c.answers) << maplint::cellText(c.at) << "\n"
                                                                    << found;
    }
}

// One piece drawn on map01's mesh layer, its tile marked "Solid" true or false, over a floor of one
// ground (gid 63) or, at the cell, of a ground walked nowhere else (gid 64, water say); the box
// stands at (3,2), and its picture covers the cells either side of it.
TEST(MapLint, TheCollisionAgreesWithWhatIsDrawn) {
    struct Case {
        const char* name;
        maplint::Cell at;
        bool solidTile;
        bool blocks;
        bool ownGround;
        const char* expected; // nullptr: no finding
    } cases[] = {
        {"furniture one walks through",
         {1, 2},
         true,
         false,
         false,
         "(1,2) is drawn solid but lets the player through"},
        {"furniture that blocks", {1, 2}, true, true, false, nullptr},
        {"a rug one walks on", {1, 2}, false, false, false, nullptr},
        {"a blocker on a rug",
         {2, 3},
         false,
         true,
         false,
         "(2,3) stops the player but nothing solid is drawn there"},
        {"beside the box, its picture", {2, 2}, false, true, false, nullptr},
        {"a lily pad on water", {2, 3}, false, true, true, nullptr},
    };
    for (const Case& c : cases) {
        World w = loadWorld();
        maplint::MapFile& m = w.map("map01.tmx");
        m.tilesets[0].tileProperties[61]["Solid"] = c.solidTile ? "true" : "false";
        const size_t at = size_t(c.at.row) * size_t(m.width) + size_t(c.at.column);
        for (maplint::MapLayer& l : m.layers) {
            if (l.name == "floor") {
                std::fill(l.gids.begin(), l.gids.end(), 63u);
                if (c.ownGround) l.gids[at] = 64;
            }
            if (l.name == "mesh") l.gids[at] = 62;
        }
        w.setMeta("map01.tmx", c.at.column, c.at.row, c.blocks ? 1 : 0);
        std::string found = joined(lint(w));
        if (c.expected)
            EXPECT_NE(found.find(std::string("map01.tmx: ") + c.expected), std::string::npos)
                << c.name << "\n"
                << found;
        else
            EXPECT_EQ(found.find("drawn"), std::string::npos) << c.name << "\n" << found;
    }
}

// The barrier of map01 at (1,3) says why it holds the player: by its own line, or through an
// object with a line on it or beside it; with neither it is a finding, once.
TEST(MapLint, ABarrierSaysWhyItHoldsThePlayer) {
    struct Case {
        const char* name;
        bool ownLine;
        maplint::Cell object; // where a box with a line stands (none: column -1)
        bool reported;
    } cases[] = {
        {"its own line", true, {-1, 0}, false},       {"nothing at all", false, {-1, 0}, true},
        {"a box beside it", false, {2, 3}, false},    {"a box on a corner beside it", false, {2, 2}, false},
        {"a box two cells off", false, {3, 3}, true},
    };
    const char* said = "map01.tmx: the barrier muban at (1,3) holds the player without a word";
    for (const Case& c : cases) {
        World w = loadWorld();
        if (!c.ownLine) w.story.dialogMids.erase("muban_barrier");
        if (c.object.column >= 0)
            w.map("map01.tmx")
                .objects.push_back(
                    {"map01_box", c.object.column * 32.0, c.object.row * 32.0, 32, 32, false, {}});
        std::string found = joined(lint(w));
        EXPECT_EQ(found.find(said) != std::string::npos, c.reported) << c.name << "\n" << found;
    }
}

// A figure on map01 walks down column 3 from row 1 (the box stands on row 2): only a walk long
// enough to reach row 3 leaves the player no way round it to the exit.
TEST(MapLint, PatrolsMustStandInTheWay) {
    // dy is the walk in pixels, negative for down: from row 1, -64 ends on row 3, while 32 goes up
    // to row 0. passable means the linter should report that the player gets past.
    struct Row {
        int dy;
        bool passable;
    } rows[] = {{-64, false}, {-32, false}, {0, true}, {32, true}};
    for (const Row& r : rows) {
        World w = loadWorld();
        // The figure must be among the map's objects under the same name as in the patrol. Pixel
        // (96,32) puts it on tile (3,1).
        w.map("map01.tmx").objects.push_back({"map01_guih_1", 96, 32, 32, 32, false, {}});
        w.patrols = {{"map01.tmx", "map01_guih_1", 0, r.dy}};
        // Asks that the way from entry "a" of map01 to map02 be closed by the patrols; the finding
        // appears when it is open.
        w.guards = {{"map01.tmx", "a", "map02.tmx"}};
        std::string found = joined(lint(w));
        bool reported = found.find("map01.tmx: from entry \"a\" the way to map02.tmx passes the patrols") !=
                        std::string::npos;
        EXPECT_EQ(reported, r.passable) << "move " << r.dy << "\n" << found;
    }
    // A fresh world without the added figure, so the patrol names an object that map01 does not
    // have.
    World w = loadWorld();
    w.patrols = {{"map01.tmx", "map01_guih_9", 0, -64}};
    EXPECT_NE(joined(lint(w)).find("the patrol \"map01_guih_9\" is not on the map"), std::string::npos);
}

TEST(MapLint, GameTilesMatchHowTheGameFilesObjects) {
    maplint::MapFile m;
    std::string error;
    ASSERT_TRUE(maplint::MapFile::load(kWorld + "/map01.tmx", m, error)) << error;
    // a 32 x 32 box on (3,2) and a point at the feet spot of (1,1)
    EXPECT_EQ(m.gameTile(*m.object("map01_box")), (maplint::Cell{3, 2}));
    EXPECT_EQ(m.entryTile(*m.object("a")), (maplint::Cell{1, 1}));
    maplint::MapObject odd = *m.object("map01_box");
    // The centre is at 64 + 17 + 16 = 97, one pixel beyond the border between rows 2 and 3 at 96.
    odd.y = 2 * 32 + 17; // half a box lower: the centre falls on the next row
    EXPECT_EQ(m.gameTile(odd), (maplint::Cell{3, 3}));
}

} // namespace
