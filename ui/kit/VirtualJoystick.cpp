/*
 * Turns one finger's touches into a stick offset and a velocity, and keeps a thumb sprite in step
 * with them. A touch passes through follow(), which clamps, filters and snaps the offset, stores
 * it and calls onMoved; rest() is the shared way back to zero. The skin fills onMoved with a
 * function that reads getThumbPosition() and places the thumb. The joystick radius starts at zero,
 * and the stick stays at rest until a positive one is set.
 */
#include "ui/kit/VirtualJoystick.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "ui/TouchHandlers.h"
#include "ui/kit/Create.h"

namespace kit {

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

// ---- the joystick ---------------------------------------------------------------------------

VirtualJoystick* VirtualJoystick::create(const qe::Rect& rect) {
    auto* joystick = new VirtualJoystick();
    return finishCreate(joystick, joystick->initWithRect(rect));
}

bool VirtualJoystick::initWithRect(const qe::Rect& rect) {
    if (!qe::Node::init()) return false;
    setPosition(rect.origin);
    setContentSize(rect.size);
    addTouchHandlers(this, &VirtualJoystick::onTouchBegan, &VirtualJoystick::onTouchMoved,
                     &VirtualJoystick::onTouchEnded);
    return true;
}

qe::Vec2 VirtualJoystick::getThumbPosition() const {
    if (joystickRadius_ <= 0.0f) return qe::Vec2::ZERO;
    // With radius 60 and thumb radius 20 the travel is 40, so a stick at (60, 0) draws the thumb
    // at (40, 0). A thumb as large as the ring does not move.
    float travel = joystickRadius_ > thumbRadius_ ? joystickRadius_ - thumbRadius_ : 0.0f;
    return stick_ * (travel / joystickRadius_);
}

bool VirtualJoystick::onTouchBegan(qe::Touch* touch) {
    // An id of 0 or more means the stick is held, so a second finger is refused until the first
    // lifts.
    if (touchId_ >= 0 || !isVisibleInTree()) return false;
    qe::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (local.length() > joystickRadius_) return false;
    touchId_ = touch->getId();
    follow(local);
    return true;
}

void VirtualJoystick::onTouchMoved(qe::Touch* touch) {
    if (touch->getId() != touchId_) return;
    follow(convertToNodeSpace(touch->getLocation()));
}

void VirtualJoystick::onTouchEnded(qe::Touch* touch) {
    if (touch->getId() != touchId_) return;
    // Freed before rest(), so isHeld() is already false when onMoved runs. Without auto-centre,
    // offset and velocity keep their last values.
    touchId_ = -1;
    if (autoCenter_) rest();
}

void VirtualJoystick::rest() {
    stick_ = qe::Vec2::ZERO;
    velocity_ = qe::Vec2::ZERO;
    if (onMoved) onMoved();
}

void VirtualJoystick::follow(const qe::Vec2& local) {
    if (joystickRadius_ <= 0.0f) {
        rest();
        return;
    }
    qe::Vec2 offset = local;
    float length = offset.length();
    if (length > joystickRadius_) {
        // Scaling both axes keeps the direction: with radius 50, (60, 80) of length 100 becomes
        // (30, 40).
        offset = offset * (joystickRadius_ / length);
        length = joystickRadius_;
    }
    if (deadzone_ && length < deadRadius_) {
        rest();
        return;
    }
    if (dpad_ && length > 0.0f) {
        // With 8 directions a step is 45 degrees, so a touch at 50 degrees snaps to 45 and keeps
        // its length. The setter keeps the divisor at 1 or more.
        float step = 2.0f * kPi / static_cast<float>(directions_);
        float angle = std::round(std::atan2(offset.y, offset.x) / step) * step;
        offset = qe::Vec2(std::cos(angle), std::sin(angle)) * length;
    }
    stick_ = offset;
    velocity_ = offset / joystickRadius_;
    // Float rounding in the clamp or the snap can leave the length a hair above 1.
    if (velocity_.lengthSquared() > 1.0f) velocity_.normalize();
    if (onMoved) onMoved();
}

// ---- its holder -------------------------------------------------------------------------------

VirtualJoystickSkin* VirtualJoystickSkin::create(qe::Sprite* background, qe::Sprite* thumb) {
    auto* skin = new VirtualJoystickSkin();
    return finishCreate(skin, skin->initWithSprites(background, thumb));
}

bool VirtualJoystickSkin::initWithSprites(qe::Sprite* background, qe::Sprite* thumb) {
    if (!qe::Layer::init()) return false;
    background_ = background;
    thumb_ = thumb;
    setContentSize(background_ ? background_->getContentSize() : qe::Size::ZERO);
    if (background_) {
        background_->setPosition(0.0f, 0.0f);
        addChild(background_);
    }
    if (thumb_ && thumb_ != background_) {
        thumb_->setPosition(0.0f, 0.0f);
        addChild(thumb_);
    }
    return true;
}

void VirtualJoystickSkin::setJoystick(VirtualJoystick* joystick) {
    if (joystick_) {
        // The callback captures this skin, so it is cleared before the old joystick is let go.
        joystick_->onMoved = nullptr;
        removeChild(joystick_, true);
    }
    joystick_ = joystick;
    if (!joystick_) return;
    joystick_->setJoystickRadius(background_ ? background_->getContentSize().width / 2.0f : 0.0f);
    joystick_->setThumbRadius(thumb_ ? thumb_->getContentSize().width / 2.0f : 0.0f);
    joystick_->onMoved = [this] { moveThumb(); };
    addChild(joystick_);
    // Needs both radii set above, since getThumbPosition() scales by them.
    moveThumb();
}

void VirtualJoystickSkin::moveThumb() {
    if (thumb_ && joystick_) thumb_->setPosition(joystick_->getThumbPosition());
}

} // namespace kit
