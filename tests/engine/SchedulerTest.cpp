/*
 * Steps the director frame by frame and compares the frame numbers in which timers and updates ran
 * with those worked out by hand. A test puts up a scene with runScene, schedules on it or on a
 * child node, then steps with frames(n), where a frame is 1/60 s, or with mainLoop(dt) where the
 * length of the frame matters. Callbacks note what they saw in locals or in a Ticker, the probe
 * for selector timers, and the checks follow once the frames have run. Tests that loop over cases
 * reset the director for each row, because the expected numbers count from frame 1.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scheduler/Scheduler.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// A node whose selector timers record the frame they fire in.
class Ticker : public Node {
public:
    // The node is autoreleased, so the caller has to hand it to a parent before the pool lets it
    // go.
    static Ticker* create(EngineTest* owner) {
        auto* t = new Ticker();
        t->autorelease();
        (void)owner;
        return t;
    }
    void tick(float dt) {
        frames.push_back(Director::getInstance()->getTotalFrames());
        told.push_back(dt);
    }
    void hideIcon(float) {
        // The icon hides, and its receiver shows the next one at once.
        ++hides;
        // The key is dropped before it is taken again. In the other order the unschedule would
        // remove the timer just requested and the chain would end after one call.
        unschedule(QE_SCHEDULE(Ticker::hideIcon));
        if (hides < 3) scheduleOnce(QE_SCHEDULE(Ticker::hideIcon), 0.5f);
    }
    std::vector<uint64_t> frames;
    std::vector<float> told;
    int hides = 0;
};

} // namespace

// A call's due time is a multiple of the interval, not the last call plus the interval. At 0.06 s
// (3.6 frames) a timer that restarted from the frame it fired in would give 4, 8, 12. The third
// call is due at 10.8 frames and so has to come in frame 11.
TEST_F(EngineTest, RepeatingTimersAreDriftFree) {
    struct Case {
        const char* title;
        float interval;
        std::vector<uint64_t> firstFrames;
    };
    // Frame n ends at n/60 s; the k-th call comes in the first frame with elapsed >= (k+1) * interval.
    const std::vector<Case> cases = {
        {"every frame", 0.0f, {1, 2, 3, 4}},
        {"0.06 s typing", 0.06f, {4, 8, 11, 15, 18, 22}}, // 3.6, 7.2, 10.8, 14.4, 18, 21.6 frames
        {"3.5 s auto mode", 3.5f, {210, 420}},
        {"2 frames exactly", 2.0f / 60.0f, {2, 4, 6}},
    };
    for (const auto& c : cases) {
        director()->reset();
        Scene* scene = runScene();
        Ticker* t = Ticker::create(this);
        scene->addChild(t);
        t->schedule(QE_SCHEDULE(Ticker::tick), c.interval);
        // One frame more than the last expected call needs, so a row may record extra calls: the
        // every-frame row runs 5 frames for 4 expected values. That is why the size check below
        // asks for at least as many.
        frames(static_cast<int>(c.firstFrames.back()) + 1);
        ASSERT_GE(t->frames.size(), c.firstFrames.size()) << c.title;
        for (size_t i = 0; i < c.firstFrames.size(); ++i)
            EXPECT_EQ(t->frames[i], c.firstFrames[i]) << c.title << " call " << i;
    }
}

// The 58th character is due at 58 * 0.06 = 3.48 s, or 208.8 frames, so it comes in frame 209. The
// auto tick comes in frame 210, and the 59th character not before frame 213.
TEST_F(EngineTest, TypingLineOf58CharactersIsStillTypingAtTheAutoTick) {
    Scene* scene = runScene();
    int typed = 0;
    int typedAtAuto = -1;
    scene->schedule([&](float) { ++typed; }, 0.06f, "type");
    scene->schedule(
        [&](float) {
            // Only the first tick counts; -1 marks that none has come yet.
            if (typedAtAuto < 0) typedAtAuto = typed;
        },
        3.5f, "auto");
    frames(211);
    EXPECT_EQ(typedAtAuto, 58) << "3.48 s of typing ends before the 3.5 s tick, in an earlier frame";
}

TEST_F(EngineTest, SchedulingAgainKeepsTheRunningTimer) {
    Scene* scene = runScene();
    std::vector<uint64_t> calls;
    auto cb = [&](float) { calls.push_back(director()->getTotalFrames()); };
    scene->schedule(cb, 5.0f, "goToHomePage");
    // The repeated requests come at frames 60, 120, 180 and 240. If one of them restarted the
    // timer, the last would put the first call off to frame 540, far past the 301 frames run here.
    for (int i = 0; i < 4; ++i) {
        frames(60);
        scene->schedule([](float) { ADD_FAILURE() << "the second closure must never run"; }, 5.0f,
                        "goToHomePage");
    }
    frames(61);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), 300u) << "still 5 s after the first request";

    // The same for selector timers: the phase stays and the interval may change.
    Ticker* t = Ticker::create(this);
    scene->addChild(t);
    t->schedule(QE_SCHEDULE(Ticker::tick), 0.5f);
    frames(20);
    // 0.5 s is 30 frames and 20 have passed. With the phase kept the call comes in the last of the
    // next 10 frames; a restarted timer would still have 20 to go.
    t->schedule(QE_SCHEDULE(Ticker::tick), 0.5f);
    frames(10);
    ASSERT_EQ(t->frames.size(), 1u);
    EXPECT_EQ(t->frames[0], director()->getTotalFrames());
}

TEST_F(EngineTest, OneShotsFireOnceAndFreeTheirKey) {
    Scene* scene = runScene();
    int shots = 0;
    uint64_t firedAt = 0;
    scene->scheduleOnce(
        [&](float) {
            ++shots;
            firedAt = director()->getTotalFrames();
        },
        0.0f, "screenshot");
    EXPECT_TRUE(scene->isScheduled("screenshot"));
    uint64_t before = director()->getTotalFrames();
    frames(1);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(firedAt, before + 1) << "delay 0 = the next frame";
    EXPECT_FALSE(scene->isScheduled("screenshot"));
    frames(5);
    EXPECT_EQ(shots, 1);

    // Its key is free: the same key schedules anew, also from inside its own callback.
    int chain = 0;
    // The closure refers to itself by reference, so it needs a name and a std::function type, and
    // it must stay alive while the frames run. Three delays of 0.1 s take about 18 frames, which
    // leaves some of the 30 to show that no fourth call follows.
    std::function<void(float)> again = [&](float) {
        if (++chain < 3) scene->scheduleOnce(again, 0.1f, "end4");
    };
    scene->scheduleOnce(again, 0.1f, "end4");
    frames(30);
    EXPECT_EQ(chain, 3);
    scene->unschedule("never-scheduled"); // absent: nothing happens
}

TEST_F(EngineTest, SelfUnscheduleAndRescheduleLeavesTheNewTimerLive) {
    Scene* scene = runScene();
    Ticker* t = Ticker::create(this);
    scene->addChild(t);
    t->scheduleOnce(QE_SCHEDULE(Ticker::hideIcon), 0.5f);
    // The first call comes at frame 30. One frame later the key must be taken by the second timer,
    // although the first was unscheduled under the same key during its own call.
    frames(31);
    EXPECT_EQ(t->hides, 1);
    EXPECT_TRUE(t->isScheduled(QE_SCHEDULE(Ticker::hideIcon)));
    frames(70);
    EXPECT_EQ(t->hides, 3);
    EXPECT_FALSE(t->isScheduled(QE_SCHEDULE(Ticker::hideIcon)));
}

TEST_F(EngineTest, TimersWaitWhileTheNodeIsNotRunningAndDieWithIt) {
    Scene* scene = runScene();
    int fired = 0;
    {
        Node* n = Node::create();
        // Nothing else owns the node until it gets a parent, so this reference carries it through
        // the frames before that. The release after addChild leaves the scene as the owner.
        n->retain();
        n->schedule([&](float) { ++fired; }, 0.0f, "t");
        frames(3);
        EXPECT_EQ(fired, 0) << "not in the running scene yet";
        scene->addChild(n);
        n->release();
        frames(2);
        EXPECT_EQ(fired, 2);
        // Without cleanup the removal itself is not asked to stop the timers, so the zero timer
        // count below depends on the node's end taking them along.
        n->removeFromParentAndCleanup(false); // last reference: the node goes
    }
    frames(3);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
}

TEST_F(EngineTest, LateFrameRunsTheCallsItOwes) {
    Scene* scene = runScene();
    std::vector<float> told;
    scene->schedule([&](float dt) { told.push_back(dt); }, 0.1f, "t");
    // One frame of 0.35 s covers the due times 0.1, 0.2 and 0.3, so three calls come at once, each
    // told the interval and not the frame's length. The 0.05 s left over plus the next 0.05 s make
    // the fourth.
    director()->mainLoop(0.35f);
    ASSERT_EQ(told.size(), 3u);
    for (float dt : told)
        EXPECT_NEAR(dt, 0.1f, 1e-6);
    director()->mainLoop(0.05f);
    EXPECT_EQ(told.size(), 4u) << "the remainder was kept";
}

TEST_F(EngineTest, UpdatesRunEveryFrameInOrderOfScheduling) {
    class Updater : public Node {
    public:
        std::string* out = nullptr;
        void update(float) override { *out += getName(); }
    };
    Scene* scene = runScene();
    std::string out;
    for (const char* name : {"a", "b", "c"}) {
        auto* u = new Updater();
        u->autorelease();
        u->out = &out;
        u->setName(name);
        scene->addChild(u);
        u->scheduleUpdate();
    }
    frames(2);
    EXPECT_EQ(out, "abcabc");
    // Taking out the middle node shows that the others keep their order.
    static_cast<Updater*>(scene->getChildByName("b"))->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(out, "abcabcac");
}

TEST_F(EngineTest, NodeMayRemoveItselfFromItsOwnUpdateOrTimer) {
    class Quitter : public Node {
    public:
        // The counter lives outside the node because it is read after the node is gone. For the
        // same reason the removal is the last thing update does.
        int* updates = nullptr;
        void update(float) override {
            ++*updates;
            removeFromParentAndCleanup(true);
        }
    };
    Scene* scene = runScene();
    int updates = 0, timers = 0;
    auto* q = new Quitter();
    q->autorelease();
    q->updates = &updates;
    scene->addChild(q);
    q->scheduleUpdate();
    Node* t = Node::create();
    scene->addChild(t);
    t->schedule(
        [&timers, t](float) {
            ++timers;
            t->removeFromParent();
        },
        0.1f, "leave");
    // Had the nodes stayed, 20 frames would give 20 updates and three timer calls, at frames 6, 12
    // and 18.
    frames(20); // the nodes are gone after their calls; the sanitiser watches the rest
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The repeat count is the number of calls after the first, so 2 gives three calls. A delay
// replaces the first interval: 1.0 s puts the first call at frame 60, and the next two follow 30
// frames apart.
TEST_F(EngineTest, RepeatCountAndDelayOfSelectorTimers) {
    struct Case {
        const char* title;
        float interval;
        unsigned int repeat;
        float delay;
        std::vector<uint64_t> frames;
    };
    const std::vector<Case> cases = {
        {"delay first, then the interval", 0.5f, 2, 1.0f, {60, 90, 120}},
        {"no delay: one interval first", 0.25f, 1, 0.0f, {15, 30}},
        {"one-shot after a delay", 0.0f, 0, 0.2f, {12}},
        {"one-shot next frame", 0.0f, 0, 0.0f, {1}},
    };
    for (const auto& c : cases) {
        director()->reset();
        Scene* scene = runScene();
        Ticker* t = Ticker::create(this);
        scene->addChild(t);
        t->schedule(QE_SCHEDULE(Ticker::tick), c.interval, c.repeat, c.delay);
        // Far beyond the last expected call at frame 120, so the exact comparison also catches a
        // call too many.
        frames(200);
        EXPECT_EQ(t->frames, c.frames) << c.title;
        EXPECT_FALSE(t->isScheduled(QE_SCHEDULE(Ticker::tick))) << c.title;
    }
}
