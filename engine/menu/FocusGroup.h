// Keyboard and gamepad focus for one screen or widget: the entries a player reaches without a
// finger, the one focused now (drawn with a marker), and what the navigation presses do to it.
//
// Use: add the group as a child of the screen, above what it marks (a high z), and add its
// entries in reading order: menu items (Enter/Space/gamepad A activate them; a toggle also flips
// with left/right), sliders (left/right move them by a step), or any node with actions of its
// own. Set a back action for Escape/gamepad B where the screen has a way back.
//
// Each frame the director hands the pending navigation presses (InputState) to the topmost
// active group of the running scene, topmost as drawn. A group is active when it is running,
// it and its ancestors are visible, it is enabled, and it can reach an entry (the entry and its
// ancestors visible, and enabled if it is a menu item or a slider) or is modal. An activate press
// a group takes no longer reaches the game's action button, and while a group is active the
// game's controls do not steer with the keys. Nothing is dispatched during a scene transition.
//
// Layouts: in order, up and left go to the previous entry, down and right to the next, round
// the ends; an entry that adjusts takes left and right itself. Spatial: the arrows go to the
// nearest entry on screen in that direction (a pad of keys); there is no wrapping. Tab goes to
// the next entry in the order added in both.
//
// The focus is never lost: whenever the focused entry cannot be reached, the first reachable one
// in the order added is focused. The marker shows only on the active group.
//
// NOTE: the group holds a reference on each entry: never put the group inside one of them.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/scene/Node.h"

namespace qe {

class MenuItem;
class Slider;

class FocusGroup : public Node {
public:
    enum class Layout { Order, Spatial };

    static FocusGroup* create(Layout layout = Layout::Order);
    ~FocusGroup() override;

    // ---- entries, in the order added -------------------------------------------------------
    void addItem(MenuItem* item);
    void addSlider(Slider* slider, float step);
    // `adjust` takes -1 (left) or +1 (right); without it left and right move the focus.
    void addEntry(Node* target, const std::function<void()>& activate,
                  const std::function<void(int)>& adjust = nullptr);
    void removeAllEntries();
    // Up from the entry of `from` goes to the entry of `to` rather than the one before it (the
    // first row of a list under a column of tabs goes back to its own tab).
    void setUpTarget(Node* from, Node* to);
    size_t getEntryCount() const { return entries_.size(); }

    // Escape and gamepad B.
    void setBackAction(const std::function<void()>& back) { back_ = back; }
    // A modal group takes every press while it is active, even with nothing to focus yet (a
    // popup still bouncing in): nothing below it hears the keys.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }
    // Off: in order, the arrows stop at the first and the last entry instead of going round (a
    // list whose end is no way back to its top); Tab still goes round.
    void setWraps(bool wraps) { wraps_ = wraps; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Asked each time a press is handed out: the group is active only while it says so (the
    // screen's own account of who has the input now).
    void setGate(const std::function<bool()>& gate) { gate_ = gate; }
    // A group that is itself the receiver: every press it takes goes here, entries or not.
    void setKeyAction(const std::function<void(NavKey)>& action) { keyAction_ = action; }
    // While this group is the active one the game's controls still walk with the keys.
    void setLetsKeysSteer(bool steer) { letsKeysSteer_ = steer; }
    bool letsKeysSteer() const { return letsKeysSteer_; }

    // Focuses the entry of this node, if it is one (also before it can be reached); none goes
    // back to the first reachable entry.
    void focus(Node* target);
    // The focused entry's node, or none when no entry can be reached.
    Node* getFocused() const;
    // Its place in the order added, or -1.
    int getFocusedIndex() const;

    // One press, as the dispatcher gives it; true when the group used it.
    bool handle(NavKey key);
    bool isActive() const;

    // The topmost active group of the running scene, or none.
    static FocusGroup* getActive();
    // Hands the pending navigation presses to the topmost active group (the director calls it
    // at the start of every frame); presses that no group takes are dropped.
    static void dispatchPending();

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "FocusGroup"; }
    void dumpFields(JsonWriter& writer) const override;

protected:
    FocusGroup() = default;

    struct Entry {
        Node* node = nullptr; // retained
        std::function<void()> activate;
        std::function<void(int)> adjust;
        bool enabledCheck = false; // a menu item or slider: also needs to be enabled
        Node* up = nullptr;        // an entry of this group, or none: the one before in order
    };
    bool reachable(const Entry& entry) const;
    // The entry's rectangle on screen.
    static Rect worldBox(const Node* node);
    int firstReachable() const;
    // The next reachable entry from `from` in steps of `step` (+1, -1), round the ends unless
    // `round` is off; -1 if none.
    int stepFrom(int from, int step, bool round = true) const;
    // The nearest reachable entry from `from` in a screen direction; -1 if none.
    int nearestToward(int from, const Vec2& way) const;
    void move(NavKey key);

    Layout layout_ = Layout::Order;
    std::vector<Entry> entries_;
    mutable int focused_ = -1;
    std::function<void()> back_;
    bool modal_ = false;
    bool wraps_ = true;
    bool enabled_ = true;
    bool letsKeysSteer_ = false;
    std::function<bool()> gate_;
    std::function<void(NavKey)> keyAction_;
};

} // namespace qe
