#include "ui/HRocker.h"

#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"
#include "ui/TouchHandlers.h"

namespace {

// The part of the screen that belongs to the stick; the action button and the menu keep the rest.
constexpr float kAreaLeft = 15.0f;
constexpr float kAreaRight = 400.0f;
constexpr float kAreaBottom = 30.0f;
constexpr float kAreaTop = 280.0f;
constexpr float kGlide = 0.5f;

// The rocker's own hidden flag means nothing here (a following rocker is hidden until touched),
// but with the controls hidden as a whole, a touch on the invisible stick must reach what lies
// below it: the dialog box, or the tap that closes the code pad.
bool ancestorsVisible(const qe::Node* node) {
    const qe::Node* parent = node->getParent();
    return !parent || parent->isVisibleInTree();
}

} // namespace

HRocker* HRocker::HRockerWithCenter(qe::Vec2 center, float radius, qe::Sprite* thumb, qe::Sprite* background,
                                    bool follow) {
    auto* rocker = new HRocker();
    if (!rocker->init()) {
        delete rocker;
        return nullptr;
    }
    rocker->initWithCenter(center, radius, thumb, background, follow);
    rocker->autorelease();
    return rocker;
}

void HRocker::initWithCenter(qe::Vec2 center, float r, qe::Sprite* thumb, qe::Sprite* background,
                             bool follow) {
    isFollowing = follow;
    isActive = false;
    radius = r;
    centerPoint = follow ? qe::Vec2::ZERO : center;
    currentPoint = centerPoint;

    thumbSprite = thumb;
    if (background) {
        background->setPosition(centerPoint);
        addChild(background, 0, kBackgroundTag);
    }
    if (thumbSprite) {
        thumbSprite->setPosition(centerPoint);
        addChild(thumbSprite);
    }
    if (isFollowing) setVisible(false);
    Active();
}

bool HRocker::isInTouchArea(qe::Vec2 p) {
    return !(p.x > kAreaRight || p.x < kAreaLeft || p.y > kAreaTop || p.y < kAreaBottom);
}

void HRocker::Active() {
    if (isActive) return;
    isActive = true;
    schedule(QE_SCHEDULE(HRocker::updatePos));
    if (listener_) return;
    listener_ =
        addTouchHandlers(this, &HRocker::onTouchBegan, &HRocker::onTouchMoved, &HRocker::onTouchEnded);
}

void HRocker::Inactive() {
    if (!isActive) return;
    isActive = false;
    unschedule(QE_SCHEDULE(HRocker::updatePos));
}

void HRocker::updatePos(float dt) {
    if (!thumbSprite) return;
    qe::Vec2 at = thumbSprite->getPosition();
    thumbSprite->setPosition(at + (currentPoint - at) * kGlide);
}

qe::Vec2 HRocker::getDirection() const {
    return (currentPoint - centerPoint).getNormalized();
}

float HRocker::getVelocity() const {
    return centerPoint.distance(currentPoint);
}

bool HRocker::onTouchBegan(qe::Touch* touch) {
    if (!isActive || touchId_ >= 0 || !ancestorsVisible(this)) return false;
    qe::Vec2 screen = touch->getLocation();
    if (!isInTouchArea(screen)) return false;
    qe::Vec2 p = convertToNodeSpace(screen);
    if (isFollowing) {
        setVisible(true);
        centerPoint = p;
        currentPoint = p;
        if (thumbSprite) thumbSprite->setPosition(p);
        if (qe::Node* background = getChildByTag(kBackgroundTag)) background->setPosition(p);
        touchId_ = touch->getId();
        return true;
    }
    if (p.distance(centerPoint) > radius) return false;
    currentPoint = p;
    touchId_ = touch->getId();
    return true;
}

void HRocker::onTouchMoved(qe::Touch* touch) {
    if (touch->getId() != touchId_) return;
    qe::Vec2 p = convertToNodeSpace(touch->getLocation());
    if (p.distance(centerPoint) > radius) {
        // Held at the rim, in the finger's direction.
        currentPoint = centerPoint + (p - centerPoint).getNormalized() * radius;
    } else {
        currentPoint = p;
    }
}

void HRocker::onTouchEnded(qe::Touch* touch) {
    if (touch->getId() != touchId_) return;
    touchId_ = -1;
    currentPoint = centerPoint;
    if (isFollowing) setVisible(false);
}
