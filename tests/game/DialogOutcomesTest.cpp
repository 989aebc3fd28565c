// What a manual line's state command does, through the real scene on the shipped story: the
// frights and their timings ("shake" against "shake_dead_eye"), a death that still shows its
// line, the lamp's pages, the board over the cellar's pit, and the closing shadow that changes
// the forest.
#include "StoryFixture.h"
#include "ui/MenuLayer.h"

namespace {

using story_test::StoryTest;

class OutcomeTest : public StoryTest {
protected:
    // Presses at the object in front, answering its questions in turn, until `target` shows;
    // the clock of the frame it showed in.
    double reach(const std::string& target, std::vector<int> answers = {}) {
        press();
        double shownAt = now() - 2 * stage::kFrame;
        for (int guard = 0; guard < 40 && mid != target; ++guard) {
            untilTyped();
            if (asking() && !answers.empty()) {
                choose(answers.front());
                answers.erase(answers.begin());
                shownAt = now() - stage::kFrame;
            } else {
                press();
                shownAt = now() - 2 * stage::kFrame;
            }
        }
        EXPECT_EQ(mid, target) << "never reached";
        return shownAt;
    }
};

TEST_F(OutcomeTest, TheFrightsShakeAndShowTheBalloonForTheirOwnTimes) {
    struct Case {
        const char* map;
        const char* point;
        const char* object;
        std::vector<int> answers;
        const char* line; // the line whose state is the fright
        double shakeSeconds, balloonSeconds;
        int kind; // -1: the fright only frightens
    } cases[] = {
        {"map16.tmx", "a", "map16_dolls", {}, "map16_dolls_2", 1.3, 0.5, -1},
        {"map28.tmx", "d26", "map28_jingzi", {2}, "map28_jingzi_2", 2.0, 1.7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        again();
        play(c.map, c.point);
        face(c.object);
        const double start = reach(c.line, c.answers);
        EXPECT_TRUE(game->player->isShhowingIcon());
        EXPECT_GT(game->getNumberOfRunningActions(), 0u) << "the screen shakes";

        ASSERT_TRUE(runUntil([&] { return !game->player->isShhowingIcon(); }, 3.0));
        EXPECT_NEAR(now() - start, c.balloonSeconds, 0.05);
        frames(1);
        EXPECT_EQ(gameOverKind(), c.kind);
        EXPECT_EQ(timesHeard("goast_dead.mp3"), c.kind < 0 ? 1 : 0) << "a plain fright only sounds";

        ASSERT_TRUE(runUntil([&] { return game->getNumberOfRunningActions() == 0; }, 3.0));
        EXPECT_NEAR(now() - start, c.shakeSeconds, 0.05);
        EXPECT_EQ(game->getPosition(), qe::Vec2::ZERO) << "the shake puts the screen back";
    }
}

// The death is told first; the line that kills shows nothing and still moves the talk on.
TEST_F(OutcomeTest, ADeathIsToldBeforeItsLineEndsTheGame) {
    play("map04.tmx", "d02");
    face("map04_door");
    reach("map04_door_2b", {2});
    EXPECT_EQ(gameOverKind(), -1) << "the eye is told before it kills";
    EXPECT_EQ(timesHeard(theStory().line("map04_door_2")->sound), 1) << "the sting came with the eye";
    untilTyped();
    press();
    EXPECT_EQ(gameOverKind(), 1) << "the eye in the keyhole";
    std::unique_ptr<DialogsBean> line = theStory().line("map04_door_dead");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(game->nextDialogMid, line->nemid);
}

TEST_F(OutcomeTest, TheLampLightsWithMoreThan26PagesAndGoesOnWithItsOwnLine) {
    struct Case {
        int notes;
        bool lights;
    } cases[] = {{26, false}, {27, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        again();
        setCount("note", c.notes);
        play("map34.tmx", "a");
        ItemSprite* lamp = game->itemSprites.at("light");
        ASSERT_NE(lamp, nullptr);
        ASSERT_FALSE(lamp->isVisible());
        face("map34_jishiben");
        const double start = reach("map34_jishiben_4");
        EXPECT_EQ(lamp->isVisible(), c.lights);
        EXPECT_EQ(game->inputLayer->isVisible(), !c.lights) << "the controls wait for the lamp";
        EXPECT_EQ(timesHeard("note_fy.mp3"), c.lights ? 1 : 0);
        if (!c.lights) continue;
        // Its first row plays once (0.15 s a frame); then the controls come back and the talk
        // goes on at the lamp's page.
        ASSERT_TRUE(runUntil([&] { return game->inputLayer->isVisible(); }, 2.0));
        EXPECT_NEAR(now() - start, 0.6, 0.05);
        EXPECT_EQ(lamp->getParent(), nullptr) << "the lamp has given its light";
        EXPECT_EQ(game->nextDialogMid, "jishiben_2");
        EXPECT_TRUE(game->dialogSprite->isVisible());
        untilTyped();
        press();
        EXPECT_EQ(mid, "jishiben_2");
    }
}

TEST_F(OutcomeTest, TheBoardOverThePitStaysInTheTableUntilTheAcidIsIn) {
    struct Case {
        bool acid;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acid);
        again();
        if (c.acid) setFlag("map7_dong_use_liusuan");
        setCount("map5_muban", 1);
        play("map07.tmx", "a");
        ItemSprite* pit = game->itemSprites.at("map7_dong");
        ASSERT_NE(pit, nullptr);
        pit->retain(); // to look at it after the scene lets it go
        // The board used on the pit from the open menu.
        game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false);
        game->dialogSpriteCallback("", "map7_dong_muban_1");
        EXPECT_FALSE(game->getChildByTag(game->inGameMenuTag)->isVisible());
        EXPECT_EQ(mid, "map7_dong_muban_1");
        EXPECT_FALSE(pit->isVisible());
        EXPECT_EQ(pit->getParent(), nullptr);
        EXPECT_EQ(game->itemSprites.contains("map7_dong"), !c.acid);
        EXPECT_TRUE(flag("muban"));
        pit->release();
    }
}

TEST_F(OutcomeTest, TheForestsTreeClosesTheShadowAndChangesTheMap) {
    struct Case {
        const char* map;
        const char* point;
        const char* object;
        const char* becomes;
        const char* flag;
    } cases[] = {
        {"map21.tmx", "d20", "map21_shu", "map24.tmx", "change_map24"},
        {"map23.tmx", "d20", "map23_shu", "map25.tmx", "change_map25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        again();
        setCount("map14_tangyao", 1); // the sugar pill lets the tree take me
        play(c.map, c.point);
        face(c.object);
        // The tree's talk to its end: the line with the command takes me over.
        for (int guard = 0; guard < 20 && !game->isSwitchingMap; ++guard) {
            untilTyped();
            press();
        }
        ASSERT_TRUE(game->isSwitchingMap);
        EXPECT_TRUE(flag(c.flag));
        EXPECT_EQ(game->transitionSound, 2);
        EXPECT_EQ(game->entryPointName, "b");
        runFor(1.1);
        EXPECT_EQ(game->currentMapName, c.becomes);
        EXPECT_EQ(timesHeard("magic.mp3"), 1);
    }
}

} // namespace
