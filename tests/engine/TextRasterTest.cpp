// Drawing text with the CJK system font: where the ink lands, the shadow, the glow, clipping.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/label/FontFace.h"
#include "engine/label/TextRaster.h"

namespace {

// The bounds are pixel indexes and include both ends. The minimums start huge and the maximums at
// -1, so the first matching pixel sets all four. Without a match they stay inverted, which is why
// the tests check the count before they rely on the bounds.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
};

// Bounds of the pixels whose colour is near `c` and that are mostly opaque.
Ink inkOf(const qe::TextBitmap& b, qe::Color3B c, int minAlpha = 200) {
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Rows follow each other without gaps, four bytes to a pixel: in a bitmap 10 wide, x 3
            // and y 2 start at byte (2 x 10 + 3) x 4 = 92.
            const uint8_t* p = &b.rgba[static_cast<size_t>((y * b.width + x) * 4)];
            // Each channel may be off by 40. The colour is compared as stored, without regard to
            // alpha, so faint pixels are let in only by lowering minAlpha.
            if (p[3] < minAlpha || std::abs(p[0] - c.r) > 40 || std::abs(p[1] - c.g) > 40 ||
                std::abs(p[2] - c.b) > 40)
                continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            ++ink.count;
        }
    return ink;
}

class TextRaster : public ::testing::Test {
protected:
    // A missing font skips the test, while a font that is found but cannot be loaded fails it. In
    // both cases the test body does not run, so the tests use the faces without checking them
    // again.
    void SetUp() override {
        std::string path = qe::FontFace::resolveSystemFont("wqy-microhei.ttc");
        if (path.empty()) GTEST_SKIP() << "the CJK system font is not installed";
        face17_ = qe::FontFace::get(path, 17);
        face34_ = qe::FontFace::get(path, 34);
        ASSERT_NE(face17_, nullptr);
        ASSERT_NE(face34_, nullptr);
    }
    // Measures with the 17 face in every test, including the one that draws with the 34 face. Zero
    // dimensions let the box fit the text.
    qe::TextLayout layout(const std::string& text, qe::Size dims = qe::Size::ZERO) {
        qe::TextLayoutOptions o;
        o.dimensions = dims;
        return qe::layoutText(text, *face17_, o);
    }
    // The fixture only borrows the faces from FontFace::get and does not delete them.
    qe::FontFace* face17_ = nullptr;
    qe::FontFace* face34_ = nullptr;
};

TEST_F(TextRaster, PlainTextInksInsideItsBox) {
    qe::TextLayout l = layout("中文字");
    EXPECT_FLOAT_EQ(l.size.width, 3 * face17_->advance(U'中'));
    EXPECT_FLOAT_EQ(l.size.height, face17_->lineHeight());
    // The fourth argument is false where the box fits the text, and true in the tests that give
    // the layout fixed dimensions.
    qe::TextBitmap b = qe::rasterizeText(l, *face17_, 1.0f, false, qe::TextEffects());
    ASSERT_FALSE(b.empty());
    Ink ink = inkOf(b, qe::Color3B::WHITE);
    ASSERT_GT(ink.count, 40);
    // The box begins inside the bitmap, after the padding. At scale 1 one layout unit is one
    // pixel, so box sizes and pixel indexes can be compared directly.
    const int boxLeft = static_cast<int>(b.padLeft), boxTop = static_cast<int>(b.padTop);
    EXPECT_GE(ink.minX, boxLeft);
    EXPECT_LT(ink.maxX, boxLeft + static_cast<int>(l.size.width));
    EXPECT_GE(ink.minY, boxTop);
    EXPECT_LT(ink.maxY, boxTop + static_cast<int>(l.size.height));
}

// The shadow offset counts y upwards while bitmap rows count downwards, so -2 ends up two rows
// lower. The right and bottom edges are compared because there the shadow sticks out from under
// the letter.
TEST_F(TextRaster, ShadowFallsToTheLowerRightUnderTheText) {
    qe::TextLayout l = layout("口");
    qe::TextEffects fx;
    fx.shadow = true; // black, (2, -2), no blur
    qe::TextBitmap plain = qe::rasterizeText(l, *face17_, 1.0f, false, qe::TextEffects());
    qe::TextBitmap shaded = qe::rasterizeText(l, *face17_, 1.0f, false, fx);
    Ink text = inkOf(plain, qe::Color3B::WHITE);
    Ink shadow = inkOf(shaded, qe::Color3B::BLACK);
    ASSERT_GT(shadow.count, 0);
    // Measured from each bitmap's own box corner, so the padding does not matter.
    EXPECT_EQ(shadow.maxX - static_cast<int>(shaded.padLeft),
              text.maxX - static_cast<int>(plain.padLeft) + 2);
    EXPECT_EQ(shadow.maxY - static_cast<int>(shaded.padTop), text.maxY - static_cast<int>(plain.padTop) + 2);
    // Without this much padding the shifted shadow would be cut off at the edge of the bitmap.
    EXPECT_GE(shaded.padRight, 2.0f);
    EXPECT_GE(shaded.padBottom, 2.0f);
    // The letters stay on top: the white ink is as large as without a shadow.
    EXPECT_NEAR(inkOf(shaded, qe::Color3B::WHITE).count, text.count, text.count / 10);
}

TEST_F(TextRaster, GlowIsAHaloBeyondTheStrokes) {
    // This character is a single flat stroke, so any glow above or below it shows plainly in the
    // rows.
    qe::TextLayout l = layout("一");
    qe::TextEffects fx;
    fx.glow = true;
    fx.glowColor = qe::Color4B(0, 0, 255, 255);
    qe::TextBitmap b = qe::rasterizeText(l, *face17_, 1.0f, false, fx);
    Ink text = inkOf(b, qe::Color3B::WHITE);
    // The halo is fainter than the letters, hence the low alpha limit. White pixels still do not
    // count as halo, since their red and green are 255 away from the blue asked for.
    Ink halo = inkOf(b, qe::Color3B(0, 0, 255), 20);
    ASSERT_GT(text.count, 0);
    ASSERT_GT(halo.count, 0);
    EXPECT_LT(halo.minY, text.minY) << "the halo reaches above the stroke";
    EXPECT_GT(halo.maxY, text.maxY) << "and below it";
}

TEST_F(TextRaster, FixedBoxClipsOverflowingLines) {
    qe::Size box(40, 10); // less than one line high
    qe::TextLayout l = layout("中文\n中文", box);
    qe::TextBitmap b = qe::rasterizeText(l, *face17_, 1.0f, true, qe::TextEffects());
    // An alpha limit of 1 catches even the faintest edge pixel that might slip past the clip.
    Ink ink = inkOf(b, qe::Color3B::WHITE, 1);
    ASSERT_GT(ink.count, 0);
    EXPECT_LT(ink.maxY, static_cast<int>(b.padTop) + 10);
    // The bitmap is as high as the box and its padding, however many lines the layout holds. The
    // half rounds the summed padding to the nearest whole pixel.
    EXPECT_EQ(b.height, 10 + static_cast<int>(b.padTop + b.padBottom + 0.5f));
}

TEST_F(TextRaster, AlignedTextLandsWhereTheLayoutPutsIt) {
    struct Case {
        const char* name;
        qe::TextHAlignment h;
        qe::TextVAlignment v;
        float expectMidX, expectMidY; // box units from the top left, within a few pixels
    };
    // The character is roughly 17 units across, so its middle lies about 8 from the side it is
    // aligned to: 8 on the left and 200 - 8 = 192 on the right.
    const std::vector<Case> cases = {
        {"left top", qe::TextHAlignment::LEFT, qe::TextVAlignment::TOP, 8, 10},
        {"centre centre", qe::TextHAlignment::CENTER, qe::TextVAlignment::CENTER, 100, 50},
        {"right bottom", qe::TextHAlignment::RIGHT, qe::TextVAlignment::BOTTOM, 192, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::TextLayoutOptions o;
        o.dimensions = qe::Size(200, 100);
        o.hAlignment = c.h;
        o.vAlignment = c.v;
        qe::TextLayout l = qe::layoutText("口", *face17_, o);
        qe::TextBitmap b = qe::rasterizeText(l, *face17_, 1.0f, true, qe::TextEffects());
        Ink ink = inkOf(b, qe::Color3B::WHITE, 100);
        ASSERT_GT(ink.count, 0);
        // Subtracting the padding turns a bitmap position into a box position, even when the
        // bitmap covers only part of the box. In the right bottom case the bitmap is under 100
        // wide and the middle is near 192, so padLeft has to be negative there.
        EXPECT_NEAR((ink.minX + ink.maxX) / 2.0f - b.padLeft, c.expectMidX, 3.0f);
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0f - b.padTop, c.expectMidY, 4.0f);
        EXPECT_LT(b.width, 100) << "only the corner the text covers gets pixels";
    }
}

TEST_F(TextRaster, LargerScaleDrawsMorePixelsForTheSameBox) {
    qe::TextLayout l = layout("中");
    qe::TextBitmap one = qe::rasterizeText(l, *face17_, 1.0f, false, qe::TextEffects());
    // The layout is the same one; the face of twice the size goes with the scale of 2.
    qe::TextBitmap two = qe::rasterizeText(l, *face34_, 2.0f, false, qe::TextEffects());
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    EXPECT_NEAR(two.height, 2 * one.height, 2);
    // Padding is reported in design units, so both describe the same box.
    EXPECT_NEAR(two.padLeft, one.padLeft, 1.0f);
    // Doubling both sides gives about four times the pixels. Asking for more than three leaves
    // room for stroke edges too faint to count.
    EXPECT_GT(inkOf(two, qe::Color3B::WHITE).count, 3 * inkOf(one, qe::Color3B::WHITE).count);
}

} // namespace
