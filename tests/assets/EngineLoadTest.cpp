// The packer against the engine's own loader: every built atlas, opened the way the game
// opens it, gives back each source picture pixel for pixel.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/codec/Png.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/Image.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMap.h"
#include "tools/atlaspack/AtlasPacker.h"
#include "tools/atlaspack/AtlasReader.h"

#include <SDL.h>
#include <sys/stat.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

const std::string kRoot = QM_TEST_ASSET_ROOT;
const std::string kSources = std::string(QM_SOURCE_ROOT) + "/assets-src";

// A frame as the engine holds it, in the packer's terms: the trimmed box comes from the
// engine's own reckoning, the one its sprites draw with.
atlaspack::PackedFrame asPacked(const qe::SpriteFrame* f) {
    const qe::Rect trimmed = f->getTrimmedRect(); // y up inside the source
    atlaspack::PackedFrame g;
    g.x = static_cast<int>(f->getRect().origin.x);
    g.y = static_cast<int>(f->getRect().origin.y);
    g.width = static_cast<int>(f->getRect().size.width);
    g.height = static_cast<int>(f->getRect().size.height);
    g.rotated = f->isRotated();
    g.sourceWidth = static_cast<int>(f->getOriginalSize().width);
    g.sourceHeight = static_cast<int>(f->getOriginalSize().height);
    // Rounded and not cut off, because the origin is a floating-point result and a value a hair
    // below 5 would otherwise become 4.
    g.trimX = static_cast<int>(std::lround(trimmed.origin.x));
    // Turns y up into y down: in a source 32 high, a box 21 high whose origin is at 6 has its top
    // at 32 - 6 - 21 = 5.
    g.trimY = static_cast<int>(std::lround(g.sourceHeight - trimmed.origin.y - trimmed.size.height));
    return g;
}

// The frame's source picture as the engine would draw it from its texture.
std::vector<uint8_t> cutOut(const qe::SpriteFrame* f) {
    const qe::Texture2D* t = f->getTexture();
    // Works on the pixels the texture keeps in memory, so no renderer is needed for the
    // comparison.
    return atlaspack::cutFrame(t->getPixels(), t->getPixelsWide(), t->getPixelsHigh(), asPacked(f));
}

// Points the engine's shared objects at the built assets before each test and empties them
// afterwards. They outlive a single test, so changes made by one, such as another key or asset
// root, would otherwise reach the next.
class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override {
        qe::FileUtils::getInstance()->setAssetRoot(kRoot);
        qe::FileUtils::getInstance()->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
        // Set before each test, because the test of wrong keys leaves a wrong one behind.
        qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        qe::AutoreleasePool::getInstance()->clear();
    }
    void TearDown() override {
        // Frames left registered would still be found by name in a later test; the one with the
        // wrong key expects dhk.png to be unknown after its load has failed.
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
        qe::AutoreleasePool::getInstance()->clear();
    }
};

} // namespace

TEST_F(EngineLoad, EveryAtlasGivesBackItsSourcePictures) {
    struct Case {
        std::string plist;
        std::string sourceDir;
    };
    std::vector<Case> cases = {{"splash.plist", kSources + "/atlases/splash"},
                               {"gamesheet1.plist", kSources + "/atlases/gamesheet1"},
                               {"player.plist", kSources + "/atlases/player"},
                               {"balloon.plist", kSources + "/atlases/balloon"},
                               {"gameover.plist", kSources + "/atlases/gameover"}};
    // Each folder under items whose name starts with "item" pairs with the plist of the same name:
    // items/item3 with item3.plist. The prefix test also drops the "." and ".." entries that
    // readdir returns. Without an items folder only the five cases above are checked.
    if (DIR* d = opendir((kSources + "/items").c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.rfind("item", 0) == 0) cases.push_back({n + ".plist", kSources + "/items/" + n});
        }
        closedir(d);
    }
    auto* frames = qe::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        ASSERT_TRUE(frames->addSpriteFramesWithFile(c.plist));
        std::vector<atlaspack::SourceFrame> pictures;
        std::string error;
        // Reads the loose source pictures afresh, so the atlas is compared with what went into it
        // and not with another product of the build.
        ASSERT_TRUE(atlaspack::loadFramesFromDir(c.sourceDir, pictures, error)) << error;
        for (const atlaspack::SourceFrame& p : pictures) {
            qe::SpriteFrame* f = frames->getSpriteFrameByName(p.name);
            ASSERT_NE(f, nullptr) << p.name;
            ASSERT_NE(f->getTexture(), nullptr) << p.name;
            EXPECT_EQ(f->getOriginalSize().width, p.width) << p.name;
            EXPECT_EQ(f->getOriginalSize().height, p.height) << p.name;
            std::vector<uint8_t> cut = cutOut(f);
            ASSERT_FALSE(cut.empty()) << p.name << " points outside its texture";
            // Compares each byte, so even the colour stored under fully transparent pixels has to
            // match.
            EXPECT_TRUE(cut == p.rgba) << p.name << " differs from its source picture";
        }
    }
}

TEST_F(EngineLoad, AWrongKeyFailsCleanly) {
    std::string path = kRoot + "/images/gamesheet1.pvr.ccz";
    struct Case {
        const char* name;
        uint32_t words[4];
        // Whether the texture should open. The three checks in the loop hang on it together: the
        // result, the presence of pixels and the absence of an error.
        bool opens;
    };
    // The build key comes first, to show that the file can be opened at all. The swapped case
    // relies on the first two words being different.
    Case cases[] = {
        {"the build key", {QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3}, true},
        {"last word off by one", {QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3 + 1u}, false},
        {"words swapped", {QM_ATLAS_KEY1, QM_ATLAS_KEY0, QM_ATLAS_KEY2, QM_ATLAS_KEY3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the cases matters beyond this loop: the last one leaves a wrong key set,
        // and the check through the frame cache below needs it.
        qe::Image::setCczKey(c.words[0], c.words[1], c.words[2], c.words[3]);
        qe::Image image;
        std::string error;
        EXPECT_EQ(image.initWithPath(path, error), c.opens) << error;
        EXPECT_EQ(image.empty(), !c.opens);
        EXPECT_EQ(error.empty(), c.opens);
    }
    // and through the frame cache: nothing is registered, one line says why
    std::vector<std::string> lines;
    qe::setLogToStderr(false);
    qe::setLogSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
    // EXPECT lets the test go on after a failure, so the two lines that put logging back still
    // run.
    EXPECT_FALSE(qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gamesheet1.plist"));
    qe::setLogSink(nullptr);
    qe::setLogToStderr(true);
    EXPECT_EQ(qe::SpriteFrameCache::getInstance()->getSpriteFrameByName("dhk.png"), nullptr);
    EXPECT_FALSE(lines.empty());
}

TEST_F(EngineLoad, MenuPanelAndFogLoadThroughTheEngine) {
    // Plain file names here: the map is found in the maps folder and the fog in images, through
    // the search paths set by the fixture.
    qe::TileMap* menu = qe::TileMap::create("menu.tmx");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->getLayer("panel"), nullptr);
    // the panel runs behind the three entries (x 40) and the table (x 100 to 400)
    EXPECT_GE(menu->getMapSize().width * menu->getTileSize().width, 400);
    EXPECT_GE(menu->getMapSize().height * menu->getTileSize().height, 380);

    qe::ParticleSystem* fog = qe::ParticleSystem::create("fog2.plist");
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->isLoaded());
    EXPECT_NE(fog->getTexture(), nullptr);
    EXPECT_LT(fog->getDuration(), 0.0f) << "the fog never stops by itself";
}

TEST_F(EngineLoad, FogAddedWithNoPositionVeilsTheWholeScreen) {
    // The game adds the fog to its scene as it comes, so the emitter sits in the lower-left
    // corner. Once it has filled (a particle lives up to 14 s), no spot of a 16:9 screen
    // (676 units wide) is left clear at any moment, whatever the seed.
    // Drawn at a quarter of the size: holes are larger than a few units.
    const int w = 169, h = 95;
    // The software renderer draws into this surface in memory, so no window is needed and the
    // pixels can be read directly.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // Lives in its own block, so that it is gone before the SDL renderer it draws with is
        // destroyed below.
        qe::Renderer renderer(sdl);
        renderer.setViewport(qe::Size(w * 4, h * 4), w, h, 0.25f, qe::Vec2());
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(seed);
            // Set before the system is created, so that the new fog starts from this seed.
            qe::ParticleSystem::setDefaultSeed(seed);
            qe::ParticleSystem* fog = qe::ParticleSystem::create("fog2.plist");
            // The lowest alpha over all the frames and spots looked at for this seed, starting
            // from fully opaque.
            int thinnest = 255;
            for (int second = 1; second <= 60; ++second) {
                // Sixty steps of a sixtieth make one second, the pace of a running game; one large
                // step would not emit and move particles the same way.
                for (int i = 0; i < 60; ++i)
                    fog->update(1.0f / 60);
                // Looks at seconds 15, 18 and so on up to 60, sixteen pictures for each seed.
                // Before 15 the fog may still be filling.
                if (second < 15 || second % 3) continue;
                renderer.beginFrame();
                // Cleared to zero alpha, so whatever alpha is found afterwards was put there by
                // the fog.
                renderer.clear(qe::Color4B(0, 0, 0, 0));
                fog->visit(renderer, qe::Affine::IDENTITY, 255, qe::Color3B::WHITE);
                // Samples each fifth pixel both ways, or one spot in 20 units.
                for (int y = 2; y < h; y += 5)
                    for (int x = 2; x < w; x += 5) {
                        // Rows are pitch bytes apart, which may be more than w * 4. In this pixel
                        // format alpha is the fourth byte on any machine.
                        auto row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                        thinnest = std::min(thinnest, int(row[x * 4 + 3]));
                    }
            }
            EXPECT_GE(thinnest, 8) << "a clear hole in the fog";
        }
    }
    // The handles belong to this SDL renderer, so they are released while it still exists; the
    // surface goes last, because the renderer draws into it.
    qe::Texture2D::releaseHandlesFor(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(EngineLoad, PackedFixtureFramesRoundTripInBothFormats) {
    // Trimmed, half-offset and turned frames, which the built atlases may not all have.
    std::vector<atlaspack::SourceFrame> frames;
    // Each row holds the frame's width and height, then the visible box as x, y, width and height.
    // In the fourth, the box is centred at y 2 + 28.5 = 30.5 in a frame 60 high, so its offset has
    // a half; the fifth is blank.
    const int sizes[][6] = {{32, 32, 3, 5, 20, 21}, {17, 9, 0, 8, 17, 1}, {60, 6, 0, 0, 60, 6},
                            {6, 60, 1, 2, 4, 57},   {24, 16, 0, 0, 0, 0}, {40, 12, 5, 1, 31, 9}};
    int seed = 0;
    for (const auto& s : sizes) {
        atlaspack::SourceFrame f;
        f.name = "fx" + std::to_string(seed) + ".png";
        f.width = s[0];
        f.height = s[1];
        f.rgba.assign(static_cast<size_t>(s[0]) * s[1] * 4, 0);
        for (int y = s[3]; y < s[3] + s[5]; ++y)
            for (int x = s[2]; x < s[2] + s[4]; ++x) {
                uint8_t* p = &f.rgba[(static_cast<size_t>(y) * s[0] + x) * 4];
                p[0] = static_cast<uint8_t>(x * 11 + seed);
                p[1] = static_cast<uint8_t>(y * 7);
                p[2] = static_cast<uint8_t>(seed * 40);
                p[3] = 255;
            }
        frames.push_back(std::move(f));
        ++seed;
    }
    // A folder beside the asset root, so the packed fixtures do not mix with the built files that
    // the other tests list.
    std::string dir = std::string(QM_TEST_ASSET_ROOT) + "/../test-packed";
    ::mkdir(dir.c_str(), 0755);
    // The engine now looks only in the fixture folder. SetUp puts the real root and folders back
    // for the next test.
    qe::FileUtils::getInstance()->setAssetRoot(dir);
    qe::FileUtils::getInstance()->setSearchPaths({});
    for (int format : {2, 3}) {
        SCOPED_TRACE(format);
        atlaspack::PackOptions options;
        options.allowRotation = true;
        options.maxSize = 64;
        options.padding = 1;
        atlaspack::Atlas atlas;
        std::string error;
        ASSERT_TRUE(atlaspack::packAtlas(frames, options, atlas, error)) << error;
        // The format is part of the name, so the second atlas does not share a file name with the
        // first, whose texture is not removed between the two rounds.
        std::string base = "packed" + std::to_string(format);
        ASSERT_TRUE(
            qe::codec::pngWriteFile(dir + "/" + base + ".png", atlas.width, atlas.height, atlas.rgba.data()));
        // The stream is a temporary that closes at the end of this statement, so the plist is
        // complete on disk before the cache opens it.
        std::ofstream(dir + "/" + base + ".plist") << atlaspack::writePlist(atlas, base + ".png", format);
        int rotated = 0;
        ASSERT_TRUE(qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist"));
        for (const auto& src : frames) {
            qe::SpriteFrame* f = qe::SpriteFrameCache::getInstance()->getSpriteFrameByName(src.name);
            ASSERT_NE(f, nullptr) << src.name;
            // Adds 1 for each turned frame. The check after the loop needs at least one in each
            // format.
            rotated += f->isRotated();
            EXPECT_TRUE(cutOut(f) == src.rgba) << src.name << (f->isRotated() ? " (rotated)" : "");
        }
        EXPECT_GT(rotated, 0) << "nothing was turned, so the turned path went untested";
        // Both formats use the same frame names. Without this the second round could find the
        // frames of the first.
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
}
