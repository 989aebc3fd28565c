// The ready-made actions: moves, jumps, scaling, fades, repeats, sequences and call-backs.
//
// Every `create` returns an autoreleased action, or none for bad arguments. An action runs on
// one node at a time. Moves add each step's change to the node's current position, so two
// moves at once add up and a move does not fight a position set meanwhile.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace qe {

// A receiver's member function given the node the call-back step runs on.
using SEL_CALLFUNCN = void (Ref::*)(Node*);
using SEL_CALLFUNC = void (Ref::*)();
#define QE_CALLFUNCN(member) static_cast<::qe::SEL_CALLFUNCN>(&member)
#define QE_CALLFUNC(member) static_cast<::qe::SEL_CALLFUNC>(&member)

class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 base_;   // where the move started, shifted by what else moved the node
    Vec2 placed_; // where this move put the node last
};

// Arcs of `height` (each jump up and down again) on top of the straight move by `delta`.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_ = 0.0f;
    int jumps_ = 1;
    Vec2 applied_;
};

// From the node's scale when the step begins.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 1.0f;
    float to_ = 1.0f;
};

// Opacity from its value when the step begins to `to`.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

// Runs the steps one after another. Zero-length steps and call-backs run in the frame in which
// the step before them ends.
class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    std::vector<FiniteTimeAction*> actions_; // retained
    std::vector<float> ends_;                // end time of each step
    size_t current_ = 0;                     // first step not finished
    bool currentStarted_ = false;
};

// Runs an action `times` times, restarting it for each pass. With 0 passes the action is
// started once (an animation shows its first frame) and the repeat ends on its first step.
class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int pass_ = 0;
    bool innerRunning_ = false;
};

// Repeats an action until stopped; a pass ends exactly when the next begins, so call-backs at
// the end of one pass and the start of the next run in that same frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    FiniteTimeAction* inner_ = nullptr;
    float innerElapsed_ = 0.0f;
};

// A call-back step: a closure, or a receiver with one of its members. Never retains the
// receiver. The call may remove its node with clean-up.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(const std::function<void()>& function);
    static CallFunc* create(Ref* receiver, SEL_CALLFUNC selector);
    void update(float t) override;

protected:
    std::function<void()> function_;
};

class CallFuncN : public InstantAction {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    static CallFuncN* create(Ref* receiver, SEL_CALLFUNCN selector);
    void update(float t) override;

protected:
    std::function<void(Node*)> function_;
};

} // namespace qe
