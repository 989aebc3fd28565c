// The dialog box on the headless clock: its layout, the typing, finishing a line early, the
// marker lines, the auto-advance rhythm, and the options with their width rule.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "data/Dao.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/NineSlice.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/storage/UserDefault.h"
#include "ui/DialogSprite.h"
#include "ui/DialogSpriteGlobals.h"
#include "util/SettingKeys.h"

namespace {

// The caller owns the record and setText gets a raw pointer to it, through which the box may also
// write: a talker of "0" is replaced by an empty string. The default nemid "0" is an ending code,
// so a line built without one is the last of its talk.
std::unique_ptr<DialogsBean> line(const std::string& lineMid, const std::string& content,
                                  const std::string& nemid = "0", const std::string& talker = "我",
                                  const std::string& sound = "0") {
    return std::make_unique<DialogsBean>(lineMid, content, nemid, "0", talker, "0", sound, "0");
}

// Plays the scene's part in auto mode: every report starts the line of that key, if there is one.
struct Talk final : DialogSpriteDelegate {
    DialogSprite* box = nullptr;
    // Records stay here after use, so a code that is reported twice starts the same line twice.
    std::map<std::string, std::unique_ptr<DialogsBean>> lines;
    std::vector<std::string> codes;
    std::vector<double> times;
    // The code is stored before the lookup, so endings and map changes, which have no line here,
    // are recorded too. The next line is set from inside the report, which is why it starts on the
    // very tick that reported it.
    void onDialogFinish(std::string code) override {
        codes.push_back(code);
        times.push_back(stage::StageTest::now());
        auto it = lines.find(code);
        if (it != lines.end()) box->setText(it->second.get(), true);
    }
};

// Receives the option presses as the game scene does: a member function given the button.
class OptionCatcher : public qe::Ref {
public:
    OptionCatcher() = default;
    // A null button is kept as -1 and an empty name, so the two lists stay the same length.
    void pressed(qe::Node* button) {
        tags.push_back(button ? button->getTag() : -1);
        names.push_back(button ? button->getName() : "");
    }
    std::vector<int> tags;
    std::vector<std::string> names;
};

class DialogSpriteTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        ui_test::UiTest::SetUp();
        // The typing state lives in globals, not in the box, so a line left half typed by one test
        // would reach the next one without this reset.
        strSrc.clear();
        firstStr = 0;
        mid.clear();
        box = DialogSprite::create();
        ASSERT_NE(box, nullptr);
        // As the game scene sets it up: typing flag cleared, hidden.
        box->isTyping = false;
        box->setVisible(false);
        talk.box = box;
        box->setDialogSpriteDelegate(&talk);
        scene->addChild(box);
    }
    // The box's parts are found by tag and cast without a check, so each tag must belong to a node
    // of the type named here.
    qe::Label* nameLabel() {
        return static_cast<qe::Label*>(box->boxSprite->getChildByTag(box->nameLabelTag));
    }
    qe::Label* textLabel() {
        return static_cast<qe::Label*>(box->boxSprite->getChildByTag(box->textLabelTag));
    }
    qe::Node* optionMenu() { return box->boxSprite->getChildByTag(box->optionMenuTag); }
    qe::Node* option(int tag) { return optionMenu()->getChildByTag(tag); }
    // The picture must be the item's first child and the label the picture's first child; a child
    // added ahead of either would break these lookups.
    qe::Node* optionImage(int tag) { return option(tag)->getChildren().at(0); }
    qe::Label* optionLabel(int tag) { return static_cast<qe::Label*>(optionImage(tag)->getChildren().at(0)); }
    // Shows the question under that mid whole, options included.
    void ask(const std::string& questionMid) {
        // The full-width question mark is what makes this line a question. The second call comes
        // while the line is typing and so completes it, without any time passing. Nothing may be
        // typing when ask is called, or the first call would only finish that older line.
        auto q = line(questionMid, "要怎么办？");
        box->setText(q.get(), false);
        box->setText(nullptr, false);
    }

    DialogSprite* box = nullptr;
    Talk talk;
};

TEST_F(DialogSpriteTest, LaysOutTheBoxItsLabelsAndTheHiddenOptions) {
    qe::Sprite* frame = box->boxSprite;
    ASSERT_NE(frame->getSpriteFrame(), nullptr);
    EXPECT_EQ(frame->getSpriteFrame()->getName(), "dhk.png");
    // The expected places follow from the picture's size. With the 580 x 130 box, both labels are
    // 520 wide and centred at x 300, the text area is 80 high, and the option menu sits at y 150,
    // 20 above the box.
    const float w = frame->getContentSize().width, h = frame->getContentSize().height;
    EXPECT_EQ(frame->getAnchorPoint(), qe::Vec2(0.5f, 0.0f));
    // The anchor is the middle of the lower edge, so x 332.5 centres the box on a screen 665 wide
    // and y 10 leaves a gap of 10 below it.
    EXPECT_EQ(frame->getPosition(), qe::Vec2(665.0f / 2.0f, 10.0f));

    struct LabelCase {
        qe::Label* label;
        float size;
        qe::Size box;
        qe::Vec2 at;
        qe::Color4B colour;
        const char* text;
    };
    const LabelCase labels[] = {
        {nameLabel(), 28.0f, qe::Size(w - 60.0f, 50.0f), qe::Vec2(w / 2 + 10, 100),
         qe::Color4B(230, 0, 0, 255), ""},
        {textLabel(), 17.0f, qe::Size(w - 60.0f, h - 50.0f), qe::Vec2(w / 2 + 10, 60), qe::Color4B::WHITE,
         "font"},
    };
    for (const LabelCase& c : labels) {
        ASSERT_NE(c.label, nullptr);
        EXPECT_FLOAT_EQ(c.label->getSystemFontSize(), c.size);
        EXPECT_EQ(c.label->getDimensions(), c.box);
        EXPECT_EQ(c.label->getPosition(), c.at);
        EXPECT_EQ(c.label->getTextColor(), c.colour);
        EXPECT_EQ(c.label->getHorizontalAlignment(), qe::TextHAlignment::LEFT);
        EXPECT_EQ(c.label->getVerticalAlignment(), qe::TextVAlignment::TOP);
        EXPECT_EQ(c.label->getString(), c.text);
    }

    EXPECT_EQ(optionMenu()->getPosition(), qe::Vec2(150.0f, h + 20.0f));
    EXPECT_FALSE(optionMenu()->isVisible());
    // Tag 1 is the top row and tag 3 the bottom one, 60 apart, so rows[tag - 1] reads from the top
    // down.
    const float rows[] = {130.0f, 70.0f, 10.0f};
    for (int tag = 1; tag <= 3; ++tag) {
        ASSERT_NE(option(tag), nullptr);
        EXPECT_FALSE(option(tag)->isVisible());
        EXPECT_EQ(option(tag)->getPosition(), qe::Vec2(w / 2 - 10, rows[tag - 1]));
        auto* image = dynamic_cast<qe::NineSlice*>(optionImage(tag));
        ASSERT_NE(image, nullptr);
        // Only the width is set; the height stays that of the picture, since the answers stretch
        // sideways alone.
        EXPECT_EQ(image->getContentSize(), qe::Size(200.0f, image->getOriginalSize().height));
        qe::Label* label = optionLabel(tag);
        EXPECT_EQ(label->getString(), zwf);
        EXPECT_FLOAT_EQ(label->getSystemFontSize(), 25.0f);
        EXPECT_EQ(label->getAnchorPoint(), qe::Vec2(0.0f, 0.5f));
        EXPECT_EQ(label->getPosition(), qe::Vec2(0.0f, image->getContentSize().height / 2.0f));
    }
}

// A line nobody speaks (my thoughts, what I see) draws no name plate: an empty plate reads as a
// name gone missing. The plate comes back with the next speaker, whatever came between.
TEST_F(DialogSpriteTest, OnlyASpeakerGetsANamePlate) {
    qe::Node* plate = box->boxSprite->getChildByTag(box->namePlateTag);
    ASSERT_NE(plate, nullptr) << "the plate's picture is in the shared atlas";
    EXPECT_FALSE(plate->isVisible()) << "before any line";
    struct Case {
        const char* talker;
        const char* content;
        bool plate;
    } cases[] = {
        {"女孩", "「不疼的。」", true},
        {"0", "黑暗里，她在等我回答。", false},
        {"爸爸", "「安安。」", true},
        {"", "雨下得很大。", false},
    };
    for (const Case& c : cases) {
        // The line before is still typing, because no time passes in this loop. Without clearing
        // the flag, setText would finish that line and ignore the new one.
        box->isTyping = false;
        auto l = line("m", c.content, "0", c.talker);
        box->setText(l.get(), false);
        EXPECT_EQ(plate->isVisible(), c.plate) << c.talker << " " << c.content;
        EXPECT_EQ(nameLabel()->getString(), std::string(c.talker) == "0" ? "" : c.talker);
    }
    // The string form, as the gains and the locked doors use it, has no speaker.
    box->isTyping = false;
    box->setText("0", "0", "门锁着。", false);
    EXPECT_FALSE(plate->isVisible());
}

// One tick comes every 0.06 s and adds one character. The typed string is a line break and two
// characters, so it is whole at 0.18 s, and the tick at 0.24 s finds nothing left and clears
// isTyping.
TEST_F(DialogSpriteTest, TwoCharacterLineIsCompleteAfterThreeTicksAndStopsTypingAtTheFourth) {
    auto l = line("a", "你好");
    box->setText(l.get(), false);
    EXPECT_TRUE(box->isTyping);
    // The box appears with the first tick, not with setText, so it is never seen before its text
    // has begun.
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(textLabel()->getString(), "");
    until(0.06);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(textLabel()->getString(), "\n");
    until(0.12);
    EXPECT_EQ(textLabel()->getString(), "\n你");
    until(0.18);
    EXPECT_EQ(textLabel()->getString(), "\n你好");
    until(0.23);
    EXPECT_TRUE(box->isTyping);
    until(0.24);
    EXPECT_FALSE(box->isTyping);
    EXPECT_EQ(textLabel()->getString(), "\n你好");
    // The end of typing also empties the source string and the position, which leaves the globals
    // ready for the next line.
    EXPECT_TRUE(strSrc.empty());
    EXPECT_EQ(firstStr, 0);
    EXPECT_FALSE(optionMenu()->isVisible());
    EXPECT_EQ(nameLabel()->getString(), "我");
}

// The content holds a backslash and an n as two characters, which the box turns into one line
// break. A line that brings its own break does not get the leading one, so the text starts in the
// first row.
TEST_F(DialogSpriteTest, AStoredEscapeBreaksTheLineAndNoNewlineComesFirst) {
    auto l = line("a", "门开了。\\n外面很黑。");
    box->setText(l.get(), false);
    runFor(1.0);
    EXPECT_EQ(textLabel()->getString(), "门开了。\n外面很黑。");
    EXPECT_EQ(textLabel()->getStringNumLines(), 2);
}

TEST_F(DialogSpriteTest, ASecondCallWhileTypingShowsTheWholeLineWithItsOptionsAndIgnoresTheNewOne) {
    auto q = line("q_body", "要把它放回去吗？", "next");
    box->setText(q.get(), false);
    // Two ticks have passed here, the line break and one character, so the second call arrives in
    // the middle of the line.
    until(0.13);
    auto other = line("other", "别的话", "x", "他");
    box->setText(other.get(), false);
    EXPECT_FALSE(box->isTyping);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(textLabel()->getString(), "\n要把它放回去吗？");
    EXPECT_EQ(nameLabel()->getString(), "我");
    // The first line's nemid must survive the ignored call, since it decides what follows.
    EXPECT_EQ(box->currentNemid, "next");
    EXPECT_TRUE(optionMenu()->isVisible());
    EXPECT_TRUE(option(3)->isVisible());
    std::string shown = textLabel()->getString();
    // Half a second is room for eight more ticks, so unchanged text shows that the typing has
    // really stopped and not just its flag.
    runFor(0.5);
    EXPECT_EQ(textLabel()->getString(), shown);
}

TEST_F(DialogSpriteTest, TalkerZeroIsNoNameAndMarkerLinesOnlyCloseTheBox) {
    auto first = line("a", "一句话", "keep", "0");
    box->setText(first.get(), false);
    EXPECT_EQ(nameLabel()->getString(), "");
    // The box writes the empty name back into the caller's record.
    EXPECT_EQ(first->talker, "");
    runFor(1.0);

    // The name is set before a marker is recognised and the nemid after it. That is why the label
    // shows the new talker while currentNemid stays "keep", and why asking for auto mode starts
    // nothing.
    for (const char* marker : {"0", "得到了", "失去了"}) {
        // Shown again on each pass, so that the check below sees the marker hide it.
        box->setVisible(true);
        auto m = line("gain", marker, "changed", "旁白");
        box->setText(m.get(), true);
        EXPECT_FALSE(box->isVisible()) << marker;
        EXPECT_FALSE(box->isTyping) << marker;
        EXPECT_EQ(box->currentNemid, "keep") << marker;
        EXPECT_FALSE(box->isAutoPlaying) << marker;
        EXPECT_EQ(nameLabel()->getString(), "旁白") << marker;
    }
    auto empty = line("a", "", "changed");
    box->setText(empty.get(), true);
    EXPECT_EQ(box->currentNemid, "keep");
    // Four seconds is longer than one auto interval of 3.5 s, so a timer started by mistake would
    // have reported by now.
    runFor(4.0);
    EXPECT_TRUE(talk.codes.empty());
    EXPECT_TRUE(heard("playEffect").empty());
}

// A tick reports the current line's nemid, and Talk answers by setting the next line, which keeps
// the chain going. The third code holds a hash and stops the timer; otherwise a fourth report
// would come at 14.0 s, inside the 15 s run.
TEST_F(DialogSpriteTest, AutoLinesReportEveryThreeAndAHalfSecondsUntilACodeWithAHash) {
    talk.lines["b"] = line("b", "第二句", "c", "我", "knock.mp3");
    talk.lines["c"] = line("c", "第三句", "map05.tmx#3");
    auto a = line("a", "第一句", "b", "我", "door.mp3");
    box->setText(a.get(), true);
    EXPECT_TRUE(box->isAutoPlaying);
    runFor(15.0);
    EXPECT_EQ(talk.codes, (std::vector<std::string>{"b", "c", "map05.tmx#3"}));
    ASSERT_EQ(talk.times.size(), 3u);
    // The reports are due at 3.5, 7.0 and 10.5 s, counted from the first line and not from the end
    // of each line's typing.
    for (size_t i = 0; i < talk.times.size(); ++i)
        EXPECT_NEAR(talk.times[i], 3.5 * static_cast<double>(i + 1), 0.02) << i;
    EXPECT_FALSE(box->isAutoPlaying);
    // Each auto line plays its sound when it starts.
    auto effects = heard("playEffect");
    // Three lines but two sounds: line "c" has the default sound "0", which plays nothing.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].file, "door.mp3");
    EXPECT_EQ(effects[1].file, "knock.mp3");
    EXPECT_FALSE(effects[0].loop);
}

// Eight seconds hold two intervals, at 3.5 and 7.0 s, so a single report proves that the timer
// stopped. The hash ends the rhythm wherever it stands, first as in "#end4" or further on as in
// "map17_1#2".
TEST_F(DialogSpriteTest, EachEndingCodeStopsTheTimerAndIsReportedOnce) {
    for (const char* code : {"0", "-1", "-2", "#end4", "map17_1#2"}) {
        talk.codes.clear();
        auto a = line("a", "结束了", code);
        box->setText(a.get(), true);
        runFor(8.0);
        EXPECT_EQ(talk.codes, std::vector<std::string>{code}) << code;
        EXPECT_FALSE(box->isAutoPlaying) << code;
    }
}

TEST_F(DialogSpriteTest, ALineStillTypingAtTheTickIsFinishedThereAndTheNextStartsOneTickLater) {
    // 57 characters and the leading line break: 58 ticks, 3.48 s, and the 59th clears the flag.
    std::string longText;
    for (int i = 0; i < 57; ++i)
        longText += "夜";
    auto a = line("a", longText, "b");
    talk.lines["b"] = line("b", "下一句", "0");
    box->setText(a.get(), true);
    until(3.48);
    EXPECT_TRUE(box->isTyping);
    EXPECT_EQ(textLabel()->getString(), "\n" + longText);
    // The auto tick at 3.5 s falls between the 58th and 59th typing ticks. It reports "b", but the
    // setText that Talk then makes only finishes the line still typing, so "b" is not shown yet.
    until(3.51);
    ASSERT_EQ(talk.codes, std::vector<std::string>{"b"});
    EXPECT_FALSE(box->isTyping);
    EXPECT_EQ(textLabel()->getString(), "\n" + longText);
    until(6.9);
    EXPECT_EQ(textLabel()->getString(), "\n" + longText);
    until(7.01);
    // The nemid was still "b", so the tick at 7.0 s reports it again, and this time nothing is
    // typing and the line starts. Its own code "0" follows one interval later, at 10.5 s.
    EXPECT_EQ(talk.codes, (std::vector<std::string>{"b", "b"}));
    EXPECT_TRUE(box->isTyping);
    until(7.1);
    EXPECT_EQ(textLabel()->getString(), "\n");
    until(10.6);
    EXPECT_EQ(talk.codes, (std::vector<std::string>{"b", "b", "0"}));
}

TEST_F(DialogSpriteTest, ManualLinesPlayNoSoundAndDoNotStopARunningRhythm) {
    auto a = line("a", "自动", "b", "我", "door.mp3");
    box->setText(a.get(), true);
    // The short auto line has finished typing long before this, so the manual line is taken as a
    // new one and not as a request to finish.
    runFor(1.0);
    auto manual = line("m", "手动", "after_manual", "我", "knock.mp3");
    box->setText(manual.get(), false);
    runFor(3.0);
    // The manual line's nemid is what the next tick reports, on the old rhythm.
    ASSERT_EQ(talk.codes, std::vector<std::string>{"after_manual"});
    EXPECT_NEAR(talk.times[0], 3.5, 0.02);
    auto effects = heard("playEffect");
    // The manual line names knock.mp3, yet only the auto line's door.mp3 is heard.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "door.mp3");
}

// The answers of one question stand as one column: every button as wide as the widest label,
// whichever comes first.
TEST_F(DialogSpriteTest, OptionsOfOneQuestionShareTheWidestWidthInEitherOrder) {
    struct Case {
        const char* question;
        bool widerFirst;
    };
    for (const Case& c : {Case{"q_narrow_first", false}, Case{"q_wide_first", true}}) {
        ask(c.question);
        ASSERT_TRUE(optionMenu()->isVisible()) << c.question;
        EXPECT_TRUE(option(1)->isVisible());
        EXPECT_TRUE(option(2)->isVisible());
        EXPECT_FALSE(option(3)->isVisible());
        // The label's width is cut to a whole number before it is compared, since the buttons take
        // the widest label's width without its fraction.
        int first = static_cast<int>(optionLabel(1)->getContentSize().width);
        int second = static_cast<int>(optionLabel(2)->getContentSize().width);
        ASSERT_NE(first, second);
        EXPECT_EQ(c.widerFirst, first > second) << c.question;
        float w1 = optionImage(1)->getContentSize().width;
        float w2 = optionImage(2)->getContentSize().width;
        EXPECT_FLOAT_EQ(w1, static_cast<float>(std::max(first, second))) << c.question;
        EXPECT_FLOAT_EQ(w2, w1) << c.question;
        // The menu is moved left of the box's centre by the shared width, so its place has to be
        // worked out again for each question.
        EXPECT_FLOAT_EQ(optionMenu()->getPositionX(), box->boxSprite->getPositionX() - std::max(w1, w2));
        // The item carries the question's mid as its name; this is how the callback learns which
        // question was answered.
        EXPECT_EQ(option(1)->getName(), c.question);
        // A space is put on both sides of the answer, and it counts in the measured width.
        EXPECT_EQ(optionLabel(1)->getString().front(), ' ');
        EXPECT_EQ(optionLabel(1)->getString().back(), ' ');
        // The item's touch area follows its stretched picture.
        EXPECT_FLOAT_EQ(static_cast<qe::MenuItem*>(option(2))->rect().size.width, w2);
    }
}

TEST_F(DialogSpriteTest, TheBodyPartWordIsTheFirstPartNotFoundYet) {
    struct Case {
        std::vector<const char*> found;
        const char* expected;
    };
    const Case cases[] = {
        {{}, " 把四肢找回来 "},
        {{"body_sizhi"}, " 把躯干找回来 "},
        {{"body_sizhi", "body_qugan"}, " 把头找回来 "},
        {{"body_qugan", "body_head"}, " 把四肢找回来 "},
        {{"body_sizhi", "body_qugan", "body_head"}, " 把心脏找回来 "},
        {{"body_sizhi", "body_qugan", "body_head", "body_heart"}, " 把找回来 "},
    };
    for (const Case& c : cases) {
        // The statuses are stored outside the box and outlast a pass, so all four are removed
        // before the ones for this case are saved. Both must happen before the question is shown,
        // because that is when the word is put in.
        for (const char* part : {"body_sizhi", "body_qugan", "body_head", "body_heart"})
            Dao::deleteItemStatusByMid(part);
        for (const char* part : c.found)
            Dao::saveItemStatus(part);
        ask("q_body");
        EXPECT_EQ(optionLabel(1)->getString(), c.expected);
        EXPECT_EQ(optionLabel(2)->getString(), " 算了 ");
    }
}

TEST_F(DialogSpriteTest, AnAsciiQuestionMarkAsksNothingAndUnknownOptionIdsAreSkipped) {
    // q_body does have answers, as other tests show; only the half-width question mark keeps them
    // hidden.
    auto plain = line("q_body", "真的吗?");
    box->setText(plain.get(), false);
    box->setText(nullptr, false);
    EXPECT_FALSE(optionMenu()->isVisible());

    ask("q_stray");
    EXPECT_TRUE(optionMenu()->isVisible());
    // An id that is not found leaves its own place empty. The second answer stays at tag 2 and
    // does not move up, so the reported tag still matches the answer's position.
    EXPECT_FALSE(option(1)->isVisible());
    EXPECT_TRUE(option(2)->isVisible());
    EXPECT_EQ(optionLabel(2)->getString(), " 只有二 ");
}

TEST_F(DialogSpriteTest, ATapOnAnOptionReachesTheCallbackWithItsTagAndTheLineName) {
    OptionCatcher catcher;
    box->setCallbackFunc(&catcher, QE_CALLFUNCN(OptionCatcher::pressed));
    box->setVisible(true);
    ask("q_body");
    tap(centreOf(option(2)));
    tap(centreOf(option(3)), 2);
    // Tag and name together identify the press, so the callback needs nothing else from the box.
    EXPECT_EQ(catcher.tags, (std::vector<int>{2, 3}));
    EXPECT_EQ(catcher.names, (std::vector<std::string>{"q_body", "q_body"}));
    // A press changes nothing in the box itself.
    EXPECT_TRUE(optionMenu()->isVisible());

    // Without a callback a press is dropped.
    box->setCallbackFunc(nullptr, nullptr);
    tap(centreOf(option(1)), 3);
    EXPECT_EQ(catcher.tags.size(), 2u);
}

// The flag alone decides whether setText starts a line or finishes one. A line cut off after five
// ticks leaves its position behind, and the new line must start from zero all the same: the line
// break after one tick, its character after the second.
TEST_F(DialogSpriteTest, ANewLineStartsAtItsFirstCharacterAfterTheSceneClearedTyping) {
    auto a = line("a", "第一句很长很长很长");
    box->setText(a.get(), false);
    until(0.3);
    // A map change clears the flag in the middle of the line.
    box->isTyping = false;
    auto b = line("b", "新");
    box->setText(b.get(), false);
    runFor(0.07);
    EXPECT_EQ(textLabel()->getString(), "\n");
    runFor(0.06);
    EXPECT_EQ(textLabel()->getString(), "\n新");
}

// The arguments are the mid, the talker and the content. The nemid becomes "0", so such a line
// leads nowhere, and a talker of "0" again means no name.
TEST_F(DialogSpriteTest, TheStringFormPacksARecordWithNoneEverywhereElse) {
    box->setText("locked", "0", "门锁着。", false);
    EXPECT_EQ(mid, "locked");
    EXPECT_EQ(box->currentNemid, "0");
    EXPECT_EQ(nameLabel()->getString(), "");
    runFor(1.0);
    EXPECT_EQ(textLabel()->getString(), "\n门锁着。");
}

} // namespace

namespace {

// With answers on show the box takes the key press; without them the press must stay in the input
// state for the game to consume. Opening a question puts the focus on its first answer, whichever
// was chosen the time before.
TEST_F(DialogSpriteTest, TheKeysChooseAnOptionAndLeaveOtherLinesToTheGame) {
    OptionCatcher catcher;
    box->setCallbackFunc(&catcher, QE_CALLFUNCN(OptionCatcher::pressed));
    box->setVisible(true);
    qe::InputState* input = qe::InputState::getInstance();

    // A line with no options: the box does not take the key; the action button gets it.
    box->setText("plain", "我", "只是一句话。", false);
    box->setText(nullptr, false);
    keys({"return"});
    EXPECT_TRUE(input->consumeActionPress());
    EXPECT_EQ(box->getOptionFocus()->getFocused(), nullptr);

    struct Case {
        const char* title;
        std::vector<const char*> moves;
        int want;
    };
    // The focus wraps at both ends and the arrow keys and d-pad move it alike. The third case
    // starts after tag 2 was chosen and still reaches 3 with two steps, which shows that the focus
    // began again at 1.
    const Case cases[] = {
        {"the first option is focused", {}, 1},
        {"down to the second", {"down"}, 2},
        {"the stick's d-pad, to the third", {"dpad_down", "dpad_down"}, 3},
        {"up from the first goes round", {"up"}, 3},
    };
    for (const Case& c : cases) {
        catcher.tags.clear();
        ask("q_body");
        keys(c.moves);
        keys({"space"});
        EXPECT_EQ(catcher.tags, std::vector<int>{c.want}) << c.title;
        EXPECT_EQ(catcher.names, std::vector<std::string>(1, "q_body")) << c.title;
        // A press that chose an answer must not be left over, or the same press would also act in
        // the game.
        EXPECT_FALSE(input->consumeActionPress()) << c.title << ": the option took the press";
        catcher.names.clear();
    }
    // Two options: only those that show can be reached.
    catcher.tags.clear();
    ask("q_wide_first");
    // With two answers the focus goes from 1 to 2 and back to 1; the hidden third is passed over.
    // Here return makes the choice, where the cases above use space.
    keys({"down", "down", "return"});
    EXPECT_EQ(catcher.tags, std::vector<int>{1});
}

// Each line places the box: at the bottom unless the player (or what they face) is down where the
// box would be, then at the top; clear of the action button at the bottom and of the head button
// at the top; the options above a bottom box and below a top one. The box is 580 x 130.
TEST_F(DialogSpriteTest, EachLinePlacesTheBoxWhereItHidesNeitherThePlayerNorAButton) {
    // An empty rectangle means there is nothing to keep clear of.
    const qe::Rect none;
    const qe::Rect eye(601, 32, 64, 64), head(20, 320, 40, 40);
    struct Case {
        const char* what;
        qe::Rect watched, bottom, top;
        bool atTop;
        float x, y;
    };
    // A bottom box covers y 10 to 140, so a player at 146 leaves it there and one at 40 sends it
    // to the top. Left of the eye button x is 601 - 6 - 290 = 305; right of the head button it is
    // 60 + 6 + 290 = 356, with y at 380 - 10 - 130 = 240. In the last case 220 + 6 + 290 = 516
    // would pass the right edge, so x is held at 665 - 290 = 375.
    const float w = box->boxSprite->getContentSize().width, h = box->boxSprite->getContentSize().height;
    ASSERT_FLOAT_EQ(w, 580.0f);
    const Case cases[] = {
        {"nothing asked: the bottom, centred", none, none, none, false, 332.5f, 10.0f},
        {"the player mid-screen", qe::Rect(316, 174, 32, 32), none, none, false, 332.5f, 10.0f},
        {"the player mid-screen, the eye button shown: the box stands left of it", qe::Rect(316, 174, 32, 32),
         eye, head, false, 601 - 6 - w / 2, 10.0f},
        {"the player just above the box's room", qe::Rect(316, 146, 32, 32), eye, head, false,
         601 - 6 - w / 2, 10.0f},
        {"the player entered from the south: the top, right of the head button", qe::Rect(316, 40, 32, 32),
         eye, head, true, 60 + 6 + w / 2, 380 - 10 - h},
        {"facing down into the box's room", qe::Rect(316, 120, 32, 64), eye, none, true, 332.5f,
         380 - 10 - h},
        {"buttons that leave no room: the box stays on the screen", qe::Rect(316, 40, 32, 32), none,
         qe::Rect(20, 320, 200, 40), true, 665 - w / 2, 380 - 10 - h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box asks for its surroundings when a line is set, so the function has to be in place
        // before setText.
        box->setSurroundings([&c] { return DialogSprite::Surroundings{c.watched, c.bottom, c.top}; });
        auto l = line("placed", "一句话。");
        box->setText(l.get(), false);
        box->setText(nullptr, false);
        EXPECT_EQ(box->isAtTop(), c.atTop);
        EXPECT_FLOAT_EQ(box->boxSprite->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(box->boxSprite->getPositionY(), c.y);
        // The options stand over the box at the bottom and under it at the top, off its picture.
        const float optionsY = optionMenu()->getPositionY();
        // The rows lie at 130 and 10 within the menu, and 22 is allowed on either side of a row.
        // Under a top box the highest row must end below the box's lower edge at 0; over a bottom
        // box the lowest must start above h.
        if (c.atTop)
            EXPECT_LE(optionsY + 130.0f + 22.0f, 0.0f);
        else
            EXPECT_GE(optionsY - 22.0f + 10.0f, h);
    }

    // A question's answers stand where they stand under a centred box, wherever the box went: on
    // the screen, clear of the corners' buttons.
    std::vector<float> xs;
    // One box is centred at 332.5 and the other pushed to 356, so the menu has to make up for the
    // 23.5 between them.
    for (const Case& c : {cases[0], cases[4]}) {
        box->setSurroundings([&c] { return DialogSprite::Surroundings{c.watched, c.bottom, c.top}; });
        ask("q_wide_first");
        // Taken in world coordinates, because positions inside the box would not show that the box
        // itself has moved.
        xs.push_back(option(1)->getParent()->convertToWorldSpace(option(1)->getPosition()).x);
    }
    EXPECT_FLOAT_EQ(xs[0], xs[1]);
}

} // namespace

// ---- the reader's settings: typing speed and auto-forward -----------------------------------

namespace {

// Frames from setText until the whole line shows, and until the box stops typing.
struct Typed {
    // A value of -1 means that the moment has not been seen yet; the loop below relies on this to
    // keep the first frame and not a later one.
    int shown = -1;
    int done = -1;
};

} // namespace

TEST_F(DialogSpriteTest, TheTextSpeedSettingSetsTheFramesALineTakesToType) {
    // "你好吗" is typed as a newline and three characters: four ticks, the fifth ends the typing.
    struct Case {
        const char* what;
        bool stored;
        float interval;
        // Four ticks of the interval, rounded up to whole frames: 0.09 s gives 0.36 s or 21.6
        // frames, so 22; 0.06 s gives 14.4, so 15; 0.03 s gives 7.2, so 8. Values out of range
        // fall back to 0.06 s.
        int shownAfter; // frames at 60 a second
    } cases[] = {
        {"absent: as the game always typed", false, 0.0f, 15},
        {"slow", true, 0.09f, 22},
        {"middle", true, 0.06f, 15},
        {"fast", true, 0.03f, 8},
        {"instant", true, 0.0f, 0},
        {"negative: read as the default", true, -1.0f, 15},
        {"ten seconds: read as the default", true, 10.0f, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qe::UserDefault* store = qe::UserDefault::getInstance();
        store->reload();
        // Removing the settings file between two reloads empties the store, so the absent case and
        // the ones after it see no interval from an earlier run.
        std::filesystem::remove(store->getFilePath());
        store->reload();
        if (c.stored) store->setFloatForKey(settings::kTextInterval, c.interval);
        // Hidden again, so the visibility check below speaks for this line, above all for the
        // instant one, which never has a tick to show the box.
        box->setVisible(false);
        auto l = line("a", "你好吗");
        box->setText(l.get(), false);
        Typed t;
        // The state is looked at before a frame is run, so frame 0 is what setText itself left
        // behind; the instant case depends on that. The limit of 120 frames ends the loop if
        // typing never finishes.
        for (int frame = 0; frame < 120 && t.done < 0; ++frame) {
            if (t.shown < 0 && textLabel()->getString() == "\n你好吗") t.shown = frame;
            if (!box->isTyping) t.done = frame;
            if (t.done < 0) frames(1);
        }
        EXPECT_EQ(t.shown, c.shownAfter);
        EXPECT_TRUE(box->isVisible());
        if (c.shownAfter == 0)
            EXPECT_EQ(t.done, 0) << "instant: whole at once, nothing left to type";
        else
            EXPECT_GT(t.done, t.shown) << "the tick after the last character ends the typing";
    }
}

TEST_F(DialogSpriteTest, AutoForwardAsksToMoveOnOnceALineHasStoodTypedForTheDelay) {
    // Only the auto-forward request is recorded. The cut-scene case still reports its code in the
    // usual way, but that does not land in this list.
    struct Forwards final : DialogSpriteDelegate {
        std::vector<double> at;
        void onAutoForward() override { at.push_back(stage::StageTest::now()); }
    };
    Forwards forwards;
    box->setDialogSpriteDelegate(&forwards);
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setFloatForKey(settings::kTextInterval, 0.03f);
    store->setFloatForKey(settings::kAutoForwardDelay, 1.5f);

    struct Case {
        const char* what;
        bool on;
        bool question; // a line that asks waits for its answer
        bool isAuto;   // a cut-scene keeps its own rhythm
        bool forwards;
    } cases[] = {
        {"on", true, false, false, true},
        {"off", false, false, false, false},
        {"on, a question", true, true, false, false},
        {"on, a cut-scene's line", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forwards.at.clear();
        store->setIntegerForKey(settings::kAutoForward, c.on ? 1 : 0);
        auto l = c.question ? line("q_narrow_first", "要怎么办？") : line("a", "你好吗");
        box->setText(l.get(), c.isAuto);
        // Typed after five ticks of 0.03 s; the delay counts from there.
        const double typed = now() + 0.15;
        // Stops 0.05 s short of the request, which is due at 0.15 + 1.5 = 1.65 s.
        runFor(0.15 + 1.5 - 0.05);
        EXPECT_TRUE(forwards.at.empty()) << "not before the delay";
        // Runs well past a second delay, so one entry shows that the request is not repeated while
        // the line just stands there.
        runFor(3.0);
        if (c.forwards) {
            ASSERT_EQ(forwards.at.size(), 1u) << "once";
            // Timers fire on whole frames, so both the end of typing and the end of the delay may
            // come a little late.
            EXPECT_NEAR(forwards.at[0], typed + 1.5, 2 * stage::kFrame);
        } else {
            EXPECT_TRUE(forwards.at.empty());
        }
        // The same box serves every case. Without this the cut-scene's timer would run on into
        // what follows, and a flag left set would make the next setText finish a line and not
        // start one.
        box->isAutoPlaying = false;
        box->unscheduleAllCallbacks();
        box->isTyping = false;
    }

    // A line that comes before the delay is over takes the wait with it: only the new line's
    // counts, from its own end of typing; the impatient tap's end counts as typed too.
    forwards.at.clear();
    store->setIntegerForKey(settings::kAutoForward, 1);
    auto first = line("a", "你好吗");
    auto second = line("b", "再见");
    box->setText(first.get(), false);
    // The first line was typed at 0.15 s and would ask at 1.65 s; at 1.0 s its wait is still
    // running when the second line replaces it.
    runFor(1.0);
    box->setText(second.get(), false);
    box->setText(nullptr, false);
    const double secondTyped = now();
    // This reaches 2.4 s, past the 1.65 s of the first line, so the empty list proves that its
    // wait was dropped. The second line was completed at 1.0 s and is due at 2.5 s, inside the
    // next run.
    runFor(1.4);
    EXPECT_TRUE(forwards.at.empty());
    runFor(0.2);
    ASSERT_EQ(forwards.at.size(), 1u);
    EXPECT_NEAR(forwards.at[0], secondTyped + 1.5, 2 * stage::kFrame);
}
