// The on-screen button of our joystick-and-button kit, and the holder that draws it.
//
// The button is a circle around its node's origin. A touch that begins inside takes the touch
// (no one below hears it) and sets `active`, which the reader clears once it has acted on it, so
// however many presses come before the next read they count as one. While the button or any
// ancestor is hidden it refuses every touch, so taps on hidden controls reach what lies below.
//
// A toggleable button flips its value on every press; a holdable one stays active only while
// the finger is down. Our action button is neither.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace qe {
class Sprite;
class Touch;
} // namespace qe

namespace kit {

class VirtualButton : public qe::Node {
public:
    // The rectangle only gives the node its size; the hit area is the radius.
    static VirtualButton* create(const qe::Rect& rect);
    bool initWithRect(const qe::Rect& rect);

    void setRadius(float radius) { radius_ = radius; }
    float getRadius() const { return radius_; }
    void setIsToggleable(bool on) { toggleable_ = on; }
    bool isToggleable() const { return toggleable_; }
    void setIsHoldable(bool on) { holdable_ = on; }
    bool isHoldable() const { return holdable_; }

    // A finger is on the button now.
    bool isHeld() const { return held_; }
    // The toggle's state; for a plain button, true while held.
    bool getValue() const { return value_; }

    // Set by a press, cleared by whoever reads it.
    bool active = false;

    // Called whenever the held state or the value changes (the holder switches its pictures).
    std::function<void()> onStateChanged;

    const char* getTypeName() const override { return "VirtualButton"; }

protected:
    VirtualButton() = default;
    bool onTouchBegan(qe::Touch* touch);
    void onTouchMoved(qe::Touch* touch);
    void onTouchEnded(qe::Touch* touch);
    bool contains(const qe::Vec2& world) const;
    void changed();

    float radius_ = 0.0f;
    bool toggleable_ = false;
    bool holdable_ = false;
    bool held_ = false;
    bool value_ = false;
    int touchId_ = -1;
};

// Draws a button: the default picture at rest, the activated one while a finger is on it, the
// pressed one while a toggle is on. Every picture is centred on the holder's origin; the holder is
// as large as the default picture.
class VirtualButtonSkin : public qe::Layer {
public:
    // Any picture may be none.
    static VirtualButtonSkin* create(qe::Sprite* defaultSprite, qe::Sprite* activatedSprite,
                                     qe::Sprite* pressSprite);
    bool initWithSprites(qe::Sprite* defaultSprite, qe::Sprite* activatedSprite, qe::Sprite* pressSprite);

    // Adopts the button: it becomes a child and its radius half the default picture's width.
    void setButton(VirtualButton* button);
    VirtualButton* getButton() const { return button_; }

    qe::Sprite* getDefaultSprite() const { return default_; }
    qe::Sprite* getActivatedSprite() const { return activated_; }
    qe::Sprite* getPressSprite() const { return pressed_; }

    const char* getTypeName() const override { return "VirtualButtonSkin"; }

protected:
    VirtualButtonSkin() = default;
    void showState();

    qe::Sprite* default_ = nullptr; // children
    qe::Sprite* activated_ = nullptr;
    qe::Sprite* pressed_ = nullptr;
    VirtualButton* button_ = nullptr;
};

} // namespace kit
