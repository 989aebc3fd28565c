/*
 * Feeds key and stick events straight into the shared InputState and reads them back as a steering
 * direction, a count of action presses and a queue of navigation presses. One key can feed more
 * than one of these: return gives both an action press and a navigation press. No director or
 * frame is involved, so presses wait until a test takes them. The tests share one instance, and
 * reset() before each case and at the end of a test keeps old keys and presses out of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"

using qe::InputState;
using qe::Vec2;

TEST(InputState, DirectionFromKeysAndStickNeverLongerThanOne) {
    struct Case {
        const char* title;
        std::vector<std::string> keys;
        Vec2 stick;
        Vec2 want;
    };
    // 1 / sqrt(2), the share of each axis in a diagonal of length 1.
    const float d = 0.70710678f;
    const std::vector<Case> cases = {
        {"nothing", {}, Vec2(), Vec2()},
        {"right arrow", {"right"}, Vec2(), Vec2(1, 0)},
        {"wasd down", {"s"}, Vec2(), Vec2(0, -1)},
        {"diagonal is normalised", {"up", "left"}, Vec2(), Vec2(-d, d)},
        {"opposites cancel", {"left", "right"}, Vec2(), Vec2()},
        {"arrow and its wasd twin count once", {"left", "a"}, Vec2(), Vec2(-1, 0)},
        {"half stick stays half", {}, Vec2(0.5f, 0), Vec2(0.5f, 0)},
        {"stick plus key is clamped", {"up"}, Vec2(0, 1), Vec2(0, 1)},
        {"stick corner is clamped", {}, Vec2(1, 1), Vec2(d, d)},
    };
    InputState* in = InputState::getInstance();
    for (const auto& c : cases) {
        in->reset();
        for (const auto& k : c.keys)
            EXPECT_TRUE(in->setKey(k, true)) << c.title;
        in->setStick(c.stick.x, c.stick.y);
        // A sum longer than 1 is cut to 1, a shorter stick push is left alone: up with the stick
        // full up adds to (0, 2) and gives (0, 1), while a half push keeps its 0.5.
        Vec2 got = in->direction();
        EXPECT_NEAR(got.x, c.want.x, 1e-5) << c.title;
        EXPECT_NEAR(got.y, c.want.y, 1e-5) << c.title;
        EXPECT_LE(got.length(), 1.0f + 1e-5f) << c.title;
    }
    in->reset();
}

TEST(InputState, ActionPressesAreTakenOneByOne) {
    InputState* in = InputState::getInstance();
    in->reset();
    EXPECT_FALSE(in->consumeActionPress());
    in->setKey("space", true);
    in->setKey("space", true); // key repeat: still one press
    EXPECT_TRUE(in->isActionDown());
    in->setKey("space", false);
    in->setKey("gamepad_a", true);
    in->setKey("gamepad_a", false);
    // Nothing is held any more, yet two presses still wait, as the held state and the count are
    // separate: space with its repeat made one, gamepad_a the other. The third take therefore
    // fails.
    EXPECT_FALSE(in->isActionDown());
    EXPECT_TRUE(in->consumeActionPress());
    EXPECT_TRUE(in->consumeActionPress());
    EXPECT_FALSE(in->consumeActionPress());
    // An unknown name is refused with false and leaves no press.
    EXPECT_FALSE(in->setKey("banana", true));
    EXPECT_FALSE(in->consumeActionPress());
    in->reset();
}

namespace {

// Takes the waiting navigation presses in order until takeNavPress returns false, which also
// leaves the queue empty.
std::vector<qe::NavKey> drain(InputState* in) {
    std::vector<qe::NavKey> out;
    qe::NavKey k;
    while (in->takeNavPress(k))
        out.push_back(k);
    return out;
}

} // namespace

TEST(InputState, EveryPressIsAlsoANavigationPress) {
    using qe::NavKey;
    struct Step {
        const char* key;
        bool down;
        bool repeat;
    };
    struct Case {
        const char* title;
        std::vector<Step> steps;
        std::vector<NavKey> want;
    };
    const std::vector<Case> cases = {
        {"arrows, wasd and the d-pad move",
         {{"up", true, false}, {"s", true, false}, {"dpad_left", true, false}, {"dpad_right", true, false}},
         {NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right}},
        {"the action keys activate",
         {{"return", true, false}, {"space", true, false}, {"gamepad_a", true, false}},
         {NavKey::Activate, NavKey::Activate, NavKey::Activate}},
        {"escape and gamepad b go back, tab moves on",
         {{"escape", true, false}, {"gamepad_b", true, false}, {"tab", true, false}},
         {NavKey::Back, NavKey::Back, NavKey::Next}},
        {"a held arrow repeats",
         {{"down", true, false}, {"down", true, true}, {"down", true, true}},
         {NavKey::Down, NavKey::Down, NavKey::Down}},
        {"a held action key or escape does not",
         {{"return", true, false}, {"return", true, true}, {"escape", true, false}, {"escape", true, true}},
         {NavKey::Activate, NavKey::Back}},
        {"a second down without a repeat mark is no new press",
         {{"left", true, false}, {"left", true, false}},
         {NavKey::Left}},
        {"key up says nothing", {{"up", true, false}, {"up", false, false}}, {NavKey::Up}},
    };
    InputState* in = InputState::getInstance();
    for (const auto& c : cases) {
        in->reset();
        // The result tells that the name is known, not that a press was counted, so ignored
        // repeats and releases return true as well.
        for (const Step& s : c.steps)
            EXPECT_TRUE(in->setKey(s.key, s.down, s.repeat)) << c.title;
        EXPECT_EQ(drain(in), c.want) << c.title;
    }
    // Escape, tab and the d-pad are script names too; the d-pad steers like the arrows.
    for (const char* name : {"escape", "tab", "gamepad_b", "dpad_up", "dpad_down", "dpad_left", "dpad_right"})
        EXPECT_TRUE(InputState::isKnownKey(name)) << name;
    in->reset();
    in->setKey("dpad_up", true);
    EXPECT_NEAR(in->direction().y, 1.0f, 1e-6);
    in->setKey("return", true, true); // a repeat mark on a first down is still no navigation
    EXPECT_TRUE(in->consumeActionPress());
    in->reset();
}

TEST(InputState, TheStickNavigatesOncePerPushFromTheMiddle) {
    using qe::NavKey;
    struct Case {
        const char* title;
        std::vector<Vec2> moves;
        std::vector<NavKey> want;
    };
    // The line for a press lies above 0.5 and the line for letting go below it. 0.65 presses, and
    // a drop to 0.5 does not let go, so the next 0.65 is still the same push. A drop to 0.2 does
    // let go, and the push after it counts again.
    const std::vector<Case> cases = {
        {"a push right", {{0.3f, 0}, {0.9f, 0.1f}}, {NavKey::Right}},
        {"held over, one press", {{1, 0}, {0.9f, 0}, {0.7f, 0}, {1, 0}}, {NavKey::Right}},
        {"back near the middle, then again", {{0, -1}, {0, -0.2f}, {0, -1}}, {NavKey::Down, NavKey::Down}},
        {"hovering at the line does not flutter", {{0, 0.65f}, {0, 0.5f}, {0, 0.65f}}, {NavKey::Up}},
        {"the larger axis decides", {{-0.7f, 0.65f}}, {NavKey::Left}},
        {"a small push is no press", {{0.5f, 0.5f}}, {}},
    };
    InputState* in = InputState::getInstance();
    for (const auto& c : cases) {
        in->reset();
        for (const Vec2& m : c.moves)
            in->setStick(m.x, m.y);
        EXPECT_EQ(drain(in), c.want) << c.title;
    }
    in->reset();
}
