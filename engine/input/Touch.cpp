/*
 * Keeps the touch listeners and routes raw touch events to them. touchBegan ranks the listeners
 * through sortedListeners, asks them in turn and stores those that claim in touches_ under the
 * touch id; the later phases go through deliver, which looks up that entry and calls only its
 * claimers. The listener list holds one reference per listener and each stored claim holds
 * another. A null node_ marks a listener as removed, and loops already under way test it before
 * calling.
 */
#include "engine/input/Touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace qe {

// ---- Touch ---------------------------------------------------------------------------------------

Touch* Touch::create(int id, const Vec2& location) {
    auto* t = new Touch();
    t->id_ = id;
    // All three positions start equal, so getDelta is zero until the first setLocation.
    t->location_ = t->previous_ = t->start_ = location;
    t->autorelease();
    return t;
}

// The old location has to be saved before it is overwritten, because getDelta is the difference of
// the two.
void Touch::setLocation(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

// ---- TouchDispatcher -----------------------------------------------------------------------------

TouchDispatcher* TouchDispatcher::getInstance() {
    // Never destroyed: nodes released at exit still unregister here.
    static TouchDispatcher* instance = new TouchDispatcher();
    return instance;
}

// Takes a reference on the listener but none on the node, so removeListenersForNode must run
// before the node's memory goes away.
void TouchDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    if (!listener || !node) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
        QE_LOG("touch", "a touch listener can be added only once");
        return;
    }
    listener->retain();
    listener->node_ = node;
    listeners_.push_back(listener);
}

// Also takes the listener out of every touch it has claimed, giving back one reference per claim.
// An entry left without claimers stays in touches_ until its touch ends or is dropped.
void TouchDispatcher::removeListener(TouchListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    for (auto& kv : touches_) {
        auto& c = kv.second.claimers;
        auto ci = std::find(c.begin(), c.end(), listener);
        if (ci != c.end()) {
            c.erase(ci);
            listener->release();
        }
    }
    // Cleared before the last release, since that release may destroy the listener.
    listener->node_ = nullptr;
    listener->release();
}

void TouchDispatcher::removeListenersForNode(Node* node) {
    if (listeners_.empty()) return;
    // Collected first because removeListener erases from listeners_, which would break a loop
    // running over it.
    std::vector<TouchListener*> doomed;
    for (TouchListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (TouchListener* l : doomed)
        removeListener(l);
}

std::vector<TouchListener*> TouchDispatcher::sortedListeners() const {
    std::vector<TouchListener*> out;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || listeners_.empty()) return out;
    // Draw order of every node of the running scene: parents before children, children in order.
    std::unordered_map<const Node*, size_t> order;
    std::vector<const Node*> stack{scene};
    size_t index = 0;
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        // Numbers nodes in depth-first order. With children A (which has a child A1) and B, the
        // scene gets 0, A 1, A1 2 and B 3, so B is asked first, then A1, then A.
        order[n] = index++;
        const auto& children = n->getChildren().raw();
        // Pushed in reverse so that the first child is popped, and numbered, first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    std::vector<std::pair<size_t, TouchListener*>> ranked;
    for (TouchListener* l : listeners_) {
        if (!l->isEnabled() || !l->node_ || !l->node_->isRunning()) continue;
        auto it = order.find(l->node_);
        if (it == order.end()) continue;
        ranked.emplace_back(it->second, l);
    }
    // Topmost first; two listeners on one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const std::pair<size_t, TouchListener*>& a,
                        const std::pair<size_t, TouchListener*>& b) { return a.first > b.first; });
    for (auto& r : ranked)
        out.push_back(r.second);
    return out;
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    touchSeen_ = true;
    if (!enabled_ || Director::getInstance()->isInTransition()) return;
    auto old = touches_.find(id);
    // A second began for an id still in progress first cancels the old touch at its last known
    // location, so an id never has two entries.
    if (old != touches_.end()) deliver(id, old->second.touch->getLocation(), Phase::Cancelled);

    Touch* touch = Touch::create(id, location);
    touch->retain();
    // A snapshot with its own references: callbacks may add or remove listeners, and a removed one
    // must stay alive until the loop has passed it.
    std::vector<TouchListener*> candidates = sortedListeners();
    for (TouchListener* l : candidates)
        l->retain();
    std::vector<TouchListener*> claimers;
    for (TouchListener* l : candidates) {
        // An earlier listener may have removed this one, or changed the scene.
        if (Director::getInstance()->isInTransition()) break;
        if (!l->node_ || !l->isEnabled() || !l->node_->isRunning() || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(touch)) continue;
        // A listener that removed itself inside its own began gets no claim, even though it
        // returned true.
        if (!l->node_) continue;
        l->retain();
        claimers.push_back(l);
        // Without swallowing, the search goes on, so several listeners can claim the same touch.
        if (l->isSwallowTouches()) break;
    }
    for (TouchListener* l : candidates)
        l->release();
    // An unclaimed touch is not stored, so its later moves and end find no entry and do nothing.
    if (claimers.empty()) {
        touch->release();
        return;
    }
    Active& a = touches_[id];
    a.touch = touch;
    // The references taken above pass to the entry; deliver or dropClaim gives them back.
    a.claimers = std::move(claimers);
}

// A move works on a copy with extra references, as the entry must outlive it. An end or cancel
// takes the entry out of the map before any callback runs, so a callback that calls cancelAll
// cannot finish the same touch twice. The releases at the bottom balance either case.
void TouchDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Active active;
    if (phase == Phase::Moved) {
        active.touch = it->second.touch;
        active.claimers = it->second.claimers;
        active.touch->retain();
        for (TouchListener* l : active.claimers)
            l->retain();
    } else {
        active = std::move(it->second);
        touches_.erase(it);
    }
    active.touch->setLocation(location);
    for (TouchListener* l : active.claimers) {
        if (!l->node_ || !l->node_->isRunning()) continue;
        switch (phase) {
        case Phase::Moved:
            if (l->onTouchMoved) l->onTouchMoved(active.touch);
            break;
        case Phase::Ended:
            if (l->onTouchEnded) l->onTouchEnded(active.touch);
            break;
        case Phase::Cancelled:
            if (l->onTouchCancelled) {
                l->onTouchCancelled(active.touch);
            } else if (l->onTouchEnded) {
                l->onTouchEnded(active.touch);
            }
            break;
        }
    }
    for (TouchListener* l : active.claimers)
        l->release();
    active.touch->release();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    if (!enabled_ || Director::getInstance()->isInTransition()) return;
    deliver(id, location, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    // The claim is dropped silently here; merely ignoring the event, as touchMoved does, would
    // leave the entry and its references behind.
    if (!enabled_ || Director::getInstance()->isInTransition()) {
        dropClaim(id);
        return;
    }
    deliver(id, location, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    if (!enabled_ || Director::getInstance()->isInTransition()) {
        dropClaim(id);
        return;
    }
    deliver(id, location, Phase::Cancelled);
}

void TouchDispatcher::cancelAll() {
    // Ids are copied and looked up again because deliver erases entries and a callback may erase
    // others.
    std::vector<int> ids;
    for (auto& kv : touches_)
        ids.push_back(kv.first);
    for (int id : ids) {
        auto it = touches_.find(id);
        if (it != touches_.end()) deliver(id, it->second.touch->getLocation(), Phase::Cancelled);
    }
}

void TouchDispatcher::dropClaim(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Active a = std::move(it->second);
    touches_.erase(it);
    for (TouchListener* l : a.claimers)
        l->release();
    a.touch->release();
}

void TouchDispatcher::dropClaims() {
    // Starts from begin() each time, as dropClaim erases the entry it is given.
    while (!touches_.empty())
        dropClaim(touches_.begin()->first);
}

} // namespace qe
