/*
 * Drives the global texture cache through direct loads, background loads, removal of unused
 * textures and encrypted files. The cache outlives each test, so the fixture finishes requests
 * still under way and drops the textures before a test begins. Background results reach their
 * callbacks as the director's main loop runs, at most one a frame and in request order, so the
 * tests step frames by hand and record what arrives. Tests about unused textures first end a
 * frame, because the autorelease pool also counts as a holder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Support.h"
#include "engine/codec/Ccz.h"
#include "engine/codec/Pvr.h"
#include "engine/director/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"

using qe::Texture2D;
using qe::TextureCache;

namespace {

// The encoder and the cache must be given the same four words for a locked file to load.
const uint32_t kKey[4] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};

// Fills w x h pixels of 4 bytes with a pattern: 7, 36, 65 and so on, wrapping at 256. As 29 is
// odd, no value repeats within 256 bytes, so the 60 bytes of a 5 x 3 picture all differ and a
// shifted or swapped byte shows up.
std::vector<uint8_t> samplePixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<uint8_t>(i * 29 + 7);
    return px;
}

} // namespace

class TextureCacheTest : public qe_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        qe::Director::getInstance()->reset();
        // Requests still under way are finished before the textures are removed. A late one could
        // otherwise add a texture during the test or use up one of its frames.
        cache()->waitForDecodes();
        // One call may leave requests waiting, so this repeats until none is pending.
        while (cache()->getPendingCount() > 0)
            cache()->processCompletions();
        cache()->setWaitForDecodes(false);
        cache()->removeAllTextures();
    }
    void TearDown() override {
        // The flag lives in the shared cache, so a test that switches it on would otherwise change
        // how the next one is timed.
        cache()->setWaitForDecodes(false);
        cache()->removeAllTextures();
        ResourceTest::TearDown();
    }
    TextureCache* cache() { return TextureCache::getInstance(); }
    void frame() { qe::Director::getInstance()->mainLoop(1.0f / 60.0f); }
};

TEST_F(TextureCacheTest, LoadsOnceByResolvedPathAndFailsWithOneLine) {
    Texture2D* t = cache()->addImage("atlas.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(t->getPixelsHigh(), 8);
    EXPECT_EQ(t->getPath(), qe_test::fixture("atlas.png"));
    // The bare name and the full path are the same key.
    EXPECT_EQ(cache()->addImage(qe_test::fixture("atlas.png")), t);
    EXPECT_EQ(cache()->getTextureForKey("atlas.png"), t);
    EXPECT_EQ(cache()->getTextureForKey(qe_test::fixture("atlas.png")), t);
    // A lookup does not load: ground.png is a fixture, yet it is not found until something adds
    // it.
    EXPECT_EQ(cache()->getTextureForKey("ground.png"), nullptr);

    struct Case {
        const char* file;
        const char* logPart;
    };
    // Three different stages fail: the path is not found, the file is found but its contents are
    // not a known picture, and there is no name at all.
    const Case cases[] = {
        {"missing.png", "cannot find texture missing.png"},
        {"garbage.png", "unknown picture format"},
        {"", "without a file name"},
    };
    for (const auto& c : cases) {
        qe_test::LogCapture log;
        EXPECT_EQ(cache()->addImage(c.file), nullptr) << c.file;
        EXPECT_EQ(log.lines.size(), 1u) << c.file << "\n" << log.all();
        EXPECT_TRUE(log.contains(c.logPart)) << log.all();
    }
    // The two spellings of atlas.png share one entry, and the three failures left none behind.
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AsyncCompletionsComeInRequestOrderOnePerFrame) {
    Texture2D* cached = cache()->addImage("atlas.png");
    std::vector<std::pair<std::string, Texture2D*>> got;
    auto request = [&](const std::string& name) {
        // The name is captured by copy because the parameter is gone by the time the callback
        // runs; got is captured by reference and has to outlive the deliveries.
        cache()->addImageAsync(name, [&got, name](Texture2D* t) { got.emplace_back(name, t); });
    };
    qe_test::LogCapture log;
    request("ground.png");
    request("atlas.png"); // already cached
    request("missing.png");
    request("props.png");
    request("ground.png"); // the same file again, while the first is on its way
    // Never inside the request call, not even for the cached one.
    EXPECT_TRUE(got.empty());

    int frames = 0;
    size_t before = 0;
    auto start = std::chrono::steady_clock::now();
    // The ten-second limit turns a decode that never finishes into a failed assertion below
    // instead of a hang.
    while (got.size() < 5 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        frame();
        ++frames;
        // got only grows, so the unsigned subtraction cannot wrap.
        EXPECT_LE(got.size() - before, 1u) << "two completions in one frame";
        before = got.size();
        // Gives the background decoding time to advance between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].first, "ground.png");
    // The cached texture was ready at once but still waits behind ground.png, which was asked for
    // first. The failed request keeps its place in the order too.
    EXPECT_EQ(got[1].first, "atlas.png");
    EXPECT_EQ(got[2].first, "missing.png");
    EXPECT_EQ(got[3].first, "props.png");
    EXPECT_EQ(got[4].first, "ground.png");
    ASSERT_NE(got[0].second, nullptr);
    EXPECT_EQ(got[0].second->getPixelsWide(), 11);
    EXPECT_EQ(got[1].second, cached);
    EXPECT_EQ(got[2].second, nullptr);
    ASSERT_NE(got[3].second, nullptr);
    // Both requests for the same file get one texture, not two copies.
    EXPECT_EQ(got[4].second, got[0].second);
    EXPECT_EQ(cache()->getTextureForKey("ground.png"), got[0].second);
    // The failure says so, once, when it is delivered.
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_TRUE(log.contains("missing.png"));
}

TEST_F(TextureCacheTest, WaitingForDecodesDeliversOnFixedFrames) {
    // With the wait on (fixed-clock runs), the k-th completion comes in the k-th frame.
    cache()->setWaitForDecodes(true);
    std::vector<int> frameOf;
    int frameNo = 0;
    for (const char* name : {"ground.png", "props.png", "missing.png", "atlas.png"}) {
        // frameNo is captured by reference, so each callback records the frame in which it was
        // delivered, not the one in which it was requested.
        cache()->addImageAsync(name, [&](Texture2D*) { frameOf.push_back(frameNo); });
    }
    // Two frames more than there are requests, which would expose a completion delivered twice.
    // The missing file takes up a frame like the others.
    for (frameNo = 1; frameNo <= 6; ++frameNo)
        frame();
    EXPECT_EQ(frameOf, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TextureCacheTest, CachedTextureSurvivesACleanUpBeforeItsCompletion) {
    Texture2D* t = cache()->addImage("atlas.png");
    endFrame(); // only the cache holds it now
    Texture2D* delivered = nullptr;
    // Until delivery the request itself must keep the texture alive: the pool has let go, and the
    // clean-up below removes textures that only the cache holds.
    cache()->addImageAsync("atlas.png", [&](Texture2D* tex) {
        delivered = tex;
        EXPECT_GE(tex->getReferenceCount(), 1u);
    });
    cache()->removeUnusedTextures();
    frame();
    EXPECT_EQ(delivered, t);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatOthersHold) {
    qe::Sprite* holder = qe::Sprite::create("ground.png");
    holder->retain();
    cache()->addImage("atlas.png");
    cache()->addImage("props.png");
    // Drains the pool, so atlas.png and props.png are now held by the cache alone while ground.png
    // is also held by the retained sprite. Without this the pool's references would still count.
    endFrame();
    ASSERT_EQ(cache()->getTextureCount(), 3u);
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_NE(cache()->getTextureForKey("ground.png"), nullptr);
    // This is the last reference to the sprite, so it goes at once and lets go of ground.png.
    holder->release();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, PvrCczWithTheRightAndAWrongKey) {
    auto pixels = samplePixels(5, 3);
    auto pvr = qe::codec::pvrEncodeRGBA8888(5, 3, pixels.data());
    qe::codec::CczKey key{{kKey[0], kKey[1], kKey[2], kKey[3]}};
    std::string locked = qe_test::writeTemp("locked.pvr.ccz", qe::codec::cczEncode(pvr, &key));
    std::string open = qe_test::writeTemp("open.pvr.ccz", qe::codec::cczEncode(pvr, nullptr));
    auto packed = qe::codec::cczEncode(pvr, &key);
    // Half of the file is dropped, so it is cut short although the key is right.
    packed.resize(packed.size() / 2);
    std::string cut = qe_test::writeTemp("cut.pvr.ccz", packed);

    struct Case {
        const char* name;
        std::string file;
        // Only the last key word varies between rows. The wrong one differs by a single bit,
        // 0x44444445 in place of 0x44444444.
        uint32_t lastWord;
        bool loads;
        const char* logPart;
    };
    // The unencrypted file loads although the key set at that moment is wrong, because the key
    // matters only to locked files.
    const Case cases[] = {
        {"right key", locked, kKey[3], true, ""},
        {"wrong key", locked, kKey[3] ^ 1u, false, "wrong key"},
        {"not encrypted", open, kKey[3] ^ 1u, true, ""},
        {"truncated", cut, kKey[3], false, "cannot load texture"},
    };
    for (const auto& c : cases) {
        // The first two rows use the same file. Without this the wrong-key row would be handed the
        // texture that the right key had loaded.
        cache()->removeAllTextures();
        // The key is static state read while loading, so it has to be set before addImage.
        TextureCache::setPvrKey(kKey[0], kKey[1], kKey[2], c.lastWord);
        qe_test::LogCapture log;
        Texture2D* t = cache()->addImage(c.file);
        EXPECT_EQ(t != nullptr, c.loads) << c.name;
        if (t) {
            EXPECT_EQ(t->getPixels(), pixels) << c.name;
            EXPECT_TRUE(log.lines.empty()) << c.name << "\n" << log.all();
        } else {
            EXPECT_EQ(log.lines.size(), 1u) << c.name << "\n" << log.all();
            EXPECT_TRUE(log.contains(c.logPart)) << c.name << "\n" << log.all();
            EXPECT_TRUE(log.contains(c.file)) << c.name << "\n" << log.all();
        }
    }
    // The key outlasts the test, so it is left at the known words whichever row ran last.
    TextureCache::setPvrKey(kKey[0], kKey[1], kKey[2], kKey[3]);
}
