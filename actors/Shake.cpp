/*
 * Jolts a node by writing a fresh random offset from its rest position on each update. The
 * creators pass through one shared helper, startWithTarget records the rest position, update
 * displaces the node from it, and stop puts the node back. The fading variant replaces only update
 * and inherits the rest.
 */
#include "actors/Shake.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace {

// The callers do the new themselves, because the constructors are protected and out of this free
// function's reach.
template <class T> T* build(T* shake, float duration, float horizontal, float vertical, qe::Node* target) {
    if (!shake->initWithDuration(duration, horizontal, vertical, target)) {
        delete shake;
        return nullptr;
    }
    shake->autorelease();
    return shake;
}

} // namespace

Shake* Shake::create(float duration, float strength, qe::Node* target) {
    return createWithStrength(duration, strength, strength, target);
}

Shake* Shake::createWithStrength(float duration, float horizontal, float vertical, qe::Node* target) {
    return build(new Shake(), duration, horizontal, vertical, target);
}

Shake::~Shake() = default;

bool Shake::initWithDuration(float duration, float sx, float sy, qe::Node* target) {
    if (!qe::IntervalAction::initWithDuration(duration)) return false;
    shakeTarget = target;
    strengthX = sx;
    strengthY = sy;
    return true;
}

float Shake::rangeRandom(float min, float max) {
    // lrand48 yields 0 to 2^31 - 1, so the division gives a fraction; 0.5 between -4 and 4 returns
    // 0.
    double r = static_cast<double>(lrand48()) / 2147483648.0;
    return min + (max - min) * static_cast<float>(r);
}

void Shake::startWithTarget(qe::Node* target) {
    qe::IntervalAction::startWithTarget(target);
    initialX = target->getPositionX();
    initialY = target->getPositionY();
}

void Shake::update(float t) {
    float dx = rangeRandom(-strengthX, strengthX) * t;
    float dy = rangeRandom(-strengthY, strengthY) * t;
    // Offsets start from the stored rest position, not the current one, so jolts don't add up into
    // a drift.
    if (shakeTarget) shakeTarget->setPosition(initialX + dx, initialY + dy);
}

void Shake::stop() {
    // Wherever the last jolt left it, the node goes back to where it stood.
    if (target_) target_->setPosition(initialX, initialY);
    qe::IntervalAction::stop();
}

FallOffShake* FallOffShake::create(float duration, float strength, qe::Node* target) {
    return createWithStrength(duration, strength, strength, target);
}

FallOffShake* FallOffShake::createWithStrength(float duration, float horizontal, float vertical,
                                               qe::Node* target) {
    return build(new FallOffShake(), duration, horizontal, vertical, target);
}

FallOffShake::~FallOffShake() = default;

void FallOffShake::update(float t) {
    float duration = getDuration();
    // The share of time left, not t, sets the strength: 0.5 s into 2 s gives 0.75, so strength 4
    // jolts within 3 units. A zero duration gives 0 instead of a division by zero.
    float rate = duration > 0.0f ? (duration - getElapsed()) / duration : 0.0f;
    if (rate < 0.0f) rate = 0.0f;
    float dx = rangeRandom(-strengthX, strengthX) * rate;
    float dy = rangeRandom(-strengthY, strengthY) * rate;
    if (shakeTarget) shakeTarget->setPosition(initialX + dx, initialY + dy);
}
