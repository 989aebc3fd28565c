// Direction and action button from keyboard and game controller, read once per frame by the game.
//
// The backends (window events, the headless script) feed keys by name and the left stick; the
// game reads a direction of length at most 1 (y up) and takes action-button presses one by one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace qe {

class InputState {
public:
    static InputState* getInstance();

    // Key names: "left" "right" "up" "down" "w" "a" "s" "d" steer; "space" "return" "enter"
    // "gamepad_a" are the action button. False for a name that means nothing here.
    bool setKey(const std::string& name, bool down);
    bool isKeyDown(const std::string& name) const;
    static bool isKnownKey(const std::string& name);

    // The left stick, each axis in [-1, 1], y up; the backend applies its dead zone.
    void setStick(float x, float y);

    // Keys and stick together, never longer than 1.
    Vec2 direction() const;
    // True once for every press of the action button since the last call.
    bool consumeActionPress();
    bool isActionDown() const;
    int getPendingActionPresses() const { return presses_; }

    // Forgets every key, the stick and pending presses (focus lost, tests).
    void reset();

private:
    InputState() = default;
    uint32_t down_ = 0; // one bit per known key
    Vec2 stick_;
    int presses_ = 0;
};

} // namespace qe
