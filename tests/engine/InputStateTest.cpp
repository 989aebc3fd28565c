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
    EXPECT_FALSE(in->isActionDown());
    EXPECT_TRUE(in->consumeActionPress());
    EXPECT_TRUE(in->consumeActionPress());
    EXPECT_FALSE(in->consumeActionPress());
    EXPECT_FALSE(in->setKey("banana", true));
    EXPECT_FALSE(in->consumeActionPress());
    in->reset();
}
