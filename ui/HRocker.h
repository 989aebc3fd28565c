// The game's own joystick. Following, it is hidden until a touch begins in the left-hand part of
// the screen, appears centred under the thumb and vanishes when the touch ends; fixed, it stays
// at its centre and takes touches that begin on it. The knob follows the finger up to the rim
// and glides after it, closing half the gap every frame.
//
// The direction it reports is a unit vector (or zero), so the walk does not depend on how far
// the stick is pushed.
#pragma once

#include "engine/scene/Layer.h"

namespace qe {
class Sprite;
class Touch;
class TouchListener;
} // namespace qe

class HRocker : public qe::Layer {
public:
    // The background picture is found again by this tag.
    static constexpr int kBackgroundTag = 88;

    // `thumb` and `background` become children. None when the layer cannot be made.
    static HRocker* HRockerWithCenter(qe::Vec2 center, float radius, qe::Sprite* thumb,
                                      qe::Sprite* background, bool follow);
    void initWithCenter(qe::Vec2 center, float radius, qe::Sprite* thumb, qe::Sprite* background,
                        bool follow);

    void Active();
    // Keeps the touch listener, which then refuses every touch.
    void Inactive();
    void updatePos(float dt);

    // Unit vector from the centre towards the knob's target, or (0, 0).
    qe::Vec2 getDirection() const;
    float getVelocity() const;

    bool onTouchBegan(qe::Touch* touch);
    void onTouchMoved(qe::Touch* touch);
    void onTouchEnded(qe::Touch* touch);

    // Whether a touch that begins at this screen point may grab the rocker: the left-hand area,
    // edges included.
    static bool isInTouchArea(qe::Vec2 p);

    const char* getTypeName() const override { return "HRocker"; }

    qe::Vec2 centerPoint;
    qe::Vec2 currentPoint;
    bool isActive = false;
    float radius = 0.0f;
    qe::Sprite* thumbSprite = nullptr; // child
    bool isFollowing = false;

protected:
    HRocker() = default;
    qe::TouchListener* listener_ = nullptr; // registered once, lives with the rocker
    int touchId_ = -1;                      // the one touch that holds the rocker
};
