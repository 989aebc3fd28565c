// Every shipped map in the map editor itself: it opens and exports, it saves back byte for byte,
// and a copy the editor saved in another tile encoding loads to the same tiles in the game's own
// map loader (MapFile reads through it).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "data/TempFolder.h"
#include "engine/codec/Base64.h"
#include "tools/maplint/MapFile.h"

namespace fs = std::filesystem;

namespace {

// Runs the map editor's command line on a temporary copy of one map at a time and compares what it
// writes with the source. SetUp fills the folder, tiled() runs a command inside it, and the tests
// read the results back as bytes or through MapFile. The map number is the test parameter, and the
// shipped maps themselves are only read. Without an editor configured in the build, the tests are
// skipped.
const std::string kMaps = QM_MAPS_SOURCE;
const std::string kTiled = QM_TILED_PROGRAM;

// Binary mode keeps line endings as they are, which the byte comparison needs. A file that cannot
// be opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    // The stream closes when the function returns, so the text is on disk before the editor is
    // started on it.
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// The same map with every layer's CSV replaced by base64 over zlib.
std::string toZlib(const std::string& tmx, const maplint::MapFile& m) {
    std::string out;
    // layer counts the data blocks found so far. The blocks in the text must come in the same
    // order as m.layers, and a block too many makes at() throw.
    size_t pos = 0, layer = 0;
    const std::string open = "<data encoding=\"csv\">", close = "</data>";
    while (true) {
        size_t a = tmx.find(open, pos);
        if (a == std::string::npos) break;
        size_t b = tmx.find(close, a);
        std::vector<uint8_t> raw;
        // Each tile id becomes four bytes, lowest first, as the TMX format wants it: 258 is
        // written as 2, 1, 0, 0.
        for (uint32_t gid : m.layers.at(layer++).gids)
            for (int k = 0; k < 4; ++k)
                raw.push_back(uint8_t(gid >> (8 * k)));
        // compressBound gives the largest size the result can have. compress2 then sets size to
        // the bytes really used, and the resize cuts off the rest, which must not get into the
        // base64 text.
        uLongf size = compressBound(uLong(raw.size()));
        std::vector<uint8_t> packed(size);
        compress2(packed.data(), &size, raw.data(), uLong(raw.size()), 9);
        packed.resize(size);
        out += tmx.substr(pos, a - pos) + "<data encoding=\"base64\" compression=\"zlib\">\n   " +
               qe::codec::base64Encode(packed.data(), packed.size()) + "\n  ";
        // Goes on at the closing tag, not after it, so the tag is copied with the next piece of
        // text or by the final return.
        pos = b;
    }
    return out + tmx.substr(pos);
}

class TiledEditor : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so no test sees an empty dir_.
        if (kTiled.empty()) GTEST_SKIP() << "the map editor (Debian package tiled) is not installed";
        char name[16];
        // Pads to two digits to match the file names: 7 gives map07.
        std::snprintf(name, sizeof name, "map%02d", GetParam());
        stem_ = name;
        folder_ = std::make_unique<TempFolder>("qm_tiled_" + stem_ + "_");
        dir_ = folder_->path();
        // the map with its tileset files and pictures, so the editor finds them beside it
        for (const auto& e : fs::directory_iterator(kMaps)) {
            std::string ext = e.path().extension().string();
            if (ext == ".tsx" || ext == ".png" || e.path().filename() == stem_ + ".tmx")
                fs::copy_file(e.path(), dir_ / e.path().filename());
        }
    }
    // Runs the editor's exporter in the copy's folder; its exit status.
    int tiled(const std::string& args) {
        // The cd lets the tests pass bare file names. The offscreen platform lets Qt run without a
        // display. Both output streams go to tiled.log, which each run overwrites and the tests
        // print when a run fails.
        std::string cmd = "cd '" + dir_.string() + "' && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" +
                          dir_.string() + "' '" + kTiled + "' " + args + " > tiled.log 2>&1";
        return std::system(cmd.c_str());
    }
    std::string stem_;
    std::unique_ptr<TempFolder> folder_;
    fs::path dir_;
};

TEST_P(TiledEditor, ExportsToJson) {
    ASSERT_EQ(tiled("--export-map json " + stem_ + ".tmx " + stem_ + ".json"), 0)
        << readFile(dir_ / "tiled.log");
    std::string json = readFile(dir_ / (stem_ + ".json"));
    // Searches for the name without a space after the colon, so it depends on the exporter's
    // compact JSON.
    EXPECT_NE(json.find("\"name\":\"objects\""), std::string::npos);
    EXPECT_NE(json.find("\"name\":\"meta\""), std::string::npos);
}

TEST_P(TiledEditor, SavesItBackUnchanged) {
    ASSERT_EQ(tiled("--export-map tmx " + stem_ + ".tmx saved.tmx"), 0) << readFile(dir_ / "tiled.log");
    // Compares the whole text, so a shipped map must be laid out just as the editor writes it; a
    // hand edit with other spacing fails here.
    EXPECT_EQ(readFile(dir_ / "saved.tmx"), readFile(dir_ / (stem_ + ".tmx")));
}

TEST_P(TiledEditor, ASaveInAnotherEncodingGivesTheSameTiles) {
    maplint::MapFile original;
    std::string error;
    ASSERT_TRUE(maplint::MapFile::load((dir_ / (stem_ + ".tmx")).string(), original, error)) << error;
    writeFile(dir_ / "zlib.tmx", toZlib(readFile(dir_ / (stem_ + ".tmx")), original));
    ASSERT_EQ(tiled("--export-map tmx zlib.tmx saved.tmx"), 0) << readFile(dir_ / "tiled.log");
    std::string saved = readFile(dir_ / "saved.tmx");
    // Makes sure the editor kept the zlib encoding. Had it gone back to CSV, the comparison below
    // would only repeat the plain load.
    ASSERT_NE(saved.find("encoding=\"base64\" compression=\"zlib\""), std::string::npos);
    ASSERT_EQ(saved.find("encoding=\"csv\""), std::string::npos);

    maplint::MapFile again;
    ASSERT_TRUE(maplint::MapFile::load((dir_ / "saved.tmx").string(), again, error)) << error;
    // Stops on a different count, since the loop uses the original's indexes on both lists.
    ASSERT_EQ(again.layers.size(), original.layers.size());
    for (size_t i = 0; i < original.layers.size(); ++i) {
        EXPECT_EQ(again.layers[i].name, original.layers[i].name);
        EXPECT_EQ(again.layers[i].visible, original.layers[i].visible);
        EXPECT_EQ(again.layers[i].gids, original.layers[i].gids) << original.layers[i].name;
    }
    ASSERT_EQ(again.objects.size(), original.objects.size());
    for (size_t i = 0; i < original.objects.size(); ++i) {
        EXPECT_EQ(again.objects[i].name, original.objects[i].name);
        EXPECT_EQ(again.objects[i].properties, original.objects[i].properties);
    }
    ASSERT_EQ(again.tilesets.size(), original.tilesets.size());
    // Compares the properties of the first tileset only, so every map needs at least one.
    EXPECT_EQ(again.tilesets[0].tileProperties, original.tilesets[0].tileProperties);
}

// The end of the range is excluded: maps 1 to 39 run, and a map40 needs a higher bound.
INSTANTIATE_TEST_SUITE_P(ShippedMaps, TiledEditor, ::testing::Range(1, 40),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // Not padded, so map07.tmx appears as map7 in the test's name.
                             return "map" + std::to_string(i.param);
                         });

} // namespace
