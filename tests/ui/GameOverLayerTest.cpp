// The game-over screen: the kind chooses the pictures and the music, at 0, 2.0, 4.0 and 7.0 s;
// only the second picture listens, and its first touch stops the music and fades back.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "ui/GameOverLayer.h"
#include "util/SettingKeys.h"

namespace {

// Each test gets its own game scene on top of the base fixture's scene, so leaving the screen can
// be seen as a return to the one below. A test calls show() to store a kind and build the layer,
// then moves the clock relative to start and reads the pictures from the layer's children and the
// sounds from the recorded audio events.
class GameOverLayerTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        ui_test::UiTest::SetUp();
        // The title screen below, the game on top, as the game runs it.
        game = qe::Scene::create();
        director()->pushScene(game);
        // The push is checked only after a frame has run, so it need only have taken effect by
        // then.
        frames(1);
        ASSERT_EQ(director()->getRunningScene(), game);
        // From here the event list holds only what the test itself causes, which the exact counts
        // of effects and music rely on.
        audio->clearEvents();
    }
    // create() takes no argument, so the kind must be in the user defaults before it is called.
    // The start time is also taken first, so that a sound played while the layer is being set up
    // is measured from it.
    GameOverLayer* show(int kind) {
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kGameOverFlag, kind);
        start = now();
        GameOverLayer* layer = GameOverLayer::create();
        EXPECT_NE(layer, nullptr);
        game->addChild(layer);
        return layer;
    }
    // The frame of the picture the layer shows now.
    static std::string shown(GameOverLayer* layer) {
        qe::Sprite* sprite = nullptr;
        // There is no break, so the last sprite among the children wins. With no sprite, or one
        // without a frame, the result is an empty string and not a crash.
        for (qe::Node* child : layer->getChildren())
            if (auto* s = dynamic_cast<qe::Sprite*>(child)) sprite = s;
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
    }
    // Counts direct sprite children only. A count of 1 after the change proves that the first
    // picture was removed and not merely covered.
    static size_t pictures(GameOverLayer* layer) {
        size_t n = 0;
        for (qe::Node* child : layer->getChildren())
            if (dynamic_cast<qe::Sprite*>(child)) ++n;
        return n;
    }
    qe::Scene* game = nullptr;
    double start = 0.0;
};

// Kinds below 3 scream at once, start their music at 2.0 s and change picture at 4.0 s; kinds 3 to
// 7 start their music at once and change at 7.0 s. The case -4 shows that a negative kind is kept
// as it is but runs like kind 0.
TEST_F(GameOverLayerTest, EachKindShowsItsPicturesAndPlaysItsSoundsOnTime) {
    struct Case {
        int kind;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {0, "blood.png", "gameover.png"},
        {1, "goast_face.png", "gameover.png"},
        {2, "gameover_bear.png", "gameover.png"},
        {3, "end1.png", "tips1.png"},
        {4, "end2.png", "tips2.png"},
        {5, "end3.png", "tips3.png"},
        {6, "end4.png", "tips4.png"},
        {7, "end5.png", "tips5.png"},
        {-4, "blood.png", "gameover.png"},
    };
    for (const Case& c : cases) {
        audio->clearEvents();
        GameOverLayer* layer = show(c.kind);
        const bool death = c.kind < 3;
        const double second = death ? 4.0 : 7.0;
        EXPECT_EQ(layer->gameOverKind, c.kind);
        EXPECT_EQ(layer->tipsFrameName, c.second);
        EXPECT_EQ(shown(layer), c.first) << c.kind;
        // This is the middle of a 665 by 380 screen, (332.5, 190).
        EXPECT_EQ(layer->pictureSprite->getPosition(), qe::Vec2(665.0f / 2, 380.0f / 2));
        // The change is bracketed by 0.05 s on each side: for kind 0 the first picture must still
        // show at 3.95 s and the second at 4.05 s.
        until(start + second - 0.05);
        EXPECT_EQ(shown(layer), c.first) << c.kind;
        until(start + second + 0.05);
        EXPECT_EQ(shown(layer), c.second) << c.kind;
        EXPECT_EQ(layer->pictureSprite, nullptr);
        EXPECT_EQ(pictures(layer), 1u);

        auto effects = heard("playEffect");
        auto music = heard("playMusic");
        if (death) {
            ASSERT_EQ(effects.size(), 1u) << c.kind;
            EXPECT_EQ(effects[0].file, "jianjiao.mp3");
            EXPECT_NEAR(effects[0].time, start, 0.02);
            ASSERT_EQ(music.size(), 1u) << c.kind;
            EXPECT_EQ(music[0].file, "gameover.mp3");
            EXPECT_NEAR(music[0].time, start + 2.0, 0.02);
        } else {
            EXPECT_TRUE(effects.empty()) << c.kind;
            ASSERT_EQ(music.size(), 1u) << c.kind;
            EXPECT_EQ(music[0].file, "gameover_end2.mp3");
            EXPECT_NEAR(music[0].time, start, 0.02);
        }
        // Indexing music[0] is valid here because both branches have already asserted exactly one
        // entry.
        EXPECT_FALSE(music[0].loop) << c.kind;
        EXPECT_TRUE(music[0].found) << music[0].file << " is missing from the assets";
        // The next case adds its layer to the same scene, so this one has to go first.
        layer->removeFromParent();
    }
}

// Kind 12 opens with the picture of kind 0 but, not being below 3, follows the 7.0 s timing and
// music of the later endings. That is why the test runs for 7.1 s.
TEST_F(GameOverLayerTest, AKindTheGameNeverWritesIsLoggedAndStillEndsOnAPicture) {
    GameOverLayer* layer = show(12);
    EXPECT_TRUE(logged("holds 12"));
    EXPECT_EQ(shown(layer), "blood.png");
    runFor(7.1);
    EXPECT_EQ(shown(layer), "gameover.png");
    EXPECT_EQ(heard("playMusic").at(0).file, "gameover_end2.mp3");
}

TEST_F(GameOverLayerTest, TouchesCountOnlyOnceTheSecondPictureShows) {
    for (int kind : {0, 3}) {
        GameOverLayer* layer = show(kind);
        const double second = kind < 3 ? 4.0 : 7.0;
        // Kind 0 is tapped at 0.5, 1.5, 2.5 and 3.5 s, kind 3 at seven moments up to 6.5 s. The
        // last tap stays clear of the change itself.
        for (double at = 0.5; at < second - 0.1; at += 1.0) {
            until(start + at);
            tap(qe::Vec2(300.0f, 200.0f));
        }
        // Both checks are needed: an early tap could already have finished its fade by now, or
        // could still be in the middle of it.
        EXPECT_EQ(director()->getRunningScene(), game) << kind;
        EXPECT_FALSE(director()->isInTransition()) << kind;
        layer->removeFromParent();
    }
}

TEST_F(GameOverLayerTest, TheFirstTouchAfterwardsStopsTheMusicAndFadesBackOnce) {
    show(1);
    runFor(4.1);
    // Without this, the check that the touch stops the music could pass on music that never
    // played.
    ASSERT_TRUE(audio->isMusicPlaying());
    tap(qe::Vec2(100.0f, 100.0f), 1);
    tap(qe::Vec2(120.0f, 100.0f), 2); // a second finger in the same frame
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(heard("stopMusic").size(), 1u);
    runFor(0.5);
    EXPECT_TRUE(director()->isInTransition());
    runFor(0.6);
    EXPECT_EQ(director()->getRunningScene(), scene);
    // A touch counted twice would go back twice; the scene count and the director not having ended
    // show that it went back once.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(GameOverLayerTest, TheKeysLeaveOnlyOnceTheSecondPictureShows) {
    struct Case {
        int kind;
        const char* key;
    };
    // Any key, as the keys' picture says.
    const Case cases[] = {{0, "return"}, {3, "escape"}, {2, "gamepad_a"}, {7, "gamepad_b"},
                          {4, "down"},   {1, "w"},      {5, "tab"},       {6, "dpad_left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        show(c.kind);
        const double second = c.kind < 3 ? 4.0 : 7.0;
        until(start + second - 0.5);
        // Space goes along with the case's own key because it is an action key, so a press that
        // leaked through would be found by consumeActionPress() below.
        keys({c.key, "space"});
        EXPECT_EQ(director()->getRunningScene(), game);
        EXPECT_FALSE(director()->isInTransition());
        EXPECT_FALSE(qe::InputState::getInstance()->consumeActionPress()) << "the hidden game heard a key";
        until(start + second + 0.1);
        keys({c.key});
        EXPECT_TRUE(director()->isInTransition());
        // The count is per case, since the events are cleared at the end of each pass.
        EXPECT_EQ(heard("stopMusic").size(), 1u);
        runFor(1.1);
        EXPECT_EQ(director()->getRunningScene(), scene);
        // A new game for the next case; the old one went with its screen.
        game = qe::Scene::create();
        director()->pushScene(game);
        frames(1);
        audio->clearEvents();
    }
}

// Where no one has touched the screen, the second picture says to press any key; once a touch
// came, it says to touch, as on a phone.
TEST_F(GameOverLayerTest, TheWayBackIsSaidInTheWordsOfWhatThePlayerUses) {
    struct Case {
        int kind;
        bool touched;
        const char* second;
    };
    const Case cases[] = {
        {0, false, "gameover_keys.png"}, {0, true, "gameover.png"},    {3, false, "tips1_keys.png"},
        {3, true, "tips1.png"},          {7, false, "tips5_keys.png"},
    };
    for (const Case& c : cases) {
        // The flag must be set before show(): the layer has already chosen its second picture when
        // it is returned, long before that picture appears.
        qe::TouchDispatcher::getInstance()->setTouchSeen(c.touched);
        GameOverLayer* layer = show(c.kind);
        EXPECT_EQ(layer->tipsFrameName, c.second) << c.kind;
        runFor(c.kind < 3 ? 4.1 : 7.1);
        EXPECT_EQ(shown(layer), c.second) << c.kind;
        layer->removeFromParent();
    }
    // The dispatcher is a singleton, so the flag would outlast this test. It is left at true, the
    // value under which the plain picture names are used.
    qe::TouchDispatcher::getInstance()->setTouchSeen(true);
}

} // namespace
