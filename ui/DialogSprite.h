// The speech box at the bottom of the game screen.
//
// One line at a time: the speaker's name above, the text typed in one character at the reader's
// speed (0.06 s unless the settings say otherwise, at once for "instant"), and under a line that
// ends in the full-width "？" up to three option buttons from the database. With auto-forward on,
// a manual line without options asks its delegate to move on once it has stood typed for the
// reader's delay. In auto mode (cut-scenes) the box plays the line's sound and every 3.5 s reports the
// line's `nemid` to its delegate, which starts the next line; that rhythm is not tied to the end
// of the typing. In manual mode the game scene advances the talk itself.
//
// The box shows itself only from its typing timer (and when a line is finished at once), and
// hides itself only for the marker lines "0", "得到了" and "失去了"; the scene does the rest.
//
// While options show, the keys move a focus over them (option 1 first) and Enter/Space/gamepad A
// press the focused one, as a tap would; the press then does not reach the game's action button.
#pragma once

#include <functional>
#include <string>

#include "data/DialogsBean.h"
#include "engine/action/Actions.h"
#include "engine/sprite/Sprite.h"

namespace qe {
class FocusGroup;
}

class DialogSpriteDelegate {
public:
    virtual void onDialogFinish(std::string code) {}
    // A manual line has stood typed for the reader's delay (auto-forward on): the talk may move on
    // as a press would.
    virtual void onAutoForward() {}

protected:
    // Never deleted through the interface: the game scene is its only implementer.
    ~DialogSpriteDelegate() = default;
};

class DialogSprite : public qe::Sprite {
public:
    static DialogSprite* create();
    bool init() override;

    // Starts the line; while one is still being typed, finishes that one instead and ignores
    // `bean` (which may then be none). The bean stays the caller's.
    void setText(DialogsBean* bean, bool isAuto);
    // A one-off line: "0" for its nemid, thingid, condition, sound and state.
    void setText(std::string lineMid, std::string talker, std::string content, bool isAuto);

    void setCallbackFunc(qe::Ref* listener, qe::SEL_CALLFUNCN selector);
    void setDialogSpriteDelegate(DialogSpriteDelegate* delegate) { dialogSpriteDelegate = delegate; }

    // Shows the options of the line in strSrc when it ends in "？", else hides them.
    void showOrHideOptions();

    void showTextOneByOne_scheduleCallBack(float dt);
    void scheduleCallBack(float dt);
    void buttonCallBack(qe::Ref* sender);

    const char* getTypeName() const override { return "DialogSprite"; }

    const int nameLabelTag = 2000;
    const int textLabelTag = 2001;
    // The plate under the speaker's name, shown only while a line has a speaker.
    const int namePlateTag = 2002;
    DialogSpriteDelegate* dialogSpriteDelegate = nullptr;
    const int optionMenuTag = 2005;
    // Equal to the `optionid` values of the options table.
    const int option1Tag = 1;
    const int option2Tag = 2;
    const int option3Tag = 3;
    std::string currentNemid;
    qe::Sprite* boxSprite = nullptr; // child
    qe::Ref* callbackListener = nullptr;
    qe::SEL_CALLFUNCN callback = nullptr;
    bool isAutoPlaying = false;
    bool isTyping = false;

    qe::FocusGroup* getOptionFocus() const { return optionFocus_; }
    // The options of a question are on show.
    bool showsOptions() const;

    // Where the box goes, asked at every new line, in the box's parent's coordinates: the area
    // to keep in view (the player and what they face), and the buttons the box must not cover at
    // the bottom (right) and at the top (left); an empty rectangle asks nothing.
    struct Surroundings {
        qe::Rect watched, bottomButton, topButton;
    };
    void setSurroundings(std::function<Surroundings()> ask) { surroundings_ = std::move(ask); }
    // Puts the box at the bottom, or at the top when it would hide what is watched, clear of the
    // buttons; the options go above a bottom box and below a top one.
    void placeBox();
    bool isAtTop() const { return atTop_; }

protected:
    DialogSprite() = default;
    // Shows the rest of the line being typed at once, with its options.
    void finishLine();
    // The line is typed out: with auto-forward on, a manual line without options starts its wait.
    void lineTyped();

    qe::FocusGroup* optionFocus_ = nullptr; // a child
    bool lineIsAuto_ = false;
    std::function<Surroundings()> surroundings_;
    bool atTop_ = false;
};
