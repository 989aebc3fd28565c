// The dark and foggy frames of the shipped maps look as they did when SDL was handed every
// copy whole, in the old pixel format: the cut and the format change what is drawn, not how
// it looks.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "BuildSettings.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "platform/desktop/HeavyFrames.h"
#include "platform/desktop/Views.h"

using namespace qe;

namespace {

constexpr int kW = 665, kH = 380;

// The scene drawn once on a surface of its own, read back as RGBA; `largest` is the area of the
// largest copy SDL was handed.
std::vector<uint8_t> drawOn(Scene* scene, uint32_t format, bool cut, float& largest) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        Renderer r(sdl);
        r.setViewport(Size(kW, kH), kW, kH, 1.0f, Vec2());
        r.setCutToVisible(cut);
        std::vector<Renderer::DrawRecord> calls;
        r.setRecord(&calls);
        r.beginFrame();
        r.clear(Color4B::BLACK);
        scene->visit(r, Affine::IDENTITY, 255, Color3B::WHITE);
        largest = 0.0f;
        for (const auto& c : calls)
            largest = std::max(largest, c.dw * c.dh);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kW * 4);
    }
    Texture2D::releaseHandlesFor(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return rgba;
}

class HeavyFrames : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setAssetRoot(QM_TEST_ASSET_ROOT);
        FileUtils::getInstance()->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
        TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        Director* d = Director::getInstance();
        d->reset();
        desktop::HeadlessView* view = desktop::HeadlessView::create(kW, kH, "heavy");
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(kW, kH, ResolutionPolicy::NoBorder);
        d->setOpenGLView(view);
        d->runWithScene(Scene::create());
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->clear();
    }
};

} // namespace

TEST_F(HeavyFrames, LookAsTheyDidWithWholeCopies) {
    desktop::SharedPictures shared;
    ASSERT_TRUE(shared.load());
    Director* director = Director::getInstance();
    for (const desktop::HeavyFrame& frame : desktop::heavyFrames()) {
        Scene* scene = desktop::buildHeavyFrame(frame);
        ASSERT_NE(scene, nullptr) << frame.name();
        director->replaceScene(scene);
        director->mainLoop(1.0f / 60.0f);
        if (frame.fog) desktop::settleHeavyFrame();
        // Before: the old pixel format, and SDL scaling every copy whole.
        float wholeLargest = 0.0f, cutLargest = 0.0f;
        std::vector<uint8_t> before = drawOn(scene, SDL_PIXELFORMAT_RGBA32, false, wholeLargest);
        std::vector<uint8_t> after = drawOn(scene, kSurfaceFormat, true, cutLargest);
        int worst = 0, over = 0, lit = 0;
        for (size_t i = 0; i < before.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k)
                d = std::max(d, std::abs(before[i + k] - after[i + k]));
            worst = std::max(worst, d);
            if (d > 2) ++over;
            if (before[i] + before[i + 1] + before[i + 2] > 30) ++lit;
        }
        EXPECT_GT(lit, kW * kH / 50) << frame.name() << ": the frame shows next to nothing";
        // The darkness differs by the formats' rounding (2 at most); fog puffs, whose source
        // pixels span fractions of screen pixels, may also move a pixel at a cut.
        EXPECT_LE(worst, 6) << frame.name();
        EXPECT_LE(over, kW * kH / 500) << frame.name() << ": pixels off by more than 2";
        // The sight shadow spans 1536 pixels and the darkness 4096: cut, no copy is much larger
        // than the screen.
        EXPECT_GT(wholeLargest, 9.0f * kW * kH) << frame.name();
        EXPECT_LE(cutLargest, 2.0f * kW * kH) << frame.name();
    }
}
