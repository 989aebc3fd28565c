#include "engine/input/InputState.h"

#include <cmath>

namespace qe {

namespace {
bool isActionKey(const std::string& n) {
    return n == "space" || n == "return" || n == "enter" || n == "gamepad_a";
}
bool isSteerKey(const std::string& n) {
    return n == "left" || n == "right" || n == "up" || n == "down" || n == "w" || n == "a" || n == "s" ||
           n == "d";
}
} // namespace

InputState* InputState::getInstance() {
    static InputState* instance = new InputState();
    return instance;
}

bool InputState::isKnownKey(const std::string& name) {
    return isActionKey(name) || isSteerKey(name);
}

bool InputState::setKey(const std::string& name, bool down) {
    if (!isKnownKey(name)) return false;
    if (down) {
        // Key repeat sends more downs; only the first is a press.
        bool wasDown = down_.count(name) != 0;
        down_.insert(name);
        if (!wasDown && isActionKey(name)) ++presses_;
    } else {
        down_.erase(name);
    }
    return true;
}

void InputState::setStick(float x, float y) {
    stick_ = Vec2(std::fmax(-1.0f, std::fmin(1.0f, x)), std::fmax(-1.0f, std::fmin(1.0f, y)));
}

Vec2 InputState::direction() const {
    auto on = [this](const char* a, const char* b) { return down_.count(a) || down_.count(b); };
    Vec2 d((on("right", "d") ? 1.0f : 0.0f) - (on("left", "a") ? 1.0f : 0.0f),
           (on("up", "w") ? 1.0f : 0.0f) - (on("down", "s") ? 1.0f : 0.0f));
    d += stick_;
    if (d.lengthSquared() > 1.0f) d.normalize();
    return d;
}

bool InputState::consumeActionPress() {
    if (presses_ <= 0) return false;
    --presses_;
    return true;
}

bool InputState::isActionDown() const {
    for (const auto& n : down_)
        if (isActionKey(n)) return true;
    return false;
}

void InputState::reset() {
    down_.clear();
    stick_ = Vec2::ZERO;
    presses_ = 0;
}

} // namespace qe
