// One owner of the input, through the real scene and the real input path (keys through the
// input state and the focus groups, touches through the dispatcher): the presses that used to
// open two owners at once or lock the game, each in the same frame and a frame or two apart, and
// which owner had the input after them.
#include "StoryFixture.h"
#include "engine/input/InputState.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "ui/MenuLayer.h"
#include "ui/kit/VirtualButton.h"

namespace {

using story_test::StoryTest;

// One input of a row: a key pressed (down in its frame, up in the next), or a finger's tap.
struct Input {
    int frame;
    const char* key; // a key name, or one of the taps below
};
constexpr const char* kActionButton = "@action";
constexpr const char* kHeadButton = "@head";
constexpr const char* kBesidePad = "@beside";

class InputOwnerTest : public StoryTest {
protected:
    qe::Vec2 centreOf(const qe::Node* node) const {
        return node->convertToWorldSpace(
            qe::Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f));
    }
    // Plays the inputs, each in its frame (counted from now), and `after` frames more.
    void playInputs(const std::vector<Input>& inputs, int after = 2) {
        qe::InputState* keys = qe::InputState::getInstance();
        int last = 0;
        for (const Input& in : inputs)
            last = std::max(last, in.frame);
        std::vector<std::string> up;
        for (int f = 0; f <= last + after; ++f) {
            for (const std::string& k : up)
                keys->setKey(k, false);
            up.clear();
            int finger = 1;
            for (const Input& in : inputs) {
                if (in.frame != f) continue;
                const std::string k = in.key;
                if (k == kActionButton) {
                    touchDown(finger++, game->inputLayer->actionButton->getParent()->convertToWorldSpace(
                                            qe::Vec2::ZERO));
                } else if (k == kHeadButton) {
                    touchDown(finger++, centreOf(game->headButton));
                } else if (k == kBesidePad) {
                    touchDown(finger++, qe::Vec2(20.0f, 360.0f));
                } else {
                    keys->setKey(k, true);
                    up.push_back(k);
                }
            }
            frames(1);
            for (int id = 1; id < finger; ++id)
                touchUp(id, qe::Vec2(20.0f, 360.0f));
        }
        frames(1);
    }
    // The pad's rectangle is clear of the text on the box: every line of it, at the box's font
    // size a character (the widest a Chinese character is drawn), ends left of the pad.
    ::testing::AssertionResult padLeavesTheLineReadable() const {
        auto* text = dynamic_cast<qe::Label*>(
            game->dialogSprite->boxSprite->getChildByTag(game->dialogSprite->textLabelTag));
        if (!text) return ::testing::AssertionFailure() << "no text on the box";
        const qe::Rect pad = game->inputSprite->getRect();
        const float left = text->convertToWorldSpace(qe::Vec2::ZERO).x;
        const float top = text->convertToWorldSpace(qe::Vec2(0.0f, text->getContentSize().height)).y;
        size_t longest = 0, here = 0;
        for (unsigned char c : text->getString()) {
            if (c == '\n') {
                here = 0;
                continue;
            }
            if ((c & 0xC0) != 0x80) longest = std::max(longest, ++here);
        }
        const float right = left + static_cast<float>(longest) * text->getSystemFontSize();
        if (right <= pad.getMinX() || top <= pad.getMinY()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the text reaches x " << right << ", the pad starts at "
                                             << pad.getMinX() << " and goes down to y " << pad.getMinY();
    }
    bool menuOpen() const {
        qe::Node* menu = game->getChildByTag(game->inGameMenuTag);
        return menu && menu->isVisible();
    }
    // Presses Space until the talk is over; false if it never ends.
    bool closeTalk() {
        for (int n = 0; n < 40 && game->inputOwner() == InputOwner::Dialog; ++n) {
            untilTyped();
            press();
            frames(2);
        }
        return game->inputOwner() == InputOwner::Walk;
    }
};

TEST_F(InputOwnerTest, ATalkAndTheMenuAskedForTogetherOpenOneOfThem) {
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        InputOwner owner; // who has the input after them
        bool refused;     // the other press was answered with the box's sign
    } cases[] = {
        {"space, then escape a frame later", {{0, "space"}, {1, "escape"}}, InputOwner::Dialog, true},
        {"space, then escape two frames later", {{0, "space"}, {2, "escape"}}, InputOwner::Dialog, true},
        {"space and escape in one frame", {{0, "space"}, {0, "escape"}}, InputOwner::Dialog, true},
        {"return and escape in one frame", {{0, "return"}, {0, "escape"}}, InputOwner::Dialog, true},
        // The menu opens first, and the space is its own: it uses the first item on what is in front.
        {"escape, then space a frame later", {{0, "escape"}, {1, "space"}}, InputOwner::Dialog, false},
        {"escape, then tab a frame later", {{0, "escape"}, {1, "tab"}}, InputOwner::Menu, false},
        // The head button answers when the finger leaves it: the action button's press is first.
        {"the two buttons with two fingers",
         {{0, kActionButton}, {0, kHeadButton}},
         InputOwner::Dialog,
         true},
        {"the head button a frame after the action button",
         {{0, kActionButton}, {1, kHeadButton}},
         InputOwner::Dialog,
         true},
        {"the head button two frames after the action button",
         {{0, kActionButton}, {2, kHeadButton}},
         InputOwner::Dialog,
         true},
        {"escape while the line is open", {{0, "space"}, {20, "escape"}}, InputOwner::Dialog, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play("map01.tmx");
        face("map01_xinxiang");
        const int refusedBefore = game->refusedPresses();
        playInputs(c.inputs);
        EXPECT_EQ(inputOwnerName(game->inputOwner()), std::string(inputOwnerName(c.owner)));
        EXPECT_FALSE(menuOpen() && (game->dialogSprite->isVisible() || game->dialogSprite->isTyping))
            << "a line and the menu up together";
        EXPECT_EQ(game->refusedPresses() > refusedBefore, c.refused);
        // Whichever opened, it gives the input back.
        if (c.owner == InputOwner::Dialog) {
            EXPECT_TRUE(closeTalk());
        } else {
            playInputs({{0, "escape"}});
        }
        EXPECT_EQ(inputOwnerName(game->inputOwner()), std::string("walk"));
        EXPECT_EQ(game->dialogSprite->getPosition(), qe::Vec2::ZERO)
            << "the sign leaves the box where it was";
        playInputs({{0, "escape"}});
        EXPECT_TRUE(menuOpen()) << "the menu opens once nothing else is open";
        playInputs({{0, "escape"}});
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
}

TEST_F(InputOwnerTest, AConfirmAroundAnExitsFadeNeverLocksTheGame) {
    // Walking down through the front gate (toward the first ending) with a press near the exit:
    // the press either opens the gate's line before the exit (and the walk waits for it) or is
    // dropped by the fade; the ending plays either way.
    struct Case {
        const char* what;
        int frame; // of the press, counted from the frame the switch began (negative: before)
        const char* key;
    } cases[] = {
        {"space two frames before the exit", -2, "space"},
        {"return in the exit's frame", 0, "return"},
        {"space a frame into the fade", 1, "space"},
        {"the action button in the middle of the fade", 30, kActionButton},
        {"space at the end of the fade", 59, "space"},
        {"a tap as the fade ends", 60, kBesidePad},
    };
    // How many frames the walk from the path to the exit takes. The gate has been answered: it
    // lets me go without asking, as a plain exit.
    play("map01.tmx");
    setFlag("map01_gate_go");
    game->player->setPosition(qe::Vec2(464.0f, 144.0f));
    game->player->direction = 1;
    qe::InputState* keys = qe::InputState::getInstance();
    keys->setKey("down", true);
    int walk = 0;
    while (!game->isSwitchingMap && walk < 300) {
        frames(1);
        ++walk;
    }
    keys->setKey("down", false);
    ASSERT_TRUE(game->isSwitchingMap);
    game->removeFromParentAndCleanup(true);
    frames(1);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play("map01.tmx");
        setFlag("map01_gate_go");
        game->player->setPosition(qe::Vec2(464.0f, 144.0f));
        game->player->direction = 1;
        keys->setKey("down", true);
        const int at = walk + c.frame;
        playInputs({{at, c.key}}, 0);
        keys->setKey("down", false);
        // Whatever the press opened is closed again, and the way on is taken once more.
        for (int n = 0; n < 5 && !game->isSwitchingMap && !isGameOver; ++n) {
            closeTalk();
            hold("down", 120);
        }
        for (int n = framesIn(90.0); n > 0 && !isGameOver; --n)
            frames(1);
        EXPECT_TRUE(isGameOver) << "on " << game->currentMapName << ", input with "
                                << inputOwnerName(game->inputOwner());
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
}

// With too few pages the gate asks before it lets me go: going back in keeps me in the yard and
// the next walk asks again; answering that I leave takes the way out to the first ending.
TEST_F(InputOwnerTest, TheGateAsksBeforeItLetsMeGo) {
    play("map01.tmx");
    qe::InputState* keys = qe::InputState::getInstance();
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        game->player->setPosition(qe::Vec2(464.0f, 144.0f));
        game->player->direction = 1;
        keys->setKey("down", true);
        for (int n = 0; n < 300 && !game->dialogSprite->isVisible() && !game->isSwitchingMap; ++n)
            frames(1);
        keys->setKey("down", false);
        ASSERT_FALSE(game->isSwitchingMap) << "it asks first";
        untilTyped();
        EXPECT_EQ(mid, "map01_gate");
        readOn();
        ASSERT_TRUE(asking());
        EXPECT_EQ(mid, "map01_gate_q");
        choose(answer);
        readOn(); // the answer's line; then the box closes
        frames(2);
        EXPECT_EQ(game->isSwitchingMap, answer == 1);
        EXPECT_EQ(theStory().isSet("map01_gate_go"), answer == 1);
        if (answer == 2) {
            hold("down", 30);
            EXPECT_FALSE(game->dialogSprite->isVisible()) << "a stick still held asks nothing more";
        }
    }
    for (int n = framesIn(90.0); n > 0 && !isGameOver; --n)
        frames(1);
    EXPECT_EQ(gameOverKind(), 3) << "the first ending";
}

TEST_F(InputOwnerTest, TheCodePadOpensOnlyOnceItsLineHasBeenRead) {
    struct Case {
        const char* what;
        const char* key; // what finishes the hint and then opens the pad
    } cases[] = {
        {"space", "space"},
        {"return", "return"},
        {"the action button", kActionButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theStory().clear("map7_keybox"); // shut again after the row before
        play("map07.tmx", "d04");
        face("map7_keybox");
        press();
        untilTyped();
        press(); // on to the hint, whose command names the lock
        ASSERT_EQ(mid, "map7_keybox_2");
        EXPECT_FALSE(game->inputSprite->isVisible()) << "the hint first";
        playInputs({{0, c.key}});
        EXPECT_FALSE(game->dialogSprite->isTyping) << "the press finished the hint";
        EXPECT_EQ(inputOwnerName(game->inputOwner()), std::string("dialog"));
        untilTyped();
        playInputs({{0, c.key}});
        ASSERT_EQ(inputOwnerName(game->inputOwner()), std::string("codePad"));
        EXPECT_EQ(game->inputSprite->codeLabel->getString(), "")
            << "the press that opened the pad typed nothing";
        EXPECT_TRUE(padLeavesTheLineReadable());
        // The pad's keys: 5 is the second key of the second row; then the confirm key.
        game->inputSprite->focus()->focus(nullptr);
        playInputs({{0, "down"}, {2, "right"}, {4, "return"}});
        EXPECT_EQ(game->inputSprite->codeLabel->getString(), "5");
        playInputs({{0, "down"}, {2, "right"}, {4, "right"}, {6, "return"}});
        untilTyped();
        EXPECT_EQ(mid, "map7_key_right");
        EXPECT_EQ(inputOwnerName(game->inputOwner()), std::string("dialog"));
        EXPECT_TRUE(closeTalk());
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
}

TEST_F(InputOwnerTest, ATapBesideThePadClosesOnlyThePad) {
    play("map07.tmx", "d04");
    face("map7_keybox");
    press();
    untilTyped();
    press();
    untilTyped();
    press();
    ASSERT_EQ(inputOwnerName(game->inputOwner()), std::string("codePad"));
    const std::string next = game->nextDialogMid;
    playInputs({{0, kBesidePad}});
    EXPECT_FALSE(game->inputSprite->isVisible());
    EXPECT_EQ(mid, "map7_keybox_2") << "the tap did not also move the talk on";
    EXPECT_EQ(game->nextDialogMid, next);
    EXPECT_EQ(inputOwnerName(game->inputOwner()), std::string("dialog"));
}

} // namespace
