// A menu: a layer-like node that holds menu items and turns touches on them into
// activations.
//
// The menu sits at its origin like a layer (position = lower-left corner, default (0, 0));
// its items are placed in its space. One touch listener per menu, with the priority of the
// menu's place in the scene graph: a touch that begins on a visible, enabled item is taken
// and swallowed, the item shows itself selected while the finger is on it, and the item
// under the finger when it lifts is activated. A hidden menu (or one under a hidden
// ancestor) or a disabled one lets every touch through.
#pragma once

#include <initializer_list>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace qe {

class Touch;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The item held by a finger now, or none.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;
    const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;
    // The topmost visible, enabled item under a point given in world space, or none.
    MenuItem* itemForTouch(const Vec2& worldPoint);

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr; // retained while held
};

} // namespace qe
