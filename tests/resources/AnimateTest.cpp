/*
 * Checks how frame animations drive a sprite: which frame shows at which moment, what stays when
 * an animation ends or is stopped, and what becomes of frames that cannot be found. The fixture
 * runs a scene with one sprite in the shared Director, row() builds a three-frame animation, and
 * frames() steps the main loop at 60 Hz so that the actions advance. shown() then reads back the
 * name of the frame on the sprite. The atlas has to be loaded first, because the sprite and the
 * animations look their frames up by name in the shared cache.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Animate.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

using qe::Animate;
using qe::Animation;
using qe::Sprite;

class AnimateTest : public qe_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        qe::Director::getInstance()->reset();
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        // A failed load ends SetUp here with scene_ and sprite_ still null; gtest then skips the
        // test body.
        ASSERT_TRUE(qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist"));
        scene_ = qe::Scene::create();
        qe::Director::getInstance()->runWithScene(scene_);
        sprite_ = Sprite::createWithSpriteFrameName("plain.png");
        scene_->addChild(sprite_);
    }
    void TearDown() override {
        // The running scene goes before the frames, and the frames before the texture they were
        // cut from.
        qe::Director::getInstance()->reset();
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
        ResourceTest::TearDown();
    }
    // One loop lasts three times the delay, so row(0.1f, 2) runs for 0.6 s.
    Animation* row(float delay, unsigned loops = 1) {
        Animation* a = Animation::create();
        for (const char* f : {"trim.png", "rot.png", "rottrim.png"})
            a->addSpriteFrameWithName(f);
        a->setDelayPerUnit(delay);
        a->setLoops(loops);
        return a;
    }
    std::string shown() const {
        return sprite_->getSpriteFrame() ? sprite_->getSpriteFrame()->getName() : std::string("none");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            qe::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    qe::Scene* scene_ = nullptr;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, ShowsFrameIFromIDelayOnAndEndsOnTheLast) {
    // A delay of 6 frames: every boundary falls exactly on a frame, where float sums are at
    // their most likely to come out a hair short.
    Animate* anim = Animate::create(row(0.1f, 2));
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.6f);
    sprite_->runAction(anim);
    struct Step {
        int frame;
        const char* shown;
    };
    // At 6 frames per picture, frame 18 begins the second loop and frame 36 is the end of it; the
    // rows after that check that nothing changes any more.
    const Step steps[] = {
        {1, "trim.png"},     {5, "trim.png"},     {6, "rot.png"},      {11, "rot.png"},
        {12, "rottrim.png"}, {18, "trim.png"},    {24, "rot.png"},     {30, "rottrim.png"},
        {35, "rottrim.png"}, {36, "rottrim.png"}, {50, "rottrim.png"},
    };
    int at = 0;
    for (const auto& s : steps) {
        // The table holds absolute frame numbers and only the difference is stepped, so the rows
        // must stay in ascending order.
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(shown(), s.shown) << "after frame " << s.frame;
    }
    // Done at 0.6 s and gone from the sprite; the last frame stays, the first never comes back.
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, FrameIndexAtBoundaries) {
    Animate* anim = Animate::create(row(0.16f, 1));
    struct Case {
        float elapsed;
        int index;
    };
    const Case cases[] = {{0.0f, 0}, {0.159f, 0}, {0.16f, 1}, {0.32f, 2}, {0.47f, 2}, {0.48f, 2}, {0.6f, 2}};
    for (const auto& c : cases) {
        // frameIndexAt takes progress as a share of the whole duration, here 0.48 s. An elapsed
        // 0.32 s is two thirds and gives index 2, while 0.6 s is 1.25, past the end, and must stay
        // on the last index.
        EXPECT_EQ(anim->frameIndexAt(c.elapsed / anim->getDuration()), c.index) << c.elapsed;
    }
}

TEST_F(AnimateTest, StartShowsTheFirstFrameAndStopLeavesTheCurrentOne) {
    Animate* anim = Animate::create(row(0.1f));
    sprite_->runAction(anim);
    EXPECT_EQ(shown(), "trim.png"); // the first frame at once
    frames(1);
    EXPECT_EQ(shown(), "trim.png");
    // With the one before, this makes 8 frames or 0.133 s, past the first change at 0.1 s.
    frames(7);
    EXPECT_EQ(shown(), "rot.png");
    sprite_->stopAction(anim);
    frames(20);
    EXPECT_EQ(shown(), "rot.png");
}

TEST_F(AnimateTest, RepeatZeroShowsTheFirstFrameAndEnds) {
    bool reported = false;
    sprite_->runAction(qe::Sequence::create({qe::Repeat::create(Animate::create(row(0.15f)), 0),
                                             qe::CallFunc::create([&] { reported = true; })}));
    frames(1);
    EXPECT_EQ(shown(), "trim.png");
    EXPECT_TRUE(reported);
    frames(30);
    EXPECT_EQ(shown(), "trim.png");
}

TEST_F(AnimateTest, TheLaterStartedOfTwoAnimationsShows) {
    // A picture changes every 3 frames here, so the 20 frames checked below cross several changes,
    // each a chance for the earlier animation to show through. The other one lasts 10 s and is
    // still running at the end.
    sprite_->runAction(qe::RepeatForever::create(Animate::create(row(0.05f))));
    frames(2);
    Animation* other = Animation::create();
    other->addSpriteFrameWithName("plain.png");
    other->setDelayPerUnit(0.1f);
    other->setLoops(100);
    sprite_->runAction(Animate::create(other));
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_EQ(shown(), "plain.png") << i;
    }
}

TEST_F(AnimateTest, MissingFramesAreSkippedWithALine) {
    qe_test::LogCapture log;
    Animation* a = Animation::create();
    for (const char* f : {"trim.png", "lost.png", "rot.png"})
        a->addSpriteFrameWithName(f);
    a->setDelayPerUnit(0.1f);
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("lost.png"));
    EXPECT_FLOAT_EQ(Animate::create(a)->getDuration(), 0.2f);

    // An animation with no frame at all still ends, and leaves the sprite alone.
    Animation* none = Animation::createWithSpriteFrames(std::vector<qe::SpriteFrame*>{nullptr}, 0.1f);
    bool ended = false;
    sprite_->runAction(
        qe::Sequence::create({Animate::create(none), qe::CallFunc::create([&] { ended = true; })}));
    frames(2);
    EXPECT_TRUE(ended);
    // plain.png is the frame SetUp gave the sprite.
    EXPECT_EQ(shown(), "plain.png");
}
