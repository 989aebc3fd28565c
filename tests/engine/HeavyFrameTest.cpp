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
#include "engine/particle/ParticleSystem.h"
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
// largest copy SDL was handed (when `record`), `screens` the pixels blended over the screen's.
std::vector<uint8_t> drawOn(Scene* scene, uint32_t format, bool cut, float& largest, bool record = true,
                            double* screens = nullptr) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kW) * kH * 4);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        Renderer r(sdl);
        r.setViewport(Size(kW, kH), kW, kH, 1.0f, Vec2());
        r.setCutToVisible(cut);
        std::vector<Renderer::DrawRecord> calls;
        if (record) r.setRecord(&calls);
        r.beginFrame();
        r.clear(Color4B::BLACK);
        scene->visit(r, Affine::IDENTITY, 255, Color3B::WHITE);
        largest = 0.0f;
        for (const auto& c : calls)
            largest = std::max(largest, c.dw * c.dh);
        if (screens) *screens = r.getBlendedPixels() / (static_cast<double>(kW) * kH);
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

// The fog drawn into an eighth-size picture and stretched back once is the fog drawn puff by
// puff: the same look pixel for pixel within a few levels on the whole (the small picture only
// softens what was soft already), and the same density in every patch of the screen, for a
// fraction of the fill.
TEST_F(HeavyFrames, TheFogDrawnSmallIsTheFogDrawnWhole) {
    desktop::SharedPictures shared;
    ASSERT_TRUE(shared.load());
    Director* director = Director::getInstance();
    int fogs = 0;
    for (const desktop::HeavyFrame& frame : desktop::heavyFrames()) {
        if (!frame.fog) continue;
        ++fogs;
        SCOPED_TRACE(frame.name());
        Scene* scene = desktop::buildHeavyFrame(frame);
        ASSERT_NE(scene, nullptr);
        director->replaceScene(scene);
        director->mainLoop(1.0f / 60.0f);
        desktop::settleHeavyFrame();
        auto* fog = dynamic_cast<ParticleSystem*>(scene->getChildByTag(desktop::kHeavyFogTag));
        ASSERT_NE(fog, nullptr);
        const float small = fog->getOffscreenScale();
        EXPECT_LT(small, 1.0f) << "the shipped fog is drawn small";
        float unused = 0.0f;
        double wholeScreens = 0, smallScreens = 0;
        fog->setOffscreenScale(1.0f);
        std::vector<uint8_t> whole = drawOn(scene, kSurfaceFormat, true, unused, false, &wholeScreens);
        fog->setOffscreenScale(small);
        std::vector<uint8_t> drawnSmall = drawOn(scene, kSurfaceFormat, true, unused, false, &smallScreens);

        double sum = 0;
        for (size_t i = 0; i < whole.size(); i += 4)
            for (size_t k = 0; k < 3; ++k)
                sum += std::abs(whole[i + k] - drawnSmall[i + k]);
        const double mean = sum / (static_cast<double>(kW) * kH * 3);
        EXPECT_LE(mean, 4.0) << "levels off on the whole";
        // Patches of 19 x 19 pixels: the fog as thick, and as light, in each.
        constexpr int kPatch = 19;
        double worstPatch = 0;
        for (int py = 0; py + kPatch <= kH; py += kPatch) {
            for (int px = 0; px + kPatch <= kW; px += kPatch) {
                double a = 0, b = 0;
                for (int y = py; y < py + kPatch; ++y)
                    for (int x = px; x < px + kPatch; ++x)
                        for (size_t k = 0; k < 3; ++k) {
                            const size_t at = (static_cast<size_t>(y) * kW + x) * 4 + k;
                            a += whole[at];
                            b += drawnSmall[at];
                        }
                worstPatch = std::max(worstPatch, std::abs(a - b) / (kPatch * kPatch * 3));
            }
        }
        EXPECT_LE(worstPatch, 8.0) << "a patch of the screen lighter or darker than it was: " << worstPatch;
        EXPECT_GT(wholeScreens, 20.0) << "drawn whole, the fog blends many screens: " << wholeScreens;
        EXPECT_LE(smallScreens, 4.0) << "drawn small, a few: " << smallScreens;
        RecordProperty(frame.name() + " mean", std::to_string(mean));
        RecordProperty(frame.name() + " worst patch", std::to_string(worstPatch));
    }
    EXPECT_EQ(fogs, 2);
}
