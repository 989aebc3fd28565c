/*
 * Pins down what the Utils helpers return, edge cases included, so that a change in an odd result
 * shows up as a failure. The pure functions are mostly checked by tables that pair a call or its
 * input with the wanted result, and a failing row names itself by title or input. The screenshot
 * helper is different: it answers through a callback on a later frame, so its test sets up a
 * director and steps the main loop by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "util/Utils.h"

using qe::Size;
using qe::Vec2;

TEST(Utils, StringTests) {
    struct Case {
        const char* title;
        bool got;
        bool want;
    };
    // The explicit length of 5 keeps the zero byte and what follows; built from the literal alone,
    // the string would end after ab.
    const std::string withZero("ab\0cd", 5);
    // The calls run while the table is built, before the first check. An empty part counts as
    // contained in abc, but not in an empty text.
    const std::vector<Case> cases = {
        {"isEqual same", Utils::isEqual("map01.tmx", "map01.tmx"), true},
        {"isEqual a / ab", Utils::isEqual("a", "ab"), false},
        {"isEqual stops at a zero byte", Utils::isEqual(withZero, "ab"), true},
        {"isContainStr found", Utils::isContainStr("map14_note2", "note"), true},
        {"isContainStr both empty", Utils::isContainStr("", ""), false},
        {"isContainStr empty part", Utils::isContainStr("abc", ""), true},
        {"isContainStr missing", Utils::isContainStr("abc", "abd"), false},
        {"beginWith", Utils::beginWith("map01_door", "map01"), true},
        {"beginWith shorter text", Utils::beginWith("ma", "map"), false},
        {"beginWith empty prefix", Utils::beginWith("", ""), true},
        {"endWith", Utils::endWith("bgm2.mp3", ".mp3"), true},
        {"endWith shorter text", Utils::endWith("p3", ".mp3"), false},
        {"endWith other", Utils::endWith("bgm2.mp3", ".tmx"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.title;
}

TEST(Utils, ReplaceAndTrim) {
    struct Case {
        const char* title;
        std::string got;
        std::string want;
    };
    // The marker is two characters, a backslash and an n, not a line break. Text without it still
    // changes: the replacement is put in front. In aaa the first aa becomes b and the last a is
    // left, giving ba.
    const std::vector<Case> cases = {
        {"markers become line breaks", Utils::replace("a\\nb\\nc", "\\n", "\n"), "a\nb\nc"},
        {"no marker: a line break in front", Utils::replace("abc", "\\n", "\n"), "\nabc"},
        {"replaced text is not searched again", Utils::replace("aaa", "a", "aa"), "aaaaaa"},
        {"no overlap, left to right", Utils::replace("aaa", "aa", "b"), "ba"},
        {"marker at the very end", Utils::replace("ab\\n", "\\n", "\n"), "ab\n"},
        {"empty source gets the line break", Utils::replace("", "\\n", "\n"), "\n"},
        {"trim both ends, inner space stays", Utils::trim("  ab c  "), "ab c"},
        {"trim all spaces gives them back", Utils::trim("   "), "   "},
        {"trim only spaces, not tabs", Utils::trim("\tab\n"), "\tab\n"},
        {"trim empty", Utils::trim(""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.title;
}

TEST(Utils, Utf8LengthFromTheFirstByte) {
    const std::string han = "界"; // three bytes
    struct Case {
        const char* title;
        const char* p;
        int want;
    };
    const char ascii[] = "a";
    const char allOnes[] = "\xff";
    const char four[] = "\xf0\x9f\x98\x80";
    // Bytes that can't start a character, such as a continuation byte or 0xff, count as 1 and not
    // 0, so a loop that steps by the result moves on. Null gives 0.
    const std::vector<Case> cases = {
        {"null", nullptr, 0},
        {"ascii", ascii, 1},
        {"first byte of a Chinese character", han.c_str(), 3},
        {"continuation byte", han.c_str() + 1, 1},
        {"four-byte sequence", four, 4},
        {"all ones", allOnes, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::getUtf8Length(c.p), c.want) << c.title;
}

TEST(Utils, DirectionFromAStickVector) {
    struct Case {
        float x, y;
        int want;
    };
    // The axis with the larger size decides: 2 is negative x, 3 positive x, 1 negative y and 4
    // positive y. Equal sizes go to y, so (3, -3) gives 1, and a stick at rest gives 4.
    const std::vector<Case> cases = {
        {-3, 2, 2}, {3, -3, 1}, {0.5f, 0.7f, 4}, {0, 0, 4}, {5, 1, 3}, {0, -1, 1}, {-1, -1, 1}, {1, 1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::getDirectionWithXY(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(Utils, CollisionAndBoxes) {
    // The limit on an axis is the sum of both full sizes, 6 + 6 = 12, so 10 apart is a hit and
    // exactly 12 is not. The fifth argument narrows the x limit: with 2 there, 10 apart no longer
    // hits.
    EXPECT_TRUE(Utils::isCollision(Vec2(0, 0), Vec2(10, 0), Size(6, 6), Size(6, 6), 0, 0));
    EXPECT_FALSE(Utils::isCollision(Vec2(0, 0), Vec2(10, 0), Size(6, 6), Size(6, 6), 2, 0));
    EXPECT_FALSE(Utils::isCollision(Vec2(0, 0), Vec2(0, 12), Size(6, 6), Size(6, 6), 0, 0))
        << "strictly less";
    EXPECT_TRUE(Utils::isCollision(Vec2(0, 0), Vec2(-11, 3), Size(6, 6), Size(6, 6), 0, 0));
    // Half the size is added to the corner: 10 + 16 = 26 and 20 + 24 = 44. The next helper takes
    // it off again, so the two must stay inverse.
    Vec2 c = Utils::getCenter(Size(32, 48), Vec2(10, 20));
    EXPECT_EQ(c, Vec2(26, 44));
    EXPECT_EQ(Utils::getInitPointByCenter(Size(32, 48), c), Vec2(10, 20));
}

TEST(Utils, ScreenShootCallsBackOnTheNextFrame) {
    qe::Director* d = qe::Director::getInstance();
    // The director is one shared instance, so it is reset at both ends to keep state from passing
    // between tests.
    d->reset();
    d->setOpenGLView(qe::GLView::create());
    d->runWithScene(qe::Scene::create());
    int calls = 0;
    bool value = false;
    EXPECT_TRUE(Utils::screenShoot("ignored.png", [&](bool ok) {
        ++calls;
        value = ok;
    }));
    EXPECT_EQ(calls, 0) << "never inside the call";
    d->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(value);
    // A second frame proves that the callback fires once and is not repeated.
    d->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    d->reset();
}
