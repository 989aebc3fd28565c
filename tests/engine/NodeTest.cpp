/*
 * Checks the rules of the node tree: the order of children, lookup by tag, ownership, coordinates,
 * visibility, enter and exit hooks, and cleanup. Tests about running nodes attach them to the
 * scene from runScene(), while the others build a loose tree that never runs. Hook order is read
 * from a log that the probes share with the test. Where a test compares reference counts, it first
 * runs a frame so that the autorelease pool has dropped the reference left from creation.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// Joins the names in the order of the child list. Nothing is drawn beforehand, so the list must
// already be sorted after each add or z change.
std::string drawOrder(const Node* parent) {
    std::string out;
    for (const Node* c : parent->getChildren())
        out += c->getName();
    return out;
}

// Records the hooks it hears.
class Probe : public Node {
public:
    // The returned probe is autoreleased, so a caller must add it to a parent or retain it before
    // the pool next drains.
    static Probe* create(std::vector<std::string>* log, const std::string& name) {
        auto* p = new Probe();
        p->log_ = log;
        p->setName(name);
        p->autorelease();
        return p;
    }
    // The base call comes first and passes the hook on to the children, so a child's entry stands
    // before its parent's.
    void onEnter() override {
        Node::onEnter();
        log_->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back(getName() + ".finish");
    }
    void onExit() override {
        Node::onExit();
        log_->push_back(getName() + ".exit");
    }
    // Borrowed from the test: the hooks write through it without a null check, so the log must be
    // set and must outlive any hook the probe can still hear.
    std::vector<std::string>* log_ = nullptr;
};

} // namespace

TEST_F(EngineTest, ChildrenKeepDrawOrderByZThenArrival) {
    struct Step {
        const char* name;
        int z;
    };
    struct Case {
        const char* title;
        std::vector<Step> adds;
        const char* reorderName; // may be null
        int reorderZ;
        const char* expected;
    };
    // Setting a z counts as a new arrival even when the value is unchanged: "a" set to 1 again
    // among three nodes at 1 goes last, giving "bca".
    const std::vector<Case> cases = {
        {"equal z keeps arrival", {{"a", 0}, {"b", 0}, {"c", 0}}, nullptr, 0, "abc"},
        {"lower z first", {{"a", 2}, {"b", -1}, {"c", 0}}, nullptr, 0, "bca"},
        {"reorder makes the latest at its z", {{"a", 1}, {"b", 1}, {"c", 1}}, "a", 1, "bca"},
        {"reorder to the top", {{"a", 0}, {"b", 0}, {"c", 6}}, "a", 6, "bca"},
        {"reorder below", {{"a", 3}, {"b", 3}}, "b", -2, "ba"},
    };
    for (const auto& c : cases) {
        Node* parent = Node::create();
        for (const auto& s : c.adds) {
            Node* n = Node::create();
            n->setName(s.name);
            parent->addChild(n, s.z);
        }
        if (c.reorderName) parent->getChildByName(c.reorderName)->setLocalZOrder(c.reorderZ);
        EXPECT_EQ(drawOrder(parent), c.expected) << c.title;
    }
}

TEST_F(EngineTest, TagsFindTheFirstDirectChildAndRemoveQuietly) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(a, 0, 1001);
    parent->addChild(b, 0, 1001);
    a->addChild(grandchild, 0, 7);
    EXPECT_EQ(a->getTag(), 1001);
    EXPECT_EQ(parent->getChildByTag(1001), a);
    EXPECT_EQ(parent->getChildByTag(7), nullptr) << "only direct children";
    EXPECT_EQ(parent->getChildByTag(kInvalidTag), nullptr);
    EXPECT_EQ(Node::create()->getTag(), -1);
    parent->removeChildByTag(1001);
    // Both children carry the tag, and removal takes only the first match, so the second is now
    // found.
    EXPECT_EQ(parent->getChildByTag(1001), b);
    parent->removeChildByTag(4242); // absent: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(EngineTest, RemovedNodeRetainedElsewhereSurvivesAndCanBeAddedAgain) {
    Scene* scene = runScene();
    Node* mapA = Node::create();
    Node* mapB = Node::create();
    scene->addChild(mapA);
    scene->addChild(mapB);
    Node* player = Node::create();
    player->retain();
    mapA->addChild(player);
    // False asks for removal without cleanup, as when a node is only moving from one parent to
    // another.
    player->removeFromParentAndCleanup(false);
    frames(1); // the pool drains
    // The one reference left is the test's own retain; the one from creation and that of mapA are
    // gone.
    EXPECT_EQ(player->getReferenceCount(), 1u);
    EXPECT_FALSE(player->isRunning());
    mapB->addChild(player);
    EXPECT_TRUE(player->isRunning());
    EXPECT_EQ(player->getParent(), mapB);
    player->release();
}

TEST_F(EngineTest, GeometryOfPlainNodesAndLayers) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 50);
    n->setScale(2.0f);
    // The anchor sits at the middle of the scaled 80 x 40 box, so its corner is at 100 - 40 = 60
    // and 50 - 20 = 30.
    Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 60.0f);
    EXPECT_FLOAT_EQ(box.origin.y, 30.0f);
    EXPECT_FLOAT_EQ(box.size.width, 80.0f);
    EXPECT_FLOAT_EQ(box.size.height, 40.0f);

    // A layer's position is its lower-left corner while the scale pivots about its centre:
    // the camera places the layer at (w/2, h/2) - p * s to centre p.
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(665, 380));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    layer->setScale(2.0f);
    Vec2 p(100, 80);
    layer->setPosition(Vec2(332.5f, 190.0f) - p * 2.0f);
    Vec2 onScreen = layer->convertToWorldSpace(p);
    // The position is 332.5 - 200 = 132.5. Scaling about the centre takes x 100 to 332.5 + (100 -
    // 332.5) * 2 = -132.5, and the sum is 0, not the screen centre.
    EXPECT_NEAR(onScreen.x, 332.5f - 332.5f, 1e-3) << "the pivot is the centre, not the corner";
    layer->setScale(1.0f);
    // At scale 1 the pivot makes no difference: 232.5 + 100 = 332.5 puts p in the centre.
    layer->setPosition(Vec2(332.5f, 190.0f) - p);
    onScreen = layer->convertToWorldSpace(p);
    EXPECT_NEAR(onScreen.x, 332.5f, 1e-3);
    EXPECT_NEAR(onScreen.y, 190.0f, 1e-3);
    Vec2 back = layer->convertToNodeSpace(onScreen);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
}

TEST_F(EngineTest, VisibilityIsTheNodesOwnFlag) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(EngineTest, NodeAddedToARunningParentHearsEnterAndFinishAtOnce) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    Probe* a = Probe::create(&log, "a");
    Probe* b = Probe::create(&log, "b");
    // The parent is not running yet, so this add logs nothing; both probes hear their hooks when
    // `a` joins the scene.
    a->addChild(b);
    scene->addChild(a);
    // Each probe notes its hook after the base ran its children.
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.enter", "b.finish", "a.finish"}));
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"b.exit", "a.exit"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(EngineTest, CleanupStopsTheWholeSubtree) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    scene->addChild(a);
    // Keeps `a`, and through it `b`, alive after the removal so that the subtree can be examined
    // and added again.
    a->retain();
    int fired = 0;
    b->schedule([&](float) { ++fired; }, 0.0f, "tick");
    b->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    a->removeFromParentAndCleanup(true);
    EXPECT_FALSE(b->isScheduled("tick"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // Entering the scene again must not revive the old schedule, which is why the count has to
    // stay at 0 over three more frames.
    scene->addChild(a);
    frames(3);
    EXPECT_EQ(fired, 0);
    a->release();
}

TEST_F(EngineTest, RemoveAllChildrenReleasesThem) {
    Node* parent = Node::create();
    // The parent is in no scene, so without this retain the frame below would free it along with
    // the pool.
    parent->retain();
    Node* child = Node::create();
    child->retain();
    parent->addChild(child);
    frames(1);
    // One reference is the test's and one the parent's; removing the children must give up only
    // the parent's.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    parent->removeAllChildren();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    parent->release();
}
