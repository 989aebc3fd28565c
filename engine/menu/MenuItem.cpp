/*
 * Implements menu items that draw themselves through child nodes and keep their own size equal to
 * what they show. The base item holds the callback and the enabled and selected flags. Each
 * override stores the flag through the base first and then refreshes its look from it, so that
 * order matters. Sizes are pulled rather than pushed: rect() and visit() measure the shown child
 * again before the box is used, because a child can be changed directly without the item hearing
 * of it. The toggle builds on the same calls, forwarding state to whichever sub-item its index
 * selects.
 */
#include "engine/menu/MenuItem.h"

#include "engine/base/JsonWriter.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"

namespace qe {
namespace {

// A pressed label item darkens a little, whatever colour the game gave it.
constexpr int kPressedShade = 190;

// Multiplies before dividing, since f / 255 alone would be 0 in integers. A channel of 200 at f =
// 190 gives 38000 / 255 = 149. With f in 0 to 255 the result fits a byte.
Color3B shade(const Color3B& c, int f) {
    return Color3B(static_cast<uint8_t>(c.r * f / 255), static_cast<uint8_t>(c.g * f / 255),
                   static_cast<uint8_t>(c.b * f / 255));
}

// Ends the two-step creation. A failed item is not in the autorelease pool yet, so it is deleted
// here; a good one goes to the pool, and the caller must add it to a parent or retain it to keep
// it.
template <class T> T* finish(T* item, bool ok) {
    if (!ok) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

} // namespace

// ---- MenuItem ---------------------------------------------------------------------------

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new MenuItem();
    return finish(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = callback;
    return true;
}

// The overriding toggle ends with this call, so the enabled test and the sender passed to the
// callback are the same for both.
void MenuItem::activate() {
    if (enabled_ && callback_) callback_(this);
}

Rect MenuItem::rect() {
    return getBoundingBox();
}

// ---- MenuItemLabel ----------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    auto* item = new MenuItemLabel();
    return finish(item, item->initWithLabel(label, callback));
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

// Null is allowed and leaves an item of zero size. The same node is turned away first, since it
// would otherwise be removed with cleanup and then added again. After removeChild the old pointer
// may be dead, so label_ is overwritten before anything reads it.
void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (label_) {
        // With its lower-left corner on the item's origin, the label covers exactly the box that
        // followLabelSize gives the item.
        label_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        label_->setPosition(Vec2::ZERO);
        addChild(label_);
    }
    followLabelSize();
    showColor();
}

// A label that is not a Label keeps what it shows; the cast gives null and only the size is
// refreshed.
void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label_)) l->setString(text);
    followLabelSize();
}

void MenuItemLabel::setColor(const Color3B& color) {
    Node::setColor(color);
    showColor();
}

// Disabled wins over pressed, so an item disabled under a finger shows disabledColor_. The shade
// is computed from color_ each time, never from the label's current colour, so repeated presses do
// not darken it further.
void MenuItemLabel::showColor() {
    if (!label_) return;
    if (!enabled_)
        label_->setColor(disabledColor_);
    else
        label_->setColor(selected_ ? shade(color_, kPressedShade) : color_);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    showColor();
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    showColor();
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showColor();
}

// The label's scale counts: 50 x 20 at scale 2 makes the item 100 x 40. The comparison skips the
// setter in the usual frame where nothing changed.
void MenuItemLabel::followLabelSize() {
    Size s = label_ ? label_->getContentSize() * label_->getScale() : Size::ZERO;
    if (s != contentSize_) Node::setContentSize(s);
}

Rect MenuItemLabel::rect() {
    followLabelSize();
    return getBoundingBox();
}

// The size must be right before the base visit, which draws the item with it.
void MenuItemLabel::visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) {
    followLabelSize();
    MenuItem::visit(renderer, parent, opacity, color);
}

// ---- MenuItemSprite ---------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    auto* item = new MenuItemSprite();
    return finish(item, item->initWithNormal(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormal(Node* normal, Node* selected, Node* disabled,
                                    const MenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Given at creation, the images arrive in the order normal, selected, disabled, so the
// normal image is child 0 (the dialog box finds its option label through it).
void MenuItemSprite::install(Node*& slot, Node* image) {
    // slot is a reference to one of the three image members, so the assignment below changes the
    // item itself. A null image empties the slot after the old child is gone.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(image);
}

// Of the three setters only this one measures, because the normal image alone decides the item's
// size.
void MenuItemSprite::setNormalImage(Node* image) {
    install(normal_, image);
    followNormalSize();
    showImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    install(selectedImage_, image);
    showImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    install(disabled_, image);
    showImages();
}

// The normal image stands in for a picture that was not given. A disabled item without a disabled
// image shows the normal one; so does a pressed item without a selected image. An item both
// disabled and selected counts as disabled.
void MenuItemSprite::showImages() {
    bool showNormal = true;
    if (!enabled_ && disabled_)
        showNormal = false;
    else if (enabled_ && selected_ && selectedImage_)
        showNormal = false;
    if (normal_) normal_->setVisible(showNormal);
    if (selectedImage_) selectedImage_->setVisible(enabled_ && selected_);
    if (disabled_) disabled_->setVisible(!enabled_);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImages();
}

void MenuItemSprite::followNormalSize() {
    Size s = normal_ ? normal_->getContentSize() : Size::ZERO;
    if (s != contentSize_) Node::setContentSize(s);
}

Rect MenuItemSprite::rect() {
    followNormalSize();
    return getBoundingBox();
}

void MenuItemSprite::visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) {
    followNormalSize();
    MenuItem::visit(renderer, parent, opacity, color);
}

// ---- MenuItemImage ----------------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    // Starts with no images and zero size; the setters can fill it in later.
    auto* item = new MenuItemImage();
    return finish(item, item->initWithNormal(nullptr, nullptr, nullptr, nullptr));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const MenuCallback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    return finish(item, item->initWithFiles(normalFile, selectedFile, disabledFile, callback));
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const MenuCallback& callback) {
    // An empty name leaves the slot null instead of making a sprite, which is what lets showImages
    // fall back to the normal image.
    Node* normal = normalFile.empty() ? nullptr : Sprite::create(normalFile);
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithNormal(normal, selected, disabled, callback);
}

// ---- MenuItemToggle ---------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback,
                                                   std::initializer_list<MenuItem*> items) {
    Vector<MenuItem*> list;
    for (MenuItem* i : items)
        list.pushBack(i);
    return createWithCallback(callback, list);
}

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback,
                                                   const Vector<MenuItem*>& items) {
    auto* item = new MenuItemToggle();
    return finish(item, item->initWithCallback(callback, items));
}

bool MenuItemToggle::initWithCallback(const MenuCallback& callback, const Vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    for (MenuItem* i : items)
        subItems_.pushBack(i);
    selectedIndex_ = 0;
    showSelectedItem();
    return true;
}

// Only the first sub-item is shown at once, since index 0 now points at it. Later ones wait in the
// list until the index reaches them.
void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.pushBack(item);
    if (subItems_.size() == 1) showSelectedItem();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // The bound test also covers an empty toggle, where index 0 is not below size 0 and the result
    // is null.
    return selectedIndex_ < subItems_.size() ? subItems_.at(selectedIndex_) : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index >= subItems_.size() || index == selectedIndex_) return;
    MenuItem* old = getSelectedItem();
    // The old sub-item is released while the index still points at it; showSelectedItem then
    // passes the pressed state to the new one.
    if (old && selected_) old->unselected();
    selectedIndex_ = index;
    showSelectedItem();
}

// The shown sub-item is the toggle's only child, centred on it.
void MenuItemToggle::showSelectedItem() {
    // Sub-items leave without cleanup because they stay in subItems_ and may be shown again. An
    // item that hangs under some other parent is detached from it before it is added here.
    MenuItem* item = getSelectedItem();
    for (MenuItem* sub : subItems_)
        if (sub != item && sub->getParent() == this) removeChild(sub, false);
    if (!item) return;
    if (item->getParent() != this) {
        if (item->getParent()) item->removeFromParentAndCleanup(false);
        addChild(item);
    }
    followItemSize();
    if (selected_) item->selected();
}

void MenuItemToggle::followItemSize() {
    MenuItem* item = getSelectedItem();
    if (!item) return;
    // Only the size of this rectangle is used, so where the sub-item stood before does not matter.
    // An 80 x 30 sub-item makes the toggle 80 x 30 and is centred at (40, 15).
    Rect r = item->rect(); // brings the sub-item's own size up to date
    Size s = r.size;
    if (s != contentSize_) Node::setContentSize(s);
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // The test also guards the remainder below against division by zero. With three sub-items,
    // index 2 moves to (2 + 1) % 3 = 0. With one, the index stays and the callback still runs.
    if (!subItems_.empty()) {
        // The state moves first, so the callback reads the new one.
        unsigned int next = (selectedIndex_ + 1) % static_cast<unsigned int>(subItems_.size());
        bool wasSelected = selected_;
        if (wasSelected) unselected();
        setSelectedIndex(next);
        if (wasSelected) selected();
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

// Hidden sub-items are told as well, so one that is shown later already has the right look.
void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* sub : subItems_)
        sub->setEnabled(enabled);
}

Rect MenuItemToggle::rect() {
    followItemSize();
    return getBoundingBox();
}

void MenuItemToggle::visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) {
    followItemSize();
    MenuItem::visit(renderer, parent, opacity, color);
}

void MenuItemToggle::dumpFields(JsonWriter& writer) const {
    MenuItem::dumpFields(writer);
    writer.field("selectedIndex", selectedIndex_);
}

} // namespace qe
