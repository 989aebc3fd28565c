// A modal question: a half-transparent black layer over the whole screen that takes every
// touch, a panel that bounces in, a title, a block of text and a row of image buttons.
//
// Build it fully (create with a background, setTitle, setContentText, setCallbackFunc, one
// addButton per button from left to right), then add it to a parent. The panel and its contents
// are placed only once the popup is on the screen, and the buttons can be pressed only after the
// bounce. Any button calls the callback with itself (its tag tells which) and closes the popup.
//
// Keys: the popup takes every key while it is shown (a modal focus); the arrows move the focus
// between the buttons, Enter/Space/gamepad A press the focused one (the first at the start), and
// Escape/gamepad B press the cancel button, the last one added unless setCancelButton names
// another.
#pragma once

#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"

namespace qe {
class FocusGroup;
class Label;
class Menu;
class NineSlice;
class Sprite;
class Touch;
} // namespace qe

class PopupLayer : public qe::ColorLayer {
public:
    static PopupLayer* create();
    // With the panel picture (a nine-slice of the file) and the panel's size.
    static PopupLayer* create(const std::string& backgroundImage, qe::Size size);
    bool init() override;
    ~PopupLayer() override;

    void setTitle(const std::string& title, int fontSize);
    // `padding` insets the text from the panel's sides, `paddingTop` lowers it below the top.
    void setContentText(const std::string& text, int fontSize, int padding, int paddingTop);
    void setCallbackFunc(qe::Ref* listener, qe::SEL_CALLFUNCN selector);
    // Always true.
    bool addButton(const std::string& normalImage, const std::string& selectedImage, const std::string& title,
                   int tag);

    // The button Escape presses, by tag.
    void setCancelButton(int tag) { cancelTag_ = tag; }
    qe::FocusGroup* getFocusGroup() const { return focus_; }

    void buttonCallBack(qe::Ref* sender);
    // Lays out the buttons and texts once the panel has bounced in.
    void backgroundFinish();

    bool onTouchBegan(qe::Touch* touch);
    void onTouchMoved(qe::Touch* touch);
    void onTouchEnded(qe::Touch* touch);

    void onEnter() override;
    const char* getTypeName() const override { return "PopupLayer"; }

    // Retained properties: a setter takes the new object and lets go of the old one.
    virtual qe::Menu* getMenuButton() const { return MenuButton; }
    virtual void setMenuButton(qe::Menu* menu);
    virtual qe::Sprite* getSpriteBackGround() const { return SpriteBackGround; }
    virtual void setSpriteBackGround(qe::Sprite* sprite);
    virtual qe::NineSlice* getSprite9BackGround() const { return Sprite9BackGround; }
    virtual void setSprite9BackGround(qe::NineSlice* sprite);
    virtual qe::Label* getLabelTitle() const { return LabelTitle; }
    virtual void setLabelTitle(qe::Label* label);
    virtual qe::Label* getLabelContentText() const { return LabelContentText; }
    virtual void setLabelContentText(qe::Label* label);

    int contentPadding = 0;
    int contentPaddingTop = 0;
    qe::Size dialogContentSize;
    qe::Ref* callbackListener = nullptr;
    qe::SEL_CALLFUNCN callback = nullptr;

protected:
    PopupLayer() = default;

    qe::Menu* MenuButton = nullptr;
    qe::Sprite* SpriteBackGround = nullptr; // kept for callers that want a plain picture; unused here
    qe::NineSlice* Sprite9BackGround = nullptr;
    qe::Label* LabelTitle = nullptr;
    qe::Label* LabelContentText = nullptr;
    bool laidOut_ = false;
    qe::FocusGroup* focus_ = nullptr; // a child
    int cancelTag_ = qe::kInvalidTag;
    // Escape: the cancel button's press.
    void cancel();
};
