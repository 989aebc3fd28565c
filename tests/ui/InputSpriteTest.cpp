// The code pad: keys pressed through the real input path, four digits at most, reset, confirm
// that reports and hides, and the rectangle the scene tests taps against.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "ui/InputSprite.h"

namespace {

// Keeps each reported code in order of arrival. An empty code still adds an entry, so a test can
// tell a confirm with nothing typed from no confirm at all.
struct Codes final : InputSpriteDelegate {
    std::vector<std::string> codes;
    void onConfirmBtnPressed(std::string code) override { codes.push_back(code); }
};

constexpr int R = InputSprite::kResetTag;
constexpr int C = InputSprite::kConfirmTag;

class InputSpriteTest : public ui_test::UiTest {
protected:
    // A fatal failure here stops gtest from running the test body, so the tests use pad without
    // checking it. The pop-in has still to run when this returns: a test that needs the keys must
    // let time pass first.
    void SetUp() override {
        ui_test::UiTest::SetUp();
        pad = InputSprite::create();
        ASSERT_NE(pad, nullptr);
        pad->setInputSpriteDelegate(&codes);
        scene->addChild(pad);
    }
    // Takes the last child of the picture to be the key menu, so a node placed after it would
    // break each key lookup. Valid once the pop-in has ended.
    qe::Node* keyMenu() { return pad->backgroundSprite->getChildren().back(); }
    qe::Node* key(int tag) { return keyMenu()->getChildByTag(tag); }
    // Shows the pad as the scene opens it, and presses the keys with real taps.
    void press(const std::vector<int>& keys) {
        // A confirm hides the pad and a hidden pad takes no taps, so it is shown again before each
        // run of keys.
        pad->setVisible(true);
        int id = 1;
        for (int k : keys)
            tap(centreOf(key(k)), id++);
    }
    InputSprite* pad = nullptr;
    Codes codes;
};

// The pop-in has to end between the marks 0.25 and 0.32. Before that the display is null, and
// cleanText must cope with it.
TEST_F(InputSpriteTest, KeysAndDisplayExistOnlyAfterThePopIn) {
    EXPECT_EQ(pad->codeLabel, nullptr);
    pad->cleanText(); // nothing to clean yet
    EXPECT_EQ(pad->backgroundSprite->getPosition(), qe::Vec2(665.0f / 2.0f, 380.0f / 2.0f));
    until(0.25);
    EXPECT_EQ(pad->codeLabel, nullptr);
    until(0.32);
    ASSERT_NE(pad->codeLabel, nullptr);
    EXPECT_FLOAT_EQ(pad->backgroundSprite->getScale(), 1.0f);

    const qe::Size size = pad->backgroundSprite->getContentSize();
    qe::Label* display = pad->codeLabel;
    EXPECT_TRUE(display->isTrueTypeFont());
    EXPECT_FLOAT_EQ(display->getSystemFontSize(), 40.0f);
    EXPECT_FLOAT_EQ(display->getDimensions().width, 200.0f);
    EXPECT_FLOAT_EQ(display->getAdditionalKerning(), 20.0f);
    EXPECT_EQ(display->getTextColor(), qe::Color4B::BLACK);
    EXPECT_EQ(display->getPosition(), qe::Vec2(size.width / 2 + 12.0f, size.height - 58.0f));
    EXPECT_FALSE(logged("digifacewide")) << "the digital font is missing from the assets";

    EXPECT_EQ(keyMenu()->getPosition(), qe::Vec2(-5.0f, 190.0f));
    EXPECT_EQ(keyMenu()->getLocalZOrder(), 1);
    // Keys stand in rows of four, 49 apart: for key 6, 6 % 4 + 1 = 3 puts x at 147, and 6 / 4 = 1
    // picks the row at -55.
    const float rows[] = {5.0f, -55.0f, -118.0f};
    for (int k = 0; k < 12; ++k) {
        auto* item = dynamic_cast<qe::MenuItemLabel*>(key(k));
        ASSERT_NE(item, nullptr) << k;
        EXPECT_EQ(item->getPosition(), qe::Vec2(49.0f * static_cast<float>(k % 4 + 1), rows[k / 4])) << k;
        auto* face = static_cast<qe::Label*>(item->getLabel());
        if (k < 10) {
            EXPECT_EQ(face->getString(), " " + std::to_string(k) + " ");
            EXPECT_TRUE(face->isTrueTypeFont());
        } else {
            EXPECT_EQ(face->getString(), k == R ? "重置" : "确定");
            EXPECT_EQ(face->getTextColor(), qe::Color4B(255, 0, 0, 255));
        }
    }
}

TEST_F(InputSpriteTest, ConfirmReportsAtMostFourDigitsAsTyped) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* code;
    };
    const Case cases[] = {
        {"a code", {0, 1, 9, 1, C}, "0191"},
        {"a fifth digit is ignored", {0, 1, 9, 1, 5, C}, "0191"},
        {"nothing typed", {C}, ""},
        {"reset, then confirm", {3, 6, R, C}, ""},
        {"reset, then a new code", {7, 7, R, 2, C}, "2"},
        {"leading zero kept", {0, 5, C}, "05"},
    };
    runFor(0.4);
    for (const Case& c : cases) {
        // The display keeps its code after a confirm, so both it and the record are emptied:
        // otherwise the case after 0191 would start with four digits and take no more.
        codes.codes.clear();
        pad->cleanText();
        press(c.keys);
        // Compares the whole list, so a confirm has to report exactly once. With nothing typed
        // that is one empty string, not an empty list.
        ASSERT_EQ(codes.codes, std::vector<std::string>{c.code}) << c.what;
        EXPECT_FALSE(pad->isVisible()) << c.what;
        EXPECT_EQ(pad->codeLabel->getString(), c.code) << c.what << ": the display keeps the code";
    }
}

TEST_F(InputSpriteTest, AHiddenPadTakesNoKeysAndWithoutADelegateConfirmDoesNothing) {
    runFor(0.4);
    pad->setVisible(false);
    tap(centreOf(key(4)));
    EXPECT_EQ(pad->codeLabel->getString(), "");

    // Without a delegate, confirm neither hides the pad nor clears what was typed.
    pad->setInputSpriteDelegate(nullptr);
    press({8, C});
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->codeLabel->getString(), "8");
}

TEST_F(InputSpriteTest, RectIsThePictureAroundItsAnchorWithoutItsScale) {
    const qe::Size size = pad->backgroundSprite->getContentSize();
    ASSERT_GT(size.width, 0.0f);
    qe::Rect expected(665.0f / 2 - size.width / 2, 380.0f / 2 - size.height / 2, size.width, size.height);
    // Mid-bounce the picture is scaled, but the rectangle is not.
    until(0.05);
    // Makes sure the bounce is still under way: at full scale the rectangle check would pass even
    // if the scale were counted in.
    EXPECT_LT(pad->backgroundSprite->getScale(), 1.0f);
    EXPECT_EQ(pad->getRect(), expected);
}

// The first case types 0, steps to 1 and types it, goes down by 5 to 9, back up by 5 to 1, then
// over 2, 3 and 7 to confirm.
TEST_F(InputSpriteTest, TheKeysWalkThePadAsItStands) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        std::vector<std::string> codes; // what the delegate heard
        bool stillShown;
    };
    // The keys stand  0 1 2 3 / 4 5 6 7 / 8 9 reset confirm; the focus starts on 0.
    const Case cases[] = {
        {"0191 by the arrows",
         {"return", "right", "return", "down", "down", "return", "up", "up", "return", "right", "right",
          "down", "down", "space"},
         {"0191"},
         false},
        {"reset sits beside 9",
         {"down", "down", "right", "return", "right", "right", "gamepad_a"},
         {"9"},
         false},
        {"no wrapping past the edge", {"left", "up", "return", "escape"}, {}, false},
        {"escape closes without a code", {"return", "gamepad_b"}, {}, false},
        {"a press only moves nothing", {"right", "right", "right", "right"}, {}, true},
    };
    runFor(0.4);
    for (const Case& c : cases) {
        codes.codes.clear();
        pad->cleanText();
        pad->setVisible(true);
        // Drops the focus left by the case before: the first ends on confirm, and the next counts
        // its steps from 0 again.
        pad->focus()->focus(nullptr);
        keys(c.keys);
        EXPECT_EQ(codes.codes, c.codes) << c.what;
        EXPECT_EQ(pad->isVisible(), c.stillShown) << c.what;
        // No press may be left over for the scene behind. The hidden pad at the end shows the
        // opposite: there the return is still waiting to be consumed.
        EXPECT_FALSE(qe::InputState::getInstance()->consumeActionPress()) << c.what;
    }
    // A hidden pad takes no keys.
    pad->setVisible(false);
    keys({"return"});
    EXPECT_TRUE(qe::InputState::getInstance()->consumeActionPress());
}

} // namespace
