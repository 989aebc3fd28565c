// The scene-graph node: children in draw order, tags and names, geometry, colour and opacity,
// the enter/exit hooks, and the node's timers and actions.
//
// Geometry is in design units, y up. A node's transform to its parent is
//   T(position) * S(scale) * T(-anchor * contentSize)
// except for nodes that ignore the anchor for their position (layers, scenes, menus), whose
// position is their lower-left corner while scale still pivots about the anchor:
//   T(position + anchor * contentSize) * S(scale) * T(-anchor * contentSize).
//
// Children are kept in draw order: ascending z, and among equal z in order of arrival, so a
// later child draws on top. Parents draw before their children.
//
// NOTE: a hidden node is not drawn, but its actions, timers and updates keep running.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

class Action;
class Renderer;
class Scene;
class JsonWriter;

// A receiver's member function used as a timer callback; see QE_SCHEDULE.
using SEL_SCHEDULE = void (Ref::*)(float);
#define QE_SCHEDULE(member) static_cast<::qe::SEL_SCHEDULE>(&member)

// Repeat count of a timer that never stops.
constexpr unsigned int kRepeatForever = 0xfffffffeu;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- children ---------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // First direct child with this tag or name, or none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order: child 0 is the earliest child at the lowest z.
    const Vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Counts every child added or removed anywhere: while it stands still, every node seen in
    // a tree is still in it (a reader may keep its pointers).
    static unsigned long treeChanges() { return treeChanges_; }

    // Removal with clean-up stops every action and timer of the node and its subtree.
    // A removed node that is retained elsewhere survives and may be added again.
    // It is safe to remove the node whose callback or update is running.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true); // no-op when absent
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Moves a child to a new z and re-sorts; it becomes the latest arrival at that z.
    virtual void reorderChild(Node* child, int localZOrder);
    // Same, asked of the child itself.
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // ---- geometry ---------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // True for layers, scenes and menus: the position is the lower-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    // Uniform scale about the anchor.
    virtual void setScale(float scale);
    float getScale() const { return scale_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // The node's rectangle in its parent's space.
    Rect getBoundingBox() const;

    // Node space <-> world (scene, design units) space.
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // ---- appearance -------------------------------------------------------------------
    // The node's own flag, not its ancestors'.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // When on, children are drawn with this node's colour and opacity multiplied in.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- lifecycle hooks ----------------------------------------------------------------
    // A node added to a running parent past its enter transition gets onEnter and then
    // onEnterTransitionDidFinish at once, recursively. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops every action and timer of the node and its subtree.
    virtual void cleanup();
    // In the running scene (between onEnter and onExit).
    bool isRunning() const { return running_; }
    Scene* getScene() const;

    // ---- timers (run only while the node is running; earlier ones wait) ------------------
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;

    // Repeating timer: first call one interval later (0 = every frame), drift-free.
    // Scheduling a selector that is already scheduled keeps the running timer (its elapsed
    // time and phase); only the interval may change.
    void schedule(SEL_SCHEDULE selector, float interval = 0.0f);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;

    // Keyed closures, with the same keep-the-existing-timer rule. A fired one-shot is gone
    // and its key is free again. delay 0 = the next frame.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    void unscheduleAllCallbacks();

    // ---- actions --------------------------------------------------------------------------
    // Returns the action, now running on this node.
    Action* runAction(Action* action);
    void stopAllActions(); // this node only, not its children
    void stopAction(Action* action);
    // Only top-level actions carry tags; steps inside a sequence are never found. With
    // several matches the earliest started one is stopped.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing --------------------------------------------------------------------------
    // Draws this node and its subtree. `parent` maps the parent's space to the world,
    // `opacity` and `color` are what the parent cascades (255 / white when it does not).
    virtual void visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color);
    // Draws this node alone; `transform` maps node space to the world.
    virtual void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color);

    // ---- scene dump (headless --dump-scene) --------------------------------------------------
    // The type written in the dump, such as "Sprite" or "Label".
    virtual const char* getTypeName() const { return "Node"; }
    // Extra fields of this node's dump object (the text of a label, the frame of a sprite).
    virtual void dumpFields(JsonWriter& writer) const;

protected:
    Node();

    Vector<Node*> children_;
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchorForPosition_ = false;
    float scale_ = 1.0f;
    Size contentSize_;

    bool visible_ = true;
    Color3B color_ = Color3B::WHITE;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool enterTransitionFinished_ = false;

private:
    static unsigned long treeChanges_;
    void insertChild(Node* child, int localZOrder, int tag, const std::string& name);
    // Puts an adopted child after every child of its z, as the newest arrival.
    void placeInDrawOrder(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
};

} // namespace qe
