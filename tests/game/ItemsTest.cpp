// Items and answers through the real scene on the shipped story: a gain and a loss and the flags
// that go with them, the stone bears' puzzle, the girl who walks out (whatever is pressed on her
// way), the doll's questions and the part it takes, and the option rows of the objects without a
// rule of their own.
#include "StoryFixture.h"
#include "ui/MenuLayer.h"

namespace {

using story_test::StoryTest;

// A row holds the count before and after one call to getAndSaveDaoju(), and the verb decides the
// sign: suger with 失去了 goes from 2 to 1. The second suger row is the lower bound, where a loss at
// 0 must leave 0.
TEST_F(StoryTest, AGainAndALossChangeTheCountByOneAndNeverBelowNone) {
    struct Case {
        const char* item;
        const char* verb;
        int before, after;
        std::vector<std::string> flagsAfter;
        const char* sound;
    } cases[] = {
        {"note", "得到了", 3, 4, {}, "book.mp3"},
        {"body_qugan", "得到了", 0, 1, {"body_qugan_get"}, ""},
        {"map08_knife", "得到了", 0, 1, {"map08_knife"}, ""},
        {"suger", "失去了", 2, 1, {}, ""},
        {"suger", "失去了", 0, 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.verb + " " + std::to_string(c.before));
        again();
        setCount(c.item, c.before);
        play("map02.tmx");
        game->getAndSaveDaoju(c.item, "t_line", c.verb, "0");
        EXPECT_EQ(count(c.item), c.after);
        for (const std::string& f : c.flagsAfter)
            EXPECT_TRUE(flag(f)) << f;
        // An empty sound makes no claim about what is heard; it does not demand silence.
        if (*c.sound) {
            EXPECT_EQ(timesHeard(c.sound), 1);
        }
        untilTyped();
        std::unique_ptr<ThingsBean> thing(Dao::getTBByMid(c.item));
        EXPECT_EQ(mid, "0");
        EXPECT_TRUE(game->dialogSprite->isVisible()) << "the box says what changed hands";
        // Said again under the same line, it changes nothing: the line's key is its guard.
        setFlag("t_line");
        // The rows that moved the count are the ones that test the guard: without it note would go
        // on from 4 to 5 and suger from 1 to 0. The loss at 0 would look the same either way.
        game->getAndSaveDaoju(c.item, "t_line", c.verb, "0");
        EXPECT_EQ(count(c.item), c.after);
    }
}

// Holding one body_sizhi is what makes option 1 lead to map15_girl_option1 instead of a death. The
// count has just one to lose, so a second subtraction anywhere in the talk would show up as -1.
TEST_F(StoryTest, TheDollsLineEmptiesThePartAndTheLossStopsAtNone) {
    setCount("body_sizhi", 1);
    play("map14.tmx", "d16");
    face("map14_renou");
    talk();
    ASSERT_TRUE(asking());
    EXPECT_EQ(mid, "map14_renou02");
    choose(1); // hold out a hand: the doll asks for the part held
    EXPECT_EQ(mid, "map15_girl_option1");
    choose(2); // hers
    // The remaining lines are read to the end first, because the count, the flag, the sound and
    // the fog are judged on the finished talk.
    readOn();
    EXPECT_EQ(count("body_sizhi"), 0) << "not -1";
    EXPECT_TRUE(flag("body_sizhi"));
    EXPECT_EQ(timesHeard("magic.mp3"), 1);
    EXPECT_EQ(game->getChildByTag(GameScene::fogTag), nullptr) << "the fog lifts as the doll has her limbs";

    // Given back later, the part is held again.
    game->getAndSaveDaoju("body_sizhi", "t_again", "得到了", "0");
    // The key t_again has not been said before, so the guard lets the gain through, and the
    // body_sizhi flag set by the doll does not block it: 0 becomes 1.
    EXPECT_EQ(count("body_sizhi"), 1);
}

// Each row is a path through the doll's talk, given by what is held and the options pressed in
// turn. Option 1 with nothing held is death at once. With body_sizhi held it leads to a second
// question, where 1 is death too, while the same two presses with body_qugan or xiong_heart only
// close the box.
TEST_F(StoryTest, TheDollsQuestions) {
    struct Case {
        std::vector<std::pair<std::string, int>> held;
        std::vector<int> answers;
        int kind;            // -1: alive
        bool boxOpen;        // after the last answer
        const char* lastAsk; // the question on the box before the last answer
    } cases[] = {
        {{}, {1}, 0, false, "map14_renou02"},
        {{{"body_sizhi", 1}}, {1, 1}, 0, false, "map15_girl_option1"},
        // "Wait" at the doll's other questions puts the box away.
        {{{"body_qugan", 1}}, {1, 1}, -1, false, "map15_girl_option2"},
        {{{"xiong_heart", 1}}, {1, 1}, -1, false, "map15_girl_option5"},
        {{{"body_qugan", 1}}, {2}, -1, false, "map14_renou02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastAsk + std::string(" ") + std::to_string(c.answers.size()));
        again();
        for (const auto& h : c.held)
            setCount(h.first, h.second);
        play("map14.tmx", "d16");
        face("map14_renou");
        talk();
        for (size_t i = 0; i < c.answers.size(); ++i) {
            untilTyped();
            ASSERT_TRUE(asking());
            // Only the question before the last answer is compared. In the rows with two answers
            // this is the one that depends on the part held, such as map15_girl_option2 for
            // body_qugan.
            if (i + 1 == c.answers.size()) {
                EXPECT_EQ(mid, c.lastAsk);
            }
            choose(c.answers[i]);
        }
        // A deadly answer does not end the game by itself: the kind stays -1 until the lines that
        // follow, at least one, have been read. The two frames afterwards give the ending time to
        // come up.
        if (c.kind >= 0) {
            EXPECT_EQ(gameOverKind(), -1) << "the death is told first";
            EXPECT_FALSE(readOn().empty());
        }
        frames(2);
        EXPECT_EQ(gameOverKind(), c.kind);
        // The box is judged only for the living; the rows that end in death leave it unchecked.
        if (c.kind < 0) {
            EXPECT_EQ(game->dialogSprite->isVisible(), c.boxOpen);
        }
    }
}

// The bears start at 1 and each answer of 1 turns the faced one a step further. After five turns
// they stand at 3, 3, 2, 1 and nothing opens; the sixth puts the last at 2 and solves it.
TEST_F(StoryTest, TheStoneBearsOpenAtThreeThreeTwoTwo) {
    setFlag("map33_bear_state_right");
    play("map33.tmx", "d34");
    struct Turn {
        const char* bear;
        int state; // after the turn
        bool opens;
    } turns[] = {
        {"map33_bear_1", 2, false}, {"map33_bear_1", 3, false}, // two presses from 1 to 3
        {"map33_bear_2", 2, false}, {"map33_bear_2", 3, false},
        {"map33_bear_3", 2, false}, {"map33_bear_4", 2, true},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.bear);
        face(t.bear);
        talk();
        ASSERT_TRUE(asking());
        EXPECT_EQ(mid, t.bear);
        choose(1);
        ItemSprite* bear = game->itemSprites.at(t.bear);
        ASSERT_NE(bear, nullptr);
        EXPECT_EQ(bear->currentAction, t.state) << "it shows the row of its state";
        EXPECT_EQ(mid == std::string("map33_open_lock"), t.opens);
        // The flag reads the other way round from its name: it is set while the puzzle is unsolved
        // and cleared by the turn that opens the lock.
        EXPECT_EQ(flag("map33_bear_state_right"), !t.opens);
        EXPECT_EQ(game->dialogSprite->isVisible(), t.opens);
        // After the sixth turn the box is still open on map33_open_lock, so it is read away before
        // the next bear is faced.
        readOn();
    }
    EXPECT_EQ(state_bear_1, 3);
    EXPECT_EQ(state_bear_4, 2);
    face("map33_bear_1");
    EXPECT_EQ(talk(), std::vector<std::string>{"map33_stone_done"}) << "solved, the bears turn no more";

    // A third press brings a bear back to 1.
    again();
    // Bear 1 was left at 3 above. Three presses in a cycle of three end where they began, so the 1
    // expected below also shows that the new start put it back to 1.
    setFlag("map33_bear_state_right");
    play("map33.tmx", "d34");
    for (int press = 0; press < 3; ++press) {
        face("map33_bear_1");
        talk();
        choose(1);
    }
    EXPECT_EQ(state_bear_1, 1);
}

// Two flags decide the walk: body_head must be set and body_heart must not. While she walks,
// map15_girl_move and isNeedUpdatePosition are set; map15_girl follows once she has gone.
TEST_F(StoryTest, TheGirlWalksOutOnlyOnceHerHeadIsGivenAndNotHerHeart) {
    struct Case {
        std::vector<std::string> flags;
        bool walks;
    } cases[] = {{{}, false}, {{"body_head", "body_heart"}, false}, {{"body_head"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.size());
        again();
        for (const std::string& f : c.flags)
            setFlag(f);
        play("map15.tmx", "d16");
        ItemSprite* girl = game->itemSprites.at("map15_girl");
        ASSERT_NE(girl, nullptr);
        // The walk ends with her taken off the map, which could free her. The extra reference
        // keeps the pointer good for the getParent() check below and is given back at the end of
        // the round.
        girl->retain();
        const qe::Vec2 stood = girl->getPosition();
        face("map15_girl");
        // Read after face(), so that placing him before her is not counted as his step aside.
        const qe::Vec2 player = game->player->getPosition();
        talk();
        ASSERT_TRUE(asking());
        choose(2);
        EXPECT_FALSE(game->dialogSprite->isVisible()) << "in every case the box closes";
        EXPECT_EQ(flag("map15_girl_move"), c.walks);
        EXPECT_EQ(isNeedUpdatePosition, c.walks);
        runFor(4.2);
        EXPECT_EQ(girl->getParent() == nullptr, c.walks);
        EXPECT_EQ(flag("map15_girl"), c.walks);
        EXPECT_FALSE(isNeedUpdatePosition);
        if (c.walks) {
            // His step is 64 down the screen, reached through a timed move, hence the small
            // tolerance. Where nobody walks the positions must be exactly equal.
            EXPECT_LT(game->player->getPosition().distance(player + qe::Vec2(0.0f, -64.0f)), 0.01f)
                << "he stepped aside";
        } else {
            EXPECT_EQ(girl->getPosition(), stood) << "nothing moves";
            EXPECT_EQ(game->player->getPosition(), player);
        }
        girl->release();
    }
}

// Examining something else rewrites targetObjectName while she is still walking. Her removal and
// her flag must therefore belong to map15_girl and not to whatever that name holds when the walk
// ends.
TEST_F(StoryTest, TheGirlLeavesWhateverIsPressedOnHerWayOut) {
    struct Case {
        const char* pressedAt; // what the player examines during her walk
    } cases[] = {{"map15_xiong1"}, {"-1"}, {"map15_tuzi"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressedAt);
        again();
        setFlag("body_head");
        play("map15.tmx", "d16");
        face("map15_girl");
        talk();
        choose(2);
        runFor(1.5);
        // The row "-1" stands for a press at nothing: he is put at a spot away from the objects,
        // and targetObjectName then reads "-1". The flag check below covers that name as well.
        if (std::string(c.pressedAt) == "-1") {
            game->player->setPosition(qe::Vec2(40.0f, 40.0f));
            game->player->direction = 1;
        } else {
            face(c.pressedAt);
        }
        // The presses fall between 1.5 and 2.7 seconds of the walk. The 2.0 seconds that follow
        // bring it to 4.7, beyond the 4.2 that the test above allows for the whole walk.
        for (int n = 0; n < 4; ++n) {
            press();
            runFor(0.3);
        }
        EXPECT_EQ(game->targetObjectName, c.pressedAt) << "the presses moved the object examined";
        runFor(2.0);
        EXPECT_FALSE(game->itemSprites.contains("map15_girl"));
        EXPECT_TRUE(flag("map15_girl")) << "she is gone for good";
        EXPECT_FALSE(flag(c.pressedAt)) << "and nothing else went with her";
        EXPECT_FALSE(isNeedUpdatePosition);
    }
}

TEST_F(StoryTest, TheOptionsOfObjectsWithoutARuleOfTheirOwn) {
    struct Case {
        const char* map;
        const char* point;
        const char* object;
        int option;
        const char* next;   // the line the talk goes on with ("" when the box closes)
        const char* gained; // an item the answer gives
    } cases[] = {
        {"map08.tmx", "d09", "map08_knife", 1, "", "map08_knife"},
        {"map08.tmx", "d09", "map08_knife", 2, "map08_knife_2", ""},
        {"map08.tmx", "d09", "map08_knife", 3, "", ""},
        {"map02.tmx", "a", "SavePoint", 2, "SavePoint_2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.option));
        again();
        play(c.map, c.point);
        face(c.object);
        talk();
        ASSERT_TRUE(asking());
        choose(c.option);
        untilTyped();
        // A row with a next line expects the box open on it, and a row with neither line nor item
        // expects it closed. When an item is gained the box is not judged, since it may be telling
        // of the gain.
        if (*c.next) {
            EXPECT_EQ(mid, c.next);
            EXPECT_TRUE(game->dialogSprite->isVisible());
        } else if (!*c.gained) {
            EXPECT_FALSE(game->dialogSprite->isVisible());
        }
        if (*c.gained) {
            EXPECT_EQ(count(c.gained), 1);
            EXPECT_TRUE(flag(c.gained));
        }
        EXPECT_EQ(timesHeard("cursor02.mp3"), 1);
    }
}

// The save list is the in-game menu opened in save mode. Opening it also ends the talk: the object
// examined is forgotten and the box is put away.
TEST_F(StoryTest, TheSavePointsFirstOptionOpensTheSaveList) {
    play("map02.tmx");
    face("SavePoint");
    talk();
    choose(1);
    // The lookup by tag gives a plain node, and the cast yields null if something other than the
    // menu carries that tag, which the next line catches.
    auto* menu = dynamic_cast<MenuLayer*>(game->getChildByTag(game->inGameMenuTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isSaveMode);
    EXPECT_EQ(menu->currentTag, MENU_TAG_SAVE);
    EXPECT_EQ(game->targetObjectName, "");
    EXPECT_FALSE(game->dialogSprite->isVisible());
}

// The next line's key is the object's name, an underscore and the button's tag, so tag 2 gives a
// key ending in _2. Both names hold percent signs that must come through as plain text; read as a
// format they would ask for arguments that nobody passes.
TEST_F(StoryTest, AnOptionsNamesAreNeverFormats) {
    play("map02.tmx");
    qe::Node* button = qe::Node::create();
    button->setName("%s%n%x");
    button->setTag(1);
    game->targetObjectName = "%n%s/../x";
    game->popButtonCallback(button);
    EXPECT_EQ(game->nextDialogMid, "%n%s/../x_1");
    button->setTag(2);
    game->popButtonCallback(button);
    EXPECT_EQ(game->nextDialogMid, "%n%s/../x_2");
}

} // namespace
