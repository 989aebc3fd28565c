/*
 * Applies progress t to nodes and nests actions inside one another. The simple actions take their
 * start values in startWithTarget() and work out the node's state from t. Sequence, Repeat and
 * RepeatForever drive their inner actions through startWithTarget(), update() and stop()
 * themselves and pass by the inner step(), so its elapsed time and done flag play no part there.
 * An inner call-back may stop the container that runs it, which clears target_; that is why
 * target_ is tested after an inner update() before going on.
 */
#include "engine/action/Actions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace qe {

namespace {
// Seconds in Sequence and RepeatForever, but a share of one pass in Repeat.
constexpr float kBoundarySlack = 1e-5f;

template <class T> T* finish(T* action) {
    action->autorelease();
    return action;
}
} // namespace

// ---- MoveBy --------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return finish(a);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    base_ = target ? target->getPosition() : Vec2::ZERO;
    placed_ = base_;
}

void MoveBy::update(float t) {
    if (!target_) return;
    // The place is the start plus this move's share: a sum of small steps would end a fraction
    // off a whole-number move. Whatever else moved the node since (another move, a walk) moves
    // the start along with it, so moves still add up.
    const Vec2 now = target_->getPosition();
    // A move by (100, 0) from (20, 0) stands at (45, 0) when t is 0.25. If something else then
    // adds (5, 0), the node is found at (50, 0), base_ becomes (25, 0) and the move ends at (125,
    // 0).
    if (now != placed_) base_ = base_ + (now - placed_);
    placed_ = base_ + delta_ * t;
    target_->setPosition(placed_);
}

// ---- JumpBy --------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps > 0 ? jumps : 1;
    return finish(a);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    applied_ = Vec2::ZERO;
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The place within the current arc. With two jumps, t = 0.25 gives 0.5, the top, where the
    // lift is 4 * 0.5 * 0.5 = 1 times the height.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (t >= 1.0f) frac = 0.0f;
    float lift = height_ * 4.0f * frac * (1.0f - frac);
    Vec2 want(delta_.x * t, delta_.y * t + lift);
    // Only the change since the last update is added, so what else moved the node is kept.
    target_->setPosition(target_->getPosition() + (want - applied_));
    applied_ = want;
}

// ---- ScaleTo -------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->to_ = scale;
    return finish(a);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target ? target->getScale() : 1.0f;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(from_ + (to_ - from_) * t);
}

// ---- fades ---------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return finish(a);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!target_) return;
    float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Rounded, not cut: from 255 to 0 at t = 0.5 gives 127.5 and so 128. The clamp comes before
    // the cast, which would wrap round outside 0..255.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v)))));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    a->to_ = 255;
    return finish(a);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->to_ = 0;
    return finish(a);
}

// ---- Sequence ------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
        // Durations 1, 0 and 2 give the ends 1, 1 and 3. They are read only here, so a later
        // setDuration() on a step does not move them.
        total += a->getDuration();
        s->ends_.push_back(total);
    }
    s->initWithDuration(total);
    return finish(s);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_)
        a->release();
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished steps were stopped by update(), so only a step that has begun and not ended still
    // needs it.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    IntervalAction::stop();
}

void Sequence::update(float t) {
    // At t = 1 the remaining steps are run to their end whatever the rounded sums say, so a
    // closing call-back is not lost.
    const bool end = t >= 1.0f;
    const float now = t * duration_;
    // One long frame can pass several steps. With the ends 1, 1 and 3 and now = 1.5, the first two
    // are each brought to 1 and stopped, then the third starts and gets (1.5 - 1) / 2 = 0.25.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_];
        float start = current_ == 0 ? 0.0f : ends_[current_ - 1];
        float stepEnd = ends_[current_];
        if (!currentStarted_) {
            if (!end && now + kBoundarySlack < start) return;
            currentStarted_ = true;
            step->startWithTarget(target_);
            if (!target_) return;
        }
        if (end || now + kBoundarySlack >= stepEnd) {
            step->update(1.0f);
            // The step may have stopped us (its call-back removed the node with clean-up).
            if (!target_) return;
            step->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        float d = step->getDuration();
        step->update(d > 0.0f ? (now - start) / d : 1.0f);
        return;
    }
}

// ---- Repeat --------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    return finish(r);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    pass_ = 0;
    innerRunning_ = true;
    inner_->startWithTarget(target);
    // No passes: the first look of the action (an animation's first frame) still shows.
    if (times_ == 0 && target_) inner_->update(0.0f);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    IntervalAction::stop();
}

void Repeat::update(float t) {
    if (times_ == 0) return;
    const float d = inner_->getDuration();
    unsigned int due = times_;
    // Counts the passes that should be over by now. Four passes of 0.5 at t = 0.6 give 1.2 / 0.5 =
    // 2.4, so 2 are due and the third stands at 0.4. For an action without length all passes are
    // due at once: a call-back repeated 3 times runs 3 times in one frame.
    if (t < 1.0f && d > 0.0f) {
        float passes = std::floor(t * duration_ / d + kBoundarySlack);
        due = passes < static_cast<float>(times_) ? static_cast<unsigned int>(passes) : times_;
    }
    while (target_ && pass_ < due) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
            if (!target_) return;
        }
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++pass_;
    }
    // After the last pass the action is not started again, so the node keeps its final look.
    if (!target_ || pass_ >= times_) return;
    if (!innerRunning_) {
        innerRunning_ = true;
        inner_->startWithTarget(target_);
        if (!target_) return;
    }
    float local = d > 0.0f ? (t * duration_ - static_cast<float>(pass_) * d) / d : 1.0f;
    // The slack can begin a pass a hair early, which would make local slightly negative.
    inner_->update(std::fmax(0.0f, std::fmin(1.0f, local)));
}

// ---- RepeatForever -------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    action->retain();
    r->inner_ = action;
    return finish(r);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerElapsed_ = 0.0f;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const float d = inner_->getDuration();
    innerElapsed_ += dt;
    if (d <= 0.0f) {
        // An empty pass still runs once a frame, never in a tight loop.
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        innerElapsed_ = 0.0f;
        inner_->startWithTarget(target_);
        return;
    }
    // Time beyond the end carries over: with d = 0.5, reaching 0.6 ends the pass, restarts the
    // action and shows the new pass at 0.1 / 0.5 = 0.2.
    for (int guard = 0; guard < 10000 && innerElapsed_ + kBoundarySlack >= d; ++guard) {
        inner_->update(1.0f);
        if (!target_) return;
        inner_->stop();
        innerElapsed_ = std::fmax(0.0f, innerElapsed_ - d);
        inner_->startWithTarget(target_);
        if (!target_) return;
    }
    inner_->update(innerElapsed_ / d);
}

// ---- call-backs ----------------------------------------------------------------------------------

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* c = new CallFunc();
    c->function_ = function;
    return finish(c);
}

CallFunc* CallFunc::create(Ref* receiver, SEL_CALLFUNC selector) {
    // Sequence::create() skips the null returned here, while Repeat::create() returns null for it
    // in turn.
    if (!receiver || !selector) return nullptr;
    return create([receiver, selector]() { (receiver->*selector)(); });
}

void CallFunc::update(float) {
    // Copied first: the call may destroy this action along with its node.
    std::function<void()> f = function_;
    if (f) f();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* c = new CallFuncN();
    c->function_ = function;
    return finish(c);
}

CallFuncN* CallFuncN::create(Ref* receiver, SEL_CALLFUNCN selector) {
    if (!receiver || !selector) return nullptr;
    return create([receiver, selector](Node* node) { (receiver->*selector)(node); });
}

void CallFuncN::update(float) {
    std::function<void(Node*)> f = function_;
    // target_ is read before the call begins, so the function gets its node even if it then stops
    // this action.
    if (f) f(target_);
}

} // namespace qe
