#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace qe {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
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
    if (it != elements_.end() && it->second.actions.empty()) elements_.erase(it);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        e = &elements_[target];
        e->paused = paused;
        e->order = ++nextOrder_;
        order_.emplace_back(target, e->order);
    }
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
    eraseIfEmpty(target);
    return true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    if (!detach(target, action)) return;
    action->stop();
    action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    std::vector<Action*> actions = std::move(it->second.actions);
    elements_.erase(it);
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
    std::vector<std::pair<Node*, uint64_t>> order = order_;
    std::vector<Action*> actions;
    for (const auto& entry : order) {
        Node* target = entry.first;
        Element* e = find(target);
        if (!e || e->order != entry.second || e->paused) continue;
        // A call-back may remove and so free its own node; keep it until its actions are done.
        target->retain();
        actions = e->actions;
        for (Action* a : actions) {
            e = find(target);
            if (!e || std::find(e->actions.begin(), e->actions.end(), a) == e->actions.end()) continue;
            if (e->paused) break;
            a->retain();
            a->step(dt);
            e = find(target);
            if (e && a->isDone() && std::find(e->actions.begin(), e->actions.end(), a) != e->actions.end()) {
                detach(target, a);
                a->stop();
                a->release();
            }
            a->release();
        }
        target->release();
    }
    // Forget targets whose actions are all gone.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](const std::pair<Node*, uint64_t>& p) {
                                    const Element* e = find(p.first);
                                    return !e || e->order != p.second;
                                }),
                 order_.end());
}

} // namespace qe
