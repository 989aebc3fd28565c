// The program in a real window on a virtual 1280 x 720 display: the first window fits it, whole
// and centred, and real key presses (sent through the display server) change the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "Support.h"
#include "data/TempFolder.h"

namespace {

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(Window, TheFirstWindowFitsA720pDisplayAndKeysChangeTheFrame) {
    if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    TempFolder folder("qm-window-");
    const std::string dir = folder.path();
    // Two pictures of the title before any key (a still screen), then one key, then a third.
    const std::string script = dir + "/run.sh";
    {
        std::ofstream out(script);
        // Under the sanitizers the display's own libraries (D-Bus, the X and GL drivers) keep a
        // little memory to the end; the headless runs check the game's own for leaks.
        out << "ASAN_OPTIONS=detect_leaks=0 '" << QM_EXE << "' --assets '" << QM_TEST_ASSET_ROOT
            << "' --writable '" << dir << "/w' --frames 460 --screenshot-at 280:'" << dir
            << "/a.png' --screenshot-at 300:'" << dir << "/b.png' --screenshot-at 440:'" << dir
            << "/c.png' 2>/dev/null &\n"
            << "pid=$!\n"
            << "n=0; while [ ! -f '" << dir
            << "/b.png' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
            << "xdotool search --sync --onlyvisible --name . getwindowgeometry > '" << dir
            << "/geometry.txt'\n"
            << "xdotool key Down\n"
            << "wait $pid\n";
    }
    const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' sh '" + script + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    const std::string log = e2e_test::slurp(dir + "/w/quillmoth.log");
    EXPECT_NE(log.find("window: 665 x 380 at (307, 170) in a usable area of 1280 x 720"), std::string::npos)
        << log;
    const std::string geometry = e2e_test::slurp(dir + "/geometry.txt");
    EXPECT_NE(geometry.find("Geometry: 665x380"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Position: 307,170"), std::string::npos) << geometry;

    std::vector<uint8_t> a, b, c;
    int w = 0, h = 0;
    ASSERT_TRUE(e2e_test::readPng(dir + "/a.png", w, h, a));
    EXPECT_EQ(w, 665);
    EXPECT_EQ(h, 380);
    ASSERT_TRUE(e2e_test::readPng(dir + "/b.png", w, h, b));
    ASSERT_TRUE(e2e_test::readPng(dir + "/c.png", w, h, c));
    EXPECT_EQ(a, b) << "the title stands still without a key";
    EXPECT_NE(b, c) << "the key moved the focus";

    // The window's size is kept for the next start.
    const std::string settings = e2e_test::slurp(dir + "/w/settings.txt");
    EXPECT_NE(settings.find("window_width\t665"), std::string::npos) << settings;
    EXPECT_NE(settings.find("window_height\t380"), std::string::npos) << settings;
}

} // namespace
