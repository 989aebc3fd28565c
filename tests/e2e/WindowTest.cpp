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

// The demo in a window: the route's first key (Enter on the title, down at frame 130) lights its
// cap in the upper-right corner, dark the frame before.
TEST(Window, TheDemoShowsItsKeysPressing) {
    if (!have("xvfb-run")) GTEST_SKIP() << "needs xvfb-run";
    TempFolder folder("qm-window-demo-");
    const std::string dir = folder.path();
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' '" +
        std::string(QM_EXE) + "' --assets '" + QM_TEST_ASSET_ROOT + "' --writable '" + dir +
        "/w' --demo --frames 134 --screenshot-at 129:'" + dir + "/before.png' --screenshot-at 133:'" + dir +
        "/after.png' 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::vector<uint8_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(e2e_test::readPng(dir + "/before.png", w, h, before));
    ASSERT_TRUE(e2e_test::readPng(dir + "/after.png", w, h, after));
    ASSERT_EQ(w, 665);
    ASSERT_EQ(h, 380);
    // The Enter cap, 46 x 22 at the right end of the caps' lower row, 8 units in from the
    // window's right edge and 33 down from its top: most of it candle-coloured when lit.
    auto lit = [&](const std::vector<uint8_t>& rgba) {
        int candle = 0;
        for (int y = 33; y < 55; ++y)
            for (int x = 611; x < 657; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * 665 + x) * 4];
                candle += p[0] > 140 && p[1] > 100 && p[2] < 100;
            }
        return candle > 46 * 22 / 2;
    };
    EXPECT_FALSE(lit(before));
    EXPECT_TRUE(lit(after));
}
