/*
 * Turns one finger's touches into button state and shows that state with pictures. The touch
 * handlers follow the finger by its id, update held_, value_ and active, and end in changed(),
 * which runs onStateChanged. The skin installs that hook in setButton and answers it with
 * showState, which reads the held state and the toggle's value, not active.
 */
#include "ui/kit/VirtualButton.h"

#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "ui/TouchHandlers.h"
#include "ui/kit/Create.h"

namespace kit {

// ---- the button -----------------------------------------------------------------------------

VirtualButton* VirtualButton::create(const qe::Rect& rect) {
    auto* button = new VirtualButton();
    return finishCreate(button, button->initWithRect(rect));
}

bool VirtualButton::initWithRect(const qe::Rect& rect) {
    if (!qe::Node::init()) return false;
    setPosition(rect.origin);
    setContentSize(rect.size);
    addTouchHandlers(this, &VirtualButton::onTouchBegan, &VirtualButton::onTouchMoved,
                     &VirtualButton::onTouchEnded);
    return true;
}

bool VirtualButton::contains(const qe::Vec2& world) const {
    // The edge counts as inside: with radius 40 a touch at (24, 32) is exactly 40 away and hits,
    // one at (30, 30) is about 42 away and misses.
    return convertToNodeSpace(world).length() <= radius_;
}

bool VirtualButton::onTouchBegan(qe::Touch* touch) {
    // An id of 0 or more means a finger already owns the button, so a second one is refused.
    if (touchId_ >= 0 || !isVisibleInTree() || !contains(touch->getLocation())) return false;
    touchId_ = touch->getId();
    held_ = true;
    value_ = toggleable_ ? !value_ : true;
    active = true;
    changed();
    return true;
}

void VirtualButton::onTouchMoved(qe::Touch* touch) {
    if (touch->getId() != touchId_) return;
    bool inside = contains(touch->getLocation());
    if (inside == held_) return;
    // Sliding off keeps touchId_, so sliding back in holds the button again; value_ and active
    // stay as the press left them.
    held_ = inside;
    changed();
}

void VirtualButton::onTouchEnded(qe::Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    held_ = false;
    if (!toggleable_) value_ = false;
    // Otherwise active outlives the finger, so a tap shorter than the reader's interval is not
    // lost.
    if (holdable_) active = false;
    changed();
}

void VirtualButton::changed() {
    if (onStateChanged) onStateChanged();
}

// ---- its holder -------------------------------------------------------------------------------

VirtualButtonSkin* VirtualButtonSkin::create(qe::Sprite* defaultSprite, qe::Sprite* activatedSprite,
                                             qe::Sprite* pressSprite) {
    auto* skin = new VirtualButtonSkin();
    return finishCreate(skin, skin->initWithSprites(defaultSprite, activatedSprite, pressSprite));
}

bool VirtualButtonSkin::initWithSprites(qe::Sprite* defaultSprite, qe::Sprite* activatedSprite,
                                        qe::Sprite* pressSprite) {
    if (!qe::Layer::init()) return false;
    default_ = defaultSprite;
    activated_ = activatedSprite;
    pressed_ = pressSprite;
    setContentSize(default_ ? default_->getContentSize() : qe::Size::ZERO);
    for (qe::Sprite* picture : {default_, activated_, pressed_}) {
        // The parent check also covers one sprite given for two roles: the first pass has already
        // added it.
        if (!picture || picture->getParent()) continue;
        picture->setPosition(0.0f, 0.0f);
        addChild(picture);
    }
    showState();
    return true;
}

void VirtualButtonSkin::setButton(VirtualButton* button) {
    if (button_) {
        // The old button must stop calling this holder before it is let go.
        button_->onStateChanged = nullptr;
        removeChild(button_, true);
    }
    button_ = button;
    if (button_) {
        button_->setRadius(default_ ? default_->getContentSize().width / 2.0f : 0.0f);
        button_->onStateChanged = [this] { showState(); };
        addChild(button_);
    }
    showState();
}

void VirtualButtonSkin::showState() {
    bool held = button_ && button_->isHeld();
    // A toggle that is on outranks the finger. Pressing it off clears the value while the finger
    // is still down, so the activated picture shows until the finger lifts or slides off.
    bool on = button_ && button_->isToggleable() && button_->getValue();
    qe::Sprite* shown = default_;
    if (on && pressed_)
        shown = pressed_;
    else if (held && activated_)
        shown = activated_;
    for (qe::Sprite* picture : {default_, activated_, pressed_}) {
        if (picture) picture->setVisible(picture == shown);
    }
}

} // namespace kit
