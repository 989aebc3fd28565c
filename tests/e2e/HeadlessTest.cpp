// The real program, run headless the way the scripts and CI run it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Support.h"
#include "data/TempFolder.h"

namespace {

using Result = e2e_test::Ran;

// The arguments go out as one shell-style string, so callers quote their paths and can append a
// redirection. Assignments in the environment string each end in a space, because the command
// follows them directly.
Result run(const std::string& args, const std::string& environment = "") {
    return e2e_test::runProgram(args, environment);
}

using e2e_test::slurp;

// Each test gets a new fixture and so a folder of its own. The assets folder here holds the
// database alone; a test that needs maps has to name QM_TEST_ASSET_ROOT instead.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder_.path();
        // TempFolder leaves its path empty when the folder could not be made. Going on would turn
        // the paths below into /assets and /writable at the root of the disk.
        ASSERT_FALSE(dir.empty());
        assets = dir + "/assets";
        writable = dir + "/writable";
        // Only the assets folder is made here. The writable one is left to the program, as on a
        // first launch.
        std::filesystem::create_directories(assets);
        // The database the build ships: the launch installs it and checks that it opens.
        shipped = slurp(std::string(QM_TEST_ASSET_ROOT) + "/quillmoth.sqlite3");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test starts the program.
        std::ofstream(assets + "/quillmoth.sqlite3", std::ios::binary) << shipped;
    }
    // Ends in a space so that options can be appended directly. It carries --headless, so the
    // window test builds its own arguments.
    std::string base() const { return "--headless --assets '" + assets + "' --writable '" + writable + "' "; }
    TempFolder folder_{"qm-e2e-"};
    std::string dir, assets, writable, shipped;
};

// Decodes the whole picture and drops the pixels, so true means a readable PNG and not just a
// plausible header.
bool pngSize(const std::string& path, int& w, int& h) {
    std::vector<uint8_t> rgba;
    return e2e_test::readPng(path, w, h, rgba);
}

} // namespace

TEST_F(Headless, RunsFramesAndWritesAScreenshotOfTheFrameSize) {
    struct Case {
        const char* name;
        const char* options;
        int width, height;
    };
    const Case cases[] = {
        {"the design size by default", "--frames 120", 665, 380},
        {"the size asked for", "--frames 3 --size 1920x1080", 1920, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shot = dir + "/shot.png";
        // Without this, a run that wrote no picture would be measured by the one left from the
        // case before.
        std::remove(shot.c_str());
        EXPECT_EQ(run(base() + c.options + " --screenshot '" + shot + "'").code, 0);
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(shot, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(Headless, NoDrawRunsStillTakeTheirScreenshots) {
    Result drawn = run(base() + "--frames 30 --screenshot '" + dir + "/drawn.png'");
    Result skipped = run(base() + "--frames 30 --no-draw --screenshot '" + dir + "/skipped.png'");
    EXPECT_EQ(drawn.code, 0);
    EXPECT_EQ(skipped.code, 0);
    EXPECT_EQ(slurp(dir + "/drawn.png"), slurp(dir + "/skipped.png")) << "the same picture either way";
    // Two empty results would pass the comparison above as well, so one of them must hold
    // something.
    EXPECT_FALSE(slurp(dir + "/skipped.png").empty());
}

TEST_F(Headless, DumpScenePrintsTheTree) {
    Result r = run(base() + "--frames 2 --dump-scene");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"type\": \"Scene\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"size\": ["), std::string::npos) << r.out;
}

TEST_F(Headless, LaunchInstallsTheDatabaseAndTheSettingsExactlyOnce) {
    ASSERT_EQ(run(base() + "--frames 1").code, 0);
    EXPECT_EQ(slurp(writable + "/quillmoth.sqlite3"), shipped);
    std::string first = slurp(writable + "/settings.txt");
    EXPECT_NE(first.find("LAST_SAVE_ID\t0"), std::string::npos) << first;
    EXPECT_NE(first.find("music_volum\t0.4"), std::string::npos) << first;
    EXPECT_NE(first.find("effect_volum\t0.6"), std::string::npos) << first;
    EXPECT_NE(first.find("map_scale\t1"), std::string::npos) << first;

    // A changed volume and a newer asset: the second launch touches neither file.
    std::ofstream(writable + "/settings.txt", std::ios::binary)
        << "# quillmoth settings 1\nLAST_SAVE_ID\t4\nmusic_volum\t0.1\n";
    // These bytes differ from the shipped database, so a second install would show in the
    // comparison below, which uses the copy read in SetUp and not this changed asset.
    std::ofstream(assets + "/quillmoth.sqlite3", std::ios::binary) << "newer";
    ASSERT_EQ(run(base() + "--frames 1").code, 0);
    EXPECT_EQ(slurp(writable + "/quillmoth.sqlite3"), shipped);
    // The file written above has no effect_volum or map_scale. Comparing it whole also proves that
    // a launch does not add missing keys to settings that already exist.
    EXPECT_EQ(slurp(writable + "/settings.txt"),
              "# quillmoth settings 1\nLAST_SAVE_ID\t4\nmusic_volum\t0.1\n");
}

TEST_F(Headless, ScriptTakesShotsAndDumpsAtItsFramesAndQuits) {
    std::ofstream(dir + "/s.txt") << "# a tap, a key, a picture and a dump\n"
                                     "2 touch down 0 100 100\n"
                                     "3 touch up 0 100 100\n"
                                     "4 key down space\n"
                                     "5 key up space\n"
                                     "6 screenshot "
                                  << dir << "/s6.png\n"
                                  << "6 dump " << dir << "/d6.json\n"
                                  << "8 quit\n";
    // The picture at frame 7 is asked for on the command line and must come before the script's
    // quit at frame 8; the 100 frames are only an upper limit.
    Result r =
        run(base() + "--frames 100 --script '" + dir + "/s.txt' --screenshot-at 7:'" + dir + "/a7.png'");
    EXPECT_EQ(r.code, 0);
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(dir + "/s6.png", w, h));
    EXPECT_TRUE(pngSize(dir + "/a7.png", w, h));
    EXPECT_NE(slurp(dir + "/d6.json").find("\"type\": \"Scene\""), std::string::npos);
}

// A wait met goes on from the frame it was met in; a wait not met in time ends the run with 1,
// one log line and every end output written, and nothing after it played.
TEST_F(Headless, AScriptWaitsForTheSceneOrGivesUpClearly) {
    struct Case {
        const char* name;
        const char* text;
        int code;
    } cases[] = {
        {"the game scene's first map", "\"currentMapName\": \"map01.tmx\"", 0},
        {"something that never shows", "\"currentMapName\":\"map99.tmx\"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts as a fresh install with a log of its own, so the search for "waited"
        // sees this run alone.
        std::filesystem::remove_all(writable);
        // The first case writes this file and the second asserts that it does not exist.
        std::filesystem::remove(dir + "/after.json");
        std::ofstream(dir + "/w.txt") << "130 press return\n"
                                         "131 wait 200 "
                                      << c.text << "\n+1 dump " << dir << "/after.json\n+1 quit\n";
        // The full assets are needed because the wait is for a real map. The wait can last until
        // about frame 331 (131 + 200), well short of 1000, so an unmet wait ends the run before
        // the frame limit does.
        Result r = run("--headless --no-draw --assets '" + std::string(QM_TEST_ASSET_ROOT) +
                       "' --writable '" + writable + "' --frames 1000 --script '" + dir +
                       "/w.txt' --screenshot '" + dir + "/end.png' --audio-log '" + dir +
                       "/end.json' --dump-scene --wait-log '" + dir + "/waits.txt'");
        EXPECT_EQ(r.code, c.code);
        int w = 0, h = 0;
        EXPECT_TRUE(pngSize(dir + "/end.png", w, h)) << "the end's screenshot";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(slurp(dir + "/end.json").rfind("[", 0), 0u) << "the end's audio record";
        EXPECT_NE(r.out.find("\"type\": \"Scene\""), std::string::npos) << "the end's dump";
        const std::string log = slurp(writable + "/quillmoth.log");
        if (c.code == 0) {
            EXPECT_NE(slurp(dir + "/after.json").find("\"currentMapName\": \"map01.tmx\""),
                      std::string::npos);
            EXPECT_EQ(log.find("waited"), std::string::npos) << log;
            const std::string waits = slurp(dir + "/waits.txt");
            EXPECT_EQ(waits.rfind("2 ", 0), 0u) << "line 2 met, and when: " << waits;
            // Skips the "2 " checked above; atol then reads the frame number and stops at the
            // first character that is not a digit.
            EXPECT_GE(std::atol(waits.c_str() + 2), 131) << "not before the wait's own frame";
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir + "/after.json")) << "nothing after the wait ran";
            EXPECT_EQ(slurp(dir + "/waits.txt"), "") << "no wait met";
            EXPECT_NE(log.find(std::string("script: script line 2: waited 200 frames for ") + c.text),
                      std::string::npos)
                << log;
        }
    }
}

TEST_F(Headless, WindowBackendRunsOnTheDummyVideoDriver) {
    // No display here: SDL's dummy driver still gives the window path a renderer to draw into.
    std::string args =
        "--assets '" + assets + "' --writable '" + writable + "' --frames 5 --screenshot '" + dir + "/w.png'";
    Result r = run(args + " 2>/dev/null", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
    EXPECT_EQ(r.code, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(dir + "/w.png", w, h));
    // The dummy display is 1024 x 768: the design's shape as wide as it.
    EXPECT_EQ(w, 1024) << "the window opens at the largest size of the design's shape that fits";
    // 1024 * 380 / 665 is 585.14, cut to whole pixels.
    EXPECT_EQ(h, 585);
}

TEST_F(Headless, BadCommandLinesAndScriptsStopCleanly) {
    struct Case {
        const char* title;
        std::string script;
        std::string args;
    };
    // A script text is written to a file and passed with --script; an empty one adds no option,
    // which lets the last case name a missing file itself. After a wait only relative frames such
    // as +1 are accepted, since the frame it is met in is not known beforehand.
    const std::vector<Case> cases = {
        {"unknown option", "", "--frobnicate"},
        {"frames not a number", "", "--frames many"},
        {"bad size", "", "--size 0x10"},
        {"unknown script command", "3 jump\n", ""},
        {"touch without coordinates", "3 touch down 0\n", ""},
        {"unknown key", "3 key down banana\n", ""},
        {"wait without a limit", "3 wait \"mid\"\n", ""},
        {"a frame number after a wait", "3 wait 10 x\n20 quit\n", ""},
        {"missing script", "", "--script /nonexistent/script.txt"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        if (!c.script.empty()) {
            std::ofstream(dir + "/bad.txt") << c.script;
            args += " --script '" + dir + "/bad.txt'";
        }
        Result r = run(base() + "--frames 2 " + args + " 2>/dev/null");
        // Input that cannot be understood gives 2, unlike the 1 of a wait not met or a folder
        // already in use.
        EXPECT_EQ(r.code, 2) << c.title;
    }
}

TEST_F(Headless, AudioLogHoldsWhatTheSilentBackendHeard) {
    // The first run applies the default volumes; nothing reaches a device.
    Result r = run(base() + "--frames 5 --audio-log '" + dir + "/audio.json'");
    EXPECT_EQ(r.code, 0);
    std::string log = slurp(dir + "/audio.json");
    // The record is compared as text, so the key order, the spacing and the form of the numbers
    // are part of what is tested.
    EXPECT_NE(log.find("{\"what\": \"setMusicVolume\", \"time\": 0, \"volume\": 0.4}"), std::string::npos)
        << log;
    EXPECT_NE(log.find("{\"what\": \"setEffectsVolume\", \"time\": 0, \"volume\": 0.6}"), std::string::npos)
        << log;
    // A dash instead of a path sends the record to standard output, which must then begin with the
    // list itself.
    Result toStdout = run(base() + "--frames 1 --audio-log -");
    EXPECT_EQ(toStdout.code, 0);
    EXPECT_EQ(toStdout.out.rfind("[", 0), 0u) << toStdout.out;
}

TEST_F(Headless, ASecondCopyOnTheSameWritableFolderSaysSoAndStops) {
    // The lock probe below opens this folder, so it has to exist before the first copy starts.
    std::filesystem::create_directories(writable);
    // The first copy runs for as long as it takes; it holds the folder once it has started.
    pid_t first = ::fork();
    // The program replaces the child directly, with no shell between, so the process id is its own
    // and the signal below reaches it. The paths need no quotes here for the same reason.
    if (first == 0) {
        ::execl(QM_EXE, QM_EXE, "--headless", "--no-draw", "--frames", "100000000", "--assets",
                assets.c_str(), "--writable", writable.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    bool held = false;
    // Asks up to 200 times, 25 ms apart, which gives the first copy about five seconds to start.
    for (int i = 0; i < 200 && !held; ++i) {
        int fd = ::open(writable.c_str(), O_RDONLY | O_DIRECTORY);
        // A lock that is refused without waiting means another process holds the folder. If the
        // probe gets the lock itself, closing the descriptor gives it back before the next try.
        held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        if (!held) ::usleep(25 * 1000);
    }
    ASSERT_TRUE(held) << "the first copy never took the folder";

    // The result is kept and checked only after the first copy has been stopped, so a failed
    // expectation cannot leave that copy running.
    Result second = run(base() + "--frames 1");
    ::kill(first, SIGTERM);
    // Waiting for the child makes sure it has ended, and its lock with it, before the last run
    // tries the folder again.
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(slurp(writable + "/quillmoth.log").find("another copy of the game is using"), std::string::npos)
        << slurp(writable + "/quillmoth.log");

    // Once the first copy is gone the folder is free again, whatever way it ended.
    EXPECT_EQ(run(base() + "--frames 1").code, 0);
}
