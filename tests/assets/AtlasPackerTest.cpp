/*
 * Packs small made-up pictures in memory, writes the layout as plist text, reads that text back
 * and cuts each frame out again, so packer, writer and reader are checked against one another. The
 * pictures come from makeFrame, either by hand or through randomFrames with a fixed seed, and
 * expectRoundTrip does the comparing for the tests about trimming and turning. The other tests
 * cover what the pixels alone do not show: output that does not depend on the input order, refusal
 * of bad input without touching the result, and the way numbers are written. No files are
 * involved; the texture names passed to the writer are only labels.
 */
#include <gtest/gtest.h>

#include "tools/atlaspack/AtlasPacker.h"
#include "tools/atlaspack/AtlasReader.h"

#include <algorithm>
#include <random>

using atlaspack::Atlas;
using atlaspack::PackOptions;
using atlaspack::SourceFrame;

namespace {

// A frame of w x h whose visible part is the box (bx, by, bw, bh), filled with a pattern that
// differs per pixel and per frame, so a misplaced or mis-turned copy shows.
SourceFrame makeFrame(const std::string& name, int w, int h, int bx, int by, int bw, int bh, int seed) {
    SourceFrame f;
    f.name = name;
    f.width = w;
    f.height = h;
    // Starts fully transparent, so whatever lies outside the box is what trimming may remove. A
    // box of size 0 leaves the whole frame blank.
    f.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = by; y < by + bh; ++y) {
        for (int x = bx; x < bx + bw; ++x) {
            uint8_t* p = &f.rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The casts keep the low 8 bits, so x 20 with seed 1 gives 261 - 256 = 5.
            p[0] = static_cast<uint8_t>(x * 13 + seed);
            p[1] = static_cast<uint8_t>(y * 29 + seed * 7);
            p[2] = static_cast<uint8_t>(x * y + seed);
            // Alpha stays between 128 and 255: x + y = 130 gives 128 + 2 = 130. No pixel of the
            // box is transparent, so the trimmed box must be exactly the one asked for.
            p[3] = static_cast<uint8_t>(128 + (x + y) % 128);
        }
    }
    return f;
}

// The generator's sequence is fixed by its seed, so a failing frame comes back on the next run.
std::vector<SourceFrame> randomFrames(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<SourceFrame> frames;
    for (int i = 0; i < count; ++i) {
        // Sides run from 4 to 63. The box is at least 1 pixel each way and at most the frame
        // itself.
        int w = 4 + static_cast<int>(rng() % 60), h = 4 + static_cast<int>(rng() % 60);
        int bw = 1 + static_cast<int>(rng() % w), bh = 1 + static_cast<int>(rng() % h);
        // The range shrinks with the box, so the box never leaves the frame: w 10 with bw 8 allows
        // bx 0 to 2, and a full-width box allows only 0.
        int bx = static_cast<int>(rng() % (w - bw + 1)), by = static_cast<int>(rng() % (h - bh + 1));
        frames.push_back(makeFrame("f" + std::to_string(i) + ".png", w, h, bx, by, bw, bh, i));
    }
    return frames;
}

// Packs, writes the plist, reads it back as a loader would and compares every frame's pixels.
void expectRoundTrip(const std::vector<SourceFrame>& frames, const PackOptions& options, int format,
                     int* rotatedCount = nullptr) {
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlaspack::packAtlas(frames, options, atlas, error)) << error;
    atlaspack::AtlasLayout plist;
    // The frames are compared through the text, so a number the writer rounds or the reader
    // misreads shows up as a wrong cut.
    ASSERT_TRUE(atlaspack::readPlist(atlaspack::writePlist(atlas, "t.pvr.ccz", format), plist, error))
        << error;
    EXPECT_EQ(plist.format, format);
    EXPECT_EQ(plist.texture, "t.pvr.ccz");
    EXPECT_EQ(plist.width, atlas.width);
    EXPECT_EQ(plist.height, atlas.height);
    // The count is compared first; the loop below walks the sources and would not notice an extra
    // frame in the plist.
    ASSERT_EQ(plist.frames.size(), frames.size());
    int rotated = 0;
    for (const SourceFrame& f : frames) {
        auto g = std::find_if(plist.frames.begin(), plist.frames.end(),
                              [&](const atlaspack::PackedFrame& p) { return p.name == f.name; });
        ASSERT_NE(g, plist.frames.end()) << f.name;
        rotated += g->rotated;
        EXPECT_EQ(g->sourceWidth, f.width) << f.name;
        EXPECT_EQ(g->sourceHeight, f.height) << f.name;
        // The cut is the full source size with its transparent border put back, so it is compared
        // with the untouched picture and not with the trimmed box.
        std::vector<uint8_t> cut = atlaspack::cutFrame(atlas.rgba, atlas.width, atlas.height, *g);
        ASSERT_FALSE(cut.empty()) << f.name << " points outside the texture";
        EXPECT_TRUE(cut == f.rgba) << f.name << (g->rotated ? " (rotated)" : "");
    }
    // Written only when no ASSERT has ended the function early; otherwise the caller's value
    // stays.
    if (rotatedCount) *rotatedCount = rotated;
}

} // namespace

TEST(AtlasPacker, FramesComeBackPixelForPixel) {
    struct Case {
        const char* name;
        std::vector<SourceFrame> frames;
        bool rotate;
        bool trim;
        int format;
    };
    // The odd trim works out like this: the box at (3, 5) of 20 x 21 has its centre at (13, 15.5),
    // while the 32 x 32 frame has its centre at (16, 16). The offset is 3 across and a half up or
    // down, which the plist must carry without rounding.
    std::vector<Case> cases = {
        {"opaque frame, nothing to trim", {makeFrame("a.png", 32, 32, 0, 0, 32, 32, 1)}, false, true, 2},
        {"odd trim gives half-unit offsets",
         {makeFrame("a.png", 32, 32, 3, 5, 20, 21, 2), makeFrame("b.png", 17, 9, 0, 8, 17, 1, 3)},
         false,
         true,
         2},
        {"fully transparent frame keeps one pixel",
         {makeFrame("empty.png", 24, 16, 0, 0, 0, 0, 4)},
         false,
         true,
         3},
        {"single pixel", {makeFrame("dot.png", 1, 1, 0, 0, 1, 1, 5)}, false, true, 3},
        {"untrimmed keeps the transparent border",
         {makeFrame("a.png", 30, 20, 10, 4, 5, 5, 6)},
         false,
         false,
         2},
        {"many frames, rotation allowed, format 3", randomFrames(40, 7), true, true, 3},
        {"many frames, rotation allowed, format 2", randomFrames(40, 8), true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackOptions o;
        o.allowRotation = c.rotate;
        o.trim = c.trim;
        expectRoundTrip(c.frames, o, c.format);
    }
}

TEST(AtlasPacker, RotationIsUsedAndStillRoundTrips) {
    // Long thin strips in a tight texture: some of them only fit turned.
    std::vector<SourceFrame> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(makeFrame("wide" + std::to_string(i) + ".png", 60, 6, 0, 0, 60, 6, i));
    for (int i = 0; i < 4; ++i)
        frames.push_back(makeFrame("tall" + std::to_string(i) + ".png", 6, 60, 0, 0, 6, 60, i));
    PackOptions o;
    o.allowRotation = true;
    // An upright and a lying strip cannot share this texture, since 60 + 6 = 66 is more than 64
    // both ways. Turned alike, the eight strips need only 48 plus the gaps, so one kind has to
    // turn.
    o.maxSize = 64;
    o.padding = 1;
    int rotated = 0;
    expectRoundTrip(frames, o, 2, &rotated);
    // Without a turned frame the round trip would pass and say nothing about turning.
    EXPECT_GT(rotated, 0);
}

TEST(AtlasPacker, SameFramesGiveTheSameBytesInAnyOrder) {
    auto frames = randomFrames(30, 11);
    auto shuffled = frames;
    // A fixed seed again, so the second order is the same on each run.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    PackOptions o;
    o.allowRotation = true;
    Atlas a, b;
    std::string error;
    ASSERT_TRUE(atlaspack::packAtlas(frames, o, a, error)) << error;
    ASSERT_TRUE(atlaspack::packAtlas(shuffled, o, b, error)) << error;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // The pixels alone are not enough: the plist text is compared too, as the same picture could
    // be described with its frames in another order.
    EXPECT_TRUE(a.rgba == b.rgba);
    EXPECT_EQ(atlaspack::writePlist(a, "x.png", 3), atlaspack::writePlist(b, "x.png", 3));
}

TEST(AtlasPacker, BadInputFailsAndLeavesTheAtlasAlone) {
    SourceFrame broken = makeFrame("broken.png", 8, 8, 0, 0, 8, 8, 1);
    // An 8 x 8 frame needs 256 bytes; 10 are left.
    broken.rgba.resize(10);
    struct Case {
        const char* name;
        std::vector<SourceFrame> frames;
        // Small only in the case about size, where 100 does not go into 64. The others leave
        // plenty of room, so they fail for the reason they name.
        int maxSize;
    };
    std::vector<Case> cases = {
        {"no frames", {}, 4096},
        {"duplicate names",
         {makeFrame("a.png", 4, 4, 0, 0, 4, 4, 1), makeFrame("a.png", 5, 5, 0, 0, 5, 5, 2)},
         4096},
        {"pixel count does not match the size", {broken}, 4096},
        {"does not fit", {makeFrame("big.png", 100, 100, 0, 0, 100, 100, 1)}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Atlas atlas;
        // A mark that the packer would overwrite if it filled the result before it had finished
        // its checks.
        atlas.width = 77;
        PackOptions o;
        o.maxSize = c.maxSize;
        std::string error;
        EXPECT_FALSE(atlaspack::packAtlas(c.frames, o, atlas, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(atlas.width, 77);
        EXPECT_TRUE(atlas.frames.empty());
    }
}

// Halves arise when a trimmed box and its frame differ by an odd number of pixels. Whole values
// are written without a decimal point.
TEST(AtlasPacker, NumbersInThePlistAreWholeOrHalves) {
    EXPECT_EQ(atlaspack::formatNumber(3), "3");
    EXPECT_EQ(atlaspack::formatNumber(-2), "-2");
    EXPECT_EQ(atlaspack::formatNumber(0.5), "0.5");
    EXPECT_EQ(atlaspack::formatNumber(-1.5), "-1.5");
}
