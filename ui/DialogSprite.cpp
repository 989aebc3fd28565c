#include "ui/DialogSprite.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/Dao.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/NineSlice.h"
#include "rules/BodyParts.h"
#include "rules/ChainCodes.h"
#include "ui/DialogSpriteGlobals.h"
#include "util/ReadingSettings.h"
#include "util/Utils.h"

std::string strSrc;
int32_t firstStr = 0;
std::string mid;
const std::string zwf = "AAAAAAAAAAAAAAAAAAAA";

namespace {

constexpr const char* kAutoForwardKey = "auto_forward";
constexpr float kAutoInterval = 3.5f;
constexpr float kBoxBottom = 10.0f;
constexpr float kOptionWidth = 200.0f;
// Room kept between the box and what it keeps clear of.
constexpr float kBoxGap = 6.0f;
// The option menu above a box at the bottom (as it stood on the box at 10 up) and below one at the top
// (its highest row, 22 units of half a button over its place, that far under the box).
constexpr float kOptionsAbove = 20.0f;
constexpr float kOptionsBelow = -(130.0f + 22.0f + kBoxGap);
// Where the name plate lies in the box picture: its top left corner.
constexpr float kNamePlateLeft = 32.0f;
constexpr float kNamePlateFromTop = 10.0f;
const float kOptionRows[] = {130.0f, 70.0f, 10.0f}; // option 1 on top
// Over the box and its options.
constexpr int kFocusZ = 10;

// The box's one window on the story: the flags behind the body-part word of its options.
class BoxStory final : public rules::StoryState {
public:
    bool isSet(const std::string& flag) const override { return Dao::getItemStatusByMid(flag) > 0; }
    int count(const std::string& item) const override {
        std::unique_ptr<ThingsBean> thing(Dao::getTBByMid(item));
        return thing ? thing->num : 0;
    }
};

std::string column(const DBUtil::Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

bool isMarker(const std::string& content) {
    return Utils::isEqual(content, "0") || Utils::isEqual(content, "得到了") ||
           Utils::isEqual(content, "失去了");
}

} // namespace

DialogSprite* DialogSprite::create() {
    auto* box = new DialogSprite();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool DialogSprite::init() {
    if (!qe::Sprite::init()) return false;
    qe::Director* director = qe::Director::getInstance();
    qe::Vec2 origin = director->getVisibleOrigin();
    qe::Size window = director->getWinSize();

    boxSprite = qe::Sprite::createWithSpriteFrameName("dhk.png");
    if (!boxSprite) boxSprite = qe::Sprite::create();
    if (!boxSprite) return false;
    boxSprite->setAnchorPoint(qe::Vec2(0.5f, 0.0f));
    boxSprite->setPosition(origin.x + window.width / 2.0f, kBoxBottom);
    addChild(boxSprite);
    const float w = boxSprite->getContentSize().width;
    const float h = boxSprite->getContentSize().height;
    // Without its picture the box has no size; the labels then fit their text instead of
    // getting a box of negative size.
    const float textWidth = std::max(0.0f, w - 60.0f);
    const float textHeight = std::max(0.0f, h - 50.0f);

    // The plate is a picture of its own: a line nobody speaks (my thoughts, what I see) has no
    // name, and an empty plate would read as a name gone missing.
    if (qe::Sprite* plate = qe::Sprite::createWithSpriteFrameName("dhk_name.png")) {
        plate->setAnchorPoint(qe::Vec2(0.0f, 1.0f));
        plate->setPosition(kNamePlateLeft, h - kNamePlateFromTop);
        plate->setVisible(false);
        boxSprite->addChild(plate, 0, namePlateTag);
    }

    qe::Label* nameLabel = qe::Label::createWithSystemFont("", "", 28.0f, qe::Size(textWidth, 50.0f),
                                                           qe::TextHAlignment::LEFT, qe::TextVAlignment::TOP);
    nameLabel->setTextColor(qe::Color4B(230, 0, 0, 255));
    nameLabel->setPosition(w / 2.0f + 10.0f, 100.0f);
    boxSprite->addChild(nameLabel, 0, nameLabelTag);

    qe::Label* textLabel = qe::Label::createWithSystemFont("font", "", 17.0f, qe::Size(textWidth, textHeight),
                                                           qe::TextHAlignment::LEFT, qe::TextVAlignment::TOP);
    textLabel->setPosition(w / 2.0f + 10.0f, 60.0f);
    boxSprite->addChild(textLabel, 0, textLabelTag);

    qe::Menu* optionMenu = qe::Menu::create();
    optionMenu->setPosition(150.0f, h + boxSprite->getPositionY() + 10.0f);
    optionMenu->setVisible(false);
    boxSprite->addChild(optionMenu, 0, optionMenuTag);

    // Only the options that show can be focused; with none showing the keys go to the game.
    optionFocus_ = qe::FocusGroup::create();
    addChild(optionFocus_, kFocusZ);

    const int tags[] = {option1Tag, option2Tag, option3Tag};
    for (int i = 0; i < 3; ++i) {
        qe::NineSlice* image = qe::NineSlice::create("button_bg_normal.png");
        image->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
        const float buttonHeight = image->getContentSize().height;
        image->setContentSize(qe::Size(kOptionWidth, buttonHeight));
        qe::MenuItemSprite* button =
            qe::MenuItemSprite::create(image, nullptr, [this](qe::Ref* sender) { buttonCallBack(sender); });
        button->setPosition(w / 2.0f - 10.0f, kOptionRows[i]);
        button->setVisible(false);

        qe::Label* label = qe::Label::createWithSystemFont(zwf, "", 25.0f);
        label->setTextColor(qe::Color4B::WHITE);
        label->enableGlow(qe::Color4B(0, 0, 255, 255));
        label->enableShadow(qe::Color4B::BLACK, qe::Size(2.0f, -2.0f), 0);
        // Flush with the button's left edge, halfway up.
        label->setAnchorPoint(qe::Vec2(0.0f, 0.5f));
        label->setPosition(0.0f, origin.y + buttonHeight / 2.0f);
        image->addChild(label);

        optionMenu->addChild(button, 0, tags[i]);
        optionFocus_->addItem(button);
    }
    return true;
}

void DialogSprite::setText(std::string lineMid, std::string talker, std::string content, bool isAuto) {
    DialogsBean bean(lineMid, content, "0", "0", talker, "0", "0", "0");
    setText(&bean, isAuto);
}

void DialogSprite::setText(DialogsBean* bean, bool isAuto) {
    auto* nameLabel = static_cast<qe::Label*>(boxSprite->getChildByTag(nameLabelTag));
    auto* textLabel = static_cast<qe::Label*>(boxSprite->getChildByTag(textLabelTag));

    // A second call while typing shows the whole line at once (the impatient tap).
    if (isTyping) {
        if (!strSrc.empty()) finishLine();
        return;
    }
    if (!bean || bean->content.empty()) return;
    // A new line, or none: the one before does not move on by itself any more.
    unschedule(kAutoForwardKey);

    if (Utils::isEqual(bean->talker, "0")) bean->talker = "";
    nameLabel->setString(bean->talker);
    if (qe::Node* plate = boxSprite->getChildByTag(namePlateTag)) plate->setVisible(!bean->talker.empty());
    // The scene writes the gained or lost item's line itself; these only close the box.
    if (isMarker(bean->content)) {
        setVisible(false);
        isTyping = false;
        return;
    }

    placeBox();
    strSrc = Utils::replace(bean->content, "\\n", "\n");
    mid = bean->mid;
    isTyping = true;
    // The scene may have cleared isTyping in the middle of a line; the new line still starts at
    // its first character, never inside a character of the old one.
    firstStr = 0;
    textLabel->setString("");
    boxSprite->getChildByTag(optionMenuTag)->setVisible(false);
    currentNemid = bean->nemid;
    lineIsAuto_ = isAuto;
    const float interval = reading::typingInterval();
    if (interval > 0.0f)
        schedule(QE_SCHEDULE(DialogSprite::showTextOneByOne_scheduleCallBack), interval);
    else
        finishLine();

    if (!isAuto) return;
    if (!bean->sound.empty() && !Utils::isEqual(bean->sound, "0"))
        qe::AudioEngine::getInstance()->playEffect(bean->sound, false, 1.0f, 0.0f, 1.0f);
    // A running rhythm is kept: a new line does not restart the 3.5 s.
    if (!isAutoPlaying) {
        isAutoPlaying = true;
        schedule(QE_SCHEDULE(DialogSprite::scheduleCallBack), kAutoInterval);
    }
}

void DialogSprite::showTextOneByOne_scheduleCallBack(float dt) {
    if (!isTyping) return;
    setVisible(true);
    if (strSrc.empty()) return;
    auto* textLabel = static_cast<qe::Label*>(boxSprite->getChildByTag(textLabelTag));
    if (static_cast<uint32_t>(firstStr) < strSrc.size()) {
        firstStr += Utils::getUtf8Length(strSrc.c_str() + firstStr);
        if (static_cast<size_t>(firstStr) > strSrc.size()) firstStr = static_cast<int32_t>(strSrc.size());
        textLabel->setString(strSrc.substr(0, static_cast<size_t>(firstStr)));
        return;
    }
    showOrHideOptions();
    isTyping = false;
    strSrc.clear();
    firstStr = 0;
    unschedule(QE_SCHEDULE(DialogSprite::showTextOneByOne_scheduleCallBack));
    lineTyped();
}

void DialogSprite::finishLine() {
    auto* textLabel = static_cast<qe::Label*>(boxSprite->getChildByTag(textLabelTag));
    setVisible(true);
    isTyping = false;
    textLabel->setString(strSrc);
    showOrHideOptions();
    firstStr = 0;
    strSrc.clear();
    unschedule(QE_SCHEDULE(DialogSprite::showTextOneByOne_scheduleCallBack));
    lineTyped();
}

void DialogSprite::lineTyped() {
    // A cut-scene keeps its own rhythm, and a question waits for its answer.
    if (lineIsAuto_ || isAutoPlaying || showsOptions() || !reading::autoForward()) return;
    scheduleOnce(
        [this](float) {
            if (dialogSpriteDelegate) dialogSpriteDelegate->onAutoForward();
        },
        reading::autoForwardDelay(), kAutoForwardKey);
}

bool DialogSprite::showsOptions() const {
    const qe::Node* options = boxSprite->getChildByTag(optionMenuTag);
    return options && options->isVisible();
}

void DialogSprite::scheduleCallBack(float dt) {
    bool chainEnds = rules::stopsAutoPlay(currentNemid);
    if (chainEnds) {
        unschedule(QE_SCHEDULE(DialogSprite::scheduleCallBack));
        isAutoPlaying = false;
    }
    if (dialogSpriteDelegate) dialogSpriteDelegate->onDialogFinish(std::string(currentNemid));
}

void DialogSprite::showOrHideOptions() {
    qe::Node* optionMenu = boxSprite->getChildByTag(optionMenuTag);
    // Only the full-width question mark asks; an ASCII "?" is just punctuation.
    if (!Utils::endWith(strSrc, "？")) {
        optionMenu->setVisible(false);
        return;
    }
    DBUtil::Rows rows = Dao::getOptionsByMid(mid);
    for (int tag : {option1Tag, option2Tag, option3Tag}) {
        if (qe::Node* button = optionMenu->getChildByTag(tag)) button->setVisible(false);
    }
    int widest = 0;
    const std::string word = rules::missingPartWord(BoxStory());
    std::vector<qe::Node*> images;
    for (const DBUtil::Row& row : rows) {
        qe::Node* button = optionMenu->getChildByTag(std::atoi(column(row, "optionid").c_str()));
        if (!button || button->getChildren().empty()) continue;
        qe::Node* image = button->getChildren().at(0);
        if (image->getChildren().empty()) continue;
        auto* label = static_cast<qe::Label*>(image->getChildren().at(0));

        label->setString(" " + rules::withPartWord(column(row, "text"), word) + " ");
        int width = static_cast<int>(label->getContentSize().width);
        if (width > widest) widest = width;
        images.push_back(image);
        button->setName(column(row, "mid"));
        button->setVisible(true);
    }
    // All the answers of one question as wide as its widest, so that they stand as one column.
    for (qe::Node* image : images)
        image->setContentSize(qe::Size(static_cast<float>(widest), image->getContentSize().height));
    // Where they stand under a centred box, wherever the box stands now: on the screen and
    // clear of the buttons in the corners.
    qe::Director* director = qe::Director::getInstance();
    const float centre = director->getVisibleOrigin().x + director->getVisibleSize().width / 2.0f;
    optionMenu->setPositionX(centre - static_cast<float>(widest) - (boxSprite->getPositionX() - centre));
    optionMenu->setVisible(true);
    // A new question starts on its first option.
    optionFocus_->focus(nullptr);
}

void DialogSprite::placeBox() {
    if (!boxSprite) return;
    qe::Director* director = qe::Director::getInstance();
    const qe::Vec2 origin = director->getVisibleOrigin();
    const qe::Size visible = director->getVisibleSize();
    const float w = boxSprite->getContentSize().width, h = boxSprite->getContentSize().height;
    const Surroundings around = surroundings_ ? surroundings_() : Surroundings();
    const auto asked = [](const qe::Rect& r) { return r.size.width > 0.0f && r.size.height > 0.0f; };

    // At the bottom unless what is watched reaches down into the box's room there.
    const float bottomTop = origin.y + kBoxBottom + h;
    atTop_ = asked(around.watched) && around.watched.getMinY() < bottomTop + kBoxGap;
    float x = origin.x + visible.width / 2.0f;
    if (!atTop_ && asked(around.bottomButton))
        x = std::min(x, around.bottomButton.getMinX() - kBoxGap - w / 2.0f);
    if (atTop_ && asked(around.topButton)) x = std::max(x, around.topButton.getMaxX() + kBoxGap + w / 2.0f);
    // Never off the screen, whatever it has to cover then.
    x = std::max(origin.x + w / 2.0f, std::min(origin.x + visible.width - w / 2.0f, x));
    const float y = atTop_ ? origin.y + visible.height - kBoxBottom - h : origin.y + kBoxBottom;
    boxSprite->setPosition(x, y);
    if (qe::Node* options = boxSprite->getChildByTag(optionMenuTag))
        options->setPositionY(atTop_ ? kOptionsBelow : h + kOptionsAbove);
}

void DialogSprite::setCallbackFunc(qe::Ref* listener, qe::SEL_CALLFUNCN selector) {
    callbackListener = listener;
    callback = selector;
}

void DialogSprite::buttonCallBack(qe::Ref* sender) {
    if (!callback || !callbackListener) return;
    (callbackListener->*callback)(dynamic_cast<qe::Node*>(sender));
}
