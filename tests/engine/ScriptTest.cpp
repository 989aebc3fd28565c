/*
 * Checks how script text becomes timed events and how those events are played, along with the
 * command-line options. Text goes through parseScript, or through loadScript when it pulls in
 * other files, and comes out as ScriptEvents ordered by segment and then by frame. ScriptPlayer
 * later hands such a list to its hooks, one frame at a time. A wait closes a segment, and the
 * events after it count from the frame in which the wait was met. The event tests compare whole
 * lists, so order is checked as well as content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/TempFolder.h"

#include "platform/desktop/Options.h"
#include "platform/desktop/Script.h"

using qe::desktop::Options;
using qe::desktop::ScriptEvent;
using Kind = qe::desktop::ScriptEvent::Kind;

// A plus sign counts from the frame of the line written before it, not from the latest event: "+2"
// after 5 gives 7, although 10 was read earlier. The tap at 20 also lifts at 21, and the press at
// 25 also releases at 26. The second event does not move the count, so "+5" after the tap is 25,
// not 26.
TEST(Script, ReadsEveryCommandSortedByFrame) {
    // The comment and the blank line give no events. The carriage return must be cut off the key
    // name, or that line would be refused like an unknown key.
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
    // A wrong count has to stop the test here, since the loop and the fixed indices below would
    // read past the end.
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].frame, want[i].frame) << i;
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
    }
    // Indices follow the sorted list: 2 is the touch at frame 10, though its line comes first in
    // the text. 6 is the release made by the press line, which carries the same key name, and 8 is
    // the screenshot.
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
        // One event is already in the vector, so a failed parse can be seen neither to clear it
        // nor to add the good first line.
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
    // A repeated --screenshot-at adds another entry in the order given instead of replacing the
    // one before, and "-" is accepted as the path after the colon.
    ASSERT_TRUE(qe::desktop::parseOptions({"--headless", "--frames", "120", "--size", "1024x768",
                                           "--screenshot-at", "5:a.png", "--screenshot-at", "9:b:c.png",
                                           "--dump-at", "3:-", "--dump-scene", "--demo"},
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
    EXPECT_TRUE(o.demo);
    // In turn: a missing value, a negative count, a size with one number, a frame that is not a
    // number, and an unknown option.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-1"}, {"--size", "12"}, {"--dump-at", "x:y"}, {"--what"}}) {
        Options b;
        EXPECT_FALSE(qe::desktop::parseOptions(bad, b, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

// The value splits at the colon into map and entry point. With no colon the point becomes "a", but
// a colon with nothing before or after it is refused, and so is an empty value.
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
        // After a refusal the map and point are not compared, which is why those columns are blank
        // in the refused rows.
        if (!c.ok) continue;
        EXPECT_EQ(o.startMap, c.map) << c.value;
        EXPECT_EQ(o.startPoint, c.point) << c.value;
    }
    Options none;
    std::string error;
    EXPECT_FALSE(qe::desktop::parseOptions({"--map"}, none, error));
}

// The first wait falls on 10 + 5 = 15 in segment 0. "+1" then means frame 1 of segment 1, "+4"
// makes 5, and "+0" puts the second wait on 5 too, so quit is frame 2 of segment 2.
TEST(Script, AWaitStartsLinesThatCountFromWhereItWasMet) {
    const std::string text = "10 press space\n"
                             "+5 wait 300 \"tile\": [16, 12]  \n"
                             "+1 key up right\n"
                             "+4 press return\n"
                             "+0 wait 9 saved!\n"
                             "+2 quit\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(qe::desktop::parseScript(text, events, error)) << error;
    struct Want {
        int segment;
        long frame;
        Kind kind;
    };
    // Events on the same frame keep the order of their lines, so the key goes down before the wait
    // at frame 5. Its release at 6 sorts after that wait but stays in segment 1, because the
    // segment is set by where the press line stands.
    const std::vector<Want> want = {
        {0, 10, Kind::KeyDown}, {0, 11, Kind::KeyUp}, {0, 15, Kind::Wait}, {1, 1, Kind::KeyUp},
        {1, 5, Kind::KeyDown},  {1, 5, Kind::Wait},   {1, 6, Kind::KeyUp}, {2, 2, Kind::Quit},
    };
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].segment, want[i].segment) << i;
        EXPECT_EQ(events[i].frame, want[i].frame) << i;
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
    }
    const ScriptEvent& wait = *std::find_if(events.begin(), events.end(),
                                            [](const ScriptEvent& e) { return e.kind == Kind::Wait; });
    EXPECT_EQ(wait.limit, 300);
    EXPECT_EQ(wait.text, "\"tile\": [16, 12]  ") << "the rest of the line as it stands";
    EXPECT_EQ(wait.line, 2);
}

TEST(Script, BadWaitsNameTheirLine) {
    // A limit must be a whole number above zero with text after it that is more than spaces. The
    // last entry has a correct wait; the line after it is refused because a plain frame number has
    // no meaning once frames count from a wait.
    const std::vector<std::string> bad = {
        "5 wait",         "5 wait 100",       "5 wait 100   ",   "5 wait 0 text",
        "5 wait -4 text", "5 wait many text", "5 wait 10x text", "5 wait 9 a\n20 press space",
    };
    for (const auto& lines : bad) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(qe::desktop::parseScript("1 quit\n" + lines + "\n", events, error)) << lines;
        // Two-line entries put the fault one line further down, after the leading quit and the
        // wait.
        const char* where = lines.find('\n') == std::string::npos ? "line 2" : "line 3";
        EXPECT_NE(error.find(where), std::string::npos) << error;
    }
}

TEST(Script, DumpMatchesLeaveSpacingOut) {
    // The line break inside the tile pair shows that newlines count as spacing too, so the pair
    // compares as [16,12].
    const std::string dump =
        "{\n  \"game\": {\n    \"player\": {\"tile\": [16,\n 12], \"facing\": 4}\n  }\n}";
    struct Case {
        const char* text;
        // The closing bracket keeps [16, 1] from matching the start of [16,12]. Text of spaces
        // alone has nothing left to look for and must count as not found, although an empty string
        // can be found in any string.
        bool found;
    } cases[] = {
        {"\"tile\": [16, 12]", true}, {"\"tile\":[16,12]", true}, {"[16,12],\"facing\":4", true},
        {"\"tile\": [16, 1]", false}, {"\"facing\": 3", false},   {"  ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qe::desktop::dumpContains(dump, c.text), c.found) << c.text;
}

// Legs spliced in where their include lines stand: the frames go on as if the lines were
// written there, paths are the including file's, and the messages name the file and line.
TEST(Script, IncludedLegsStandWhereTheirLinesStand) {
    TempFolder dir("qm_script_");
    // Opening an output file does not create its folders, so they have to exist before the legs
    // are written.
    std::filesystem::create_directories(dir.file("legs/deep"));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"route.txt", "10 press space\ninclude legs/a.txt\n+3 quit\n"},
        {"legs/a.txt", "# a leg\n+2 key down up\n  include deep/b.txt  \n+1 key up up\n"},
        {"legs/deep/b.txt", "+1 wait 50 here\n+4 press return\n"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before loadScript reads it.
    for (const auto& [name, text] : files)
        std::ofstream(dir.file(name)) << text;
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(qe::desktop::loadScript(dir.file("route.txt"), events, error)) << error;
    struct Want {
        int segment;
        long frame;
        Kind kind;
        const char* where;
    };
    // Counting runs straight through the files: 10 + 2 = 12 in a.txt, then 12 + 1 = 13 for the
    // wait in b.txt. In segment 1 the press is at 4, a.txt goes on to 5, and the script ends at 5
    // + 3 = 8. Events from the script itself give a bare line number, and those from a leg put its
    // path in front.
    const std::vector<Want> want = {
        {0, 10, Kind::KeyDown, "1"},
        {0, 11, Kind::KeyUp, "1"},
        {0, 12, Kind::KeyDown, "legs/a.txt:2"},
        {0, 13, Kind::Wait, "legs/deep/b.txt:1"},
        {1, 4, Kind::KeyDown, "legs/deep/b.txt:2"},
        {1, 5, Kind::KeyUp, "legs/deep/b.txt:2"},
        {1, 5, Kind::KeyUp, "legs/a.txt:4"},
        {1, 8, Kind::Quit, "3"},
    };
    ASSERT_EQ(events.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(events[i].segment, want[i].segment) << i;
        EXPECT_EQ(events[i].frame, want[i].frame) << i;
        EXPECT_EQ(events[i].kind, want[i].kind) << i;
        EXPECT_EQ(events[i].where(), want[i].where) << i;
    }

    struct Bad {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // the first is the script
        const char* says;
    } bad[] = {
        {"a missing leg", {{"r.txt", "1 quit\ninclude nowhere.txt\n"}}, "line 2: cannot read"},
        {"no file named", {{"r.txt", "include\n"}}, "line 1: include wants a file"},
        {"a bad line in a leg",
         {{"r.txt", "include l.txt\n"}, {"l.txt", "1 quit\n2 jump\n"}},
         "l.txt line 2: unknown command"},
        {"a file that includes itself", {{"r.txt", "1 quit\ninclude r.txt\n"}}, "line 2: include cycle"},
        {"a cycle further down",
         {{"r.txt", "include l.txt\n"}, {"l.txt", "1 quit\ninclude m.txt\n"}, {"m.txt", "include l.txt\n"}},
         "m.txt line 1: include cycle"},
    };
    for (const Bad& c : bad) {
        // A fresh folder for each case keeps a leg written for one from being found by another.
        TempFolder folder("qm_script_");
        for (const auto& [name, text] : c.files)
            std::ofstream(folder.file(name)) << text;
        std::vector<ScriptEvent> none;
        std::string message;
        EXPECT_FALSE(qe::desktop::loadScript(folder.file(c.files.front().first), none, message)) << c.name;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
}

// The player against a made-up scene: what each frame delivers and when the waits end.
TEST(Script, ThePlayerHoldsLaterLinesUntilItsWaitIsMetOrGivesUp) {
    struct Case {
        const char* name;
        // Met at frame 3, the wait lets the release come at 4, space at 6, dump and quit at 7. Met
        // at frame 10, the same steps fall on 11, 13 and 14.
        long shownFrom; // the frame from which the dump holds "ready"; 0 never
        std::vector<std::string> want;
        bool timedOut;
    } cases[] = {
        {"met at once", 3, {"3 down", "4 up", "6 space", "7 dump", "7 quit"}, false},
        {"met later", 10, {"3 down", "11 up", "13 space", "14 dump", "14 quit"}, false},
        {"never", 0, {"3 down"}, true},
    };
    const std::string text = "3 key down right\n"
                             "3 wait 20 ready\n"
                             "+1 key up right\n"
                             "+2 key down space\n"
                             "+1 dump -\n"
                             "+0 quit\n";
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(qe::desktop::parseScript(text, events, error)) << error;
        std::vector<std::string> seen;
        // The hooks capture this by reference, so what they record carries the frame being played
        // at that moment.
        long frame = 0;
        qe::desktop::ScriptPlayer::Hooks hooks;
        hooks.input = [&](const ScriptEvent& e) {
            const char* what = e.kind == Kind::KeyUp ? "up" : e.text == "space" ? "space" : "down";
            seen.push_back(std::to_string(frame) + " " + what);
        };
        hooks.output = [&](const ScriptEvent&) {
            seen.push_back(std::to_string(frame) + " dump");
            return true;
        };
        hooks.dump = [&] {
            return c.shownFrom > 0 && frame >= c.shownFrom ? std::string("{\"x\": \"ready\"}") : "{}";
        };
        qe::desktop::ScriptPlayer player(events, hooks);
        // The cap of 100 ends the loop even if the player neither quits nor gives up. The counter
        // is declared outside because the check on giving up needs it afterwards.
        for (frame = 1; frame <= 100 && !player.quit() && !player.timedOut(); ++frame) {
            player.beforeFrame(frame);
            player.afterFrame(frame);
            if (player.quit()) seen.push_back(std::to_string(frame) + " quit");
        }
        EXPECT_EQ(seen, c.want) << c.name;
        EXPECT_EQ(player.timedOut(), c.timedOut) << c.name;
        if (c.timedOut) {
            // The loop adds one more after the frame that gave up, hence the minus one. Frame 3
            // itself counts as the first of the 20, so the last is 22.
            EXPECT_EQ(frame - 1, 22) << "gave up after the 20th frame from frame 3";
        }
    }
}
