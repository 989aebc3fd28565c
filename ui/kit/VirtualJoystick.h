// The fixed on-screen joystick of our joystick-and-button kit, and the holder that draws it.
//
// The stick is a circle of `joystickRadius` around its node's origin. A touch that begins inside
// takes the touch; from then on the stick follows the finger, held at the rim when the finger goes
// further. The velocity is the stick's offset over the radius: (0, 0) at rest, never longer than
// 1. With auto-centre on, the stick springs back when the finger lifts. While the joystick or an
// ancestor is hidden it refuses new touches.
//
// Options we do not use but keep honest: a D-pad snaps the stick to a number of directions, and a
// dead zone reads small offsets as rest.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace qe {
class Sprite;
class Touch;
} // namespace qe

namespace kit {

class VirtualJoystick : public qe::Node {
public:
    // The rectangle only gives the node its size; the hit area is the radius.
    static VirtualJoystick* create(const qe::Rect& rect);
    bool initWithRect(const qe::Rect& rect);

    void setJoystickRadius(float radius) { joystickRadius_ = radius; }
    float getJoystickRadius() const { return joystickRadius_; }
    void setThumbRadius(float radius) { thumbRadius_ = radius; }
    float getThumbRadius() const { return thumbRadius_; }
    void setIsDPad(bool on) { dpad_ = on; }
    bool isDPad() const { return dpad_; }
    void setNumberOfDirections(int n) { directions_ = n > 0 ? n : 1; }
    void setHasDeadzone(bool on) { deadzone_ = on; }
    bool hasDeadzone() const { return deadzone_; }
    void setDeadRadius(float radius) { deadRadius_ = radius; }
    void setAutoCenter(bool on) { autoCenter_ = on; }
    bool isAutoCenter() const { return autoCenter_; }

    qe::Vec2 getVelocity() const { return velocity_; }
    // The stick's offset from the centre, in the joystick's space.
    qe::Vec2 getStickPosition() const { return stick_; }
    // Where the thumb picture goes: the stick's offset, drawn so that the thumb stays inside the
    // ring.
    qe::Vec2 getThumbPosition() const;
    bool isHeld() const { return touchId_ >= 0; }

    // Called whenever the stick moves (the holder moves its thumb).
    std::function<void()> onMoved;

    const char* getTypeName() const override { return "VirtualJoystick"; }

protected:
    VirtualJoystick() = default;
    bool onTouchBegan(qe::Touch* touch);
    void onTouchMoved(qe::Touch* touch);
    void onTouchEnded(qe::Touch* touch);
    void follow(const qe::Vec2& local);
    void rest();

    float joystickRadius_ = 0.0f;
    float thumbRadius_ = 0.0f;
    bool dpad_ = false;
    int directions_ = 8;
    bool deadzone_ = false;
    float deadRadius_ = 0.0f;
    bool autoCenter_ = true;
    qe::Vec2 stick_;
    qe::Vec2 velocity_;
    int touchId_ = -1;
};

// Draws a joystick: its background ring and, over it, the thumb, both centred on the holder's
// origin; the holder is as large as the background.
class VirtualJoystickSkin : public qe::Layer {
public:
    static VirtualJoystickSkin* create(qe::Sprite* background, qe::Sprite* thumb);
    bool initWithSprites(qe::Sprite* background, qe::Sprite* thumb);

    // Adopts the joystick: radius half the background's width, thumb radius half the thumb's.
    void setJoystick(VirtualJoystick* joystick);
    VirtualJoystick* getJoystick() const { return joystick_; }
    qe::Sprite* getBackgroundSprite() const { return background_; }
    qe::Sprite* getThumbSprite() const { return thumb_; }

    const char* getTypeName() const override { return "VirtualJoystickSkin"; }

protected:
    VirtualJoystickSkin() = default;
    void moveThumb();

    qe::Sprite* background_ = nullptr; // children
    qe::Sprite* thumb_ = nullptr;
    VirtualJoystick* joystick_ = nullptr;
};

} // namespace kit
