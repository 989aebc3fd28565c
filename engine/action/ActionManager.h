// Runs the actions of every node, once per frame, before the nodes' own updates and timers.
//
// Actions of one node run in the order they were started; nodes in the order their first
// running action arrived, so a frame is the same on every run. An action started during a
// frame takes its first step in the next frame. A stopped action is stopped at once and never
// runs its remaining steps or call-backs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qe {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the node (retaining it). A paused node's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Every action of every node (a clean slate for the tests and the program's end).
    void removeAllActions();
    // Top-level actions only; with several matches the earliest started.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        std::vector<Action*> actions; // retained
        bool paused = false;
        uint64_t order = 0;
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void eraseIfEmpty(const Node* target);
    bool detach(Node* target, Action* action); // true when it was there

    // A target in arrival order; `element` is valid while no removal has happened since the
    // last sweep of gone targets (removals_ == removalsSwept_).
    struct Entry {
        Node* target;
        uint64_t order;
        Element* element;
    };

    std::unordered_map<const Node*, Element> elements_;
    std::vector<Entry> order_;
    uint64_t nextOrder_ = 0;
    uint64_t removals_ = 0;      // actions or elements taken away, ever
    uint64_t removalsSwept_ = 0; // removals_ when order_ was last cleared of gone targets
    // Scratch lists of update, kept for their room.
    std::vector<Entry> targets_;
    std::vector<Action*> stepping_;
};

} // namespace qe
