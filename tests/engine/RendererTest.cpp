#include <gtest/gtest.h>

#include <SDL.h>
#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace qe;

namespace {

constexpr int kN = 3;
using Pixel = std::array<uint8_t, 4>;

// A software renderer on an n x n surface, mapped one design unit to one pixel.
class Canvas {
public:
    explicit Canvas(int w = kN, int h = kN) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<Renderer>(sdl_);
        renderer_->setViewport(Size(static_cast<float>(w), static_cast<float>(h)), w, h, 1.0f, Vec2());
        renderer_->beginFrame();
        renderer_->clear(Color4B::BLACK);
    }
    ~Canvas() {
        Texture2D::releaseHandlesFor(sdl_);
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    Renderer& r() { return *renderer_; }
    // (x, y) with y down from the top row, as the picture is stored.
    Pixel at(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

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
        Canvas canvas;
        canvas.r().drawTexture(tex, Rect(0, 0, kN, kN), c.flags, Affine::IDENTITY, Rect(0, 0, kN, kN),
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
    Canvas canvas(w, h);
    canvas.r().drawTexture(tex, Rect(0, 0, w, h), kQuadRotated, Affine::IDENTITY, Rect(0, 0, w, h),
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
        Canvas canvas(4, 4);
        canvas.r().drawTexture(tex, Rect(0, 0, 4, 4), 0, Affine::IDENTITY, Rect(0, 0, 4, 4),
                               Color3B(255, 0, 0), 128);
        Pixel p = canvas.at(1, 1);
        EXPECT_NEAR(p[0], 128, 2);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
    }
    {
        Canvas canvas(4, 4);
        // World y is up: the clip's lower half of the canvas is its bottom two rows.
        canvas.r().pushClip(Affine::IDENTITY, Rect(0, 0, 4, 2));
        canvas.r().fillRect(Affine::IDENTITY, Rect(0, 0, 4, 4), Color4B(0, 255, 0, 255));
        canvas.r().popClip();
        EXPECT_EQ(canvas.at(0, 0)[1], 0) << "top row clipped away";
        EXPECT_EQ(canvas.at(0, 3)[1], 255) << "bottom row drawn";
        EXPECT_EQ(canvas.r().getDrawCalls(), 1);
    }
    {
        Canvas canvas(4, 4);
        EXPECT_TRUE(canvas.r().isVisibleWorldRect(Rect(3, 3, 5, 5)));
        EXPECT_FALSE(canvas.r().isVisibleWorldRect(Rect(10, 0, 2, 2)));
        // Wholly off the output: not even a draw call.
        canvas.r().fillRect(Affine::IDENTITY, Rect(10, 10, 2, 2), Color4B::WHITE);
        EXPECT_EQ(canvas.r().getDrawCalls(), 0);
    }
    tex->release();
    AutoreleasePool::getInstance()->clear();
}
