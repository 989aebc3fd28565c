#include "engine/input/InputState.h"

#include <cmath>

namespace qe {

namespace {

enum class Role { Left, Right, Up, Down, Action, Back, Next };

// Every key the game listens to, with what it does; a key's bit is its row.
struct Key {
    const char* name;
    Role role;
};
constexpr Key kKeys[] = {
    {"left", Role::Left},      {"a", Role::Left},
    {"dpad_left", Role::Left}, {"right", Role::Right},
    {"d", Role::Right},        {"dpad_right", Role::Right},
    {"up", Role::Up},          {"w", Role::Up},
    {"dpad_up", Role::Up},     {"down", Role::Down},
    {"s", Role::Down},         {"dpad_down", Role::Down},
    {"space", Role::Action},   {"return", Role::Action},
    {"enter", Role::Action},   {"gamepad_a", Role::Action},
    {"escape", Role::Back},    {"gamepad_b", Role::Back},
    {"tab", Role::Next},
};
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);
static_assert(kKeyCount <= 32, "one bit per key");

// The key's row, or -1 for a name that means nothing here.
int rowFor(const std::string& name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (name == kKeys[i].name) return i;
    return -1;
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

NavKey navFor(Role role) {
    switch (role) {
    case Role::Left:
        return NavKey::Left;
    case Role::Right:
        return NavKey::Right;
    case Role::Up:
        return NavKey::Up;
    case Role::Down:
        return NavKey::Down;
    case Role::Action:
        return NavKey::Activate;
    case Role::Back:
        return NavKey::Back;
    case Role::Next:
        break;
    }
    return NavKey::Next;
}

bool steers(Role role) {
    return role == Role::Left || role == Role::Right || role == Role::Up || role == Role::Down;
}

// The stick navigates past this and is back in the middle below the other: a stick that rests
// near the threshold does not flutter.
constexpr float kStickNavOut = 0.6f;
constexpr float kStickNavBack = 0.35f;
// A press nobody takes (no screen has a focus) must not pile up for the next screen.
constexpr size_t kMaxNavPresses = 16;

} // namespace

InputState* InputState::getInstance() {
    static InputState* instance = new InputState();
    return instance;
}

bool InputState::isKnownKey(const std::string& name) {
    return rowFor(name) >= 0;
}

bool InputState::isKeyDown(const std::string& name) const {
    int row = rowFor(name);
    return row >= 0 && (down_ & (1u << row)) != 0;
}

bool InputState::setKey(const std::string& name, bool down, bool repeat) {
    int row = rowFor(name);
    if (row < 0) return false;
    const uint32_t bit = 1u << row;
    const Role role = kKeys[row].role;
    if (down) {
        // Key repeat sends more downs; only the first is a press, but a held arrow keeps
        // stepping through a menu.
        bool fresh = !(down_ & bit);
        if (fresh && (bit & kActionBits)) ++presses_;
        if ((fresh && !repeat) || (repeat && steers(role))) {
            if (nav_.size() >= kMaxNavPresses) nav_.pop_front();
            nav_.push_back(navFor(role));
        }
        down_ |= bit;
    } else {
        down_ &= ~bit;
    }
    return true;
}

void InputState::setStick(float x, float y) {
    stick_ = Vec2(std::fmax(-1.0f, std::fmin(1.0f, x)), std::fmax(-1.0f, std::fmin(1.0f, y)));
    const float along = std::fmax(std::fabs(stick_.x), std::fabs(stick_.y));
    if (stickOver_) {
        if (along < kStickNavBack) stickOver_ = false;
        return;
    }
    if (along < kStickNavOut) return;
    stickOver_ = true;
    NavKey way = std::fabs(stick_.x) >= std::fabs(stick_.y) ? (stick_.x > 0 ? NavKey::Right : NavKey::Left)
                                                            : (stick_.y > 0 ? NavKey::Up : NavKey::Down);
    if (nav_.size() >= kMaxNavPresses) nav_.pop_front();
    nav_.push_back(way);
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

bool InputState::takeNavPress(NavKey& out) {
    if (nav_.empty()) return false;
    out = nav_.front();
    nav_.pop_front();
    return true;
}

void InputState::reset() {
    down_ = 0;
    stick_ = Vec2::ZERO;
    stickOver_ = false;
    presses_ = 0;
    nav_.clear();
}

} // namespace qe
