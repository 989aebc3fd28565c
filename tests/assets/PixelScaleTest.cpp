// One pixel scale for all the art: every picture is drawn at 1x, so that at the default map scale
// a pixel of a widget, a screen or an object is a pixel of a map tile. A picture drawn small and
// blown up gives itself away: nearly all its colour edges fall on the lines of a coarser grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/codec/Png.h"
#include "tools/atlaspack/AtlasPacker.h"

namespace {

const std::string kSources = std::string(QM_SOURCE_ROOT) + "/assets-src";

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        // Every fully clear pixel is the same clear.
        return p[3] == 0 ? 0u : (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
    }
};

bool load(const std::string& path, Picture& pic) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return qe::codec::pngDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pic.w, pic.h,
                                pic.rgba, error);
}

// Too few edges to tell: a flat picture, or a gradient too smooth to have any.
constexpr int kFewestEdges = 24;
// A picture drawn at 1x has edges on every column and row; one blown up has next to none off its grid.
constexpr double kOnGrid = 0.97;

// The factor (2, 3 or 4) by which the picture is a blown-up smaller one, or 1 when it is drawn at
// 1x. Along each axis, the edges between neighbouring pixels of different colour are counted by
// where they fall on a grid of k pixels; a blown-up picture has (nearly) all of them on one line
// of the grid, in both directions.
int enlargement(const Picture& pic) {
    for (int k = 2; k <= 4; ++k) {
        bool scaled = true;
        for (int axis = 0; axis < 2 && scaled; ++axis) {
            std::vector<int> at(k, 0);
            int edges = 0;
            for (int y = 0; y < pic.h - axis; ++y)
                for (int x = 0; x < pic.w - (1 - axis); ++x)
                    if (pic.at(x, y) != pic.at(x + (1 - axis), y + axis)) {
                        ++at[(axis == 0 ? x + 1 : y + 1) % k];
                        ++edges;
                    }
            int best = 0;
            for (int n : at)
                best = std::max(best, n);
            scaled = edges >= kFewestEdges && best >= kOnGrid * edges;
        }
        if (scaled) return k;
    }
    return 1;
}

Picture blownUp(const Picture& pic, int k, int shift = 0) {
    Picture big;
    big.w = pic.w * k + shift;
    big.h = pic.h * k + shift;
    big.rgba.assign(static_cast<size_t>(big.w) * big.h * 4, 0);
    for (int y = shift; y < big.h; ++y)
        for (int x = shift; x < big.w; ++x)
            for (int c = 0; c < 4; ++c)
                big.rgba[(static_cast<size_t>(y) * big.w + x) * 4 + c] =
                    pic.rgba[(static_cast<size_t>((y - shift) / k) * pic.w + (x - shift) / k) * 4 + c];
    return big;
}

// Every folder of pictures the game shows: the shared atlases, the objects, the loose pictures,
// the items and the tilesets.
std::vector<std::string> artFolders() {
    std::vector<std::string> out = {kSources + "/images", kSources + "/daojus", kSources + "/maps"};
    for (const char* atlas : {"balloon", "gameover", "gamesheet1", "player", "splash"})
        out.push_back(kSources + "/atlases/" + atlas);
    for (int n = 1; n <= 39; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "/items/item%02d", n);
        out.push_back(kSources + name);
    }
    return out;
}

TEST(PixelScale, EveryPictureIsDrawnAt1x) {
    int checked = 0;
    for (const std::string& folder : artFolders()) {
        for (const std::string& file : atlaspack::listFiles(folder, ".png")) {
            Picture pic;
            ASSERT_TRUE(load(folder + "/" + file, pic)) << folder << "/" << file;
            EXPECT_EQ(enlargement(pic), 1)
                << folder << "/" << file << " is drawn at " << enlargement(pic) << "x: draw it at 1x";
            ++checked;
        }
    }
    EXPECT_GT(checked, 300) << "the art folders were not found";
}

TEST(PixelScale, APictureBlownUpIsCaught) {
    struct Case {
        const char* file;
        int k;
        int shift; // the blown-up picture starts this many pixels in
    };
    const Case cases[] = {
        {"/atlases/player/player_0_0.png", 1, 0}, {"/atlases/player/player_0_0.png", 2, 0},
        {"/atlases/player/player_1_1.png", 3, 0}, {"/atlases/gamesheet1/dhk.png", 2, 0},
        {"/atlases/gamesheet1/dhk.png", 2, 1},    {"/images/popwindow_bg.png", 2, 0},
        {"/atlases/gameover/tips1.png", 2, 1},    {"/items/item33/map33_bear_1_0_0.png", 4, 0},
        {"/atlases/splash/splash2.png", 1, 0},
    };
    for (const Case& c : cases) {
        Picture pic;
        ASSERT_TRUE(load(kSources + c.file, pic)) << c.file;
        Picture shown = c.k == 1 ? pic : blownUp(pic, c.k, c.shift);
        // A picture of 2 blown up 4 times is also one of 2 blown up twice: the smallest grid wins.
        EXPECT_EQ(enlargement(shown), c.k == 4 ? 2 : c.k) << c.file << " at " << c.k << "x";
    }
}

} // namespace
