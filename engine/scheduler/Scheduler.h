// The scheduler: per-frame updates and timers of targets, driven once per frame by the director.
//
// Timers are drift-free: the k-th call of a timer (k = 0, 1, ...) comes in the first frame whose
// accumulated time reaches first + k * interval, where first is the delay when one is given
// and else one interval. A late frame runs the calls it owes, each told the interval.
// Scheduling a key that is already scheduled on the target keeps the running timer (elapsed
// time, callback, phase); only the interval changes. A finished one-shot is gone and its key is
// free again. Timers and updates of a paused target wait (nodes pause outside the running
// scene); everything of a target is dropped when the target is.
//
// NOTE: targets are never retained for long, only around their own callback, so that a node
// that removes itself from a callback lives until the callback has returned.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace qe {

using SEL_SCHEDULE = void (Ref::*)(float);

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    // Runs before every other update and timer of a frame.
    static constexpr int kPrioritySystem = INT_MIN;
    static constexpr unsigned int kRepeatForever = 0xfffffffeu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // ---- per-frame updates: lower priority first, equal priorities in order of scheduling ----
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(Ref* target) const;

    // ---- timers --------------------------------------------------------------------------------
    // repeat = number of calls after the first (kRepeatForever = never stops).
    void schedule(Callback callback, Ref* target, const std::string& key, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    // No-op when absent.
    void unschedule(const std::string& key, Ref* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    // Timers only, the update stays.
    void unscheduleAllTimersForTarget(Ref* target);
    // Timers and the update.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Queues a function for the start of the next frame; callable from any thread.
    void performFunctionInMainThread(std::function<void()> function);

    // One frame.
    void update(float dt);

    // Number of live timers (for tests and the bench).
    size_t getTimerCount() const;

private:
    struct TargetState;
    struct Timer;
    struct UpdateEntry;

    std::shared_ptr<TargetState> stateFor(Ref* target, bool paused);
    Timer* findTimer(const Ref* target, const std::string& key, SEL_SCHEDULE selector) const;
    void addTimer(Ref* target, const std::string& key, SEL_SCHEDULE selector, Callback callback,
                  float interval, unsigned int repeat, float delay, bool paused);
    void removeTimer(Timer* timer);
    void runTimer(const std::shared_ptr<Timer>& timer, float dt);
    void dropStateIfEmpty(const Ref* target);

    std::unordered_map<const Ref*, std::shared_ptr<TargetState>> targets_;
    std::vector<std::shared_ptr<Timer>> timers_; // in order of creation
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    uint64_t sequence_ = 0;
    bool timersDirty_ = false;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
};

} // namespace qe
