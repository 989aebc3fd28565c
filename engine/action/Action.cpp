/*
 * Turns frame time into the progress value t that derived actions apply in update(). An action is
 * started on a node, stepped until isDone() and then stopped. Starting clears the elapsed time and
 * the done flag, so one object can run again, as a repeat needs.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace qe {

namespace {
// A duration summed from float frame times lands a hair short of its end; count it as the end.
constexpr float kEndSlack = 1e-5f;
} // namespace

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::update(float) {}

// ---- IntervalAction ------------------------------------------------------------------------------

bool IntervalAction::initWithDuration(float duration) {
    duration_ = duration > 0.0f ? duration : 0.0f;
    elapsed_ = 0.0f;
    done_ = false;
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
    done_ = false;
}

void IntervalAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    float t = 1.0f;
    if (duration_ > 0.0f) {
        t = elapsed_ / duration_;
        // The slack is a share of the duration: 2 seconds count as over from 1.99998 on. Without
        // it the end could slip to one more frame.
        if (t >= 1.0f - kEndSlack) t = 1.0f;
        if (t < 0.0f) t = 0.0f;
    }
    if (t >= 1.0f) done_ = true;
    update(t);
}

bool IntervalAction::isDone() const {
    return done_;
}

// ---- InstantAction -------------------------------------------------------------------------------

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    if (done_) return;
    done_ = true;
    update(1.0f);
}

} // namespace qe
