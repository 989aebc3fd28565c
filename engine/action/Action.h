// Actions: things that change a node over time, run by the action manager every frame.
//
// Every step takes its start values when it begins, so a sequence of moves adds up.
// Tags belong to top-level actions only: Node::stopActionByTag never sees a step inside a
// sequence, which is what lets a one-shot animation inside an untagged sequence always play
// to its end and report.
#pragma once

#include "engine/base/Ref.h"

namespace qe {

class Node;

constexpr int kInvalidActionTag = -1;

class Action : public Ref {
public:
    ~Action() override;

    // Called once when the action starts on a node.
    virtual void startWithTarget(Node* target);
    // Called after the last step, and on early stop or clean-up (then without a final update).
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // t in [0, 1].
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr; // not retained: the node owns its running actions
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidActionTag;
};

// An action with a known duration (0 for instant steps).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.0f;
};

// The public base class for custom actions that run for a duration: override update(t)
// (and startWithTarget/stop when needed, calling the base).
//
//   class Wobble : public qe::IntervalAction {
//   public:
//       static Wobble* create(float d) { auto* a = new Wobble(); a->initWithDuration(d); a->autorelease();
//       return a; } void update(float t) override { ... }
//   };
class IntervalAction : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    // elapsed += dt; update(clamp(elapsed / duration, 0, 1)); the t = 1 step comes exactly once.
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0.0f;
    bool done_ = false;
};

// A step that happens at once (call-backs, show/hide, place).
class InstantAction : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;

protected:
    bool done_ = false;
};

} // namespace qe
