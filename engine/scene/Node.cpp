/*
 * Keeps a tree of nodes and carries entering, leaving, timing and drawing down through it.
 * Children go in through insertChild and out through detachChild or the bulk removal, which run
 * the lifecycle hooks and raise a shared change counter. Timers and actions are held by the
 * director's scheduler and action manager under the node as target; the running flag decides
 * whether new ones start paused, and onEnter and onExit resume and pause them. Drawing starts at
 * visit, which composes transforms and multiplies colours on the way down. The child list must
 * stay sorted by z, since both insertion and drawing rely on it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace qe {

namespace {

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}

// Multiplies two channels as fractions of 255, rounded to nearest. 255 leaves the other value
// unchanged, and 128 by 128 gives (16384 + 127) / 255 = 64.
uint8_t mul8(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

} // namespace

Node* Node::create() {
    auto* node = new Node();
    // A node whose init fails is deleted directly, because it has not been handed to the
    // autorelease pool yet.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before it
    // can dangle.
    for (Node* child : children_)
        child->parent_ = nullptr;
    // Scheduled callbacks hold this node as a bare pointer, so they must go before its memory
    // does. With no director there is nothing to clear, and the step is skipped.
    if (Director* d = Director::peekInstance()) {
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getActionManager()->removeAllActionsFromTarget(this);
    }
    TouchDispatcher::getInstance()->removeListenersForNode(this);
}

// ---- children --------------------------------------------------------------------------------------

unsigned long Node::treeChanges_ = 0;

void Node::addChild(Node* child) {
    // The null tests come before the forwarding call because its arguments already read the child;
    // the overload called then ignores the null.
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    insertChild(child, localZOrder, tag, child->name_);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    insertChild(child, localZOrder, child->tag_, name);
}

// Shared end of the addChild overloads. A refused child is left untouched, keeping its old parent,
// tag, name and z.
void Node::insertChild(Node* child, int localZOrder, int tag, const std::string& name) {
    if (child == this) {
        QE_LOG("node", "a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        QE_LOG("node", "addChild: the child already has a parent (tag %d, name \"%s\")", child->tag_,
               child->name_.c_str());
        return;
    }
    child->parent_ = this;
    child->tag_ = tag;
    child->name_ = name;
    placeInDrawOrder(child, localZOrder);
    ++treeChanges_;
    // Under a running parent the child must catch up at once. Its onEnter may already have taken
    // it out again, so the parent and running flag are read afresh before the second hook.
    if (running_) {
        child->onEnter();
        if (enterTransitionFinished_ && child->parent_ == this && child->running_)
            child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    // This is the tag nodes start with, so searching for it would return the first untagged child.
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed nodes have an empty name, so an empty search would match one of them by accident.
    if (name.empty()) return nullptr;
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // A node that is not a direct child here is ignored, so its real parent keeps it.
    if (children_.getIndex(child) < 0) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child may be destroyed by the erase below; its exit and clean-up run first.
    child->retain();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The index is looked up only now because the exit and clean-up hooks may have changed the
    // list; a negative result means the child has already left it.
    long now = children_.getIndex(child);
    if (now >= 0) children_.erase(static_cast<size_t>(now));
    ++treeChanges_;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> old;
    // Emptying the list first means a hook that removes a sibling finds nothing and does nothing,
    // while the local list keeps the children alive until the end. Parent pointers stay set during
    // the hooks and are cleared afterwards. The counter rises once for the whole batch, so it
    // signals change and is no tally of nodes.
    old.swap(children_);
    ++treeChanges_;
    for (Node* child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // Erasing drops the list's hold on the child, so this one keeps it alive until it is inserted
    // again. No hooks run and the change counter stands still, as the child never leaves the tree.
    child->retain();
    children_.eraseObject(child);
    placeInDrawOrder(child, localZOrder);
    child->release();
}

void Node::placeInDrawOrder(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // The newest arrival goes after every child of its z: no full sort needed.
    const auto& raw = children_.raw();
    // Finds the first child with a greater z, which needs a sorted list. With z values 0, 0, 1, 5,
    // a new child at z 1 goes to index 3, just before the 5.
    auto at = std::upper_bound(raw.begin(), raw.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(static_cast<size_t>(at - raw.begin()), child);
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_) {
        // Even an unchanged z has an effect here: the node moves behind its equals in the list and
        // so draws over them.
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

// ---- geometry --------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
}
void Node::setScale(float scale) {
    scale_ = scale;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

// With anchor 0.5, width 100, scale 2 and position 10, the usual case gives tx = 10 - 100 = -90,
// so the anchor lands on 10. When the anchor is ignored, tx = 10 + 50 - 100 = -40 and the pivot
// stays at 60, where it would be at scale 1.
Affine Node::getNodeToParentTransform() const {
    float ax = anchor_.x * contentSize_.width;
    float ay = anchor_.y * contentSize_.height;
    Affine t;
    t.sx = scale_;
    t.sy = scale_;
    if (ignoreAnchorForPosition_) {
        t.tx = position_.x + ax - scale_ * ax;
        t.ty = position_.y + ay - scale_ * ay;
    } else {
        t.tx = position_.x - scale_ * ax;
        t.ty = position_.y - scale_ * ay;
    }
    return t;
}

// Each ancestor's transform is composed on the outside, so a point passes through the nearest
// parent first and the root last. Nothing is cached, so the cost grows with depth.
Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform().compose(t);
    return t;
}

Rect Node::getBoundingBox() const {
    // Two opposite corners are enough because the transform only scales and moves. A negative
    // scale swaps them, hence the minimum and absolute values: width 100 at scale -1 from 0 gives
    // x = -100, width 100.
    Affine t = getNodeToParentTransform();
    Vec2 a = t.apply(Vec2(0.0f, 0.0f));
    Vec2 b = t.apply(Vec2(contentSize_.width, contentSize_.height));
    return Rect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Gives none when the topmost ancestor is not a scene, as in a detached subtree; a scene without a
// parent returns itself.
Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- lifecycle -------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child that a hook adds meanwhile is entered by
    // insertChild. The walk below skips those already running, so they do not enter twice.
    running_ = true;
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    // A child's hook may add or remove siblings; walk a copy and skip what left meanwhile.
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set first for the same reason: insertChild gives late arrivals this hook itself, and the
    // check on the child's own flag prevents a repeat.
    enterTransitionFinished_ = true;
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_ && !child->enterTransitionFinished_)
            child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so a child added by an exit hook is not entered into a node that is leaving.
    // Timers and actions are only paused, which lets a node removed without clean-up carry on when
    // it enters again.
    running_ = false;
    enterTransitionFinished_ = false;
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    actions()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        child->cleanup();
}

// ---- timers ----------------------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdate() {
    // A node that is not running registers paused and is resumed by onEnter; the other schedule
    // calls and runAction follow the same rule. The closure calls the virtual update, so an
    // override is reached.
    scheduler()->scheduleUpdate(this, 0, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return scheduler()->isUpdateScheduled(const_cast<Node*>(this));
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    scheduler()->schedule(selector, this, interval, kRepeatForever, 0.0f, !running_);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    scheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // One shot is a repeat count of 0, with the whole wait put in the delay and not in the
    // interval.
    scheduler()->schedule(selector, this, 0.0f, 0, delay, !running_);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    scheduler()->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return scheduler()->isScheduled(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduler()->schedule(callback, this, key, interval, kRepeatForever, 0.0f, !running_);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    scheduler()->schedule(callback, this, key, 0.0f, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllTimersForTarget(this);
}

// ---- actions ---------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ---------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    Affine world = parent.compose(getNodeToParentTransform());
    uint8_t shownOpacity = mul8(opacity_, opacity);
    Color3B shownColor(mul8(color_.r, color.r), mul8(color_.g, color.g), mul8(color_.b, color.b));
    draw(renderer, world, shownOpacity, shownColor);
    if (children_.empty()) return;
    // Without cascading, children start again from full opacity and white, which also cuts off
    // what came from further up. With own and incoming opacity both 128 this node shows at 64; its
    // children receive 64 when cascading and 255 otherwise.
    uint8_t childOpacity = cascadeOpacity_ ? shownOpacity : 255;
    Color3B childColor = cascadeColor_ ? shownColor : Color3B::WHITE;
    const auto& raw = children_.raw();
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i]->visit(renderer, world, childOpacity, childColor);
}

void Node::draw(Renderer&, const Affine&, uint8_t, const Color3B&) {}

void Node::dumpFields(JsonWriter&) const {}

} // namespace qe
