// The character: its walks, the one-shot that reports the latest tag, scripted moves, the
// balloon's single hide timer, and the shadow that reports before it shrinks.
#include <string>
#include <vector>

#include "StageFixture.h"
#include "actors/Player.h"
#include "actors/SharedTags.h"
#include "engine/sprite/SpriteFrame.h"

namespace {

// Writes down every report with the time it came.
struct Reports final : PlayerDelegate {
    std::vector<std::string> calls;
    std::vector<double> times;
    Player* showAgain = nullptr; // when set, the first icon report shows a new icon from inside it
    // The prefix put on by the callers tells the kind of report, so a single list shows both the
    // kinds and their order across callbacks.
    void add(const std::string& what) {
        calls.push_back(what);
        times.push_back(stage::StageTest::now());
    }
    void onIconDisapper(std::string tag) override {
        add("icon:" + tag);
        if (showAgain) {
            Player* p = showAgain;
            // Cleared before the new icon is shown, so that the report of "again" does not start a
            // third one.
            showAgain = nullptr;
            p->showIcon(ITEM_ACTION_ROW2, 0.5f, -1, "again");
        }
    }
    void onShadowScaleFinish(std::string tag) override { add("shadow:" + tag); }
    void onStandWithAction(std::string tag) override { add("stand:" + tag); }
    void onActionFinish(std::string tag) override { add("action:" + tag); }
};

// A test may make several characters. All of them report to the same recorder, which does not note
// who reported.
class PlayerTest : public stage::StageTest {
protected:
    Player* makePlayer(const char* format = "player_%i_%i.png") {
        Player* p = Player::create(format);
        EXPECT_NE(p, nullptr);
        p->setPlayerDelegate(&reports);
        scene->addChild(p);
        return p;
    }
    static std::string shownFrame(Player* p) {
        qe::SpriteFrame* f = p->pictureSprite->getSpriteFrame();
        return f ? f->getName() : "";
    }
    Reports reports;
};

TEST_F(PlayerTest, BuildsFourWalksOfThreeFramesAndStartsHidingItsBalloon) {
    Player* p = makePlayer();
    ASSERT_EQ(p->animations.size(), 4u);
    // Walks are keyed from 1 and the sheet's rows from 0, so key 4 holds player_3_0.png to
    // player_3_2.png.
    for (int key = 1; key <= 4; ++key) {
        qe::Animation* walk = p->animations.at(key);
        ASSERT_NE(walk, nullptr) << key;
        ASSERT_EQ(walk->getFrames().size(), 3u);
        EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.16f);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(walk->getFrames().at(column)->getName(),
                      "player_" + std::to_string(key - 1) + "_" + std::to_string(column) + ".png");
    }
    EXPECT_EQ(shownFrame(p), "player_0_0.png");
    EXPECT_EQ(p->pictureSprite->getAnchorPoint(), qe::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(p->shadowSprite->getScale(), 12.0f);
    EXPECT_NE(p->shadowSprite->getTexture(), nullptr);
    EXPECT_FALSE(p->isShhowingIcon());
    EXPECT_EQ(p->balloon->pictureSprite->getPosition(), qe::Vec2(0.0f, 30.0f));
    // Drawn in this order: body, shadow over it, balloon on top.
    ASSERT_EQ(p->getChildrenCount(), 3u);
    EXPECT_EQ(p->getChildren().at(0), p->pictureSprite);
    EXPECT_EQ(p->getChildren().at(1), p->shadowSprite);
    EXPECT_EQ(p->getChildren().at(2), p->balloon);
    EXPECT_TRUE(reports.calls.empty());
}

TEST_F(PlayerTest, LoopedWalkRunsUntilAnotherTypeAndTheSameTypeOnlySetsTheTag) {
    Player* p = makePlayer();
    p->playAction(PLAYER_ACTION_LEFT, true, "walk");
    runFor(2.0);
    EXPECT_NE(p->pictureSprite->getActionByTag(PLAYER_ACTION_LEFT), nullptr);
    // Only the row is compared, since the column depends on the moment: the first nine characters
    // are "player_1_".
    EXPECT_EQ(shownFrame(p).substr(0, 9), "player_1_");

    // Asking for the current type again, now without looping, does not turn the loop into a
    // one-shot. The same single action keeps running and only the shared tag changes.
    p->playAction(PLAYER_ACTION_LEFT, false, "again");
    EXPECT_EQ(flag_whenaction_finish, "again");
    EXPECT_EQ(p->pictureSprite->getNumberOfRunningActions(), 1u);

    // Standing cuts the loop off on whatever frame it shows, and a loop that is cut off makes no
    // report.
    p->playAction(PLAYER_ACTION_STAND, false, "");
    EXPECT_EQ(p->pictureSprite->getNumberOfRunningActions(), 0u);
    std::string standing = shownFrame(p);
    runFor(0.5);
    EXPECT_EQ(shownFrame(p), standing);
    EXPECT_TRUE(reports.calls.empty());
}

TEST_F(PlayerTest, OneShotPlaysToItsEndAndReportsTheLatestTag) {
    Player* p = makePlayer();
    p->playAction(PLAYER_ACTION_UP, false, "look_up");
    runFor(0.2);
    // Standing still would stop a loop; the one-shot plays on and reports the newer, empty tag.
    p->playAction(PLAYER_ACTION_STAND, false, "");
    // Three frames of 0.16 s last 0.48 s, so the two waits lie just before and just after the end.
    until(0.46);
    EXPECT_TRUE(reports.calls.empty());
    until(0.5);
    ASSERT_EQ(reports.calls, std::vector<std::string>{"action:"});
    EXPECT_EQ(shownFrame(p), "player_3_2.png");
}

// The tag is shared and looked up at the end of a run. The father finishes at 0.48 s, after the
// player's request at 0.1 s has replaced his tag, so "father_turns" is never reported.
TEST_F(PlayerTest, OneShotsOnFatherAndPlayerBothReportTheLastTag) {
    Player* p = makePlayer();
    Player* father = makePlayer("father_%i_%i.png");
    father->playAction(PLAYER_ACTION_DOWN, false, "father_turns");
    runFor(0.1);
    p->playAction(PLAYER_ACTION_RIGHT, false, "player_turns");
    runFor(1.0);
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"action:player_turns", "action:player_turns"}));
}

TEST_F(PlayerTest, SecondIconShowsAtOnceButHidesAtTheFirstTimeWithTheSecondTag) {
    Player* p = makePlayer();
    p->playAction(PLAYER_ACTION_DOWN, true, "");
    p->showIcon(ITEM_ACTION_ROW1, 1.0f, -1, "first");
    EXPECT_TRUE(p->isShhowingIcon());
    // Showing an icon also stops the looped walk and clears the current type, so the same walk can
    // be asked for again afterwards.
    EXPECT_EQ(p->pictureSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(p->currentAction, PLAYER_ACTION_NONE);
    runFor(0.5);
    // This icon asks for 3 s from 0.5 s on, but the timer of the first is kept and hides it at 1.0
    // s. Only the picture and the tag are replaced.
    p->showIcon(ITEM_ACTION_ROW8, 3.0f, -1, "second");
    EXPECT_EQ(p->balloon->currentAction, ITEM_ACTION_ROW8);
    until(0.98);
    EXPECT_TRUE(p->isShhowingIcon());
    until(1.02);
    EXPECT_FALSE(p->isShhowingIcon());
    ASSERT_EQ(reports.calls, std::vector<std::string>{"icon:second"});
    EXPECT_NEAR(reports.times[0], 1.0, 0.02);
    // This runs past 3.5 s, when a second timer would have fired, and so proves that there was
    // none.
    runFor(3.0);
    EXPECT_EQ(reports.calls.size(), 1u);
}

// The tag "0" means that nobody is told, though the balloon still hides on time. An empty tag is
// no such mark and is reported like a name.
TEST_F(PlayerTest, IconTagZeroIsSilentAndEmptyIsReported) {
    struct Case {
        const char* tag;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{"0", {}}, {"", {"icon:"}}, {"map05.tmx", {"icon:map05.tmx"}}};
    for (const Case& c : cases) {
        reports.calls.clear();
        Player* p = makePlayer();
        p->showIcon(ITEM_ACTION_ROW1, 0.3f, 1, c.tag);
        runFor(0.4);
        EXPECT_EQ(reports.calls, c.expected) << "tag \"" << c.tag << "\"";
        EXPECT_FALSE(p->isShhowingIcon());
    }
}

TEST_F(PlayerTest, IconShownFromInsideTheReportHasALiveTimerOfItsOwn) {
    Player* p = makePlayer();
    reports.showAgain = p;
    p->showIcon(ITEM_ACTION_ROW1, 0.3f, -1, "first");
    runFor(0.35);
    // The first icon was hidden at 0.3 s and its report has shown the next one. Hiding must
    // therefore come before the report, or the new balloon would vanish with the old. The new
    // timer ends at 0.3 + 0.5 = 0.8 s.
    EXPECT_TRUE(p->isShhowingIcon());
    runFor(0.5);
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"icon:first", "icon:again"}));
    EXPECT_FALSE(p->isShhowingIcon());
}

TEST_F(PlayerTest, ScriptedMovesStandOnArrivalAndOnlyTheNotifyingOneReports) {
    struct Case {
        PlayerMoveType type;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{PLAYER_MOVE_STAND, {}}, {PLAYER_MOVE_STAND_NOTIFY, {"stand:arrived"}}};
    for (const Case& c : cases) {
        reports.calls.clear();
        Player* p = makePlayer();
        p->setPosition(100.0f, 100.0f);
        // A looped walk is started first so that the arrival has something to stop.
        p->playAction(PLAYER_ACTION_RIGHT, true, "");
        p->moveAction(0.5f, qe::Vec2(64.0f, 0.0f), c.type, "arrived");
        // The move type is held only while the move runs; on arrival it returns to
        // PLAYER_MOVE_NONE, also when nothing is reported.
        EXPECT_EQ(p->moveType, c.type);
        runFor(0.6);
        EXPECT_NEAR(p->getPositionX(), 164.0f, 0.01f);
        EXPECT_EQ(p->moveType, PLAYER_MOVE_NONE);
        EXPECT_EQ(p->currentAction, PLAYER_ACTION_STAND);
        EXPECT_EQ(p->pictureSprite->getNumberOfRunningActions(), 0u) << "still walking";
        EXPECT_EQ(reports.calls, c.expected);
    }
}

// The move ends at 0.5 s and the icon at 1.0 s. Both read the one shared tag, which the move has
// overwritten, so the icon's own tag is lost; the balloon's timer is not disturbed.
TEST_F(PlayerTest, MoveDuringAnIconTakesOverTheTagForBoth) {
    Player* p = makePlayer();
    p->showIcon(ITEM_ACTION_ROW2, 1.0f, -1, "icon_tag");
    p->moveAction(0.5f, qe::Vec2(0.0f, 32.0f), PLAYER_MOVE_STAND_NOTIFY, "move_tag");
    runFor(1.1);
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"stand:move_tag", "icon:move_tag"}));
}

TEST_F(PlayerTest, ShadowReportsAtOnceAndShrinksOverTwoSeconds) {
    Player* p = makePlayer();
    // Hidden beforehand, so that the check below shows the animation bringing the shadow back by
    // itself.
    p->hideOrShowShadow(false);
    p->shadowScaleAnim("to_map24");
    // No time has passed yet: the report is made inside the call, while the shadow still has its
    // full scale. A listener must not take it as the end of the shrinking.
    EXPECT_EQ(reports.calls, std::vector<std::string>{"shadow:to_map24"});
    EXPECT_TRUE(p->shadowSprite->isVisible());
    EXPECT_FLOAT_EQ(p->shadowSprite->getScale(), 12.0f);
    runFor(1.0);
    // Halfway from 12 to 5 in a steady shrink: (12 + 5) / 2 = 8.5.
    EXPECT_NEAR(p->shadowSprite->getScale(), 8.5f, 0.2f);
    runFor(1.1);
    EXPECT_FLOAT_EQ(p->shadowSprite->getScale(), 5.0f);
    p->setShadowScale(2.0f);
    EXPECT_FLOAT_EQ(p->shadowSprite->getScale(), 2.0f);
}

TEST_F(PlayerTest, NoDelegateSilencesReportsButNotTheBehaviour) {
    // Made without makePlayer, which would set the delegate. The icon, the move and the shadow
    // each reach their report with nobody to receive it.
    Player* p = Player::create("player_%i_%i.png");
    scene->addChild(p);
    p->showIcon(ITEM_ACTION_ROW1, 0.2f, -1, "tag");
    p->moveAction(0.2f, qe::Vec2(10.0f, 0.0f), PLAYER_MOVE_STAND_NOTIFY, "tag");
    p->shadowScaleAnim("tag");
    runFor(0.5);
    EXPECT_FALSE(p->isShhowingIcon());
    EXPECT_NEAR(p->getPositionX(), 10.0f, 0.01f);
}

TEST_F(PlayerTest, MissingFramesAreLoggedAndTheCharacterStillWorks) {
    Player* p = makePlayer("nobody_%i_%i.png");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(logged("nobody_0_0.png"));
    // With no frames to play, the one-shot ends almost at once instead of after 0.48 s, but it
    // does report, so whatever waits for "done" can go on.
    p->playAction(PLAYER_ACTION_DOWN, false, "done");
    runFor(0.1);
    EXPECT_EQ(reports.calls, std::vector<std::string>{"action:done"});
}

} // namespace
