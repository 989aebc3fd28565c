// The number pad of the code puzzles: a display of up to four digits, ten digit keys, a reset
// key and a confirm key over a picture in the middle of the screen.
//
// Confirming hands the digits to the delegate and hides the pad; the display keeps them until
// the opener clears it. The keys and the display exist only once the pop-in has played (0.3 s
// after creation), which happens while the pad is still hidden.
//
// Keys: while the pad shows it takes every key; the arrows move a focus over the keys as they
// stand, Enter/Space/gamepad A press the focused one, Escape/gamepad B close the pad without a
// code, as a tap beside it does.
#pragma once

#include <string>

#include "engine/sprite/Sprite.h"

namespace qe {
class FocusGroup;
class Label;
} // namespace qe

class InputSpriteDelegate {
public:
    virtual void onConfirmBtnPressed(std::string code) {}

protected:
    // Never deleted through the interface: the game scene is its only implementer.
    ~InputSpriteDelegate() = default;
};

class InputSprite : public qe::Sprite {
public:
    // Key tags: 0..9 the digits, then these two.
    static constexpr int kResetTag = 10;
    static constexpr int kConfirmTag = 11;
    static constexpr size_t kMaxDigits = 4;

    static InputSprite* create();
    bool init() override;

    void setInputSpriteDelegate(InputSpriteDelegate* delegate) { inputSpriteDelegate = delegate; }
    // Empties the display; nothing before the display exists.
    void cleanText();
    // The picture's rectangle in screen space, its scale left out.
    qe::Rect getRect() const;
    void btnCallback(qe::Ref* sender);
    // Builds the display and the keys at the end of the pop-in.
    void showFrame();
    // The keys' focus (the scene may put it back on the first key when it opens the pad).
    qe::FocusGroup* focus() const { return focus_; }

    const char* getTypeName() const override { return "InputSprite"; }

    qe::Sprite* backgroundSprite = nullptr; // child
    InputSpriteDelegate* inputSpriteDelegate = nullptr;
    qe::Label* codeLabel = nullptr; // child of backgroundSprite, none until showFrame

protected:
    InputSprite() = default;
    qe::FocusGroup* focus_ = nullptr; // a child
};
