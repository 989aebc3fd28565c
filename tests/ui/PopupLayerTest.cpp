// The modal popup: it takes every touch, bounces in before its buttons can be pressed, lays two
// buttons at W/2 - 50 and W/2 + 50, and closes after calling back, even when the callback leaves.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/NineSlice.h"
#include "ui/PopupLayer.h"

namespace {

constexpr float W = 665.0f, H = 380.0f;

// Notes the tag of each pressed button and whether the popup still had a parent at that moment.
// Both lists grow by one per call, so equal indexes belong to the same press; a null button is
// noted as -1.
class Answers : public qe::Ref {
public:
    Answers() = default;
    void chosen(qe::Node* button) {
        tags.push_back(button ? button->getTag() : -1);
        stillOnScreen.push_back(popup && popup->getParent() != nullptr);
        // Comes last, so the notes above describe the screen before anything is taken away.
        if (leaveWith) leaveWith->removeFromParent();
    }
    std::vector<int> tags;
    std::vector<bool> stillOnScreen;
    // Set by makePopup to the newest popup, so stillOnScreen speaks of that one.
    PopupLayer* popup = nullptr;
    qe::Node* leaveWith = nullptr; // removed from inside the callback, as leaving the game would
};

class PopupLayerTest : public ui_test::UiTest {
protected:
    // The listener's node joins the scene before the holder does, so popups put into the holder
    // lie above it and get the first say on a touch.
    void SetUp() override {
        ui_test::UiTest::SetUp();
        // Everything under the popup: a node that would take any touch that reached it.
        below = qe::Node::create();
        scene->addChild(below);
        qe::TouchListener* l = qe::TouchListener::create();
        l->onTouchBegan = [this](qe::Touch*) {
            ++reachedBelow;
            return true;
        };
        qe::TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, below);
        holder = qe::Layer::create();
        scene->addChild(holder);
    }
    // Builds a popup but leaves adding it to the holder to the caller, so a test can look at it
    // before the bounce starts. Button tags count up from 0 and are what Answers records.
    PopupLayer* makePopup(int buttons, bool withCallback = true) {
        PopupLayer* p = PopupLayer::create("popwindow_bg.png", qe::Size(300.0f, 248.0f));
        // EXPECT rather than ASSERT: gtest's fatal checks return without a value, which a function
        // returning a pointer can't do.
        EXPECT_NE(p, nullptr);
        p->setTitle("提示", 20);
        p->setContentText("确定要离开吗？", 20, 50, 150);
        if (withCallback) p->setCallbackFunc(&answers, QE_CALLFUNCN(Answers::chosen));
        for (int i = 0; i < buttons; ++i)
            p->addButton("button_bg_normal.png", "button_bg_normal.png", i == 0 ? "确定" : "取消", i);
        answers.popup = p;
        kept.pushBack(p); // the tests look at a popup after it has closed
        return p;
    }
    // The kept popups are let go before the base class takes the stage down.
    void TearDown() override {
        kept.clear();
        ui_test::UiTest::TearDown();
    }
    qe::Vector<PopupLayer*> kept;
    qe::Node* below = nullptr;
    qe::Layer* holder = nullptr;
    int reachedBelow = 0;
    Answers answers;
};

TEST_F(PopupLayerTest, ShadesTheWholeScreenAndSwallowsEveryTouch) {
    PopupLayer* p = makePopup(2);
    EXPECT_EQ(p->getColor(), qe::Color3B::BLACK);
    EXPECT_EQ(p->getOpacity(), 128);
    EXPECT_EQ(p->getContentSize(), qe::Size(W, H));
    // Tapped before the popup joins the scene, to prove that the node below does count touches.
    // The count must then stay at 1 through all the later taps.
    tap(qe::Vec2(10.0f, 10.0f));
    EXPECT_EQ(reachedBelow, 1);

    holder->addChild(p);
    // During the bounce even the buttons' places are dead; afterwards everything but the buttons.
    const qe::Vec2 empty[] = {{1, 1}, {664, 379}, {W / 2, H / 2}, {50, 300}};
    tap(qe::Vec2(W / 2 - 50.0f, H / 2 - 248.0f / 3.0f));
    for (qe::Vec2 at : empty)
        tap(at);
    runFor(0.5);
    for (qe::Vec2 at : empty)
        tap(at);
    EXPECT_EQ(reachedBelow, 1);
    EXPECT_TRUE(answers.tags.empty());
    EXPECT_EQ(p->getParent(), holder);
}

TEST_F(PopupLayerTest, ButtonsAppearOnlyAfterTheBounceAtAThirdAndTwoThirdsOfThePanel) {
    PopupLayer* p = makePopup(2);
    holder->addChild(p);
    qe::Node* panel = p->getSprite9BackGround();
    EXPECT_EQ(panel->getParent(), p);
    EXPECT_EQ(panel->getContentSize(), qe::Size(300.0f, 248.0f));
    EXPECT_EQ(panel->getPosition(), qe::Vec2(W / 2, H / 2));
    // The menu exists and already holds its buttons, but has no parent until the bounce ends; that
    // is what keeps them from being pressed.
    EXPECT_EQ(p->getMenuButton()->getParent(), nullptr);

    // Where the first button will be: pressing there during the bounce does nothing.
    const qe::Vec2 first(W / 2 - 50.0f, H / 2 - 248.0f / 3.0f);
    until(0.2);
    tap(first);
    EXPECT_TRUE(answers.tags.empty());
    EXPECT_EQ(p->getParent(), holder);

    until(0.35);
    ASSERT_EQ(p->getMenuButton()->getParent(), p);
    const auto& buttons = p->getMenuButton()->getChildren();
    ASSERT_EQ(buttons.size(), 2u);
    // Two buttons cut the panel's 300 into three parts of 100. From its left edge at 182.5 that
    // gives 282.5 and 382.5, which is 50 either side of the middle.
    EXPECT_NEAR(buttons.at(0)->getPositionX(), W / 2 - 50.0f, 1e-3);
    EXPECT_NEAR(buttons.at(1)->getPositionX(), W / 2 + 50.0f, 1e-3);
    for (qe::Node* b : buttons)
        EXPECT_NEAR(b->getPositionY(), H / 2 - 248.0f / 3.0f, 1e-3);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

    qe::Label* title = p->getLabelTitle();
    EXPECT_EQ(title->getParent(), p);
    // The title's centre lies 35 below the panel's top edge: 190 + 124 - 35 = 279.
    EXPECT_EQ(title->getPosition(), qe::Vec2(W / 2, H / 2 + 124.0f - 35.0f));
    qe::Label* text = p->getLabelContentText();
    EXPECT_EQ(text->getPosition(), qe::Vec2(W / 2, H / 2));
    // From setContentText's 50 and 150: the width loses 50 on both sides, 300 - 100 = 200, while
    // the height loses 150 once, 248 - 150 = 98.
    EXPECT_EQ(text->getDimensions(), qe::Size(300.0f - 100.0f, 248.0f - 150.0f));
    EXPECT_EQ(text->getHorizontalAlignment(), qe::TextHAlignment::LEFT);
    EXPECT_EQ(text->getVerticalAlignment(), qe::TextVAlignment::TOP);

    tap(first);
    EXPECT_EQ(answers.tags, std::vector<int>{0});
    // The callback runs first and the popup leaves its parent afterwards, so the callback can
    // still work with it on screen.
    EXPECT_EQ(answers.stillOnScreen, std::vector<bool>{true});
    EXPECT_EQ(p->getParent(), nullptr);
    // Gone: touches reach the scene again.
    tap(first);
    // Exactly 1 also shows that neither the tap during the bounce nor the button press got through
    // to the node below.
    EXPECT_EQ(reachedBelow, 1);
}

TEST_F(PopupLayerTest, SpacingDividesThePanelByOneMoreThanTheButtons) {
    for (int count : {1, 3}) {
        PopupLayer* p = makePopup(count);
        holder->addChild(p);
        runFor(0.4);
        const auto& buttons = p->getMenuButton()->getChildren();
        ASSERT_EQ(buttons.size(), static_cast<size_t>(count));
        // One button gives a spacing of 150 and stands at 332.5, the middle. Three give 75 and
        // stand at 257.5, 332.5 and 407.5.
        float spacing = 300.0f / static_cast<float>(count + 1);
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(buttons.at(i)->getPositionX(), W / 2 - 150.0f + static_cast<float>(i + 1) * spacing,
                        1e-3);
        // No button is pressed here, so the popup is taken away by hand before the next one is
        // added.
        p->removeFromParent();
    }
}

TEST_F(PopupLayerTest, TheCallbackMayLeaveAndThePopupStillCloses) {
    PopupLayer* p = makePopup(2);
    holder->addChild(p);
    holder->retain(); // the test still looks at it after it has left
    answers.leaveWith = holder;
    runFor(0.4);
    tap(qe::Vec2(W / 2 + 50.0f, H / 2 - 248.0f / 3.0f));
    EXPECT_EQ(answers.tags, std::vector<int>{1});
    EXPECT_EQ(holder->getParent(), nullptr);
    // The popup has to leave the holder even though the holder itself left the scene during the
    // callback.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    holder->release();
    // Runs on after the holder's release, so that anything still scheduled for it would show up
    // here.
    runFor(0.1);
}

TEST_F(PopupLayerTest, WithoutACallbackAPressOnlyCloses) {
    PopupLayer* p = makePopup(2, false);
    holder->addChild(p);
    runFor(0.4);
    tap(qe::Vec2(W / 2 - 50.0f, H / 2 - 248.0f / 3.0f));
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_TRUE(answers.tags.empty());
}

TEST_F(PopupLayerTest, PropertySettersTakeTheNewObjectAndLetGoOfTheOld) {
    PopupLayer* p = PopupLayer::create();
    p->retain();
    qe::Label* a = qe::Label::create();
    qe::Label* b = qe::Label::create();
    unsigned int before = a->getReferenceCount();
    p->setLabelTitle(a);
    // Setting the same label again must not add a second reference, nor drop the one held.
    p->setLabelTitle(a);
    EXPECT_EQ(a->getReferenceCount(), before + 1);
    p->setLabelTitle(b);
    EXPECT_EQ(a->getReferenceCount(), before);
    EXPECT_EQ(p->getLabelTitle(), b);
    p->release();
    // Without a panel there is nothing to bounce: the buttons come at once.
    PopupLayer* plain = PopupLayer::create();
    plain->addButton("button_bg_normal.png", "button_bg_normal.png", "好", 7);
    holder->addChild(plain);
    // Checked without letting any time pass, since the menu has to be attached as soon as the
    // popup is added.
    EXPECT_EQ(plain->getMenuButton()->getParent(), plain);
}

} // namespace

namespace {

TEST_F(PopupLayerTest, TheKeysPressItsButtonsAndEscapeItsCancel) {
    struct Case {
        const char* title;
        std::vector<const char*> keys;
        int cancelTag; // -1: the default, the last button
        std::vector<int> want;
    };
    const std::vector<Case> cases = {
        {"enter presses the first", {"return"}, -1, {0}},
        {"right, then gamepad a", {"right", "gamepad_a"}, -1, {1}},
        {"tab moves on as well", {"tab", "space"}, -1, {1}},
        {"escape is the last button", {"escape"}, -1, {1}},
        {"gamepad b is the named cancel", {"gamepad_b"}, 0, {0}},
    };
    // Each case needs a fresh popup, as any answer closes it. The focus starts on the first
    // button, so one step right or a tab reaches tag 1.
    for (const Case& c : cases) {
        answers.tags.clear();
        PopupLayer* p = makePopup(2);
        if (c.cancelTag >= 0) p->setCancelButton(c.cancelTag);
        holder->addChild(p);
        // Keys during the bounce reach nothing: not the buttons and not what lies below.
        keys({"return", "escape"});
        EXPECT_TRUE(answers.tags.empty()) << c.title;
        runFor(0.5);
        keys(c.keys);
        EXPECT_EQ(answers.tags, c.want) << c.title;
        EXPECT_EQ(p->getParent(), nullptr) << c.title;
        // Covers the keys pressed during the bounce too: those are used up without an answer and
        // don't wait for the scene.
        EXPECT_FALSE(qe::InputState::getInstance()->consumeActionPress()) << c.title;
    }
}

} // namespace
