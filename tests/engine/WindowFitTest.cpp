// Where the desktop window opens: whole multiples of the design size inside the usable area,
// centred, the stored size again while it fits.
#include <gtest/gtest.h>

#include "platform/desktop/WindowFit.h"

using qe::desktop::WindowBorders;
using qe::desktop::WindowBox;

TEST(WindowFit, TheLargestWholeMultipleThatFitsCentred) {
    struct Case {
        const char* title;
        WindowBox usable;
        WindowBorders borders;
        WindowBox want;
    };
    // The position is that of the content, inside the borders. In the second case 690 - 28 - 1
    // leaves 661 rows, half of the spare 281 is 140, and the title bar's 28 makes 168. Twice the
    // design needs 760 + 30 = 790 rows, too many for 770, so that case falls back to once. Below
    // the design size 600 / 665 x 380 gives 342, rounded down.
    const Case cases[] = {
        {"1280 x 720: once", {0, 0, 1280, 720}, {}, {307, 170, 665, 380}},
        {"1280 x 720 less a panel and a title bar", {0, 0, 1280, 690}, {1, 28, 1, 1}, {307, 168, 665, 380}},
        {"1920 x 1080: twice", {0, 0, 1920, 1040}, {0, 30, 0, 0}, {295, 155, 1330, 760}},
        {"twice would need the title bar's room too", {0, 0, 1330, 770}, {0, 30, 0, 0}, {332, 210, 665, 380}},
        {"2560 x 1440: three times", {0, 0, 2560, 1400}, {}, {282, 130, 1995, 1140}},
        {"a second display to the right", {1920, 0, 1280, 720}, {}, {2227, 170, 665, 380}},
        {"smaller than the design: its shape, as large as fits", {0, 0, 600, 400}, {}, {0, 29, 600, 342}},
    };
    for (const Case& c : cases) {
        WindowBox got = qe::desktop::fitWindow(c.usable, c.borders, 665, 380);
        EXPECT_EQ(got, c.want) << c.title << ": got " << got.width << " x " << got.height << " at " << got.x
                               << ", " << got.y;
        // Checks the rule itself apart from the expected numbers: content and borders together
        // stay within the usable area.
        EXPECT_LE(got.width + c.borders.left + c.borders.right, c.usable.width) << c.title;
        EXPECT_LE(got.height + c.borders.top + c.borders.bottom, c.usable.height) << c.title;
    }
}

TEST(WindowFit, TheStoredSizeWhileItStillFits) {
    struct Case {
        const char* title;
        int storedW, storedH;
        WindowBox want;
    };
    const WindowBox usable{0, 0, 1920, 1040};
    // A stored size is taken or refused as a pair: 700 would be a fine height, but the width of -5
    // rules out both. A refused pair gives the same box as none stored, twice the design size. An
    // accepted one is centred, (1920 - 1000) / 2 = 460.
    const Case cases[] = {
        {"none stored", 0, 0, {295, 140, 1330, 760}},
        {"a size the player chose", 1000, 600, {460, 220, 1000, 600}},
        {"too wide for this display now", 2400, 600, {295, 140, 1330, 760}},
        {"too small to be meant", 40, 30, {295, 140, 1330, 760}},
        {"a broken setting", -5, 700, {295, 140, 1330, 760}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qe::desktop::placeWindow(usable, {}, 665, 380, c.storedW, c.storedH), c.want) << c.title;
}
