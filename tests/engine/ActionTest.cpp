/*
 * Runs the engine's actions on nodes one frame at a time and checks what each frame leaves behind:
 * position, scale, opacity, running actions and the order of call-backs. The usual path is a scene
 * from runScene(), a node added to it, an action handed to runAction(), then frames(n) to let time
 * pass. Sixty frames make a second, so a duration of 0.5 is due on frame 30, and many expectations
 * are such frame counts. Two helpers record what runs: FrameStrip writes the picture indices it
 * shows into a vector of the test's, and ActionTest::mark() adds name and frame number to a log.
 * Tests that loop over cases reset the director between them, so that no case inherits a scene or
 * an action.
 */
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// A stand-in for a one-shot frame animation: shows "frame" i during [i*d, (i+1)*d).
class FrameStrip : public IntervalAction {
public:
    // The strip lasts count * delay seconds, so 4 pictures of 0.15 take 0.6 seconds, or 36 frames.
    // It writes through the pointer it is given, so the vector must outlive the action.
    static FrameStrip* create(int count, float delay, std::vector<int>* shown) {
        auto* a = new FrameStrip();
        a->initWithDuration(count * delay);
        a->count_ = count;
        a->shown_ = shown;
        a->autorelease();
        return a;
    }
    // Here t is the elapsed share of the duration, from 0 to 1. With 4 pictures, t = 0.5 gives
    // picture 2.
    void update(float t) override {
        int i = static_cast<int>(t * count_);
        // At t = 1 the product equals the count, one past the last picture: 4 becomes 3.
        if (i >= count_) i = count_ - 1;
        // An index is recorded when it changes, not once a frame, so a full run of three pictures
        // reads 0, 1, 2. The empty check must come first because back() needs an element.
        if (shown_->empty() || shown_->back() != i) shown_->push_back(i);
    }

private:
    int count_ = 1;
    std::vector<int>* shown_ = nullptr;
};

// A call-back step that writes down its name and the frame it ran in.
class ActionTest : public EngineTest {
protected:
    // The frame number is read when the step runs, not when it is made. The lambda keeps the bare
    // pointer, so the name must live as long as the action; string literals do.
    CallFunc* mark(const char* what) {
        return CallFunc::create([this, what] {
            log.push_back(std::string(what) + "@" + std::to_string(director()->getTotalFrames()));
        });
    }
    // Shared by all the marks of a test, so its order is the order in which they ran.
    std::vector<std::string> log;
};

} // namespace

TEST_F(EngineTest, IntervalActionsReachTheirEndExactly) {
    struct Case {
        const char* title;
        // A factory, so that the action is made when its node is ready to run it.
        std::function<Action*()> make;
        Vec2 position;
        float scale;
        int opacity;
    };
    // Nodes start at (100, 100) with scale 1 and opacity 128, or 0 for the fade-in. The values an
    // action does not touch are expected unchanged, which also catches side effects. The jump ends
    // at y = 100 because its height of 20 is back to nothing when the second hop lands.
    const std::vector<Case> cases = {
        {"move-by adds its delta", [] { return MoveBy::create(0.5f, Vec2(30, -10)); }, Vec2(130, 90), 1.0f,
         128},
        {"jump-by lands on the delta", [] { return JumpBy::create(0.5f, Vec2(40, 0), 20, 2); },
         Vec2(140, 100), 1.0f, 128},
        {"scale-to from the current scale", [] { return ScaleTo::create(0.1f, 0.8f); }, Vec2(100, 100), 0.8f,
         128},
        {"fade-out to 0", [] { return FadeOut::create(0.5f); }, Vec2(100, 100), 1.0f, 0},
        {"fade-in to 255", [] { return FadeIn::create(0.5f); }, Vec2(100, 100), 1.0f, 255},
    };
    for (const auto& c : cases) {
        Scene* scene = runScene();
        Node* n = Node::create();
        n->setPosition(100, 100);
        // The title's beginning picks the start: a fade-in needs 0 to have somewhere to go, so
        // renaming that case changes its set-up.
        n->setOpacity(std::string(c.title).find("fade-in") == 0 ? 0 : 128);
        scene->addChild(n);
        n->runAction(c.make());
        // The longest case needs 30 frames; the rest show that a finished action leaves its final
        // value alone.
        frames(59);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.title;
        EXPECT_NEAR(n->getPositionX(), c.position.x, 1e-3) << c.title;
        EXPECT_NEAR(n->getPositionY(), c.position.y, 1e-3) << c.title;
        EXPECT_NEAR(n->getScale(), c.scale, 1e-5) << c.title;
        EXPECT_EQ(n->getOpacity(), c.opacity) << c.title;
        director()->reset();
    }
}

// One unit a frame makes the count visible: 59 units and still running after 59 frames, then 60
// and gone on the next.
TEST_F(EngineTest, ActionTakesExactlyItsDurationInFrames) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(59);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(n->getPositionX(), 59.0f, 1e-3);
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-4);
}

TEST_F(EngineTest, AMoveByAWholeNumberEndsOnAWholeNumber) {
    // A second of frames adds sixty uneven steps; the end must not drift off the mark, or a walk
    // after a scripted step aside goes on at 47.9998.
    struct Case {
        Vec2 from, by;
        float seconds;
    };
    const Case cases[] = {{{370, 272}, {0, -64}, 1.0f}, {{0, 0}, {210, 0}, 2.5f}, {{13, 7}, {-30, 20}, 0.6f}};
    for (const Case& c : cases) {
        Scene* scene = runScene();
        Node* n = Node::create();
        n->setPosition(c.from);
        scene->addChild(n);
        n->runAction(MoveBy::create(c.seconds, c.by));
        // The half rounds to the nearest frame before the cast cuts off the fraction, and one more
        // frame gives the last step room: 2.5 seconds make 151 frames, 0.6 seconds 37.
        frames(static_cast<int>(c.seconds * 60.0f + 0.5f) + 1);
        // EXPECT_EQ is meant here, where other tests use EXPECT_NEAR: a tolerance would let the
        // very drift through that this test is for.
        EXPECT_EQ(n->getPosition(), c.from + c.by) << c.by.x << "," << c.by.y;
        director()->reset();
    }
}

// A move must add its steps to where the node is now, not set start plus progress. Halfway the
// node goes from (30, 0) to (30, 5); the other 30 frames bring it to (60, 5), whereas a position
// worked out from the start would wipe out the 5.
TEST_F(EngineTest, AMoveCarriesWhatElseMovedTheNodeMeanwhile) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    n->setPosition(n->getPosition() + Vec2(0, 5)); // a walk's step in the middle
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 5.0f, 1e-4);
}

// The delta is zero, so the height comes from the arc alone: frame 30 of 60 is the middle of the
// single jump, at its full 10.
TEST_F(EngineTest, JumpArcsAtHalfOfEachJump) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(JumpBy::create(1.0f, Vec2(0, 0), 10, 1));
    frames(30);
    EXPECT_NEAR(n->getPositionY(), 10.0f, 1e-3);
}

TEST_F(EngineTest, TwoMovesAtOnceAddUp) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    n->runAction(MoveBy::create(0.5f, Vec2(0, 20)));
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 20.0f, 1e-4);
}

// The leading call-back costs no frame: the move starts in frame 1 too and ends in frame 30, not
// 31. The scale of zero duration counts as instant, so a, b and c share frame 30, and the second
// move ends 30 frames later, at 60.
TEST_F(ActionTest, SequenceRunsInstantStepsInTheFrameThePreviousEnds) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create({mark("start"), MoveBy::create(0.5f, Vec2(10, 0)), mark("a"), mark("b"),
                                   ScaleTo::create(0.0f, 2.0f), mark("c"), MoveBy::create(0.5f, Vec2(10, 0)),
                                   mark("end")}));
    // Ten frames past the end, which would show a step that ran twice.
    frames(70);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "a@30", "b@30", "c@30", "end@60"}));
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    EXPECT_NEAR(n->getPositionX(), 20.0f, 1e-4);
}

TEST_F(EngineTest, RepeatZeroEndsAtOnceAndTheCallbackStillRuns) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<int> shown;
    int reported = 0;
    n->runAction(Sequence::create(
        {Repeat::create(FrameStrip::create(4, 0.15f, &shown), 0), CallFunc::create([&] { ++reported; })}));
    frames(1);
    EXPECT_EQ(reported, 1);
    // A strip driven to its end would have recorded picture 3 as well; zero passes show the start
    // and no more.
    EXPECT_EQ(shown, (std::vector<int>{0})) << "the first frame shows";
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, RepeatRestartsItsActionEachPass) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.25f, Vec2(5, 0)), CallFunc::create([&] { ++calls; })}), 3));
    // A pass takes 15 frames, so the call-backs fall on frames 15, 30 and 45. Frame 44 is the last
    // with two calls, and a pass that began a frame late would miss the third on 45.
    frames(44);
    EXPECT_EQ(calls, 2);
    frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(n->getPositionX(), 15.0f, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Each pass must begin without losing a frame, or the marks would slip later with every round. Two
// rounds of 60 frames also bring the node back to 0.
TEST_F(ActionTest, RepeatForeverRunsCallbacksExactlyAtEachBoundary) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    // A patrol: move 1, turn to A, move 2, turn to B, again.
    n->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5f, Vec2(30, 0)), mark("A"), MoveBy::create(0.5f, Vec2(-30, 0)), mark("B")})));
    frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"A@30", "B@60", "A@90", "B@120"}));
    EXPECT_NEAR(n->getPositionX(), 0.0f, 1e-3);
}

TEST_F(EngineTest, StopByTagSeesTopLevelActionsOnlyAndTheEarliest) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<int> shown;
    int reported = 0;
    // A one-shot: the tagged animation inside an untagged sequence plays to its end and reports.
    auto* oneShot = FrameStrip::create(3, 0.16f, &shown);
    // The tag sits on the inner action, while the node runs the sequence around it. Stopping by
    // tag does not look inside, so the strip goes on; its 0.48 seconds fit in the 30 frames below.
    oneShot->setTag(5);
    n->runAction(Sequence::create({oneShot, CallFunc::create([&] { ++reported; })}));
    n->stopActionByTag(5);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    frames(30);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));

    // Two top-level actions with one tag: the earliest is stopped, the later runs on.
    Action* first = n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 0))));
    Action* second = n->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(0, 1))));
    // runAction() hands back the action it started, so a tag may be set once it is already
    // running.
    first->setTag(9);
    second->setTag(9);
    n->stopActionByTag(9);
    EXPECT_EQ(n->getActionByTag(9), second);
    n->stopActionByTag(9);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Both ways of stopping are tried 10 frames into a move of 30, and the 60 frames after that go
// well past the time the call-back was due. The counter is never set back, so a late call from the
// first half would show in the second check too.
TEST_F(EngineTest, StoppedActionNeverRunsItsRemainingCallbacks) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int reported = 0;
    Action* walk = n->runAction(
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++reported; })}));
    walk->setTag(1);
    frames(10);
    n->stopActionByTag(1);
    frames(60);
    EXPECT_EQ(reported, 0);

    n->runAction(
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++reported; })}));
    frames(10);
    n->stopAllActions();
    frames(60);
    EXPECT_EQ(reported, 0);
}

TEST_F(EngineTest, StopAllActionsLeavesTheChildrenAlone) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
    child->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
    parent->stopAllActions();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
}

// The node is taken out of the scene by a step of its own sequence, so the engine has to get
// through the rest of that frame with its action already stopped. The test looks the node up by
// tag afterwards and does not touch the old pointer.
TEST_F(EngineTest, CallbackMayRemoveItsOwnNodeWithCleanup) {
    Scene* scene = runScene();
    ColorLayer* fade = ColorLayer::create(Color4B(0, 0, 0, 0));
    scene->addChild(fade, 10, 1002);
    int after = 0;
    fade->runAction(Sequence::create(
        {FadeIn::create(0.5f), CallFuncN::create([](Node* node) { node->removeFromParentAndCleanup(true); }),
         CallFunc::create([&] { ++after; })}));
    frames(40);
    EXPECT_EQ(scene->getChildByTag(1002), nullptr);
    EXPECT_EQ(after, 0) << "removal with clean-up stopped the rest of the sequence";
}

// The receiver and the node that runs the action are two different nodes, so the check tells which
// of them is passed.
TEST_F(EngineTest, ReceiverMemberCallbackGetsTheNode) {
    class Receiver : public Node {
    public:
        Node* seen = nullptr;
        void done(Node* n) { seen = n; }
    };
    Scene* scene = runScene();
    auto* r = new Receiver();
    r->autorelease();
    scene->addChild(r);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(
        {MoveBy::create(0.1f, Vec2(1, 0)), CallFuncN::create(r, QE_CALLFUNCN(Receiver::done))}));
    frames(10);
    EXPECT_EQ(r->seen, n);
}

TEST_F(EngineTest, ActionsWaitUntilTheNodeRuns) {
    Scene* scene = runScene();
    Node* n = Node::create();
    // The node has no parent while the first frames pass, so the test holds a reference of its
    // own. It may let go once the scene has taken the node, not before.
    n->retain();
    n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n);
    n->release();
    // All 30 frames of the move are still to come: the ten spent outside the scene did not count.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 10.0f, 1e-4);
}

TEST_F(EngineTest, HiddenNodesKeepRunningTheirActions) {
    Scene* scene = runScene();
    Node* n = Node::create();
    n->setVisible(false);
    scene->addChild(n);
    n->runAction(ScaleTo::create(0.1f, 1.5f));
    frames(6);
    EXPECT_FLOAT_EQ(n->getScale(), 1.5f);
}

TEST_F(EngineTest, InstantOnlyRepeatsAndNestedSequences) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int once = 0, forever = 0;
    std::vector<std::string> log;
    n->runAction(Repeat::create(CallFunc::create([&] { ++once; }), 4));
    n->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++forever; })})));
    n->runAction(Sequence::create({Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)),
                                                     CallFunc::create([&] { log.push_back("inner"); })}),
                                   CallFunc::create([&] { log.push_back("outer"); })}));
    frames(1);
    EXPECT_EQ(once, 4) << "an instant step repeated runs all its passes at once";
    EXPECT_EQ(forever, 1) << "an empty pass runs once a frame, never in a loop";
    frames(9);
    EXPECT_EQ(forever, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

// A change made by a call-back must hold for whatever comes later in the same frame, not from the
// next one on. The last part shows the other side: an action started by a call-back takes its
// first step a frame later.
TEST_F(EngineTest, CallbacksThatStopOrStartActionsTakeEffectInTheSameFrame) {
    // Node a's call-back runs in frame 6 and changes what runs; b comes after a in the order, and
    // a's own second action after the call-back's sequence.
    struct Case {
        const char* title;
        std::function<void(Node* a, Node* b)> change;
        bool bRunsOn;
        bool aSecondRunsOn;
    };
    const std::vector<Case> cases = {
        {"stops the later node's actions", [](Node*, Node* b) { b->stopAllActions(); }, false, true},
        {"removes the later node", [](Node*, Node* b) { b->removeFromParentAndCleanup(true); }, false, true},
        {"stops a later action of its own node", [](Node* a, Node*) { a->stopActionByTag(7); }, true, false},
        {"stops every action of its own node", [](Node* a, Node*) { a->stopAllActions(); }, true, false},
        {"changes nothing", [](Node*, Node*) {}, true, true},
    };
    for (const auto& c : cases) {
        director()->reset();
        Scene* scene = runScene();
        Node* a = Node::create();
        Node* b = Node::create();
        // One case removes b from the scene, yet its position is read afterwards, so the test
        // keeps it alive until the release at the end of the loop.
        b->retain();
        scene->addChild(a);
        scene->addChild(b);
        auto change = c.change;
        // The move by nothing is a timer: 0.1 seconds put the call-back in frame 6.
        a->runAction(
            Sequence::create({MoveBy::create(0.1f, Vec2(0, 0)), CallFunc::create([=] { change(a, b); })}));
        a->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(60, 0))))->setTag(7);
        // These moves go one unit a frame, so a single frame tells whether an action ran: b stands
        // at 5 after five frames and at 6 after the next, unless the change stopped it.
        b->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(60, 0))));
        frames(5);
        float a5 = a->getPositionX(), b5 = b->getPositionX();
        frames(1); // the call-back's frame
        float a6 = a->getPositionX(), b6 = b->getPositionX();
        frames(10);
        EXPECT_EQ(b6 > b5, c.bRunsOn) << c.title << ": b in the call-back's frame";
        EXPECT_EQ(b->getPositionX() > b6, c.bRunsOn) << c.title << ": b after it";
        EXPECT_EQ(a6 > a5, c.aSecondRunsOn) << c.title << ": a's second action in the call-back's frame";
        EXPECT_EQ(a->getPositionX() > a6, c.aSecondRunsOn) << c.title << ": a's second action after it";
        b->release();
    }

    // A node whose actions all ended, and a node first given an action by a call-back, each take
    // a new action's first step in the next frame.
    director()->reset();
    Scene* scene = runScene();
    Node* done = Node::create();
    scene->addChild(done);
    done->runAction(MoveBy::create(0.05f, Vec2(1, 0)));
    // The move is over after 3 frames; the others leave the node idle before it gets new work.
    frames(10);
    ASSERT_EQ(done->getNumberOfRunningActions(), 0u);
    Node* fresh = Node::create();
    scene->addChild(fresh);
    done->runAction(Sequence::create({CallFunc::create([=] {
        fresh->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        done->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    })}));
    frames(1);
    EXPECT_EQ(fresh->getPositionX(), 0.0f);
    // The 1 comes from the earlier move, so the new one has added nothing yet.
    EXPECT_EQ(done->getPositionX(), 1.0f);
    frames(1);
    EXPECT_NEAR(fresh->getPositionX(), 1.0f, 1e-3);
    EXPECT_NEAR(done->getPositionX(), 2.0f, 1e-3);
}
