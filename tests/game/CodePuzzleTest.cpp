// The three number locks through the real code pad: each right and wrong code, an empty display,
// a leading zero; the sound and the box that opens; the controls while the pad is open; and the
// pad closed without a code.
#include <string>

#include "WorldFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "ui/DialogSpriteGlobals.h"

namespace {

using world_test::WorldTest;

// Codes go in through the pad's own keys, found by tag: a digit key's tag is the digit itself, so
// '7' - '0' presses key 7. An empty code presses only the confirm key.
class CodePuzzleTest : public WorldTest {
protected:
    // Presses the pad's keys for the digits, then "确定".
    void type(const std::string& digits) {
        for (char d : digits)
            press(d - '0');
        press(InputSprite::kConfirmTag);
    }
    void press(int tag) {
        // The menu is recognised by its type among the background's children. It is there only
        // once the pad has bounced in, so the tests run half a second after play before pressing
        // anything.
        qe::Node* keys = nullptr;
        for (qe::Node* child : game->inputSprite->backgroundSprite->getChildren())
            if (dynamic_cast<qe::Menu*>(child)) keys = child;
        ASSERT_NE(keys, nullptr) << "the pad has bounced in";
        auto* key = dynamic_cast<qe::MenuItem*>(keys->getChildByTag(tag));
        ASSERT_NE(key, nullptr);
        key->activate();
    }
};

// Codes are matched as text and not as numbers: lock 1 takes 5 but not 05, while lock 3 takes 0191
// but not 191. The second lock's right answer only changes the line, with no sound and no box.
TEST_F(CodePuzzleTest, EachLockOpensOnlyToItsAnswer) {
    struct Case {
        const char* map;
        const char* entry;
        int lock;
        const char* code;
        const char* line;
        bool sound;
        const char* box; // the box that opens, or none
    } cases[] = {
        {"map07.tmx", "a", 1, "5", "map7_key_right", true, "map7_keybox"},
        {"map07.tmx", "a", 1, "05", "map7_key_wrong", false, nullptr},
        {"map07.tmx", "a", 1, "", "map7_key_wrong", false, nullptr},
        {"map15.tmx", "d16", 2, "23", "map15_tuzi_right", false, nullptr},
        {"map15.tmx", "d16", 2, "023", "map15_tuzi_wrong", false, nullptr},
        {"map15.tmx", "d16", 2, "", "map15_tuzi_wrong", false, nullptr},
        {"map16.tmx", "a", 3, "0191", "map16_keybox_right", true, "map16_keybox"},
        {"map16.tmx", "a", 3, "191", "map16_keybox_wrong", false, nullptr},
        {"map16.tmx", "a", 3, "", "map16_keybox_wrong", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lock) + " \"" + c.code + "\"");
        if (game) game->removeFromParentAndCleanup(true);
        // Both boxes are marked unopened before the map is played, so a flag found afterwards was
        // set by this round's code.
        for (const char* box : {"map7_keybox", "map16_keybox"})
            Dao::deleteItemStatusByMid(box);
        play(c.map, c.entry);
        runFor(0.5); // the pad's bounce, while it is still hidden
        // Sounds from building the map are dropped here, so a key sound heard later comes from the
        // code.
        audio->clearEvents();

        game->showInputSprite(c.lock);
        EXPECT_TRUE(game->inputSprite->isVisible());
        EXPECT_FALSE(game->inputLayer->isVisible() || game->headButton->isVisible())
            << "neither the action button nor the menu while the pad is open";
        EXPECT_EQ(game->inputSprite->codeLabel->getString(), "") << "an empty display";
        type(c.code);
        frames(1);

        EXPECT_FALSE(game->inputSprite->isVisible());
        EXPECT_TRUE(game->inputLayer->isVisible() && game->headButton->isVisible());
        EXPECT_TRUE(game->dialogSprite->isVisible());
        EXPECT_EQ(mid, c.line);
        EXPECT_EQ(heardEffect("key_open_door.mp3"), c.sound);
        // Both boxes are checked in each round, so a lock that opened the other one would fail
        // too. A box that has no sprite on this map still has its flag checked.
        for (const char* box : {"map7_keybox", "map16_keybox"}) {
            ItemSprite* sprite = game->itemSprites.at(box);
            bool opens = c.box && std::string(c.box) == box;
            EXPECT_EQ(isSet(box), opens) << box;
            if (sprite) {
                EXPECT_EQ(sprite->currentAction == ITEM_ACTION_ROW1, opens) << box;
            }
        }
    }
}

// Lock 1 is opened with a next line already waiting. Closing the pad must choose neither the right
// nor the wrong line, so the waiting one stays, and the lock's number stays as well.
TEST_F(CodePuzzleTest, ThePadClosedWithoutACodeGivesTheControlsBack) {
    struct Case {
        const char* how;
    } cases[] = {{"escape"}, {"a tap beside it"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (game) game->removeFromParentAndCleanup(true);
        play("map07.tmx", "a");
        runFor(0.5);
        game->nextDialogMid = "map7_keybox_2";
        game->showInputSprite(1);
        frames(1);
        // Both ways out are driven as real input, a key and a tap near the screen's corner,
        // instead of calling the pad directly.
        if (std::string(c.how) == "escape")
            keys({"escape"});
        else
            tap(qe::Vec2(5.0f, 5.0f));
        EXPECT_FALSE(game->inputSprite->isVisible());
        EXPECT_TRUE(game->inputLayer->isVisible() && game->headButton->isVisible());
        EXPECT_EQ(game->codePuzzleId, 1);
        EXPECT_EQ(game->nextDialogMid, "map7_keybox_2") << "the talk goes on as it was";
    }
}

} // namespace
