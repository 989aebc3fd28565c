// The items a Menu holds: plain, label, sprite (and image), and toggle items.
//
// An item is anchored at its middle and takes touches over its bounding box in the menu's
// space. The menu shows it selected while a finger holds it and activates it when the finger
// lifts over it; activation calls the callback with the item as the sender (tag and name are
// how game code tells its items apart).
//
// NOTE: callbacks never retain their receiver; capture a raw `this`.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"

namespace qe {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create(const MenuCallback& callback = nullptr);
    bool initWithCallback(const MenuCallback& callback);

    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    // Calls the callback when the item is enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Where the item takes touches, in its parent's space.
    virtual Rect rect();

    const char* getTypeName() const override { return "MenuItem"; }

protected:
    MenuItem() = default;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item that shows a label (any node with a colour will do); the item's colour shows on
// the label, and the item is as large as the label.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const MenuCallback& callback = nullptr);
    bool initWithLabel(Node* label, const MenuCallback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // Sets the text when the label is a Label.
    void setString(const std::string& text);

    void setColor(const Color3B& color) override;
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Rect rect() override;

    void visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "MenuItemLabel"; }

protected:
    MenuItemLabel() = default;
    // The label's colour from the item's colour and state.
    void showColor();
    void followLabelSize();

    Node* label_ = nullptr; // a child
    Color3B disabledColor_{126, 126, 126};
};

// An item drawn by other nodes: a normal image, and optionally one shown while pressed and
// one shown while disabled. The images become the item's children in that order (normal
// first) with anchor (0, 0), keeping their own positions; the item is always as large as
// the normal image is now, so resizing that image moves the hit area with it.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    bool initWithNormal(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Rect rect() override;

    void visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    void install(Node*& slot, Node* image);
    void showImages();
    void followNormalSize();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item over picture files. A missing file logs and leaves an empty picture.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const MenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const MenuCallback& callback);
    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const MenuCallback& callback);

    const char* getTypeName() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

// Several items shown one at a time. Activation first moves on to the next sub-item and
// then calls the callback, which therefore reads the new selected index.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const MenuCallback& callback,
                                              std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, const Vector<MenuItem*>& items);
    bool initWithCallback(const MenuCallback& callback, const Vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const Vector<MenuItem*>& getSubItems() const { return subItems_; }
    // Out-of-range indexes are ignored.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Rect rect() override;

    void visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "MenuItemToggle"; }
    void dumpFields(JsonWriter& writer) const override;

protected:
    MenuItemToggle() = default;
    void showSelectedItem();
    void followItemSize();

    Vector<MenuItem*> subItems_;
    unsigned int selectedIndex_ = 0;
};

} // namespace qe
