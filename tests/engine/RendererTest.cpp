#include <gtest/gtest.h>

#include <SDL.h>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/OffscreenCanvas.h"

using namespace qe;

namespace {

constexpr int kN = 3;
using qe_test::OffscreenCanvas;
using Pixel = OffscreenCanvas::Pixel;

Pixel colourOf(int i) {
    return {static_cast<uint8_t>(20 * i + 10), static_cast<uint8_t>(200 - 15 * i),
            static_cast<uint8_t>(7 * i), 255};
}

// The upright picture: pixel (x, y), y down, gets its own colour.
std::vector<uint8_t> picture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel c = colourOf(y * w + x);
            std::copy(c.begin(), c.end(), px.begin() + (y * w + x) * 4);
        }
    return px;
}

// Whether the canvas shows `p` at (x, y) or at a pixel next to it.
bool shownNextTo(const OffscreenCanvas& canvas, int x, int y, const Pixel& p) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < canvas.width() && ny < canvas.height() && canvas.at(nx, ny) == p)
                return true;
        }
    return false;
}

} // namespace

TEST(Renderer, TileFlipsMatchTheMapFormat) {
    struct Case {
        const char* title;
        unsigned flags;
    };
    const std::vector<Case> cases = {
        {"none", 0},
        {"H", kQuadFlipX},
        {"V", kQuadFlipY},
        {"H+V", kQuadFlipX | kQuadFlipY},
        {"D", kQuadFlipDiagonal},
        {"D+H", kQuadFlipDiagonal | kQuadFlipX},
        {"D+V", kQuadFlipDiagonal | kQuadFlipY},
        {"D+H+V", kQuadFlipDiagonal | kQuadFlipX | kQuadFlipY},
    };
    Texture2D* tex = Texture2D::createWithRGBA(kN, kN, picture(kN, kN));
    tex->retain();
    tex->setAliasTexParameters();
    for (const auto& c : cases) {
        OffscreenCanvas canvas(kN, kN);
        canvas.renderer().drawTexture(tex, Rect(0, 0, kN, kN), c.flags, Affine::IDENTITY, Rect(0, 0, kN, kN),
                                      Color3B::WHITE, 255);
        for (int y = 0; y < kN; ++y) {
            for (int x = 0; x < kN; ++x) {
                // Undo V, then H, then the diagonal (transpose) to find the source pixel.
                int sx = x, sy = y;
                if (c.flags & kQuadFlipY) sy = kN - 1 - sy;
                if (c.flags & kQuadFlipX) sx = kN - 1 - sx;
                if (c.flags & kQuadFlipDiagonal) std::swap(sx, sy);
                EXPECT_EQ(canvas.at(x, y), colourOf(sy * kN + sx)) << c.title << " at " << x << "," << y;
            }
        }
    }
    tex->release();
}

TEST(Renderer, RotatedAtlasFrameDrawsUpright) {
    // An upright 3 x 2 frame packed rotated clockwise: it lies 2 wide and 3 tall in the atlas.
    const int w = 3, h = 2;
    std::vector<uint8_t> upright = picture(w, h);
    std::vector<uint8_t> packed(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int px = h - 1 - y, py = x; // where upright (x, y) lands after a clockwise turn
            std::copy(upright.begin() + (y * w + x) * 4, upright.begin() + (y * w + x) * 4 + 4,
                      packed.begin() + (py * h + px) * 4);
        }
    Texture2D* tex = Texture2D::createWithRGBA(h, w, std::move(packed));
    tex->retain();
    tex->setAliasTexParameters();
    OffscreenCanvas canvas(w, h);
    canvas.renderer().drawTexture(tex, Rect(0, 0, w, h), kQuadRotated, Affine::IDENTITY, Rect(0, 0, w, h),
                                  Color3B::WHITE, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(canvas.at(x, y), colourOf(y * w + x)) << x << "," << y;
    tex->release();
}

TEST(Renderer, ColourOpacityAndClipping) {
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    Texture2D* tex = Texture2D::createWithRGBA(4, 4, std::move(white));
    tex->retain();
    {
        OffscreenCanvas canvas(4, 4);
        canvas.renderer().drawTexture(tex, Rect(0, 0, 4, 4), 0, Affine::IDENTITY, Rect(0, 0, 4, 4),
                                      Color3B(255, 0, 0), 128);
        Pixel p = canvas.at(1, 1);
        EXPECT_NEAR(p[0], 128, 2);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
    }
    {
        OffscreenCanvas canvas(4, 4);
        // World y is up: the clip's lower half of the canvas is its bottom two rows.
        canvas.renderer().pushClip(Affine::IDENTITY, Rect(0, 0, 4, 2));
        canvas.renderer().fillRect(Affine::IDENTITY, Rect(0, 0, 4, 4), Color4B(0, 255, 0, 255));
        canvas.renderer().popClip();
        EXPECT_EQ(canvas.at(0, 0)[1], 0) << "top row clipped away";
        EXPECT_EQ(canvas.at(0, 3)[1], 255) << "bottom row drawn";
        EXPECT_EQ(canvas.renderer().getDrawCalls(), 1);
    }
    {
        OffscreenCanvas canvas(4, 4);
        EXPECT_TRUE(canvas.renderer().isVisibleWorldRect(Rect(3, 3, 5, 5)));
        EXPECT_FALSE(canvas.renderer().isVisibleWorldRect(Rect(10, 0, 2, 2)));
        // Wholly off the output: not even a draw call.
        canvas.renderer().fillRect(Affine::IDENTITY, Rect(10, 10, 2, 2), Color4B::WHITE);
        EXPECT_EQ(canvas.renderer().getDrawCalls(), 0);
    }
    tex->release();
    AutoreleasePool::getInstance()->clear();
}

TEST(Renderer, CopiesPastTheEdgeAreCutToWhatShows) {
    // An 8 x 6 picture scaled onto a 20 x 16 canvas so that it reaches past one or more edges.
    // Cut or whole, the canvas must show the same pixels; cut, SDL must be handed no more than
    // the visible source pixels (and the neighbour a linear filter blends in).
    struct Case {
        const char* title;
        unsigned flags;
        float scale;
        float x, y; // lower-left corner in world units (y up)
        bool linear;
        Affine transform;
        Color3B color;
        uint8_t opacity;
        // A source pixel spans a whole number of screen pixels; else the kept part may land up to
        // a pixel away, since SDL gets whole-pixel rectangles.
        bool exact = true;
    };
    const Affine mirror{-1.0f, 1.0f, 20.0f, 0.0f};
    const std::vector<Case> cases = {
        {"left edge, nearest, x3", 0, 3, -7, 2, false, Affine::IDENTITY, Color3B::WHITE, 255},
        {"top-right corner, nearest, x3", 0, 3, 10, 5, false, Affine::IDENTITY, Color3B::WHITE, 255},
        {"all four edges, nearest, x4", 0, 4, -6, -5, false, Affine::IDENTITY, Color3B::WHITE, 255},
        {"left edge, linear, x3", 0, 3, -7, 2, true, Affine::IDENTITY, Color3B::WHITE, 255},
        {"left and right edges, linear, x6", 0, 6, -14, -10, true, Affine::IDENTITY, Color3B::WHITE, 255},
        {"all four edges, linear, x16", 0, 16, -50, -40, true, Affine::IDENTITY, Color3B::WHITE, 255},
        {"tinted and see-through, linear, x6", 0, 6, -14, -10, true, Affine::IDENTITY, Color3B(200, 120, 255),
         140},
        {"H, bottom-left corner, x3", kQuadFlipX, 3, -5, -4, false, Affine::IDENTITY, Color3B::WHITE, 255},
        {"V, right edge, x3", kQuadFlipY, 3, 9, 1, false, Affine::IDENTITY, Color3B::WHITE, 255},
        {"D (6 x 8 in a 16 x 12 box), top edge", kQuadFlipDiagonal, 2, 3, 8, false, Affine::IDENTITY,
         Color3B::WHITE, 255, false},
        {"D+H+V (6 x 8 in a 32 x 24 box), all edges", kQuadFlipDiagonal | kQuadFlipX | kQuadFlipY, 4, -6, -5,
         false, Affine::IDENTITY, Color3B::WHITE, 255, false},
        {"x2.5, left and bottom edges", 0, 2.5f, -6, -4, false, Affine::IDENTITY, Color3B::WHITE, 255, false},
        {"rotated frame, left and top, x3", kQuadRotated, 3, -8, 6, false, Affine::IDENTITY, Color3B::WHITE,
         255},
        {"rotated frame, linear, x6", kQuadRotated, 6, -14, -10, true, Affine::IDENTITY, Color3B::WHITE, 255},
        {"mirrored by the node, left edge, x3", 0, 3, -7, 2, false, mirror, Color3B::WHITE, 255},
    };
    const int w = 8, h = 6;
    Texture2D* upright = Texture2D::createWithRGBA(w, h, picture(w, h));
    Texture2D* packed = Texture2D::createWithRGBA(h, w, picture(h, w)); // a frame stored turned
    upright->retain();
    packed->retain();
    for (const auto& c : cases) {
        Texture2D* tex = (c.flags & kQuadRotated) ? packed : upright;
        tex->setFilter(c.linear ? Texture2D::Filter::Linear : Texture2D::Filter::Nearest);
        Rect local(c.x, c.y, w * c.scale, h * c.scale);
        OffscreenCanvas whole(20, 16), cut(20, 16);
        whole.renderer().setCutToVisible(false);
        whole.renderer().drawTexture(tex, Rect(0, 0, w, h), c.flags, c.transform, local, c.color, c.opacity);
        std::vector<Renderer::DrawRecord> calls;
        cut.renderer().setRecord(&calls);
        cut.renderer().drawTexture(tex, Rect(0, 0, w, h), c.flags, c.transform, local, c.color, c.opacity);
        cut.renderer().setRecord(nullptr);
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                if (whole.at(x, y) != cut.at(x, y) && (c.exact || !shownNextTo(whole, x, y, cut.at(x, y))))
                    ++differing;
        EXPECT_EQ(differing, 0) << c.title;
        ASSERT_EQ(calls.size(), 1u) << c.title;
        const Renderer::DrawRecord& d = calls[0];
        // The box SDL gets (turned boxes have their sides swapped).
        float bw = d.quarterTurns % 2 ? d.dh : d.dw, bh = d.quarterTurns % 2 ? d.dw : d.dh;
        float reach = c.scale * (c.linear ? 2.0f : 1.0f);
        EXPECT_LE(bw, 20 + 2 * reach) << c.title;
        EXPECT_LE(bh, 16 + 2 * reach) << c.title;
        EXPECT_LT(d.sw * d.sh, w * h) << c.title << ": nothing was cut";
    }
    upright->release();
    packed->release();
    AutoreleasePool::getInstance()->clear();
}

TEST(Renderer, CutsFollowTheClipAndDropWhatItHides) {
    Texture2D* tex = Texture2D::createWithRGBA(8, 6, picture(8, 6));
    tex->retain();
    tex->setAliasTexParameters();
    OffscreenCanvas canvas(20, 16);
    std::vector<Renderer::DrawRecord> calls;
    canvas.renderer().setRecord(&calls);
    // The clip keeps world x 4..8 (columns 4..7); the copy spans x -4..20 at 3 pixels a source pixel.
    canvas.renderer().pushClip(Affine::IDENTITY, Rect(4, 0, 4, 16));
    canvas.renderer().drawTexture(tex, Rect(0, 0, 8, 6), 0, Affine::IDENTITY, Rect(-4, 0, 24, 18),
                                  Color3B::WHITE, 255);
    // Wholly outside the clip though on the canvas: not drawn at all.
    canvas.renderer().drawTexture(tex, Rect(0, 0, 8, 6), 0, Affine::IDENTITY, Rect(12, 0, 8, 6),
                                  Color3B::WHITE, 255);
    canvas.renderer().popClip();
    canvas.renderer().setRecord(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sx, 2); // screen x 2..5 is source column 2, 5..8 column 3
    EXPECT_EQ(calls[0].sw, 2);
    EXPECT_EQ(canvas.renderer().getDrawCalls(), 1);
    EXPECT_EQ(canvas.at(3, 15)[0], 0) << "left of the clip";
    EXPECT_EQ(canvas.at(5, 15), colourOf(5 * 8 + 3)) << "column 3 of the bottom row";
    tex->release();
    AutoreleasePool::getInstance()->clear();
}

TEST(Texture2D, ASoftwareTextureHoldsItsPixelsOnce) {
    // After the upload the pixels live in the software renderer's surface alone; reading them,
    // and moving to another renderer when the first goes, takes them from there.
    std::vector<uint8_t> px = picture(5, 4);
    px[3] = 0; // a clear pixel keeps its colour too
    Texture2D* tex = Texture2D::createWithRGBA(5, 4, px.data());
    tex->retain();
    tex->setAliasTexParameters();
    EXPECT_TRUE(tex->holdsPixelCopy());
    auto draw = [tex](OffscreenCanvas& canvas) {
        canvas.renderer().drawTexture(tex, Rect(0, 0, 5, 4), 0, Affine::IDENTITY, Rect(0, 0, 5, 4),
                                      Color3B::WHITE, 255, BlendMode::None);
    };
    {
        OffscreenCanvas first(5, 4);
        draw(first);
        EXPECT_FALSE(tex->holdsPixelCopy());
        EXPECT_EQ(tex->getPixels(), px);
        EXPECT_EQ(first.at(4, 3), colourOf(3 * 5 + 4));
    }
    EXPECT_TRUE(tex->holdsPixelCopy()) << "taken back when its renderer went";
    OffscreenCanvas second(5, 4);
    draw(second);
    EXPECT_FALSE(tex->holdsPixelCopy());
    for (int y = 0; y < 4; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ(second.at(x, y), colourOf(y * 5 + x)) << x << "," << y;
    EXPECT_EQ(tex->getPixels(), px);
    tex->release();
    AutoreleasePool::getInstance()->clear();
}
