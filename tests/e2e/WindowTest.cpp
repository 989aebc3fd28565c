// The program in a real window on virtual displays, under a window manager: the window takes the
// largest size of the design's shape the display allows, its picture is the whole-multiple frame
// scaled down once, F11 takes it to full screen with bars at the sides and Alt+Enter back, and
// the size and the full screen are kept for the next start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "Support.h"
#include "data/TempFolder.h"

namespace {

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

struct Geometry {
    int x = -1, y = -1, w = 0, h = 0;
};

// What xwininfo printed: the client area's place and size.
Geometry readGeometry(const std::string& text) {
    Geometry g;
    std::istringstream in(text);
    std::string line;
    auto after = [](const std::string& l, const char* key, int& out) {
        size_t at = l.find(key);
        if (at != std::string::npos) out = std::atoi(l.c_str() + at + std::string(key).size());
    };
    while (std::getline(in, line)) {
        after(line, "Absolute upper-left X:", g.x);
        after(line, "Absolute upper-left Y:", g.y);
        after(line, "Width:", g.w);
        after(line, "Height:", g.h);
    }
    return g;
}

// `from` (fw x fh) resampled to w x h by straight-line interpolation between pixel centres, the
// way a smooth downscale reads it.
std::vector<uint8_t> resample(const std::vector<uint8_t>& from, int fw, int fh, int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        float sy = std::max(0.0f, (y + 0.5f) * fh / h - 0.5f);
        int y0 = std::min(fh - 1, static_cast<int>(sy)), y1 = std::min(fh - 1, y0 + 1);
        float ty = sy - y0;
        for (int x = 0; x < w; ++x) {
            float sx = std::max(0.0f, (x + 0.5f) * fw / w - 0.5f);
            int x0 = std::min(fw - 1, static_cast<int>(sx)), x1 = std::min(fw - 1, x0 + 1);
            float tx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) { return from[(static_cast<size_t>(py) * fw + px) * 4 + c]; };
                float top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
                float bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
                out[(static_cast<size_t>(y) * w + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
            }
        }
    }
    return out;
}

// The mean difference of two pictures of one size, per channel of the colour.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (int c = 0; c < 3; ++c, ++n)
            sum += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
    return n ? sum / static_cast<double>(n) : 255.0;
}

// True when every pixel of the columns [x0, x1) is black.
bool blackColumns(const std::vector<uint8_t>& rgba, int w, int h, int x0, int x1) {
    for (int y = 0; y < h; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) return false;
        }
    return true;
}

class WindowOnADisplay : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WindowOnADisplay, FillsItSharplyAndGoesToFullScreenAndBack) {
    if (!have("xvfb-run") || !have("xdotool") || !have("xwininfo") || !have("openbox"))
        GTEST_SKIP() << "needs xvfb-run, xdotool, xwininfo and openbox";
    const int sw = GetParam().first, sh = GetParam().second;
    TempFolder folder("qm-window-");
    const std::string dir = folder.path();
    // The title shows from frame 124: a picture of it, then F11, a picture in full screen, then
    // Alt+Enter, a picture back in the window. Each key waits for the one before to take effect.
    const std::string script = dir + "/run.sh";
    {
        std::ofstream out(script);
        out << "openbox >/dev/null 2>&1 &\nwm=$!\nsleep 0.3\n"
            // Under the sanitizers the display's own libraries (D-Bus, the X and GL drivers) keep a
            // little memory to the end; the headless runs check the game's own for leaks.
            << "ASAN_OPTIONS=detect_leaks=0 '" << QM_EXE << "' --assets '" << QM_TEST_ASSET_ROOT
            << "' --writable '" << dir << "/w' --frames 255 --screenshot-at 126:'" << dir
            << "/a.png' --frame-shot-at 126:'" << dir << "/frame.png' --screenshot-at 190:'" << dir
            << "/b.png' --screenshot-at 250:'" << dir << "/c.png' 2>/dev/null &\n"
            << "pid=$!\n"
            << "waitfor() { n=0; while [ ! -f \"$1\" ] && [ $n -lt 600 ]; do sleep 0.02; n=$((n+1)); done; "
               "}\n"
            << "size() { xwininfo -id $id | grep -E 'Width|Height' | tr -d ' \\n'; }\n"
            << "waitfor '" << dir << "/a.png'\n"
            << "id=$(xdotool search --sync --onlyvisible --name . | head -1)\n"
            << "xwininfo -id $id > '" << dir << "/g1.txt'\n"
            << "was=$(size); xdotool key F11\n"
            << "n=0; while [ \"$(size)\" = \"$was\" ] && [ $n -lt 100 ]; do sleep 0.02; n=$((n+1)); done\n"
            << "xwininfo -id $id > '" << dir << "/g2.txt'\n"
            << "waitfor '" << dir << "/b.png'\n"
            << "was=$(size); xdotool key alt+Return\n"
            << "n=0; while [ \"$(size)\" = \"$was\" ] && [ $n -lt 100 ]; do sleep 0.02; n=$((n+1)); done\n"
            << "xwininfo -id $id > '" << dir << "/g3.txt'\n"
            << "wait $pid; status=$?\nkill $wm\nexit $status\n";
    }
    const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 " + std::to_string(sw) + "x" +
                                std::to_string(sh) + "x24' sh '" + script + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    // Before the window manager tells its frame, the fit is as tall as the display; with the
    // frame, as large as still fits within it.
    const std::string log = e2e_test::slurp(dir + "/w/quillmoth.log");
    const int firstW = sh * 665 / 380 <= sw ? sh * 665 / 380 : sw;
    EXPECT_NE(log.find("window: " + std::to_string(firstW) + " x " + std::to_string(sh)), std::string::npos)
        << log;
    const Geometry g1 = readGeometry(e2e_test::slurp(dir + "/g1.txt"));
    EXPECT_LE(std::abs(g1.w * 380 - g1.h * 665), 665) << "the design's shape: " << g1.w << " x " << g1.h;
    EXPECT_GE(g1.h, sh - 40) << "as tall as the display and its title bar allow";
    EXPECT_LE(g1.h, sh);
    EXPECT_LE(g1.w, sw);

    std::vector<uint8_t> a, frame, b, c;
    int aw = 0, ah = 0, fw = 0, fh = 0, bw = 0, bh = 0, cw = 0, ch = 0;
    ASSERT_TRUE(e2e_test::readPng(dir + "/a.png", aw, ah, a));
    ASSERT_TRUE(e2e_test::readPng(dir + "/frame.png", fw, fh, frame));
    EXPECT_EQ(aw, g1.w);
    EXPECT_EQ(ah, g1.h);
    // The frame: the smallest whole multiple of the design at least as large as the window.
    const int multiple = (g1.h + 379) / 380;
    EXPECT_EQ(fw, 665 * multiple);
    EXPECT_EQ(fh, 380 * multiple);
    // The window's picture is that frame scaled down once, smoothly: the same as resampling it
    // here, and far from what a single drawing at the window's own size would give to a tile's
    // edges (which the comparison would show as a large difference).
    const double off = meanDifference(a, resample(frame, fw, fh, aw, ah));
    // A picture drawn once at the design size and blown up instead comes out softer: further from
    // the window's than the frame is.
    std::vector<uint8_t> small;
    int smallW = 0, smallH = 0;
    e2e_test::runProgram("--headless --assets '" + std::string(QM_TEST_ASSET_ROOT) + "' --writable '" + dir +
                         "/h' --frames 126 --screenshot '" + dir + "/small.png' 2>/dev/null");
    ASSERT_TRUE(e2e_test::readPng(dir + "/small.png", smallW, smallH, small));
    const double blownUp = meanDifference(a, resample(small, smallW, smallH, aw, ah));
    EXPECT_LT(off, 3.0) << "mean difference from the frame resampled";
    EXPECT_LT(off, blownUp) << "the frame resampled " << off << ", the design size blown up " << blownUp;

    // F11: the whole display, the picture as tall as it, bars at the sides.
    const Geometry g2 = readGeometry(e2e_test::slurp(dir + "/g2.txt"));
    EXPECT_EQ(g2.w, sw);
    EXPECT_EQ(g2.h, sh);
    ASSERT_TRUE(e2e_test::readPng(dir + "/b.png", bw, bh, b));
    EXPECT_EQ(bw, sw);
    EXPECT_EQ(bh, sh);
    const int bar = (sw - sh * 665 / 380) / 2;
    ASSERT_GT(bar, 2);
    EXPECT_TRUE(blackColumns(b, bw, bh, 0, bar - 1)) << "a bar on the left";
    EXPECT_TRUE(blackColumns(b, bw, bh, bw - bar + 1, bw)) << "a bar on the right";
    EXPECT_FALSE(blackColumns(b, bw, bh, bar + 1, bw - bar - 1)) << "the picture between them";

    // Alt+Enter: back to the window as it was.
    const Geometry g3 = readGeometry(e2e_test::slurp(dir + "/g3.txt"));
    EXPECT_EQ(g3.w, g1.w);
    EXPECT_EQ(g3.h, g1.h);
    ASSERT_TRUE(e2e_test::readPng(dir + "/c.png", cw, ch, c));
    EXPECT_EQ(cw, g1.w);
    EXPECT_EQ(ch, g1.h);

    // The window's size, out of full screen, is kept for the next start.
    const std::string settings = e2e_test::slurp(dir + "/w/settings.txt");
    EXPECT_NE(settings.find("window_width\t" + std::to_string(g1.w)), std::string::npos) << settings;
    EXPECT_NE(settings.find("window_height\t" + std::to_string(g1.h)), std::string::npos) << settings;
    EXPECT_NE(settings.find("window_fullscreen\t0"), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowOnADisplay,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& shown) {
                             return std::to_string(shown.param.first) + "x" +
                                    std::to_string(shown.param.second);
                         });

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
        "/w' --size 665x380 --demo --frames 134 --screenshot-at 129:'" + dir +
        "/before.png' --screenshot-at 133:'" + dir + "/after.png' 2>/dev/null";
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
