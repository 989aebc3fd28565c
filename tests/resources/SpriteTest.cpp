/*
 * Creates sprites and nine-slices in every supported way, changes them, and checks size, dumped
 * fields, log lines and drawn pixels. The fixture loads an atlas into the shared caches before
 * each test, so frame names resolve at once and other pictures are loaded by name when needed.
 * Missing files or frames must still give a usable object. The drawing tests compute their
 * expected colours from the block pattern of slice.png and read the result from an offscreen
 * canvas.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/base/JsonWriter.h"
#include "engine/sprite/NineSlice.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

using qe::Size;
using qe::Sprite;
using qe::Vec2;

class SpriteTest : public qe_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
        // Loaded only after both caches are empty, so that no frame or texture of an earlier test
        // is picked up.
        ASSERT_TRUE(qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist"));
    }
    void TearDown() override {
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
        ResourceTest::TearDown();
    }
    // dumpFields writes only the fields, so the enclosing object is opened and closed here. A
    // sprite that shows nothing adds no field and gives "{}".
    static std::string dump(const qe::Node* node) {
        qe::JsonWriter w(false);
        w.beginObject();
        node->dumpFields(w);
        w.endObject();
        return w.str();
    }
};

TEST_F(SpriteTest, EveryWayOfMakingOneAndWhatMissingPartsGive) {
    qe::Texture2D* ground = qe::TextureCache::getInstance()->addImage("ground.png");
    struct Case {
        const char* name;
        // The texture comes in as an argument because a lambda turned into a function pointer
        // cannot capture it. Most cases ignore it.
        Sprite* (*make)(qe::Texture2D*);
        Size size;
        // Missing files and frame names log one line each, whereas a null texture gives an empty
        // sprite without a word.
        size_t logLines;
        const char* dumped;
    };
    const Case cases[] = {
        {"file", [](qe::Texture2D*) { return Sprite::create("ground.png"); }, Size(11, 11), 0,
         "\"file\":\"ground.png\""},
        {"file rectangle", [](qe::Texture2D*) { return Sprite::create("ground.png", qe::Rect(1, 1, 4, 4)); },
         Size(4, 4), 0, "\"file\":\"ground.png\""},
        {"texture", [](qe::Texture2D* t) { return Sprite::createWithTexture(t); }, Size(11, 11), 0,
         "\"file\":\"ground.png\""},
        {"frame name", [](qe::Texture2D*) { return Sprite::createWithSpriteFrameName("trim.png"); },
         Size(8, 8), 0, "\"frame\":\"trim.png\""},
        {"frame",
         [](qe::Texture2D*) {
             return Sprite::createWithSpriteFrame(
                 qe::SpriteFrameCache::getInstance()->getSpriteFrameByName("rot.png"));
         },
         Size(3, 2), 0, "\"frame\":\"rot.png\""},
        {"empty", [](qe::Texture2D*) { return Sprite::create(); }, Size(0, 0), 0, "{}"},
        {"missing file", [](qe::Texture2D*) { return Sprite::create("gone.png"); }, Size(0, 0), 1, "{}"},
        {"missing frame", [](qe::Texture2D*) { return Sprite::createWithSpriteFrameName("gone.png"); },
         Size(0, 0), 1, "{}"},
        {"no texture", [](qe::Texture2D*) { return Sprite::createWithTexture(nullptr); }, Size(0, 0), 0,
         "{}"},
    };
    for (const auto& c : cases) {
        // Created anew for each case, so the count covers that case alone.
        qe_test::LogCapture log;
        Sprite* s = c.make(ground);
        ASSERT_NE(s, nullptr) << c.name; // never none: game code does not check
        EXPECT_EQ(s->getContentSize(), c.size) << c.name;
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.name;
        EXPECT_EQ(log.lines.size(), c.logLines) << c.name << "\n" << log.all();
        EXPECT_NE(dump(s).find(c.dumped), std::string::npos) << c.name << ": " << dump(s);
    }
}

TEST_F(SpriteTest, ChangingFrameOrTextureResetsSizeAndHoldings) {
    qe::SpriteFrameCache* cache = qe::SpriteFrameCache::getInstance();
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setSpriteFrame("trim.png");
    // The size is that of the untrimmed original, 8 x 8, not of the 4 x 3 pixels kept in the
    // atlas.
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    EXPECT_TRUE(s->isFrameDisplayed(cache->getSpriteFrameByName("trim.png")));

    // A missing frame name logs and leaves the frame shown.
    {
        qe_test::LogCapture log;
        s->setSpriteFrame("gone.png");
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(s->isFrameDisplayed(cache->getSpriteFrameByName("trim.png")));
    }
    s->setTexture("slice.png");
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
    EXPECT_EQ(s->getTextureRect(), qe::Rect(0, 0, 6, 6));
    // Setting a texture directly lets go of the frame, and the dump names the file from then on.
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
    EXPECT_NE(dump(s).find("\"file\":\"slice.png\""), std::string::npos);
    {
        qe_test::LogCapture log;
        s->setTexture("gone.png");
        // A texture that cannot be loaded leaves the size from slice.png in place.
        EXPECT_EQ(s->getContentSize(), Size(6, 6));
    }

    // The sprite holds what it shows: dropping the caches does not pull it away.
    s->setSpriteFrame("rot.png");
    // Keeps the sprite itself alive past the end of the frame, so that from here on the sprite
    // alone accounts for the frame and texture still being there.
    s->retain();
    endFrame();
    cache->removeSpriteFrames();
    qe::TextureCache::getInstance()->removeAllTextures();
    ASSERT_NE(s->getSpriteFrame(), nullptr);
    // Reading the width goes through the frame to the atlas texture, so it shows that both
    // survived the emptied caches.
    EXPECT_EQ(s->getSpriteFrame()->getTexture()->getPixelsWide(), 16);
    s->release();
}

TEST_F(SpriteTest, ColourOpacityAndEmptySpritesWhenDrawn) {
    qe_test::OffscreenCanvas canvas(8, 8, qe_test::OffscreenCanvas::Surface::WithAlpha);
    Sprite* root = Sprite::create(); // empty, yet it holds and draws its children
    Sprite* s = Sprite::create("slice.png", qe::Rect(4, 4, 2, 2)); // block (2, 2): colour (230, 230, 80)
    s->setAnchorPoint(Vec2(0, 0));
    s->setColor(qe::Color3B(128, 255, 0));
    s->setOpacity(255);
    root->addChild(s);
    canvas.draw(root);
    // The empty root adds no draw call of its own; the one counted is its child's.
    EXPECT_EQ(canvas.renderer().getDrawCalls(), 1);
    qe::Color4B c = canvas.world(0, 0);
    // The tint multiplies each channel: 230 * 128 / 255 is about 115, with 1 allowed for rounding.
    // Green at 255 stays 230, and blue at 0 turns 80 into 0.
    EXPECT_NEAR(c.r, 230 * 128 / 255, 1);
    EXPECT_EQ(c.g, 230);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 255);
    // The sprite is 2 pixels wide and covers x 0 and 1, so x 2 is the first column outside it.
    EXPECT_EQ(canvas.world(2, 0).a, 0);

    s->setColor(qe::Color3B::WHITE);
    s->setOpacity(0);
    canvas.draw(root);
    EXPECT_EQ(canvas.world(0, 0).a, 0);
}

TEST_F(SpriteTest, NineSliceStretchesTheMiddleAndKeepsTheCorners) {
    qe::NineSlice* n = qe::NineSlice::create("slice.png");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getContentSize(), Size(6, 6));
    // No middle was given, so it is the central third of the picture: 6 / 3 = 2 on each axis.
    EXPECT_EQ(n->getMiddleRect(), qe::Rect(2, 2, 2, 2));
    n->setAnchorPoint(Vec2(0, 0));
    // Without smoothing the stretched parts keep flat block colours that can be compared exactly.
    n->getTexture()->setAliasTexParameters();
    // The corners keep 2 pixels on each side, which leaves a middle of 12 - 4 = 8 by 9 - 4 = 5.
    // Columns 2 to 9 and rows 2 to 6 are therefore stretched.
    n->setContentSize(Size(12, 9));
    // The slices are no children: the caller's first child is child 0.
    Sprite* label = Sprite::create();
    n->addChild(label);
    EXPECT_EQ(n->getChildren().at(0), label);

    qe_test::OffscreenCanvas canvas(14, 11, qe_test::OffscreenCanvas::Surface::WithAlpha);
    canvas.draw(n);
    // Block (bx, by) of the picture, y down: (30 + bx*100, 30 + by*100, 200 - (bx+by)*30).
    auto block = [](int bx, int by) {
        // Block (2, 1), for example, is (230, 130, 110). All nine blocks differ, so a slice in the
        // wrong place is noticed.
        return qe_test::str(qe::Color4B(static_cast<uint8_t>(30 + bx * 100),
                                        static_cast<uint8_t>(30 + by * 100),
                                        static_cast<uint8_t>(200 - (bx + by) * 30), 255));
    };
    struct Probe {
        // The probes count y upwards but the blocks count downwards: row 8 at the top of the
        // canvas belongs to by 0, row 0 to by 2.
        int x, y; // y up
        int bx, by;
    };
    const Probe probes[] = {
        {0, 8, 0, 0},  {1, 7, 0, 0},  // top-left corner keeps its 2 x 2 size
        {2, 8, 1, 0},  {9, 8, 1, 0},  // top edge stretched along x
        {11, 8, 2, 0}, {10, 7, 2, 0}, // top-right corner
        {0, 4, 0, 1},  {6, 4, 1, 1},  // left edge and the middle
        {11, 2, 2, 1}, {0, 0, 0, 2},  // right edge, bottom-left corner
        {11, 0, 2, 2}, {5, 1, 1, 2},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(qe_test::str(canvas.world(p.x, p.y)), block(p.bx, p.by)) << p.x << "," << p.y;
    }
    // The canvas is 2 pixels larger each way, so the first column and the first row beyond the 12
    // x 9 area can be checked for spilling.
    EXPECT_EQ(canvas.world(12, 0).a, 0);
    EXPECT_EQ(canvas.world(0, 9).a, 0);

    // Smaller than its corners: the corners shrink to fit and nothing spills out.
    n->setContentSize(Size(2, 2));
    canvas.draw(n);
    // Corners of 2 + 2 pixels do not fit into 2, so each shrinks to 1 and the middle vanishes. The
    // top left pixel comes from block (0, 0) and the bottom right one from block (2, 2).
    EXPECT_EQ(qe_test::str(canvas.world(0, 1)), block(0, 0));
    EXPECT_EQ(qe_test::str(canvas.world(1, 0)), block(2, 2));
    EXPECT_EQ(canvas.world(2, 0).a, 0);

    qe_test::LogCapture log;
    qe::NineSlice* missing = qe::NineSlice::create("gone.png");
    // As with sprites, a missing file gives an empty object and one log line instead of a null
    // pointer.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(log.lines.size(), 1u);
}
