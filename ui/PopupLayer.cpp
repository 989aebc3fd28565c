/*
 * Runs a modal popup in two stages. While it is being built, the setters and addButton only store
 * retained objects and numbers, and the menu stays out of the scene tree. onEnter then adds the
 * panel and plays the bounce, whose last step calls backgroundFinish to place and add the menu and
 * texts. laidOut_ marks that step as done, so re-entering does not repeat it and cancel ignores
 * earlier key presses. A button press and the back key both end in buttonCallBack, which tells the
 * listener and then removes the popup.
 */
#include "ui/PopupLayer.h"

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/NineSlice.h"
#include "ui/PopIn.h"
#include "ui/TouchHandlers.h"

namespace {

constexpr uint8_t kShade = 128;
constexpr float kButtonTitleSize = 20.0f;
constexpr float kTitleBelowTop = 35.0f;
// Over the panel, its texts and its buttons.
constexpr int kFocusZ = 100;

// Takes the new object, then lets go of the old one (so setting the same one twice is safe).
template <class T> void keep(T*& slot, T* object) {
    // Also covers both being null. Past this point the two objects differ, and either may still be
    // null.
    if (slot == object) return;
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

qe::Size screenSize() {
    return qe::Director::getInstance()->getWinSize();
}

} // namespace

// The result is autoreleased, so the caller must add it to a parent or retain it to keep it.
PopupLayer* PopupLayer::create() {
    auto* popup = new PopupLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

PopupLayer* PopupLayer::create(const std::string& backgroundImage, qe::Size size) {
    PopupLayer* popup = create();
    if (!popup) return nullptr;
    popup->setSprite9BackGround(qe::NineSlice::create(backgroundImage));
    popup->dialogContentSize = size;
    return popup;
}

PopupLayer::~PopupLayer() {
    // The type is spelled out because T cannot be deduced from a bare nullptr.
    keep<qe::Menu>(MenuButton, nullptr);
    keep<qe::Sprite>(SpriteBackGround, nullptr);
    keep<qe::NineSlice>(Sprite9BackGround, nullptr);
    keep<qe::Label>(LabelTitle, nullptr);
    keep<qe::Label>(LabelContentText, nullptr);
}

bool PopupLayer::init() {
    if (!qe::ColorLayer::init()) return false;
    qe::Menu* menu = qe::Menu::create();
    if (!menu) return false;
    menu->setPosition(0.0f, 0.0f);
    // Retained here but not added as a child, which is what keeps the buttons off the screen until
    // backgroundFinish.
    setMenuButton(menu);

    addTouchHandlers(this, &PopupLayer::onTouchBegan, &PopupLayer::onTouchMoved, &PopupLayer::onTouchEnded);

    setColor(qe::Color3B::BLACK);
    setOpacity(kShade);

    // Modal: while the panel bounces in there is nothing to focus, and still no key may reach
    // what lies under the popup.
    focus_ = qe::FocusGroup::create();
    focus_->setModal(true);
    focus_->setBackAction([this] { cancel(); });
    addChild(focus_, kFocusZ);
    return true;
}

void PopupLayer::cancel() {
    if (!laidOut_) return; // the buttons cannot be pressed before the bounce either
    qe::Node* button = nullptr;
    // The loop runs on after a match, so the last match wins. With buttons tagged 0 and 1 and no
    // cancel tag set, 1 is pressed; with the cancel tag 0, 0 is. If no button matches, the popup
    // stays open.
    for (qe::Node* b : MenuButton->getChildren())
        if (cancelTag_ == qe::kInvalidTag || b->getTag() == cancelTag_) button = b;
    if (button) buttonCallBack(button);
}

void PopupLayer::setMenuButton(qe::Menu* menu) {
    keep(MenuButton, menu);
}
void PopupLayer::setSpriteBackGround(qe::Sprite* sprite) {
    keep(SpriteBackGround, sprite);
}
void PopupLayer::setSprite9BackGround(qe::NineSlice* sprite) {
    keep(Sprite9BackGround, sprite);
}
void PopupLayer::setLabelTitle(qe::Label* label) {
    keep(LabelTitle, label);
}
void PopupLayer::setLabelContentText(qe::Label* label) {
    keep(LabelContentText, label);
}

void PopupLayer::setTitle(const std::string& title, int fontSize) {
    setLabelTitle(qe::Label::createWithSystemFont(title, "", static_cast<float>(fontSize), qe::Size::ZERO,
                                                  qe::TextHAlignment::CENTER, qe::TextVAlignment::TOP));
}

void PopupLayer::setContentText(const std::string& text, int fontSize, int padding, int paddingTop) {
    setLabelContentText(qe::Label::createWithSystemFont(text, "", static_cast<float>(fontSize),
                                                        qe::Size::ZERO, qe::TextHAlignment::CENTER,
                                                        qe::TextVAlignment::TOP));
    // A question reads in phrases: its lines break after punctuation or where the text says.
    LabelContentText->setKeepWords(true);
    // Only stored here; backgroundFinish turns both into the size of the text box.
    contentPadding = padding;
    contentPaddingTop = paddingTop;
}

void PopupLayer::setCallbackFunc(qe::Ref* listener, qe::SEL_CALLFUNCN selector) {
    // The listener is not retained, so it must stay alive for as long as the popup can be
    // answered.
    callbackListener = listener;
    callback = selector;
}

bool PopupLayer::addButton(const std::string& normalImage, const std::string& selectedImage,
                           const std::string& title, int tag) {
    qe::Size screen = screenSize();
    qe::MenuItemImage* button = qe::MenuItemImage::create(
        normalImage, selectedImage, [this](qe::Ref* sender) { buttonCallBack(sender); });
    button->setTag(tag);
    // A provisional place: backgroundFinish spreads the buttons out once their number is known.
    button->setPosition(screen.width / 2.0f, screen.height / 2.0f);

    qe::Label* label = qe::Label::createWithSystemFont(title, "", kButtonTitleSize);
    label->setTextColor(qe::Color4B(255, 255, 255, 255));
    qe::Size size = button->getContentSize();
    // Relative to the button, whose child the label becomes, so half its size centres the title on
    // it.
    label->setPosition(size.width / 2.0f, size.height / 2.0f);
    button->addChild(label);

    MenuButton->addChild(button);
    focus_->addItem(button);
    return true;
}

void PopupLayer::onEnter() {
    qe::ColorLayer::onEnter();
    if (laidOut_) return;
    if (!Sprite9BackGround) {
        // Nothing to bounce in: the buttons and texts come at once.
        backgroundFinish();
        return;
    }
    if (Sprite9BackGround->getParent()) return; // already bouncing in
    qe::Size screen = screenSize();
    Sprite9BackGround->setContentSize(dialogContentSize);
    Sprite9BackGround->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    addChild(Sprite9BackGround, 0, 0);
    Sprite9BackGround->runAction(popIn([this] { backgroundFinish(); }));
}

void PopupLayer::backgroundFinish() {
    if (laidOut_) return;
    laidOut_ = true;
    qe::Size screen = screenSize();
    const float w = dialogContentSize.width;
    const float h = dialogContentSize.height;

    addChild(MenuButton);
    const auto& buttons = MenuButton->getChildren();
    // n buttons cut the width into n + 1 equal gaps. With w = 300 and two buttons the spacing is
    // 100, which puts them 50 left and 50 right of the screen's centre.
    const float spacing = w / static_cast<float>(buttons.size() + 1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setPosition(screen.width / 2.0f - w / 2.0f + static_cast<float>(i + 1) * spacing,
                                screen.height / 2.0f - h / 3.0f);
    }

    if (LabelTitle) {
        LabelTitle->setPosition(screen.width / 2.0f, screen.height / 2.0f + h / 2.0f - kTitleBelowTop);
        addChild(LabelTitle);
    }
    if (LabelContentText) {
        LabelContentText->setPosition(screen.width / 2.0f, screen.height / 2.0f);
        // The side padding counts twice, the top padding once: a 400 x 300 panel with paddings 20
        // and 40 gives a box of 360 x 260. Lines longer than the box can then wrap, and they align
        // left instead of the centring chosen in setContentText.
        LabelContentText->setDimensions(w - 2.0f * static_cast<float>(contentPadding),
                                        h - static_cast<float>(contentPaddingTop));
        LabelContentText->setHorizontalAlignment(qe::TextHAlignment::LEFT);
        addChild(LabelContentText);
    }
}

void PopupLayer::buttonCallBack(qe::Ref* sender) {
    // The callback may take the popup's parent off the screen; the popup still closes after it.
    retain();
    // Without a listener or selector the press just closes the popup. The callback runs before the
    // removal, so the button it receives is still in place.
    if (callback && callbackListener) (callbackListener->*callback)(dynamic_cast<qe::Node*>(sender));
    removeFromParentAndCleanup(true);
    release();
}

// Claims each touch without testing where it falls, so one outside the panel is taken too and does
// not close the popup.
bool PopupLayer::onTouchBegan(qe::Touch* touch) {
    return true;
}

void PopupLayer::onTouchMoved(qe::Touch* touch) {}

void PopupLayer::onTouchEnded(qe::Touch* touch) {}
