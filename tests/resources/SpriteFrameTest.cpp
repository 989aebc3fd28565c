/*
 * Loads sprite atlases through the frame cache and checks the frames' geometry, the pixels they
 * draw, the failures they report and when they are dropped. One table, kFrames, states what the
 * atlas holds, and both the geometry and the drawing test are measured against it. Frames,
 * textures and sprites hold one another by use counts, so the order of releases and clean-up
 * passes matters. Both caches are shared by the process, which is why the fixture empties them
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Support.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

using qe::Rect;
using qe::Size;
using qe::SpriteFrame;
using qe::SpriteFrameCache;
using qe::Vec2;

namespace {

// What the fixture atlas holds (see make_fixtures.py): where each frame sits, its upright
// size, whether it was packed turned, and where its pixels lie inside the original.
struct AtlasFrame {
    const char* name;
    Rect rect;
    // When true the frame lies turned in the atlas, yet rect keeps the upright size: rot.png is 3
    // x 2 here although it takes up 2 x 3 pixels there.
    bool rotated;
    // Distance from the centre of the original to the centre of the trimmed box, y up. For
    // trim.png the box spans x 3 to 7, centre 5 against 4, giving 1. Down the picture it spans 1
    // to 4, centre 2.5 against 4, giving 1.5 upwards.
    Vec2 offset;
    Size original;
    int trimX, trimY; // y down, inside the original
    int base;         // colour seed of its pixels
};
// The bases lie 50 apart while u adds at most 24, so the red ranges do not overlap and a pixel
// taken from the wrong frame shows up in its red value.
const AtlasFrame kFrames[] = {
    {"plain.png", Rect(0, 0, 4, 4), false, Vec2(0, 0), Size(4, 4), 0, 0, 10},
    {"trim.png", Rect(4, 0, 4, 3), false, Vec2(1, 1.5f), Size(8, 8), 3, 1, 60},
    {"rot.png", Rect(8, 0, 3, 2), true, Vec2(0, 0), Size(3, 2), 0, 0, 110},
    {"rottrim.png", Rect(11, 0, 3, 2), true, Vec2(-0.5f, -1), Size(6, 6), 1, 3, 160},
};

// The upright colour of pixel (u, v) of a frame, u right, v down.
qe::Color4B uprightPixel(int base, int u, int v) {
    // For base 60, u 1 and v 2 this gives (68, 140, 53). Each channel changes along u or v, so a
    // turned or mirrored frame cannot match. For the sizes in kFrames the values stay within 0 to
    // 255.
    return qe::Color4B(static_cast<uint8_t>(base + u * 8), static_cast<uint8_t>(200 - v * 30),
                       static_cast<uint8_t>(40 + u * 3 + v * 5), 255);
}

} // namespace

class SpriteFrameTest : public qe_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
        ResourceTest::TearDown();
    }
    SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameTest, BothFormatsGiveTheSameGeometry) {
    for (const char* plist : {"atlas2.plist", "atlas3.plist"}) {
        // Both files use the same frame names. Without clearing, the second round could pass on
        // frames left over from the first.
        frames()->removeSpriteFrames();
        ASSERT_TRUE(frames()->addSpriteFramesWithFile(plist)) << plist;
        for (const auto& f : kFrames) {
            SpriteFrame* frame = frames()->getSpriteFrameByName(f.name);
            ASSERT_NE(frame, nullptr) << plist << " " << f.name;
            EXPECT_EQ(frame->getRect(), f.rect) << plist << " " << f.name;
            EXPECT_EQ(frame->isRotated(), f.rotated) << plist << " " << f.name;
            EXPECT_EQ(frame->getOffset(), f.offset) << plist << " " << f.name;
            EXPECT_EQ(frame->getOriginalSize(), f.original) << plist << " " << f.name;
            // The trimmed box, y up, from the file's y-down trim position.
            Rect trimmed(static_cast<float>(f.trimX),
                         f.original.height - static_cast<float>(f.trimY) - f.rect.size.height,
                         f.rect.size.width, f.rect.size.height);
            // For trim.png the y is 8 - 1 - 3 = 4, so the box is (3, 4, 4, 3).
            EXPECT_EQ(frame->getTrimmedRect(), trimmed) << plist << " " << f.name;
            EXPECT_EQ(frame->getTexture()->getPath(), qe_test::fixture("atlas.png"));
        }
    }
    // Only format 3 knows aliases and pivots.
    SpriteFrame* plain = frames()->getSpriteFrameByName("plain.png");
    // The loop ended on atlas3.plist, so its frames are the ones in the cache. The pointers must
    // be equal: an alias is another name for the same frame object, not a copy.
    EXPECT_EQ(frames()->getSpriteFrameByName("plain_alias.png"), plain);
    EXPECT_EQ(frames()->getSpriteFrameByName("also_plain.png"), plain);
    EXPECT_TRUE(frames()->getSpriteFrameByName("trim.png")->hasAnchorPoint());
    // A sprite made from a frame with a pivot takes it over as its anchor point.
    EXPECT_EQ(qe::Sprite::createWithSpriteFrameName("trim.png")->getAnchorPoint(), Vec2(0.25f, 0));
}

TEST_F(SpriteFrameTest, TrimmedAndRotatedFramesDrawUprightInPlace) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("atlas2.plist"));
    // Turns smoothing off, as the colours are compared exactly. The four frames share one atlas
    // texture, so one call covers them all.
    frames()->getSpriteFrameByName("plain.png")->getTexture()->setAliasTexParameters();
    qe_test::OffscreenCanvas canvas(12, 12, qe_test::OffscreenCanvas::Surface::WithAlpha);
    for (const auto& f : kFrames) {
        qe::Sprite* s = qe::Sprite::createWithSpriteFrameName(f.name);
        // With the anchor in the corner, the lower left of the untrimmed original lands on pixel
        // (1, 1), and the largest frame, 8 x 8, still leaves a border on the 12 x 12 canvas.
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(1, 1);
        ASSERT_EQ(s->getContentSize(), f.original) << f.name;
        canvas.draw(s);
        const int ow = static_cast<int>(f.original.width), oh = static_cast<int>(f.original.height);
        const int tw = static_cast<int>(f.rect.size.width), th = static_cast<int>(f.rect.size.height);
        for (int v = 0; v < oh; ++v) {
            for (int u = 0; u < ow; ++u) {
                // The trimmed box is half open: for trim.png it covers u 3 to 6 and v 1 to 3.
                // Everything else in the original must stay transparent.
                bool inside = u >= f.trimX && u < f.trimX + tw && v >= f.trimY && v < f.trimY + th;
                qe::Color4B want =
                    inside ? uprightPixel(f.base, u - f.trimX, v - f.trimY) : qe::Color4B(0, 0, 0, 0);
                // v runs down but the canvas is read with y up. With a height of 8, v 0 is read at
                // y 8 and v 7 at y 1.
                qe::Color4B got = canvas.world(1 + u, 1 + (oh - 1 - v));
                EXPECT_EQ(qe_test::str(got), qe_test::str(want)) << f.name << " pixel " << u << "," << v;
            }
        }
    }
}

TEST_F(SpriteFrameTest, RegistersOnAGivenTextureOrNotAtAll) {
    qe::Texture2D* texture = qe::TextureCache::getInstance()->addImage("ground.png");
    // ground.png is 11 x 11: the frames past its right edge do not fit and are skipped.
    {
        frames()->removeSpriteFrames();
        qe_test::LogCapture log;
        EXPECT_TRUE(frames()->addSpriteFramesWithFile("atlas2.plist", texture));
        EXPECT_EQ(frames()->getSpriteFrameByName("plain.png")->getTexture(), texture);
        EXPECT_EQ(frames()->getSpriteFrameByName("rottrim.png"), nullptr);
        // The skipped frames are reported together in a single line, and the call still returns
        // true because other frames did fit.
        EXPECT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_TRUE(log.contains("bad frame(s) skipped"));
    }
    // One fault, one line; none for a texture that is not there, whose load has said why.
    static std::string lostTexture = testing::TempDir() + "lost_texture.plist";
    {
        std::string text = qe::FileUtils::getInstance()->getStringFromFile("atlas2.plist");
        size_t at = text.find("atlas.png");
        ASSERT_NE(at, std::string::npos);
        // 9 is the length of "atlas.png". The stream is a temporary that closes at the end of this
        // statement, so the file is completely written before a case loads it.
        std::ofstream(lostTexture) << text.replace(at, 9, "lost.png");
    }
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas that capture nothing. This is why
        // lostTexture is static: the lambda can then use it without a capture.
        bool (*add)();
        const char* logPart; // the one line, or none
    };
    const Case cases[] = {
        {"no texture",
         [] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist", nullptr); },
         nullptr},
        {"missing texture file",
         [] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist", "gone.png"); },
         "gone.png"},
        {"missing plist",
         [] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gone.plist"); }, "gone.plist"},
        {"plist whose texture is missing",
         [] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile(lostTexture); }, "lost.png"},
        {"plist that is no atlas",
         [] { return SpriteFrameCache::getInstance()->addSpriteFramesWithFile("smoke.plist", "atlas.png"); },
         "no frames dict"},
    };
    for (const auto& c : cases) {
        frames()->removeSpriteFrames();
        qe_test::LogCapture log;
        EXPECT_FALSE(c.add()) << c.name;
        // A failed load must register nothing, not even the frames it could have read before the
        // fault.
        EXPECT_EQ(frames()->getSpriteFrameCount(), 0u) << c.name;
        EXPECT_EQ(log.lines.size(), c.logPart ? 1u : 0u) << c.name << "\n" << log.all();
        if (c.logPart) {
            EXPECT_TRUE(log.contains(c.logPart)) << c.name << "\n" << log.all();
        }
    }
    // Looking up what is not there is quiet.
    qe_test::LogCapture log;
    EXPECT_EQ(frames()->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpriteFrameTest, UseCountsDecideWhatTheCleanUpPassesDrop) {
    qe::TextureCache* textures = qe::TextureCache::getInstance();
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("atlas3.plist"));
    qe::Sprite* shown = qe::Sprite::createWithSpriteFrameName("trim.png");
    shown->retain();
    qe::Animation* anim = qe::Animation::create();
    anim->addSpriteFrameWithName("rot.png");
    anim->retain();
    qe::Sprite* loose = qe::Sprite::create("ground.png");
    loose->retain();
    textures->addImage("props.png");
    // The sprites and the animation were retained first because they must outlive the end of the
    // frame. The texture props.png got no holder on purpose.
    endFrame();

    frames()->removeUnusedSpriteFrames();
    // plain.png goes with both its aliases; the shown and the animated frame stay.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);
    // These two are held from outside the cache, trim.png by the sprite and rot.png by the
    // animation. The other frames had no user.
    EXPECT_NE(frames()->getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_NE(frames()->getSpriteFrameByName("rot.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("plain_alias.png"), nullptr);

    // Runs after the frame pass, since a frame holds its texture. Two frames are left, which is
    // enough to keep the whole atlas.
    textures->removeUnusedTextures();
    // The atlas is held by its frames, ground.png by its sprite; props.png by nothing.
    EXPECT_NE(textures->getTextureForKey("atlas.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("ground.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("props.png"), nullptr);

    shown->release();
    anim->release();
    loose->release();
    // With the holders gone both passes must empty their caches. The order matters: run first, the
    // texture pass would find the atlas still held by its frames and leave it behind.
    frames()->removeUnusedSpriteFrames();
    textures->removeUnusedTextures();
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(textures->getTextureCount(), 0u);

    // And the atlas can come back after being dropped (a map visited again).
    EXPECT_TRUE(frames()->addSpriteFramesWithFile("atlas3.plist"));
    EXPECT_NE(frames()->getSpriteFrameByName("also_plain.png"), nullptr);
}
