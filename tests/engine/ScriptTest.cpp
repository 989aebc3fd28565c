#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/Options.h"
#include "platform/desktop/Script.h"

using qe::desktop::Options;
using qe::desktop::ScriptEvent;
using Kind = qe::desktop::ScriptEvent::Kind;

TEST(Script, ReadsEveryCommandSortedByFrame) {
    const std::string text = "# a comment\n"
                             "\n"
                             "10 touch down 0 320 190.5\n"
                             "5 key down space\n"
                             "+2 key up space\r\n"
                             "20 tap 1 10 20\n"
                             "+5 press return\n"
                             "30 stick 0.5 -1\n"
                             "31 screenshot out/a.png\n"
                             "31 dump -\n"
                             "40 quit\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(qe::desktop::parseScript(text, events, error)) << error;
    struct Want {
        long frame;
        Kind kind;
    };
    const std::vector<Want> want = {
        {5, Kind::KeyDown},     {7, Kind::KeyUp},    {10, Kind::TouchDown}, {20, Kind::TouchDown},
        {21, Kind::TouchUp},    {25, Kind::KeyDown}, {26, Kind::KeyUp},     {30, Kind::Stick},
        {31, Kind::Screenshot}, {31, Kind::Dump},    {40, Kind::Quit},
    };
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].frame, want[i].frame) << i;
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
    }
    EXPECT_FLOAT_EQ(events[2].y, 190.5f);
    EXPECT_EQ(events[6].text, "return");
    EXPECT_EQ(events[8].text, "out/a.png");
}

TEST(Script, BadLinesNameTheirLine) {
    const std::vector<std::string> bad = {
        "x touch down 0 1 1", "-3 quit",    "5",       "5 touch sideways 0 1 1", "5 key down nope",
        "5 tap 0 1",          "5 quit now", "+x quit", "5 screenshot",           "5 press",
    };
    for (const auto& line : bad) {
        std::vector<ScriptEvent> events{ScriptEvent()};
        std::string error;
        EXPECT_FALSE(qe::desktop::parseScript("1 quit\n" + line + "\n", events, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
        EXPECT_EQ(events.size(), 1u) << "left as it was";
    }
}

TEST(Options, ParsesTheCommandLine) {
    Options o;
    std::string error;
    ASSERT_TRUE(qe::desktop::parseOptions({"--headless", "--frames", "120", "--size", "1024x768",
                                           "--screenshot-at", "5:a.png", "--screenshot-at", "9:b:c.png",
                                           "--dump-at", "3:-", "--dump-scene"},
                                          o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    ASSERT_EQ(o.shotsAt.size(), 2u);
    EXPECT_EQ(o.shotsAt[1].second, "b:c.png") << "only the first colon splits";
    ASSERT_EQ(o.dumpsAt.size(), 1u);
    EXPECT_EQ(o.dumpsAt[0].first, 3);
    EXPECT_TRUE(o.dumpScene);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-1"}, {"--size", "12"}, {"--dump-at", "x:y"}, {"--what"}}) {
        Options b;
        EXPECT_FALSE(qe::desktop::parseOptions(bad, b, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, AMapToStartOnNamesItsEntryPointOrTakesA) {
    struct Case {
        const char* value;
        bool ok;
        const char* map;
        const char* point;
    } cases[] = {
        {"map05.tmx:d04", true, "map05.tmx", "d04"},
        {"map05.tmx", true, "map05.tmx", "a"},
        {"end_2:e2", true, "end_2", "e2"},
        {":a", false, "", ""},
        {"map05.tmx:", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_EQ(qe::desktop::parseOptions({"--map", c.value}, o, error), c.ok) << c.value;
        if (!c.ok) continue;
        EXPECT_EQ(o.startMap, c.map) << c.value;
        EXPECT_EQ(o.startPoint, c.point) << c.value;
    }
    Options none;
    std::string error;
    EXPECT_FALSE(qe::desktop::parseOptions({"--map"}, none, error));
}
