/*
 * Keeps the running actions of each node and steps them frame by frame. addAction() appends to the
 * node's list and starts the action; update() walks a copy of the targets in arrival order, steps
 * a copy of each list and takes out what is done. Call-backs may add or remove actions in between,
 * so removals_ counts what was taken away and update() looks its pointers up again once the count
 * has moved. An action leaves its list before its stop() runs.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace qe {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // The map is emptied before the releases, so a destructor that calls back into the manager
    // finds no actions there.
    auto elements = std::move(elements_);
    elements_.clear();
    for (auto& kv : elements)
        for (Action* a : kv.second.actions)
            a->release();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = elements_.find(target);
    return it == elements_.end() ? nullptr : &it->second;
}

void ActionManager::eraseIfEmpty(const Node* target) {
    auto it = elements_.find(target);
    if (it != elements_.end() && it->second.actions.empty()) {
        elements_.erase(it);
        ++removals_;
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        e = &elements_[target];
        // The flag counts only with the target's first action; later ones join under whatever
        // pauseTarget() or resumeTarget() set last.
        e->paused = paused;
        e->order = ++nextOrder_;
        order_.push_back({target, e->order, e});
    }
    // Adding an action the node already runs does nothing: it is neither retained again nor
    // restarted.
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) return;
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

bool ActionManager::detach(Node* target, Action* action) {
    Element* e = find(target);
    if (!e) return false;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) return false;
    e->actions.erase(it);
    ++removals_;
    eraseIfEmpty(target);
    return true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used because stop() clears target_ but leaves this one.
    Node* target = action->getOriginalTarget();
    if (!detach(target, action)) return;
    action->stop();
    action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    // The list is moved out and the element erased first, so a stop() that calls back cannot touch
    // the list being walked.
    std::vector<Action*> actions = std::move(it->second.actions);
    elements_.erase(it);
    ++removals_;
    for (Action* a : actions) {
        a->stop();
        a->release();
    }
}

void ActionManager::removeAllActions() {
    while (!elements_.empty())
        removeAllActionsFromTarget(const_cast<Node*>(elements_.begin()->first));
    order_.clear();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == kInvalidActionTag) return;
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e || tag == kInvalidActionTag) return nullptr;
    for (Action* a : e->actions)
        if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& kv : elements_)
        n += kv.second.actions.size();
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    // Forget targets whose actions are all gone; what stays points at live elements.
    if (removals_ != removalsSwept_) {
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [this](const Entry& entry) {
                                        const Element* e = find(entry.target);
                                        // A node that lost its actions and got new ones has a new
                                        // order number. With 3 in the old entry and 7 in the
                                        // element, the old entry goes and the node runs once, at
                                        // its new place.
                                        return !e || e->order != entry.order;
                                    }),
                     order_.end());
        removalsSwept_ = removals_;
    }
    // Elements stay where they are until something is removed (new ones do not move old ones):
    // only after a call-back has removed an action or a node's actions are they looked up again.
    targets_ = order_;
    const uint64_t removalsAtStart = removals_;
    for (const Entry& entry : targets_) {
        Node* target = entry.target;
        Element* e = entry.element;
        if (removals_ != removalsAtStart) {
            e = find(target);
            if (!e || e->order != entry.order) continue;
        }
        if (e->paused) continue;
        // A call-back may remove and so free its own node; keep it until its actions are done.
        target->retain();
        // The copy lets call-backs change the real list. An action added now is not in the copy
        // and so waits for the next frame.
        stepping_ = e->actions;
        const uint64_t removalsBefore = removals_;
        for (Action* a : stepping_) {
            bool moved = removals_ != removalsBefore;
            if (moved) {
                e = find(target);
                if (!e || std::find(e->actions.begin(), e->actions.end(), a) == e->actions.end()) continue;
            }
            if (e->paused) break;
            // Holds the action through its own step, which may remove it from the manager.
            a->retain();
            a->step(dt);
            moved = removals_ != removalsBefore;
            if (moved) e = find(target);
            // An action its own step removed was already stopped and released by that removal; the
            // list is searched so that this does not happen twice.
            if (e && a->isDone() &&
                (!moved || std::find(e->actions.begin(), e->actions.end(), a) != e->actions.end())) {
                detach(target, a);
                a->stop();
                a->release();
            }
            a->release();
        }
        target->release();
    }
}

} // namespace qe
