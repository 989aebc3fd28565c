/*
 * Turns a touch into the selection and activation of one menu item. A press on an item starts
 * tracking, moving the finger reselects whatever item lies under it, and lifting it over the
 * selected item activates that item. Only one touch is tracked at a time, and the selected item is
 * held by a reference of the menu's own, which must be given back wherever the selection is
 * dropped.
 */
#include "engine/menu/Menu.h"

#include "engine/input/Touch.h"

namespace qe {

Menu* Menu::create() {
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* i : items)
        list.pushBack(i);
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(Vec2::ZERO);
    for (MenuItem* item : items)
        addChild(item);

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, this);
    return true;
}

Menu::~Menu() {
    if (selectedItem_) selectedItem_->release();
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) {
    // Item rectangles are compared in the menu's own space, so the touch point is converted first.
    Vec2 p = convertToNodeSpace(worldPoint);
    const auto& children = getChildren().raw();
    // Topmost first: the last child in draw order is drawn over the others.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item end here, so selected() is not called again for each of them.
    if (item == selectedItem_) return;
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_->release();
    }
    selectedItem_ = item;
    if (selectedItem_) {
        selectedItem_->retain();
        selectedItem_->selected();
    }
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked.
    if (tracking_ || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    // Off every item this selects none, but tracking goes on, so sliding back onto an item selects
    // it again.
    select(itemForTouch(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // The callback may remove this menu, or the item, from the scene: both stay alive
    // until it returns.
    MenuItem* item = itemForTouch(touch->getLocation()) == selectedItem_ ? selectedItem_ : nullptr;
    retain();
    // Needed before the selection is cleared, which gives up the menu's own reference.
    if (item) item->retain();
    select(nullptr);
    // A menu hidden while the finger was down (its box closed) no longer answers.
    if (item && enabled_ && isVisibleInTree()) item->activate();
    if (item) item->release();
    release();
}

void Menu::onTouchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    select(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Tracking is left on, so the same finger can still slide to another item.
    if (child && child == selectedItem_) {
        selectedItem_->unselected();
        selectedItem_->release();
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Left set, the flag would make onTouchBegan refuse new touches if the menu entered a scene
    // again.
    if (tracking_) {
        tracking_ = false;
        select(nullptr);
    }
    Layer::onExit();
}

} // namespace qe
