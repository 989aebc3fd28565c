/*
 * Tile maps are loaded from the fixture folder, or from XML text written to the temporary folder,
 * and checked for their layer tree, lookups by name and cell, logged lines and drawn pixels. The
 * drawing tests put a map on an OffscreenCanvas and compare what it reads back with colours worked
 * out by groundPixel, propsPixel and tilePixel, so those helpers must stay in step with the
 * fixture pictures. Pictures count y downwards and the canvas counts it upwards, which is why rows
 * are turned over wherever the two meet. No test deletes its map; the fixture empties the texture
 * cache and then the autorelease pool after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "Support.h"
#include "engine/base/JsonWriter.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMap.h"

using qe::TileLayer;
using qe::TileMap;
using qe::Vec2;

namespace {

// The fixture tilesets' pixels (see make_fixtures.py), y down inside each picture.
qe::Color4B groundPixel(int x, int y) {
    // Four 4 x 4 tiles in two columns, with a one-pixel margin and one-pixel gaps, so their
    // corners lie at 1 and 6: tile 3 starts at (6, 6).
    for (int t = 0; t < 4; ++t) {
        int x0 = 1 + (t % 2) * 5, y0 = 1 + (t / 2) * 5;
        if (x >= x0 && x < x0 + 4 && y >= y0 && y < y0 + 4) {
            // Red tells the tile, green the column and blue the row, so a wrong tile, shift or
            // flip changes the colour. Pixel (7, 8) lies in tile 3 at (1, 2) and gives (190, 110,
            // 110).
            return qe::Color4B(static_cast<uint8_t>(40 + t * 50), static_cast<uint8_t>(90 + (x - x0) * 20),
                               static_cast<uint8_t>(30 + (y - y0) * 40), 255);
        }
    }
    // The margin and the gaps are magenta, a colour no tile holds, so a sample taken beside a tile
    // shows up in the comparison.
    return qe::Color4B(255, 0, 255, 255);
}
// Tiles of 4 pixels side by side without margin or gaps. Pixel (9, 2) is column 1 of tile 2 and
// gives (200, 160, 90). There is no bounds check, and from x = 16 on the green value would no
// longer fit its byte.
qe::Color4B propsPixel(int x, int y) {
    return qe::Color4B(200, static_cast<uint8_t>(40 + (x / 4) * 60),
                       static_cast<uint8_t>(20 + (x % 4) * 10 + (y % 4) * 30), 255);
}

// Pixel (x, y) of a 4 x 4 tile (y down) as drawn with the gid's flips: the diagonal flip
// first, then the mirrors.
qe::Color4B tilePixel(uint32_t gid, int x, int y) {
    // This goes from the drawn pixel back to the picture's, so the steps run in reverse: mirrors
    // first, the diagonal swap last. With the horizontal and diagonal flags, drawn pixel (0, 1)
    // becomes (3, 1) and then picture pixel (1, 3).
    if (gid & qe::kTileFlippedVertically) y = 3 - y;
    if (gid & qe::kTileFlippedHorizontally) x = 3 - x;
    if (gid & qe::kTileFlippedDiagonally) std::swap(x, y);
    uint32_t id = gid & qe::kTileIdMask;
    // Gid 0 is an empty cell and draws nothing. It has to be caught before the subtraction below,
    // which would wrap round on an unsigned 0.
    if (id == 0) return qe::Color4B(0, 0, 0, 0);
    if (id <= 4) {
        // Gids 1 to 4 are the ground tiles. Gid 3 has local number 2, so column 0 and row 1, and
        // its corner is at (1, 6).
        uint32_t local = id - 1;
        return groundPixel(1 + static_cast<int>(local % 2) * 5 + x, 1 + static_cast<int>(local / 2) * 5 + y);
    }
    // Gids from 5 on belong to the props picture, whose first tile is gid 5; gid 7 therefore
    // starts at x = 8.
    return propsPixel(static_cast<int>(id - 5) * 4 + x, y);
}

// A map of w x h tiles with `layers` CSV layers, every cell gid 1.
std::string bigMap(int w, int h, int layers) {
    std::ostringstream out;
    // The tileset's margin, spacing and columns must match the layout groundPixel assumes, since
    // both describe ground.png.
    out << "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"" << w << "\" height=\"" << h
        << "\" tilewidth=\"4\" tileheight=\"4\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"4\" "
           "tileheight=\"4\" spacing=\"1\" margin=\"1\" tilecount=\"4\" columns=\"2\"><image "
           "source=\"ground.png\" "
           "width=\"11\" height=\"11\"/></tileset>";
    for (int l = 0; l < layers; ++l) {
        out << "<layer name=\"l" << l << "\" width=\"" << w << "\" height=\"" << h
            << "\"><data encoding=\"csv\">";
        // The gids run 1, 2, 3, 4 over and over, and each further layer starts one later: layer 1
        // begins 2, 3, 4, 1. None is 0, so the map has no empty cell.
        for (int i = 0; i < w * h; ++i)
            out << (i ? "," : "") << (1 + (i + l) % 4);
        out << "</data></layer>";
    }
    out << "</map>";
    return out.str();
}

} // namespace

class TileMapTest : public qe_test::ResourceTest {
protected:
    void TearDown() override {
        // The cache is a singleton that outlives the test, so it is emptied here and the next test
        // loads its pictures afresh.
        qe::TextureCache::getInstance()->removeAllTextures();
        // The base class clears the autorelease pool; without this call the override would leave
        // that out.
        ResourceTest::TearDown();
    }
};

TEST_F(TileMapTest, LayersBecomeChildrenInFileOrder) {
    TileMap* map = TileMap::create("world.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
    // The size is in pixels: 4 x 3 tiles of 4 x 4 make 16 x 12.
    EXPECT_EQ(map->getContentSize(), qe::Size(16, 12));
    EXPECT_EQ(map->getMapSize(), qe::Size(4, 3));
    EXPECT_EQ(map->getTileSize(), qe::Size(4, 4));
    // Just the tile layers count as children; the object group checked further down is reached by
    // name. This is an ASSERT because the loop below indexes three children.
    ASSERT_EQ(map->getChildrenCount(), 3u);
    const char* names[] = {"meta", "floor", "top"};
    for (int i = 0; i < 3; ++i) {
        auto* layer = dynamic_cast<TileLayer*>(map->getChildren().at(static_cast<size_t>(i)));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLayerName(), names[i]);
        // The z order equals the place in the file, so layers take 0 to 2 and other nodes can be
        // put above or between them.
        EXPECT_EQ(layer->getLocalZOrder(), i);
        EXPECT_EQ(map->getLayer(names[i]), layer);
    }
    TileLayer* meta = map->getLayer("meta");
    TileLayer* floor = map->getLayer("floor");
    EXPECT_FALSE(meta->isVisible());
    EXPECT_EQ(floor->getOpacity(), 128);
    EXPECT_EQ(floor->getPosition(), Vec2(2, -4));
    EXPECT_EQ(floor->getProperty("solid"), qe::Value(true));
    EXPECT_EQ(map->getProperty("darkness"), qe::Value(0.75f));
    ASSERT_NE(map->getObjectGroup("objects"), nullptr);
    EXPECT_EQ(map->getObjectGroup("objects")->getObject("a").get("Direction").asInt(), 3);

    // Other nodes join at any z and tag; a layer may move above them.
    qe::Node* player = qe::Node::create();
    // At z 5 the player stands above all three layers until the next line lifts "top" to 6.
    map->addChild(player, 5, 77);
    map->reorderChild(map->getLayer("top"), 6);
    // Nothing is drawn in between, so the child list has to be in z order as soon as it is read.
    EXPECT_EQ(map->getChildren().back(), map->getLayer("top"));
    EXPECT_EQ(map->getChildByTag(77), player);
}

TEST_F(TileMapTest, MissingLayersAreLoggedOnlyWhereTheMapMustHaveThem) {
    TileMap* map = TileMap::create("world.tmx");
    ASSERT_NE(map, nullptr);
    struct Case {
        const char* name;
        // Layers and object groups are unrelated results here, so the lookups return a plain
        // pointer to fit one table; the test looks no further than whether it is null. The lambdas
        // hold the local map by reference and must not outlive it.
        std::function<const void*()> lookup;
        bool found;
        const char* line; // the one log line, or none
    };
    // The get calls log a line when the name is missing and the find calls stay silent; both
    // return null then.
    const Case cases[] = {
        {"required layer present", [&] { return map->getLayer("floor"); }, true, nullptr},
        {"optional layer present", [&] { return map->findLayer("floor"); }, true, nullptr},
        {"required layer missing", [&] { return map->getLayer("building"); }, false,
         "map world.tmx has no tile layer 'building'"},
        {"optional layer missing", [&] { return map->findLayer("building"); }, false, nullptr},
        {"required group present", [&] { return map->getObjectGroup("objects"); }, true, nullptr},
        {"optional group present", [&] { return map->findObjectGroup("objects"); }, true, nullptr},
        {"required group missing", [&] { return map->getObjectGroup("items"); }, false,
         "map world.tmx has no object group 'items'"},
        {"optional group missing", [&] { return map->findObjectGroup("items"); }, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count below covers this one lookup and not the
        // earlier ones.
        qe_test::LogCapture log;
        EXPECT_EQ(c.lookup() != nullptr, c.found);
        if (c.line) {
            ASSERT_EQ(log.lines.size(), 1u) << log.all();
            EXPECT_TRUE(log.contains(c.line)) << log.all();
        } else {
            EXPECT_TRUE(log.lines.empty()) << log.all();
        }
    }
    // a layer taken off the map is not handed out any more
    map->removeChild(map->findLayer("top"));
    // The silent lookup is used, as a missing layer is the expected result here.
    EXPECT_EQ(map->findLayer("top"), nullptr);
}

TEST_F(TileMapTest, GidsPropertiesAndFlipsByTile) {
    TileMap* map = TileMap::create("world.tmx");
    ASSERT_NE(map, nullptr);
    TileLayer* floor = map->getLayer("floor");
    struct Case {
        float col, row;
        uint32_t gid;
        uint32_t flags;
    };
    // Row 0 is the top row. The expected gid has its flip bits removed, and the flips are returned
    // apart through the pointer.
    const Case cases[] = {
        {0, 0, 1, 0},
        {3, 0, 4, 0},
        {1, 1, 0, 0},
        {2, 1, 5, 0},
        {0, 2, 1, qe::kTileFlippedHorizontally},
        {1, 2, 2, qe::kTileFlippedVertically},
        {2, 2, 3, qe::kTileFlippedDiagonally},
        {3, 2, 7, qe::kTileFlippedHorizontally | qe::kTileFlippedDiagonally},
    };
    for (const auto& c : cases) {
        // Starts at a value no cell has, so a lookup that leaves flags untouched fails even where
        // 0 is expected.
        uint32_t flags = 123;
        EXPECT_EQ(floor->getTileGIDAt(Vec2(c.col, c.row), &flags), c.gid) << c.col << "," << c.row;
        EXPECT_EQ(flags, c.flags) << c.col << "," << c.row;
    }
    // The meta layer's tiles carry the walking properties.
    TileLayer* meta = map->getLayer("meta");
    const qe::ValueMap* wall = map->getPropertiesForGID(meta->getTileGIDAt(Vec2(0, 0)));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->get("Collidable").asString(), "true");
    const qe::ValueMap* exit = map->getPropertiesForGID(meta->getTileGIDAt(Vec2(3, 0)));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->get("MapName").asString(), "map02.tmx");
    EXPECT_EQ(exit->get("Door").asString(), ""); // absent reads empty
    // A tile without properties gives a null pointer rather than an empty map, so callers must
    // test it before reading.
    EXPECT_EQ(map->getPropertiesForGID(meta->getTileGIDAt(Vec2(1, 1))), nullptr);
    // The position is the cell's bottom-left corner with y up: column 3 gives 3 * 4 = 12, and row
    // 0 of three has two rows below it, 2 * 4 = 8.
    EXPECT_EQ(meta->getPositionAt(Vec2(3, 0)), Vec2(12, 8));

    // One cell past each side. The -0.5 matters because a cast to int turns it into 0, so a range
    // check made after the cast would take it for row 0.
    for (Vec2 outside : {Vec2(4, 0), Vec2(0, 3), Vec2(-1, 0), Vec2(0, -0.5f)}) {
        qe_test::LogCapture log;
        uint32_t flags = 9;
        // Outside the layer the lookup reads as an empty cell: gid 0, flags reset from 9 to 0, and
        // a single log line.
        EXPECT_EQ(floor->getTileGIDAt(outside, &flags), 0u);
        EXPECT_EQ(flags, 0u);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("outside the layer"));
    }
}

TEST_F(TileMapTest, DrawsEveryTileWithItsFlips) {
    // One picture is expected from two ways of storing the layer data, so both files run through
    // the same checks.
    for (const char* file : {"enc_csv.tmx", "enc_zstd.tmx"}) {
        TileMap* map = TileMap::create(file);
        ASSERT_NE(map, nullptr) << file;
        TileLayer* floor = map->getLayer("floor");
        // Without blending, each drawn pixel is exactly one picture pixel and can be compared as
        // an equal colour.
        floor->setAliasTexParameters();
        qe_test::OffscreenCanvas canvas(16, 12, qe_test::OffscreenCanvas::Surface::WithAlpha);
        canvas.draw(map);
        // The layer has 4 x 3 = 12 cells, one of them empty, and an empty cell is not counted as
        // drawn.
        EXPECT_EQ(floor->getLastDrawnTileCount(), 11);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                uint32_t flags = 0;
                uint32_t gid =
                    floor->getTileGIDAt(Vec2(static_cast<float>(col), static_cast<float>(row)), &flags);
                for (int y = 0; y < 4; ++y) {
                    for (int x = 0; x < 4; ++x) {
                        // The lookup hands out gid and flips separately; they are joined again
                        // because tilePixel reads both from one number.
                        qe::Color4B want = tilePixel(gid | flags, x, y);
                        // Turns tile rows and picture rows, both counted downwards, into canvas y.
                        // Row 0 with y 0 is canvas y 11, and row 2 with y 3 is canvas y 0.
                        qe::Color4B got = canvas.world(col * 4 + x, (2 - row) * 4 + (3 - y));
                        EXPECT_EQ(qe_test::str(got), qe_test::str(want))
                            << file << " tile " << col << "," << row << " pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(TileMapTest, OnlyTheVisibleTilesOfABigMapAreDrawn) {
    std::string text = bigMap(100, 100, 4);
    std::string path = qe_test::writeTemp("big.tmx", text);
    // The tileset picture is not next to the temporary file: the asset lookup finds it.
    TileMap* map = TileMap::create(path);
    ASSERT_NE(map, nullptr);
    // At scale 1 this window shows 16 x 12 tiles of a map that measures 400 x 400 pixels.
    qe_test::OffscreenCanvas canvas(64, 48, qe_test::OffscreenCanvas::Surface::WithAlpha);
    struct Case {
        Vec2 position;
        float scale;
    };
    // The second position is no multiple of the tile size, so cells are cut at the edges; the
    // third looks near the map's far corner enlarged; the last leaves part of the window without
    // map.
    const Case cases[] = {
        {Vec2(0, 0), 1.0f}, {Vec2(-203, -151), 1.0f}, {Vec2(-390, -390), 2.0f}, {Vec2(30, 20), 0.5f}};
    for (const auto& c : cases) {
        map->setPosition(c.position);
        map->setScale(c.scale);
        canvas.draw(map);
        // One cell each side at most beyond what the 64 x 48 window shows.
        int cols = static_cast<int>(64 / (4 * c.scale)) + 2, rows = static_cast<int>(48 / (4 * c.scale)) + 2;
        // The bound is 18 x 14 = 252 tiles at scale 1, 10 x 8 = 80 at scale 2 and 34 x 26 = 884 at
        // scale 0.5, against 10000 in a layer.
        for (int l = 0; l < 4; ++l) {
            TileLayer* layer = map->getLayer("l" + std::to_string(l));
            // Guards against a visible range that comes out empty, which the upper bound alone
            // would accept.
            EXPECT_GT(layer->getLastDrawnTileCount(), 0);
            EXPECT_LE(layer->getLastDrawnTileCount(), cols * rows) << c.position.x;
        }
        // No hole at the window's edges where the map covers them.
        for (int x : {0, 63}) {
            for (int y : {0, 47}) {
                Vec2 world(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Undoes position and then scale to get map coordinates. For position (30, 20) and
                // scale 0.5, the centre of pixel (0, 0) becomes (-59, -39), off the map, and that
                // of (63, 47) becomes (67, 55), on it.
                Vec2 local = (world - c.position) / c.scale;
                bool covered = local.x >= 0 && local.y >= 0 && local.x < 400 && local.y < 400;
                // Checked both ways: solid where the map covers the pixel, and not solid where it
                // does not.
                EXPECT_EQ(canvas.world(x, y).a == 255, covered) << c.position.x << " pixel " << x << "," << y;
            }
        }
    }
}

TEST_F(TileMapTest, BadFilesGiveNoneWithOneLine) {
    struct Case {
        const char* file;
        const char* logPart;
    };
    // One file that does not exist and one that is found but holds no map.
    const Case cases[] = {
        {"gone.tmx", "cannot find map gone.tmx"},
        {"atlas2.plist", "no <map> element"},
    };
    for (const auto& c : cases) {
        qe_test::LogCapture log;
        EXPECT_EQ(TileMap::create(c.file), nullptr) << c.file;
        // Exactly one line, so a failure must not be reported again on its way up to the caller.
        EXPECT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_TRUE(log.contains(c.logPart)) << log.all();
    }
}

TEST_F(TileMapTest, DumpNamesTheMapAndItsLayers) {
    TileMap* map = TileMap::create("world.tmx");
    ASSERT_NE(map, nullptr);
    qe::JsonWriter w(false);
    // dumpFields writes fields without an object around them, so the caller has to open and close
    // one.
    w.beginObject();
    map->dumpFields(w);
    map->getLayer("floor")->dumpFields(w);
    w.endObject();
    EXPECT_NE(w.str().find("\"file\":\"world.tmx\""), std::string::npos) << w.str();
    EXPECT_NE(w.str().find("\"layer\":\"floor\""), std::string::npos) << w.str();
}

TEST_F(TileMapTest, PictureTilesLargerThanTheGridGrowUpAndRightFromTheirCell) {
    // An image-collection tileset: tile 0 is the 6 x 6 slice picture on a 4 x 4 grid, moved by
    // its tileset's offset one pixel right and one up (y down in the file).
    std::string text =
        "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"3\" height=\"2\" "
        "tilewidth=\"4\" tileheight=\"4\"><tileset firstgid=\"1\" name=\"pics\" tilewidth=\"6\" "
        "tileheight=\"6\" tilecount=\"1\" columns=\"0\"><tileoffset x=\"1\" y=\"-1\"/>"
        "<tile id=\"0\"><image source=\"slice.png\" width=\"6\" height=\"6\"/></tile></tileset>"
        "<layer name=\"l\" width=\"3\" height=\"2\"><data encoding=\"csv\">0,0,0,1,0,0</data>"
        "</layer></map>";
    std::string path = qe_test::writeTemp("pics.tmx", text);
    // The data's fourth number is the one tile: with three columns, index 3 is column 0 of row 1.
    TileMap* map = TileMap::create(path);
    ASSERT_NE(map, nullptr);
    map->getLayer("l")->setAliasTexParameters();
    // Cell (0, 1) is the bottom-left cell: its picture covers x 1..6, y 1..6 (y up).
    qe_test::OffscreenCanvas canvas(12, 8, qe_test::OffscreenCanvas::Surface::WithAlpha);
    canvas.draw(map);
    auto slicePixel = [](int x, int y) { // y down in the picture
        // The slice picture is made of 3 x 3 blocks, each 2 x 2 pixels. Pixel (4, 1) lies in block
        // (2, 0) and gives (230, 30, 140).
        int bx = x / 2, by = y / 2;
        return qe_test::str(qe::Color4B(static_cast<uint8_t>(30 + bx * 100),
                                        static_cast<uint8_t>(30 + by * 100),
                                        static_cast<uint8_t>(200 - (bx + by) * 30), 255));
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 1 && x < 7 && y >= 1 && y < 7;
            // Takes the offset off again and turns y over: canvas y 6 is the picture's row 0 and
            // canvas y 1 its row 5.
            std::string want = inside ? slicePixel(x - 1, 6 - y) : qe_test::str(qe::Color4B(0, 0, 0, 0));
            EXPECT_EQ(qe_test::str(canvas.world(x, y)), want) << x << "," << y;
        }
    }
    // Its cell is off screen to the left, but the picture reaches in: it is still drawn.
    map->setPosition(-4.5f, 0);
    canvas.draw(map);
    // The cell now spans x -4.5 to -0.5, but the picture spans -3.5 to 2.5. A visible range worked
    // out from the grid alone would drop this tile.
    EXPECT_EQ(map->getLayer("l")->getLastDrawnTileCount(), 1);
    EXPECT_EQ(canvas.world(1, 3).a, 255);
}

TEST_F(TileMapTest, EachLayerKeepsItsOwnFilteringOnASharedPicture) {
    // Two layers on one tileset picture, drawn three times larger: the aliased one shows only
    // the picture's own colours, the linear one blends neighbours.
    std::string text =
        "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"2\" height=\"1\" "
        "tilewidth=\"4\" tileheight=\"4\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"4\" "
        "tileheight=\"4\" spacing=\"1\" margin=\"1\" tilecount=\"4\" columns=\"2\"><image "
        "source=\"ground.png\" width=\"11\" height=\"11\"/></tileset>"
        "<layer name=\"sharp\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,0</data></layer>"
        "<layer name=\"soft\" width=\"2\" height=\"1\"><data encoding=\"csv\">0,1</data></layer></map>";
    std::string path = qe_test::writeTemp("filters.tmx", text);
    TileMap* map = TileMap::create(path);
    ASSERT_NE(map, nullptr);
    // Both layers use the same picture, so the second call must not undo the first.
    map->getLayer("sharp")->setAliasTexParameters();
    map->getLayer("soft")->setAntiAliasTexParameters();
    map->setScale(3.0f);
    qe_test::OffscreenCanvas canvas(24, 12, qe_test::OffscreenCanvas::Surface::WithAlpha);
    canvas.draw(map);
    // The 16 colours of tile 1, taken from the picture inside its margin.
    std::set<std::string> texels;
    for (int y = 1; y < 5; ++y) {
        for (int x = 1; x < 5; ++x)
            texels.insert(qe_test::str(groundPixel(x, y)));
    }
    // At three times the size a cell is 12 pixels wide: "sharp" fills x 0 to 11 and "soft" x 12 to
    // 23. A pixel counts as foreign when its colour is not among the tile's own.
    int foreignSharp = 0, foreignSoft = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            foreignSharp += texels.count(qe_test::str(canvas.world(x, y))) == 0;
        for (int x = 12; x < 24; ++x)
            foreignSoft += texels.count(qe_test::str(canvas.world(x, y))) == 0;
    }
    EXPECT_EQ(foreignSharp, 0);
    // How many pixels blend depends on the sampling, so one is enough here, while the sharp half
    // must have none.
    EXPECT_GT(foreignSoft, 0);
}

TEST_F(TileMapTest, ColourKeyAndTemplates) {
    // Tile 1's top-left pixel is (40, 90, 30): as the tileset's colour key it turns see-through.
    std::string text =
        "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"1\" height=\"1\" "
        "tilewidth=\"4\" tileheight=\"4\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"4\" "
        "tileheight=\"4\" spacing=\"1\" margin=\"1\" tilecount=\"4\" columns=\"2\"><image "
        "source=\"ground.png\" trans=\"#285A1E\" width=\"11\" height=\"11\"/></tileset>"
        "<layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer>"
        "<objectgroup name=\"objects\"><object id=\"1\" name=\"chair\" template=\"chair.tx\" "
        "x=\"1\" y=\"2\"/></objectgroup></map>";
    std::string path = qe_test::writeTemp("keyed.tmx", text);
    // Set up before the map is loaded, as the line about the template is logged during loading.
    qe_test::LogCapture log;
    TileMap* map = TileMap::create(path);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_TRUE(log.contains("template chair.tx"));
    // The template is reported, yet the object stays in its group under the name given in the map.
    EXPECT_FALSE(map->getObjectGroup("objects")->getObject("chair").empty());

    qe_test::OffscreenCanvas canvas(4, 4, qe_test::OffscreenCanvas::Surface::WithAlpha);
    canvas.draw(map);
    // Canvas y 3 is the top row of a 4-pixel tile, so this is the tile's top-left pixel.
    EXPECT_EQ(canvas.world(0, 3).a, 0);   // the keyed pixel
    EXPECT_EQ(canvas.world(1, 3).a, 255); // its neighbour
    // The plain picture is untouched for anyone else who loads it.
    qe::Texture2D* plain = qe::TextureCache::getInstance()->addImage("ground.png");
    // Alpha byte of picture pixel (1, 1), the one the key made clear above: (11 + 1) * 4 + 3 = 51,
    // with 11 pixels to a row and 4 bytes to a pixel.
    EXPECT_EQ(plain->getPixels()[(1 * 11 + 1) * 4 + 3], 255);
}
