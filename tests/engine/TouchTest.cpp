/*
 * Feeds made-up touches to the touch dispatcher and checks which listeners hear them and in what
 * order. The helper ties a listener to a node and has it write each call into a shared string, so
 * the order of calls can be read as text. A touch begins at the topmost node and works down until
 * a listener both claims and swallows it; later events go only to those that claimed it. The
 * dispatcher is one shared instance, so the tests depend on listeners going away with their nodes.
 * A node must be in the running scene before the touch begins to hear it.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// claim is what the listener answers when a touch begins. swallow matters only together with it: a
// listener that declines does not hide the touch from those below.
struct Listen {
    std::string* log;
    std::string name;
    bool claim;
    bool swallow;
};

// The callbacks keep their own copies of the name and the log pointer, so the Listen may be a
// temporary. The string behind the pointer has to outlive every touch that can reach the listener.
TouchListener* listen(Node* node, const Listen& how) {
    TouchListener* l = TouchListener::create();
    std::string* log = how.log;
    std::string name = how.name;
    bool claim = how.claim;
    l->setSwallowTouches(how.swallow);
    // An entry is the name, a letter for the event and the touch id, such as "hb0 ". It is written
    // before the answer is returned, so a listener that declines still shows up in the log.
    l->onTouchBegan = [=](Touch* t) {
        *log += name + "b" + std::to_string(t->getId()) + " ";
        return claim;
    };
    l->onTouchMoved = [=](Touch* t) { *log += name + "m" + std::to_string(t->getId()) + " "; };
    l->onTouchEnded = [=](Touch* t) { *log += name + "e" + std::to_string(t->getId()) + " "; };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, node);
    return l;
}

} // namespace

TEST_F(EngineTest, TouchesGoTopmostFirstAndSwallowingHidesThemBelow) {
    struct Case {
        const char* title;
        bool lowClaims, highClaims, highSwallows;
        const char* expected;
    };
    // "low" is drawn first (lower z), "high" on top of it.
    const std::vector<Case> cases = {
        {"top claims and swallows", true, true, true, "hb0 he0 "},
        {"top claims without swallowing", true, true, false, "hb0 lb0 he0 le0 "},
        {"top declines", true, false, true, "hb0 lb0 le0 "},
        {"nobody claims", false, false, false, "hb0 lb0 "},
    };
    for (const auto& c : cases) {
        Scene* scene = runScene();
        Node* low = Node::create();
        Node* high = Node::create();
        // The upper node is added first on purpose: by order of adding it would lie below, so only
        // its z of 5 against 1 can put it on top.
        scene->addChild(high, 5);
        scene->addChild(low, 1);
        std::string log;
        listen(low, {&log, "l", c.lowClaims, true});
        listen(high, {&log, "h", c.highClaims, c.highSwallows});
        TouchDispatcher::getInstance()->touchBegan(0, Vec2(10, 10));
        TouchDispatcher::getInstance()->touchEnded(0, Vec2(10, 10));
        EXPECT_EQ(log, c.expected) << c.title;
        // The listeners point at this case's log, which is destroyed at the end of the loop body,
        // so the reset has to come before that.
        director()->reset();
    }
}

// The touch visits nodes in the reverse of drawing order. Both children of the scene have z 0, so
// the one added later is on top, and a button is drawn over the panel that holds it. The listeners
// are added in another order, which must not count. Since all decline, the touch passes through
// all three.
TEST_F(EngineTest, DrawOrderDecidesPriorityAcrossTheTree) {
    Scene* scene = runScene();
    Node* panel = Node::create();
    Node* button = Node::create();
    Node* later = Node::create();
    panel->addChild(button);
    scene->addChild(panel, 0);
    scene->addChild(later, 0);
    std::string log;
    listen(button, {&log, "c", false, false});
    listen(panel, {&log, "p", false, false});
    listen(later, {&log, "s", false, false});
    // Hidden nodes still hear touches: a hidden floating joystick shows itself on began.
    later->setVisible(false);
    TouchDispatcher::getInstance()->touchBegan(0, Vec2(1, 1));
    EXPECT_EQ(log, "sb0 cb0 pb0 ");
}

TEST_F(EngineTest, SimultaneousTouchesGoEachToTheirOwnClaimer) {
    Scene* scene = runScene();
    Node* stick = Node::create();
    Node* button = Node::create();
    scene->addChild(stick);
    scene->addChild(button);
    std::string stickLog, buttonLog;
    TouchListener* s = TouchListener::create();
    s->setSwallowTouches(true);
    // The two conditions split the screen at 300 without gap or overlap. The button lies on top
    // and is asked first, so the touch at 100 reaches the stick only because the button declines
    // it.
    s->onTouchBegan = [&](Touch* t) { return t->getLocation().x < 300; };
    s->onTouchMoved = [&](Touch* t) { stickLog += "m" + std::to_string(t->getId()); };
    s->onTouchEnded = [&](Touch* t) { stickLog += "e" + std::to_string(t->getId()); };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(s, stick);
    TouchListener* b = TouchListener::create();
    b->setSwallowTouches(true);
    b->onTouchBegan = [&](Touch* t) { return t->getLocation().x >= 300; };
    b->onTouchEnded = [&](Touch* t) { buttonLog += "e" + std::to_string(t->getId()); };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(b, button);

    auto* d = TouchDispatcher::getInstance();
    // Both touches are held at the same time and their events are mixed. The end of touch 1 must
    // not disturb touch 0, which moves once more afterwards.
    d->touchBegan(0, Vec2(100, 100));
    d->touchBegan(1, Vec2(500, 100));
    d->touchMoved(0, Vec2(120, 100));
    d->touchEnded(1, Vec2(500, 100));
    d->touchMoved(0, Vec2(130, 100));
    d->touchEnded(0, Vec2(130, 100));
    EXPECT_EQ(stickLog, "m0m0e0");
    EXPECT_EQ(buttonLog, "e1");
}

TEST_F(EngineTest, ListenersDieWithTheirNodeAndIgnoreNodesOutsideTheScene) {
    Scene* scene = runScene();
    std::string log;
    Node* offstage = Node::create();
    // The node has no parent to keep it alive, so the test holds it until its own release below.
    offstage->retain();
    listen(offstage, {&log, "o", true, true});
    Node* onstage = Node::create();
    scene->addChild(onstage);
    listen(onstage, {&log, "n", true, true});
    // Taken with both listeners added, and compared by difference so that listeners from elsewhere
    // do not matter.
    size_t before = TouchDispatcher::getInstance()->getListenerCount();
    TouchDispatcher::getInstance()->touchBegan(0, Vec2(1, 1));
    TouchDispatcher::getInstance()->touchEnded(0, Vec2(1, 1));
    EXPECT_EQ(log, "nb0 ne0 ");
    onstage->removeFromParent();
    frames(1); // the pool lets go of it too
    EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), before - 1);
    // This gives up the last hold on the node, so its listener goes at once, with no frame in
    // between.
    offstage->release();
    EXPECT_EQ(TouchDispatcher::getInstance()->getListenerCount(), before - 2);
}

TEST_F(EngineTest, CancelReachesEndedWhenNoCancelHandlerIsSet) {
    Scene* scene = runScene();
    std::string log;
    listen(scene, {&log, "s", true, true});
    TouchDispatcher::getInstance()->touchBegan(3, Vec2(1, 1));
    // The helper sets no handler for a cancelled touch, so the claimer gets the ended call instead
    // and can still let go of what it started.
    TouchDispatcher::getInstance()->touchCancelled(3, Vec2(2, 2));
    EXPECT_EQ(log, "sb3 se3 ");
}

TEST_F(EngineTest, TouchLocationsAndDeltas) {
    Scene* scene = runScene();
    Vec2 start, previous, now;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchMoved = [&](Touch* t) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
    };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, scene);
    auto* d = TouchDispatcher::getInstance();
    d->touchBegan(0, Vec2(10, 10));
    // Two moves are needed to tell the previous location from the start: after the first one both
    // would be (10, 10). The handler overwrites its values, so those of the second move remain.
    d->touchMoved(0, Vec2(15, 12));
    d->touchMoved(0, Vec2(20, 20));
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(15, 12));
    EXPECT_EQ(now, Vec2(20, 20));
}
