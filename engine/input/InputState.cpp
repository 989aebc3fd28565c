#include "engine/input/InputState.h"

#include <cmath>

namespace qe {

namespace {

enum class Role { Left, Right, Up, Down, Action };

// Every key the game listens to, with what it does; a key's bit is its row.
struct Key {
    const char* name;
    Role role;
};
constexpr Key kKeys[] = {
    {"left", Role::Left},    {"a", Role::Left},        {"right", Role::Right},  {"d", Role::Right},
    {"up", Role::Up},        {"w", Role::Up},          {"down", Role::Down},    {"s", Role::Down},
    {"space", Role::Action}, {"return", Role::Action}, {"enter", Role::Action}, {"gamepad_a", Role::Action},
};
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);
static_assert(kKeyCount <= 32, "one bit per key");

// The key's bit, or 0 for a name that means nothing here.
uint32_t bitFor(const std::string& name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (name == kKeys[i].name) return 1u << i;
    return 0;
}

constexpr uint32_t bitsFor(Role role) {
    uint32_t bits = 0;
    for (int i = 0; i < kKeyCount; ++i)
        if (kKeys[i].role == role) bits |= 1u << i;
    return bits;
}

constexpr uint32_t kLeftBits = bitsFor(Role::Left);
constexpr uint32_t kRightBits = bitsFor(Role::Right);
constexpr uint32_t kUpBits = bitsFor(Role::Up);
constexpr uint32_t kDownBits = bitsFor(Role::Down);
constexpr uint32_t kActionBits = bitsFor(Role::Action);

} // namespace

InputState* InputState::getInstance() {
    static InputState* instance = new InputState();
    return instance;
}

bool InputState::isKnownKey(const std::string& name) {
    return bitFor(name) != 0;
}

bool InputState::isKeyDown(const std::string& name) const {
    return (down_ & bitFor(name)) != 0;
}

bool InputState::setKey(const std::string& name, bool down) {
    uint32_t bit = bitFor(name);
    if (!bit) return false;
    if (down) {
        // Key repeat sends more downs; only the first is a press.
        if (!(down_ & bit) && (bit & kActionBits)) ++presses_;
        down_ |= bit;
    } else {
        down_ &= ~bit;
    }
    return true;
}

void InputState::setStick(float x, float y) {
    stick_ = Vec2(std::fmax(-1.0f, std::fmin(1.0f, x)), std::fmax(-1.0f, std::fmin(1.0f, y)));
}

Vec2 InputState::direction() const {
    auto on = [this](uint32_t bits) { return (down_ & bits) != 0 ? 1.0f : 0.0f; };
    Vec2 d(on(kRightBits) - on(kLeftBits), on(kUpBits) - on(kDownBits));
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
    return (down_ & kActionBits) != 0;
}

void InputState::reset() {
    down_ = 0;
    stick_ = Vec2::ZERO;
    presses_ = 0;
}

} // namespace qe
