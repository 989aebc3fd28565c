/*
 * Runs one frame at a time: update() runs the queued functions, then the per-frame updates by
 * priority, then the timers in order of creation. A target's update and timers share one
 * TargetState, kept in targets_ only while something is scheduled. timers_ and updates_ own their
 * entries; a removed entry is marked dead at once, because a running frame walks copies of those
 * lists, and dead timers are swept out at the end of update(). Apart from the function queue
 * nothing is locked, so other calls belong on the thread that runs update().
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace qe {

namespace {
// Frame times are sums of 1/60 in float; a due time that the sum misses by rounding still counts.
constexpr double kTimeEpsilon = 1e-6;
// A timer whose interval is far below a frame still must not spin for ever on one long frame.
constexpr int kMaxCallsPerFrame = 10000;

// Keeps a target alive across its own callback.
struct TargetHold {
    explicit TargetHold(Ref* t) : target(t) {
        if (target) target->retain();
    }
    ~TargetHold() {
        if (target) target->release();
    }
    Ref* target;
};
} // namespace

// Shared by a target's update and timers, so one paused flag stops them all. The pointers in live
// are borrowed from timers_; removeTimer takes a timer out of live before the sweep can free it.
struct Scheduler::TargetState {
    bool paused = false;
    bool hasUpdate = false;
    std::vector<Timer*> live; // this target's live timers, oldest first
};

struct Scheduler::Timer {
    Ref* target = nullptr;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    Callback callback;
    double interval = 0.0;
    double first = 0.0; // due time of call 0
    unsigned int repeat = 0;
    unsigned int calls = 0;
    double elapsed = 0.0;
    bool alive = true;
    std::shared_ptr<TargetState> state;
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    Callback callback;
    bool alive = true;
    std::shared_ptr<TargetState> state;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument counts only when the target has nothing scheduled yet; otherwise the
// existing flag wins, and pauseTarget or resumeTarget must change it.
std::shared_ptr<Scheduler::TargetState> Scheduler::stateFor(Ref* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    auto state = std::make_shared<TargetState>();
    state->paused = paused;
    targets_.emplace(target, state);
    return state;
}

void Scheduler::dropStateIfEmpty(const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // The paused flag lives with the target while anything is scheduled; a target that
    // schedules again later is asked for its state afresh.
    if (it->second->live.empty() && !it->second->hasUpdate) targets_.erase(it);
}

// ---- updates -------------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    // A second request changes neither the priority nor the callback; to change them, unschedule
    // first.
    if (isUpdateScheduled(target)) return;
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = ++sequence_;
    entry->callback = std::move(callback);
    entry->state = stateFor(target, paused);
    entry->state->hasUpdate = true;
    // upper_bound places the entry behind those of equal priority, which keeps them in order of
    // scheduling. With priorities 0, 0, 5 a new 0 lands at index 2.
    auto pos =
        std::upper_bound(updates_.begin(), updates_.end(), entry,
                         [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                             return a->priority < b->priority;
                         });
    updates_.insert(pos, entry);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto it = updates_.begin(); it != updates_.end(); ++it) {
        if ((*it)->target == target && (*it)->alive) {
            (*it)->alive = false;
            (*it)->state->hasUpdate = false;
            updates_.erase(it);
            dropStateIfEmpty(target);
            return;
        }
    }
}

bool Scheduler::isUpdateScheduled(Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->hasUpdate;
}

// ---- timers --------------------------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const Ref* target, const std::string& key,
                                       SEL_SCHEDULE selector) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Timer* t : it->second->live) {
        // Selector timers have an empty key and keyed timers a null selector, so the two kinds
        // never match each other.
        if (selector ? t->selector == selector : (!t->selector && t->key == key)) return t;
    }
    return nullptr;
}

void Scheduler::addTimer(Ref* target, const std::string& key, SEL_SCHEDULE selector, Callback callback,
                         float interval, unsigned int repeat, float delay, bool paused) {
    if (interval < 0.0f) interval = 0.0f;
    if (Timer* existing = findTimer(target, key, selector)) {
        // The running timer stands: a reset here would postpone it for ever when it is asked
        // for again and again.
        existing->interval = interval;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->selector = selector;
    timer->callback = std::move(callback);
    timer->interval = interval;
    // Interval 0.5 without a delay puts the calls at 0.5, 1.0 and 1.5; a delay of 2 puts them at
    // 2.0, 2.5 and 3.0.
    timer->first = delay > 0.0f ? delay : interval;
    timer->repeat = repeat;
    timer->state = stateFor(target, paused);
    timer->state->live.push_back(timer.get());
    timers_.push_back(timer);
}

void Scheduler::schedule(Callback callback, Ref* target, const std::string& key, float interval,
                         unsigned int repeat, float delay, bool paused) {
    if (!callback || key.empty()) return;
    addTimer(target, key, nullptr, std::move(callback), interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    addTimer(target, std::string(), selector, nullptr, interval, repeat, delay, paused);
}

// Leaves the timer in timers_ until the sweep in update(), so runTimer can go on using it after
// its removal. Null and dead timers are ignored, which lets unschedule pass on findTimer's result
// unchecked.
void Scheduler::removeTimer(Timer* timer) {
    if (!timer || !timer->alive) return;
    timer->alive = false;
    auto& live = timer->state->live;
    live.erase(std::remove(live.begin(), live.end(), timer), live.end());
    timersDirty_ = true;
    dropStateIfEmpty(timer->target);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    removeTimer(findTimer(target, key, nullptr));
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (!selector) return;
    removeTimer(findTimer(target, std::string(), selector));
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return selector && findTimer(target, std::string(), selector) != nullptr;
}

void Scheduler::unscheduleAllTimersForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Both copies are needed: removeTimer erases from live during the loop, and removing the last
    // timer can drop the state from targets_.
    std::shared_ptr<TargetState> state = it->second;
    std::vector<Timer*> live = state->live;
    for (Timer* t : live)
        removeTimer(t);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    unscheduleAllTimersForTarget(target);
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    // A frame under way iterates over its own copies, so clearing the lists would not stop it; the
    // alive flags are what prevent its remaining calls.
    for (const auto& t : timers_)
        t->alive = false;
    for (const auto& u : updates_)
        u->alive = false;
    timers_.clear();
    updates_.clear();
    targets_.clear();
}

// Has no effect on a target with nothing scheduled: there is no state to hold the flag, and a
// later schedule call passes its own.
void Scheduler::pauseTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second->paused;
}

size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (const auto& t : timers_)
        if (t->alive) ++n;
    return n;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(function));
}

// ---- the frame -----------------------------------------------------------------------------------

void Scheduler::runTimer(const std::shared_ptr<Timer>& timer, float dt) {
    // Adds the frame's time once, then makes each call that has come due. With interval 0.5 and a
    // first frame of 1.2 s, the calls due at 0.5 and 1.0 both run and the one due at 1.5 waits.
    timer->elapsed += dt;
    TargetHold hold(timer->target);
    // alive is tested before each call because the callback may unschedule this timer. Calls
    // beyond the limit are not lost: the call count has not moved past them, so they are still due
    // next frame.
    for (int guard = 0; guard < kMaxCallsPerFrame && timer->alive; ++guard) {
        bool everyFrame = timer->interval <= 0.0;
        double due = timer->first + (everyFrame ? 0.0 : timer->interval * timer->calls);
        if (timer->elapsed + kTimeEpsilon < due) break;
        double previous = timer->calls == 0 ? 0.0 : timer->first + timer->interval * (timer->calls - 1);
        // A timer with an interval is told the time between due times, not the frame time: with a
        // delay of 2 and interval 0.5 it gets 2.0 first, then 0.5 each time.
        float told = everyFrame ? dt : static_cast<float>(due - previous);
        // With repeat 2, calls is 0, 1 and 2 at this point, so the third call is the last.
        bool last = timer->repeat != kRepeatForever && timer->calls >= timer->repeat;
        timer->calls++;
        // A one-shot is gone before its callback runs, so the callback may schedule its key again.
        if (last) removeTimer(timer.get());
        if (timer->selector) {
            (timer->target->*(timer->selector))(told);
        } else {
            // The closure may unschedule itself; keep it alive for the call.
            Callback callback = timer->callback;
            callback(told);
        }
        if (everyFrame) break;
    }
}

void Scheduler::update(float dt) {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapping keeps the lock short and lets a queued function queue another without deadlock;
        // that one runs next frame.
        queued.swap(queued_);
    }
    for (auto& f : queued)
        f();

    // What is scheduled while this frame runs waits for the next frame.
    std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    for (const auto& u : updates) {
        if (!u->alive || u->state->paused) continue;
        // System entries are not retained here, so whoever schedules one must keep its target
        // alive through the call.
        TargetHold hold(u->priority == kPrioritySystem ? nullptr : u->target);
        Callback callback = u->callback;
        callback(dt);
    }

    std::vector<std::shared_ptr<Timer>> timers = timers_;
    for (const auto& t : timers) {
        // Skipping a paused timer also leaves its elapsed time alone, so after a resume it still
        // has the same wait ahead.
        if (!t->alive || t->state->paused) continue;
        runTimer(t, dt);
    }

    if (timersDirty_) {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                     [](const std::shared_ptr<Timer>& t) { return !t->alive; }),
                      timers_.end());
        timersDirty_ = false;
    }
}

} // namespace qe
