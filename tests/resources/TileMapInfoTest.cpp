/*
 * Checks how tile map text becomes a TileMapInfo: tile gids, tilesets, objects, layers and
 * properties, and what happens when the input is bad. The tests either load fixture maps by name
 * or build a small map around one data element and parse it from memory. A fault that makes the
 * map unusable returns false and leaves the caller's result untouched, while one that only costs
 * some tiles still loads; both log one line naming the map. Positions come out with y running up,
 * although the map file counts y downwards.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/tilemap/TileMapInfo.h"

using qe::TileMapInfo;

namespace {

// The gids every encoding of the fixture map holds (flip bits included), row 0 at the top.
const std::vector<uint32_t> kFixtureGids = {
    1, 2, 3, 4, 4, 0, 5, 2, 1u | 0x80000000u, 2u | 0x40000000u, 3u | 0x20000000u, 7u | 0xA0000000u,
};

// A map that reads the fixture tilesets, with one layer whose <data> is `data`.
std::string mapWith(const std::string& data, const std::string& mapAttrs = "orientation=\"orthogonal\"",
                    const std::string& tilesets = "") {
    // The built-in tileset has 4 tiles and takes gids 1 to 4, so a further tileset given by the
    // caller starts at 5. Its picture is 11 pixels wide: margin 1, tile 4, spacing 1, tile 4,
    // margin 1. mapAttrs must name the orientation and may add other map attributes.
    return "<?xml version=\"1.0\"?><map version=\"1.8\" " + mapAttrs +
           " width=\"2\" height=\"2\" tilewidth=\"4\" tileheight=\"4\">"
           "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"4\" tileheight=\"4\" spacing=\"1\" "
           "margin=\"1\" "
           "tilecount=\"4\" columns=\"2\"><image source=\"ground.png\" width=\"11\" "
           "height=\"11\"/></tileset>" +
           tilesets + "<layer name=\"l\" width=\"2\" height=\"2\">" + data + "</layer></map>";
}

bool loadText(const std::string& text, TileMapInfo& out) {
    // The text is passed in, so the path serves as the base for relative names such as ground.png
    // and as the name shown in log lines.
    return TileMapInfo::loadFromText(text, qe_test::fixture("inline.tmx"), out);
}

} // namespace

class TileMapInfoTest : public qe_test::ResourceTest {};

TEST_F(TileMapInfoTest, EveryDataEncodingGivesTheSameGids) {
    for (const char* enc : {"csv", "base64", "zlib", "gzip", "zstd", "xml"}) {
        std::string file = std::string("enc_") + enc + ".tmx";
        TileMapInfo info;
        ASSERT_TRUE(TileMapInfo::load(file, info)) << file;
        // Stops here if the count is wrong, because the next lines index the list.
        ASSERT_EQ(info.layers.size(), 1u) << file;
        // The flip bits stay in the stored gids: the last tile comes back as 0xA0000007, not as 7.
        // Code that looks a tile up has to mask them off.
        EXPECT_EQ(info.layers[0].gids, kFixtureGids) << file;
        EXPECT_EQ(info.layers[0].name, "floor") << file;
    }
}

TEST_F(TileMapInfoTest, ReadsTilesetsEmbeddedAndExternal) {
    TileMapInfo info;
    ASSERT_TRUE(TileMapInfo::load("world.tmx", info));
    ASSERT_EQ(info.tilesets.size(), 2u);
    const auto& ground = info.tilesets[0];
    const auto& props = info.tilesets[1];
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(props.name, "props");
    // With 3 tiles this tileset owns gids 5 to 7, which makes 8 the first gid past the end.
    EXPECT_EQ(props.firstGid, 5u);
    EXPECT_EQ(props.tileCount, 3);
    // Both pictures found next to the file that names them.
    EXPECT_EQ(ground.imagePath, qe_test::fixture("ground.png"));
    EXPECT_EQ(props.imagePath, qe_test::fixture("props.png"));
    // Margin 1 and spacing 1: tile 3 is the second column of the second row.
    EXPECT_EQ(ground.sourceRect(3), qe::Rect(6, 6, 4, 4));
    // Without margin or spacing, tile 2 starts at 2 * 4 = 8. In the map this tile is gid 5 + 2 =
    // 7.
    EXPECT_EQ(props.sourceRect(2), qe::Rect(8, 0, 4, 4));

    struct Case {
        uint32_t gid;
        const char* key;
        const char* value;
    };
    // The row with 0x80000000 shows that flip bits are ignored in the lookup, so a flipped tile 7
    // has the properties of tile 7. The last two rows check that text beyond ASCII and a line
    // break inside a value come through unchanged.
    const Case cases[] = {
        {5, "Collidable", "true"},
        {7, "Exit", "true"},
        {7, "DoorType", "1"}, // tile properties stay text, whatever their type
        {7 | 0x80000000u, "MapName", "map02.tmx"},
        {4, "Text", "门锁着。"},
        {4, "Note", "first line\nsecond line"},
    };
    for (const auto& c : cases) {
        const qe::ValueMap* p = info.propertiesForGid(c.gid);
        // The result is a pointer and is null when there is nothing to give, so it is checked
        // before use.
        ASSERT_NE(p, nullptr) << c.gid << " " << c.key;
        EXPECT_EQ(p->get(c.key).getType(), qe::Value::Type::String) << c.key;
        EXPECT_EQ(p->get(c.key).asString(), c.value) << c.key;
    }
    // Gid 0 is an empty cell and belongs to no tileset.
    EXPECT_EQ(info.propertiesForGid(0), nullptr);
    EXPECT_EQ(info.propertiesForGid(1), nullptr); // a tile without properties
    EXPECT_EQ(info.propertiesForGid(6), nullptr);
    EXPECT_EQ(info.propertiesForGid(8), nullptr); // past the last tileset
}

TEST_F(TileMapInfoTest, ObjectsComeOutYUpWithTheirProperties) {
    TileMapInfo info;
    ASSERT_TRUE(TileMapInfo::load("world.tmx", info));
    ASSERT_EQ(info.objectGroups.size(), 1u);
    const qe::ObjectGroup& group = info.objectGroups[0];
    EXPECT_EQ(group.getGroupName(), "objects");
    // Both objects named "box" are in the list; only the lookup by name prefers the first.
    ASSERT_EQ(group.getObjects().size(), 5u);

    // The map is 3 tiles of 4 pixels high: y_up = 12 - y - height.
    qe::ValueMap a = group.getObject("a");
    EXPECT_EQ(a.get("x").asInt(), 8);
    // A point has no height, so a y of 8 here stands for 12 - 8 = 4 in the file.
    EXPECT_EQ(a.get("y").asInt(), 8);
    EXPECT_EQ(a.get("width").asInt(), 0);
    EXPECT_EQ(a.get("shape").asString(), "point");
    // Unlike tile properties, object properties keep their declared type: a whole number, a float
    // and a string compare equal only to values of that type.
    EXPECT_EQ(a.get("Direction"), qe::Value(3));
    EXPECT_EQ(a.get("Scale"), qe::Value(0.5f));
    EXPECT_EQ(a.get("BGM"), qe::Value("bgm_house.mp3"));

    // Two objects named "box": the first wins.
    qe::ValueMap box = group.getObject("box");
    EXPECT_EQ(box.get("id").asInt(), 2);
    EXPECT_FLOAT_EQ(box.get("x").asFloat(), 2);
    // With a height of 5, the file's y of 3 becomes 12 - 3 - 5 = 4, the bottom edge of the box.
    EXPECT_FLOAT_EQ(box.get("y").asFloat(), 4);
    EXPECT_FLOAT_EQ(box.get("width").asFloat(), 6);
    EXPECT_FLOAT_EQ(box.get("height").asFloat(), 5);
    EXPECT_EQ(box.get("type").asString(), "crate");
    EXPECT_EQ(box.get("heavy"), qe::Value(true));

    // A tile object's y is its picture's bottom edge already; it inherits its tile's properties.
    qe::ValueMap lamp = group.getObject("lamp");
    EXPECT_FLOAT_EQ(lamp.get("y").asFloat(), 0);
    EXPECT_EQ(lamp.get("gid").asInt(), 7);
    // MapName is set on the tile with gid 7, not on the object.
    EXPECT_EQ(lamp.get("MapName").asString(), "map02.tmx");

    qe::ValueMap path = group.getObject("path");
    ASSERT_EQ(path.get("points").asValueVector().size(), 2u);
    // Points are relative to their object, so turning y over only changes the sign: 4 down in the
    // file is -4 here, without the map height.
    EXPECT_FLOAT_EQ(path.get("points").asValueVector()[1].asValueMap().get("y").asFloat(), -4);

    // An unknown name gives an empty map rather than an error, so callers have to test for empty.
    EXPECT_TRUE(group.getObject("nobody").empty());
}

TEST_F(TileMapInfoTest, ReadsMapAndLayerAttributes) {
    TileMapInfo info;
    ASSERT_TRUE(TileMapInfo::load("world.tmx", info));
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.tileWidth, 4);
    EXPECT_EQ(info.properties.get("title").asString(), "夜之屋");
    // 0.75 and 0.5 are exact in binary, so comparing these floats for equality is sound.
    EXPECT_EQ(info.properties.get("darkness"), qe::Value(0.75f));
    ASSERT_EQ(info.layers.size(), 3u);
    EXPECT_EQ(info.layers[0].name, "meta");
    // A hidden layer is still read and keeps its place in the list, so the indexes follow the file
    // whatever is visible.
    EXPECT_FALSE(info.layers[0].visible);
    EXPECT_FLOAT_EQ(info.layers[1].opacity, 0.5f);
    EXPECT_EQ(info.layers[1].offset, qe::Vec2(2, 4));
    EXPECT_EQ(info.layers[1].properties.get("solid"), qe::Value(true));
    EXPECT_EQ(info.layers[2].name, "top");
}

TEST_F(TileMapInfoTest, BadInputFailsWithOneLineOrSkipsTheTile) {
    // base64 of 3 gids where a 2 x 2 layer needs 4.
    const std::string shortData = "AQAAAAIAAAADAAAA";
    struct Case {
        const char* name;
        std::string text;
        // False for faults that make the whole map unusable, true for those that only leave tiles
        // out.
        bool loads;
        const char* logPart;
    };
    // The cut base64 row has 21 characters, which carry 126 bits, 2 short of four gids. In the
    // absurd size row, tile width plus spacing would be 4000000000, more than a signed 32-bit
    // integer holds, so the size has to be refused before it is used in sums. The last two rows
    // load: gid 9 lies past the only tileset, which ends at 4, and gid 5 belongs to a tileset
    // whose picture is not there.
    const Case cases[] = {
        {"unknown encoding", mapWith("<data encoding=\"hex\">01020304</data>"), false,
         "unsupported encoding 'hex'"},
        {"unknown compression", mapWith("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"), false,
         "unsupported compression 'lzma'"},
        {"truncated base64", mapWith("<data encoding=\"base64\">" + shortData + "</data>"), false,
         "truncated"},
        {"cut base64 text", mapWith("<data encoding=\"base64\">AQAAAAIAAAADAAAABAAAA</data>"), false,
         "truncated"},
        {"corrupt zlib", mapWith("<data encoding=\"base64\" compression=\"zlib\">eJxjYGBgYAAAAP//</data>"),
         false, "zlib data"},
        {"short CSV", mapWith("<data encoding=\"csv\">1,2,3</data>"), false, "CSV data has 3 tiles"},
        {"garbage CSV", mapWith("<data encoding=\"csv\">1,2,x,4</data>"), false, "bad CSV value"},
        {"short tile list", mapWith("<data><tile gid=\"1\"/></data>"), false, "tile list has 1"},
        {"no data", mapWith(""), false, "has no data"},
        {"isometric", mapWith("<data encoding=\"csv\">1,2,3,4</data>", "orientation=\"isometric\""), false,
         "orientation 'isometric' is not supported"},
        {"infinite",
         mapWith("<data encoding=\"csv\">1,2,3,4</data>", "orientation=\"orthogonal\" infinite=\"1\""), false,
         "infinite maps are not supported"},
        {"not XML", "<map orientation=", false, "XML error"},
        {"missing TSX",
         mapWith("<data encoding=\"csv\">1,2,3,4</data>", "orientation=\"orthogonal\"",
                 "<tileset firstgid=\"5\" source=\"gone.tsx\"/>"),
         false, "cannot find tileset file gone.tsx"},
        {"absurd tile size",
         mapWith("<data encoding=\"csv\">1,2,3,4</data>", "orientation=\"orthogonal\"",
                 "<tileset firstgid=\"5\" name=\"huge\" tilewidth=\"2000000000\" "
                 "tileheight=\"4\" spacing=\"2000000000\"/>"),
         false, "tileset 'huge' has a bad tile size"},
        {"gid past the tilesets", mapWith("<data encoding=\"csv\">1,9,3,4</data>"), true,
         "gids past the tilesets left empty (first gid 9 at column 1 row 0)"},
        {"missing tileset image",
         mapWith("<data encoding=\"csv\">1,5,3,4</data>", "orientation=\"orthogonal\"",
                 "<tileset firstgid=\"5\" name=\"lost\" tilewidth=\"4\" tileheight=\"4\" tilecount=\"1\" "
                 "columns=\"1\"><image source=\"lost.png\" width=\"4\" height=\"4\"/></tileset>"),
         true, "cannot find its image lost.png; its tiles are not drawn"},
    };
    for (const auto& c : cases) {
        qe_test::LogCapture log;
        TileMapInfo info;
        info.width = 77; // a failed load leaves the result alone
        EXPECT_EQ(loadText(c.text, info), c.loads) << c.name;
        // Exactly one line, also for the rows that load: a fault is neither silent nor reported
        // twice.
        EXPECT_EQ(log.lines.size(), 1u) << c.name << "\n" << log.all();
        EXPECT_TRUE(log.contains(c.logPart)) << c.name << "\n" << log.all();
        EXPECT_TRUE(log.contains("inline.tmx")) << c.name << "\n" << log.all();
        // A successful load replaces the 77 with the map's own width of 2, so the check applies to
        // failures only.
        if (!c.loads) {
            EXPECT_EQ(info.width, 77) << c.name;
        }
    }

    TileMapInfo info;
    // Takes in the warning about gid 9, which is expected here.
    qe_test::LogCapture log;
    ASSERT_TRUE(loadText(mapWith("<data encoding=\"csv\">1,9,3,4</data>"), info));
    // Only the bad gid becomes 0, the empty cell; its neighbours keep their values and places.
    EXPECT_EQ(info.layers[0].gids, (std::vector<uint32_t>{1, 0, 3, 4}));
}

TEST_F(TileMapInfoTest, CsvAsTheEditorWritesItAndMinimised) {
    // White space around a number is ignored, both Unix and Windows line ends included. The comma
    // before a line break is an ordinary separator and does not add an empty value.
    for (const char* data : {"\n1,2,\n3,4\n", "1,2,3,4", " 1 , 2 ,\r\n 3 , 4 "}) {
        TileMapInfo info;
        ASSERT_TRUE(loadText(mapWith(std::string("<data encoding=\"csv\">") + data + "</data>"), info))
            << data;
        EXPECT_EQ(info.layers[0].gids, (std::vector<uint32_t>{1, 2, 3, 4})) << data;
    }
}

TEST_F(TileMapInfoTest, GroupsFlattenIntoTheirLayers) {
    // A hidden, shifted, half-opaque group sits between two plain layers. The layers carry no size
    // of their own, and one gid fills the 1 x 1 map.
    std::string text =
        "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"1\" height=\"1\" "
        "tilewidth=\"4\" tileheight=\"4\">"
        "<layer name=\"below\"><data encoding=\"csv\">0</data></layer>"
        "<group name=\"g\" offsetx=\"3\" visible=\"0\" opacity=\"0.5\">"
        "<layer name=\"inside\" offsetx=\"1\" opacity=\"0.5\"><data encoding=\"csv\">0</data></layer>"
        "<objectgroup name=\"things\"><object name=\"o\" x=\"1\" y=\"1\"/></objectgroup>"
        "</group>"
        "<imagelayer name=\"sky\"><image source=\"sky.png\"/></imagelayer>"
        "<layer name=\"above\"><data encoding=\"csv\">0</data></layer></map>";
    TileMapInfo info;
    ASSERT_TRUE(loadText(text, info));
    // The layer inside the group takes the group's place between the other two. The image layer is
    // passed over without failing the load.
    ASSERT_EQ(info.layers.size(), 3u);
    EXPECT_EQ(info.layers[1].name, "inside");
    // Offsets add up: 3 from the group and 1 from the layer.
    EXPECT_EQ(info.layers[1].offset, qe::Vec2(4, 0));
    // The layer says nothing about visibility itself, so it is the group that hides it.
    EXPECT_FALSE(info.layers[1].visible);
    // Opacities multiply: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(info.layers[1].opacity, 0.25f);
    EXPECT_EQ(info.layers[2].name, "above");
    ASSERT_EQ(info.objectGroups.size(), 1u);
    // An object group in a group is shifted as well, and the shift goes into the object's own
    // position: 1 + 3 = 4.
    EXPECT_FLOAT_EQ(info.objectGroups[0].getObject("o").get("x").asFloat(), 4);
}
