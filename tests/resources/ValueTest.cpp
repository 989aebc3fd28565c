/*
 * Checks how a Value reads as int, float, bool and string whatever it holds, and that a copy of
 * nested maps and lists is independent of its source.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"

using qe::Value;
using qe::ValueMap;
using qe::ValueVector;

TEST(Value, ConvertsBetweenTypes) {
    struct Case {
        const char* name;
        Value value;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
    };
    const Case cases[] = {
        {"int", Value(42), 42, 42.0f, true, "42"},
        {"negative float truncates toward zero", Value(-3.75f), -3, -3.75f, true, "-3.75"},
        {"float prints shortest", Value(0.1f), 0, 0.1f, true, "0.1"},
        {"whole float prints no point", Value(12.0f), 12, 12.0f, true, "12"},
        {"text with a leading integer", Value("12px"), 12, 12.0f, true, "12px"},
        {"text of a fraction", Value("3.9"), 3, 3.9f, true, "3.9"},
        {"signed text", Value(" -7 apples"), -7, -7.0f, true, " -7 apples"},
        {"text without a number", Value("abc"), 0, 0.0f, false, "abc"},
        {"true text", Value("true"), 0, 0.0f, true, "true"},
        {"false text", Value("false"), 0, 0.0f, false, "false"},
        {"empty text", Value(""), 0, 0.0f, false, ""},
        {"huge text clamps", Value("99999999999"), 2147483647, 1e11f, true, "99999999999"},
        {"huge float clamps", Value(1e20f), 2147483647, 1e20f, true, "1e+20"},
        {"bool", Value(true), 1, 1.0f, true, "true"},
        {"nothing", Value(), 0, 0.0f, false, ""},
    };
    // All four readings are taken from each value. Numbers too large for an int stop at
    // 2147483647, and text is read up to where its number ends. The text "true" is true as a bool
    // yet 0 as a number.
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.name;
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat) << c.name;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.name;
        EXPECT_EQ(c.value.asString(), c.asString) << c.name;
    }
}

TEST(Value, NestedMapsAndListsCopyDeeply) {
    ValueMap inner{{"x", Value(1)}};
    Value v(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = v;
    // The write goes two maps deep on purpose: a copy that shared its inner map would make v read
    // 99 as well.
    copy.asValueMap()["inner"].asValueMap()["x"] = Value(99);
    EXPECT_EQ(v.asValueMap().get("inner").asValueMap().get("x").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().get("inner").asValueMap().get("x").asInt(), 99);
    EXPECT_EQ(v.asValueMap().get("list").asValueVector().at(1).asString(), "two");
    EXPECT_NE(v, copy);

    // Reading what is absent gives the null value, never a crash.
    EXPECT_TRUE(v.asValueMap().get("missing").isNull());
    EXPECT_FALSE(v.asValueMap().has("missing"));
    // Asking for a container the value does not hold gives an empty one, so chained reads need no
    // type check first.
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
}
