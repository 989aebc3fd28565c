// Screen shakes: timed actions that jolt a node by random offsets around where it stood and put
// it back when they end. `Shake` grows from nothing to full strength; `FallOffShake` starts at
// full strength and dies away.
//
// Run the action on the same node it was made for (the scene shaking itself). A shake started
// over a running one takes the displaced position as its rest point.
#pragma once

#include "engine/action/Action.h"

namespace qe {
class Node;
}

class Shake : public qe::IntervalAction {
public:
    // The same strength on both axes.
    static Shake* create(float duration, float strength, qe::Node* target);
    static Shake* createWithStrength(float duration, float horizontal, float vertical, qe::Node* target);
    using qe::IntervalAction::initWithDuration;
    bool initWithDuration(float duration, float horizontal, float vertical, qe::Node* target);
    ~Shake() override;

    void startWithTarget(qe::Node* target) override;
    void stop() override;
    void update(float t) override;

    // Uniform in [min, max), from lrand48.
    static float rangeRandom(float min, float max);

    qe::Node* shakeTarget = nullptr; // not owned
    float initialX = 0.0f;
    float initialY = 0.0f;
    float strengthX = 0.0f;
    float strengthY = 0.0f;

protected:
    Shake() = default;
};

class FallOffShake : public Shake {
public:
    static FallOffShake* create(float duration, float strength, qe::Node* target);
    static FallOffShake* createWithStrength(float duration, float horizontal, float vertical,
                                            qe::Node* target);
    ~FallOffShake() override;

    void update(float t) override;

protected:
    FallOffShake() = default;
};
