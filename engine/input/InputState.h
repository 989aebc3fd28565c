// Direction, action button and menu navigation from keyboard and game controller, read once
// per frame by the game.
//
// The backends (window events, the headless script) feed keys by name and the left stick; the
// game reads a direction of length at most 1 (y up) and takes action-button presses one by one.
// Every press also becomes a navigation press (up, down, left, right, activate, back, next),
// which the focus groups of the screens take (engine/menu/FocusGroup.h).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/base/Types.h"

namespace qe {

enum class NavKey { Up, Down, Left, Right, Activate, Back, Next };

class InputState {
public:
    static InputState* getInstance();

    // Key names: "left" "right" "up" "down" "w" "a" "s" "d" and the gamepad's d-pad
    // "dpad_left" "dpad_right" "dpad_up" "dpad_down" steer; "space" "return" "enter" "gamepad_a"
    // are the action button; "escape" and "gamepad_b" go back; "tab" moves the focus on.
    // False for a name that means nothing here. `repeat` marks the window's key repeat: it
    // repeats the navigation of the steering keys only, never a press.
    bool setKey(const std::string& name, bool down, bool repeat = false);
    bool isKeyDown(const std::string& name) const;
    // Any of the keys above held now.
    bool isAnyKeyDown() const { return down_ != 0; }
    static bool isKnownKey(const std::string& name);

    // The left stick, each axis in [-1, 1], y up; the backend applies its dead zone. Pushing it
    // well over to one side from the middle is one navigation press that way.
    void setStick(float x, float y);

    // Keys and stick together, never longer than 1.
    Vec2 direction() const;
    // True once for every press of the action button since the last call.
    bool consumeActionPress();
    bool isActionDown() const;
    int getPendingActionPresses() const { return presses_; }

    // The oldest navigation press not yet taken; false when there is none.
    bool takeNavPress(NavKey& out);
    bool hasNavPress() const { return !nav_.empty(); }
    void clearNavPresses() { nav_.clear(); }

    // Forgets every key, the stick and pending presses (focus lost, tests).
    void reset();

private:
    InputState() = default;
    uint32_t down_ = 0; // one bit per known key
    Vec2 stick_;
    bool stickOver_ = false; // the stick has navigated and not come back to the middle yet
    int presses_ = 0;
    std::deque<NavKey> nav_;
};

} // namespace qe
