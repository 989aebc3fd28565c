/*
 * Builds a number pad in two stages and collects the typed digits. init() makes the picture and
 * the modal focus group; showFrame() adds the display and the twelve keys when the pop-in ends.
 * Each key calls btnCallback(), which tells digits, reset and confirm apart by the key's tag. The
 * typed code is held only in codeLabel's text, and a null codeLabel means the second stage has not
 * run yet.
 */
#include "ui/InputSprite.h"

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "ui/PopIn.h"

namespace {

const char* const kPadPicture = "inputsprite_bg.png";
const char* const kDigitFont = "digifacewide.ttf";
constexpr float kKeyColumnWidth = 49.0f;
// Heights of the three key rows relative to the menu's position, picked by key number / 4.
const float kKeyRows[] = {5.0f, -55.0f, -118.0f};

} // namespace

InputSprite* InputSprite::create() {
    auto* pad = new InputSprite();
    if (!pad->init()) {
        delete pad;
        return nullptr;
    }
    pad->autorelease();
    return pad;
}

bool InputSprite::init() {
    if (!qe::Sprite::init()) return false;
    qe::Size window = qe::Director::getInstance()->getWinSize();
    backgroundSprite = qe::Sprite::create(kPadPicture);
    if (!backgroundSprite) return false;
    backgroundSprite->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(backgroundSprite);
    backgroundSprite->runAction(popIn([this] { showFrame(); }));

    focus_ = qe::FocusGroup::create(qe::FocusGroup::Layout::Spatial);
    focus_->setModal(true);
    focus_->setBackAction([this] { setVisible(false); });
    addChild(focus_, 1);
    return true;
}

void InputSprite::showFrame() {
    // Keeps a second call from adding another display and another set of keys.
    if (codeLabel) return;
    const qe::Size size = backgroundSprite->getContentSize();
    codeLabel = qe::Label::createWithTTF("", kDigitFont, 40.0f);
    codeLabel->setWidth(200.0f);
    codeLabel->setTextColor(qe::Color4B::BLACK);
    codeLabel->setAdditionalKerning(20.0f);
    codeLabel->setPosition(size.width / 2.0f + 12.0f, size.height - 58.0f);
    backgroundSprite->addChild(codeLabel);

    qe::Menu* keys = qe::Menu::create();
    keys->setPosition(-5.0f, 190.0f);
    auto press = [this](qe::Ref* sender) { btnCallback(sender); };
    for (int k = 0; k < 12; ++k) {
        qe::Label* face = nullptr;
        if (k < 10) {
            // The spaces belong to the key's face only; the digit typed comes from the tag.
            face = qe::Label::createWithTTF(" " + std::to_string(k) + " ", kDigitFont, 25.0f);
        } else {
            face = qe::Label::createWithSystemFont(k == kResetTag ? "重置" : "确定", "", 17.0f);
            face->setTextColor(qe::Color4B(255, 0, 0, 255));
        }
        qe::MenuItemLabel* key = qe::MenuItemLabel::create(face, press);
        // The loop's last two numbers, 10 and 11, are kResetTag and kConfirmTag, so the loop and
        // those constants must change together.
        key->setTag(k);
        // Four keys to a row: key 6 lands in column 6 % 4 + 1 = 3, x = 147, and row 6 / 4 = 1, y =
        // -55.
        key->setPosition(kKeyColumnWidth * static_cast<float>(k % 4 + 1), kKeyRows[k / 4]);
        keys->addChild(key);
        focus_->addItem(key);
    }
    backgroundSprite->addChild(keys, 1);
}

void InputSprite::cleanText() {
    if (codeLabel) codeLabel->setString("");
}

// Position minus the anchor's share gives the lower left corner: a 200 x 100 picture at (400, 240)
// with anchor (0.5, 0.5) starts at (300, 190). The position is relative to the pad, so this
// matches the screen only while the pad itself is not moved.
qe::Rect InputSprite::getRect() const {
    const qe::Vec2 at = backgroundSprite->getPosition();
    const qe::Vec2 anchor = backgroundSprite->getAnchorPoint();
    const qe::Size size = backgroundSprite->getContentSize();
    return qe::Rect(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width, size.height);
}

void InputSprite::btnCallback(qe::Ref* sender) {
    auto* key = dynamic_cast<qe::Node*>(sender);
    if (!key || !codeLabel) return;
    const int tag = key->getTag();
    if (tag == kResetTag) {
        codeLabel->setString("");
        return;
    }
    if (tag == kConfirmTag) {
        // With no delegate the pad stays open and keeps its digits.
        if (!inputSpriteDelegate) return;
        // The display keeps the code: whoever opens the pad next clears it.
        inputSpriteDelegate->onConfirmBtnPressed(codeLabel->getString());
        // Hidden after the delegate has run, so a delegate that shows the pad again from inside
        // the call would see it hidden all the same.
        setVisible(false);
        return;
    }
    if (tag < 0 || tag > 9) return;
    std::string code = codeLabel->getString() + std::to_string(tag);
    // A digit too many is dropped and the display stays as it was: "1234" plus 5 would be five
    // characters. Bytes equal digits here, since only 0 to 9 are ever appended.
    if (code.size() <= kMaxDigits) codeLabel->setString(code);
}
