// Where the desktop window opens: the design's shape as large as the usable area allows,
// centred, the stored size again while it fits; and how the picture fills the window.
#include <gtest/gtest.h>

#include "platform/desktop/WindowFit.h"

using qe::desktop::WindowBorders;
using qe::desktop::WindowBox;

TEST(WindowFit, TheLargestWindowOfTheDesignsShapeCentred) {
    struct Case {
        const char* title;
        WindowBox usable;
        WindowBorders borders;
        WindowBox want;
    };
    // The design is 665 by 380, a ratio of 1.75. With borders of 1, 28, 1 and 1, a usable 1280 by
    // 690 leaves 1278 by 661; 661 * 1.75 = 1156.75 is cut to 1156, and x is 1 + (1278 - 1156) / 2
    // = 62. Position and size describe the window without its borders, and halves are rounded
    // down.
    const Case cases[] = {
        {"1280 x 720: as tall as the display", {0, 0, 1280, 720}, {}, {10, 0, 1260, 720}},
        {"1280 x 720 less a panel and a title bar", {0, 0, 1280, 690}, {1, 28, 1, 1}, {62, 28, 1156, 661}},
        {"1920 x 1080 less a title bar", {0, 0, 1920, 1040}, {0, 30, 0, 0}, {76, 30, 1767, 1010}},
        {"1920 x 1080: as tall as the display", {0, 0, 1920, 1080}, {}, {15, 0, 1890, 1080}},
        {"a tall display: as wide as it", {0, 0, 800, 1280}, {}, {0, 411, 800, 457}},
        {"a second display to the right", {1920, 0, 1280, 720}, {}, {1930, 0, 1260, 720}},
        {"smaller than the design: its shape, as large as fits", {0, 0, 600, 400}, {}, {0, 29, 600, 342}},
    };
    for (const Case& c : cases) {
        WindowBox got = qe::desktop::fitWindow(c.usable, c.borders, 665, 380);
        EXPECT_EQ(got, c.want) << c.title << ": got " << got.width << " x " << got.height << " at " << got.x
                               << ", " << got.y;
        // The borders are added back because the framed window as a whole has to stay within the
        // usable area.
        EXPECT_LE(got.width + c.borders.left + c.borders.right, c.usable.width) << c.title;
        EXPECT_LE(got.height + c.borders.top + c.borders.bottom, c.usable.height) << c.title;
    }
}

// The frame the game draws and where the window shows it: smooth, the smallest whole multiple
// that covers the picture, scaled down into the largest box of the design's shape; whole
// multiples only, the largest that fits, pixel for pixel, with wider bars.
TEST(WindowFit, ThePictureIsAWholeMultipleFrameInItsBox) {
    struct Case {
        const char* title;
        int w, h;
        bool whole;
        int multiple;
        WindowBox box;
    };
    // For 1920 by 1080 the box is 1890 by 1080, which is 2.84 times the design, so the smooth
    // frame is drawn at 3 and the whole one at 2, giving 1330 by 760 with bars of 295 and 160. The
    // multiple does not go below 1: a window smaller than the design gets a scaled-down picture
    // even in whole mode, and an output of zero gives an empty box.
    const Case cases[] = {
        {"the design size itself", 665, 380, false, 1, {0, 0, 665, 380}},
        {"exactly twice", 1330, 760, false, 2, {0, 0, 1330, 760}},
        {"1260 x 720: twice, scaled down", 1260, 720, false, 2, {0, 0, 1260, 720}},
        {"1280 x 720 full screen: bars left and right", 1280, 720, false, 2, {10, 0, 1260, 720}},
        {"1920 x 1080 full screen: three times, scaled down", 1920, 1080, false, 3, {15, 0, 1890, 1080}},
        {"a window made wide: bars left and right", 1600, 600, false, 2, {275, 0, 1050, 600}},
        {"a window made tall: bars above and below", 700, 900, false, 2, {0, 250, 700, 400}},
        {"smaller than the design: once, scaled down", 400, 300, false, 1, {0, 36, 400, 228}},
        {"whole: 1280 x 720 shows it once", 1280, 720, true, 1, {307, 170, 665, 380}},
        {"whole: 1920 x 1080 shows it twice", 1920, 1080, true, 2, {295, 160, 1330, 760}},
        {"whole: exactly twice", 1330, 760, true, 2, {0, 0, 1330, 760}},
        {"whole: smaller than the design still shows all of it", 400, 300, true, 1, {0, 36, 400, 228}},
        {"no output", 0, 0, false, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        qe::desktop::PictureFit got = qe::desktop::fitPicture(c.w, c.h, 665, 380, c.whole);
        EXPECT_EQ(got.multiple, c.multiple) << c.title;
        EXPECT_EQ(got.box, c.box) << c.title << ": got " << got.box.width << " x " << got.box.height << " at "
                                  << got.box.x << ", " << got.box.y;
    }
}

TEST(WindowFit, TheStoredSizeWhileItStillFits) {
    struct Case {
        const char* title;
        int storedW, storedH;
        WindowBox want;
    };
    const WindowBox usable{0, 0, 1920, 1040};
    // A usable stored size is centred and keeps its own shape: 1000 by 600 lands at (1920 - 1000)
    // / 2 = 460 and (1040 - 600) / 2 = 220. A size that is refused is dropped as a whole instead
    // of being trimmed, and the window opens as if none were stored, at 1040 * 1.75 = 1820 wide.
    const Case cases[] = {
        {"none stored", 0, 0, {50, 0, 1820, 1040}},
        {"a size the player chose", 1000, 600, {460, 220, 1000, 600}},
        {"too wide for this display now", 2400, 600, {50, 0, 1820, 1040}},
        {"too small to be meant", 40, 30, {50, 0, 1820, 1040}},
        {"a broken setting", -5, 700, {50, 0, 1820, 1040}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qe::desktop::placeWindow(usable, {}, 665, 380, c.storedW, c.storedH), c.want) << c.title;
}
