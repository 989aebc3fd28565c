// Touches and the one-by-one touch listeners.
//
// Dispatch order is scene-graph priority: the listener whose node is drawn topmost is asked
// first. A listener whose began returns true claims the touch: it alone gets the later phases,
// and if it swallows, no lower listener sees the touch at all. Cancel arrives as ended.
// Dispatch ignores visibility (a hidden floating joystick must still see its began); widgets
// that should refuse while hidden check that themselves. Nodes outside the running scene get
// nothing, and nothing is dispatched while a scene transition runs.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

class Node;

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getId() const { return id_; }
    // World (design) coordinates, y up.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void setLocation(const Vec2& location);

private:
    Touch() = default;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled; // when unset, cancel goes to onTouchEnded

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class TouchDispatcher;
    TouchListener() = default;
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

// Owns the listeners and turns raw touch events into listener calls.
class TouchDispatcher {
public:
    static TouchDispatcher* getInstance();

    // The listener lives until its node is destroyed or it is removed; added at any time.
    void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(Node* node);

    // Raw events from the backend, in world (design) coordinates.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Cancels every touch in progress (the claimers hear cancel).
    void cancelAll();
    // Forgets every touch in progress without telling anyone (a scene change took them away).
    void dropClaims();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the player has touched the screen: true from the start where touch is the way to
    // play (a phone); a desktop starts with false, and the first touch sets it for good. What
    // the screens show for touch (the stick, the words) follows it.
    bool hasSeenTouch() const { return touchSeen_; }
    void setTouchSeen(bool seen) { touchSeen_ = seen; }
    size_t getListenerCount() const { return listeners_.size(); }
    // Touches down right now.
    size_t getActiveTouchCount() const { return touches_.size(); }

private:
    TouchDispatcher() = default;
    enum class Phase { Moved, Ended, Cancelled };
    // Listeners in dispatch order: topmost node first.
    std::vector<TouchListener*> sortedListeners() const;
    void deliver(int id, const Vec2& location, Phase phase);
    void dropClaim(int id);

    bool enabled_ = true;
    bool touchSeen_ = true;
    std::vector<TouchListener*> listeners_; // retained, in order of adding
    struct Active {
        Touch* touch = nullptr;               // retained
        std::vector<TouchListener*> claimers; // retained
    };
    std::map<int, Active> touches_;
};

} // namespace qe
