// Where the desktop window opens and how its picture fills it: the largest size of the design's
// shape that fits the display's usable area, centred in it, or the size the player left it at
// last time; inside the window, the frame of a whole multiple of the design size and the box it
// is shown in.
#pragma once

#include "util/SettingKeys.h"

namespace qe {
namespace desktop {

// Settings keys of the desktop window (window points; 1 = full screen; 1 = whole multiples only).
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr const char* kWindowFullscreenKey = "window_fullscreen";
constexpr const char* kWindowWholePixelsKey = settings::kWindowWholePixels;

struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowBox& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// The window's frame around its picture (title bar, edges), in window points.
struct WindowBorders {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The largest window of the design's shape whose window, borders and all, fits `usable`, centred
// there.
WindowBox fitWindow(const WindowBox& usable, const WindowBorders& borders, int designWidth, int designHeight);

// The stored size again when it is a sane size that fits the usable area (centred there), the
// fit otherwise. A stored width or height of 0 means none was stored.
WindowBox placeWindow(const WindowBox& usable, const WindowBorders& borders, int designWidth,
                      int designHeight, int storedWidth, int storedHeight);

// How the game's picture fills an output of `outputWidth` x `outputHeight` pixels: the game draws
// a frame of `multiple` times the design size, shown in `box` (output pixels, y down), bars
// around it. Smooth: the smallest multiple at least as large as the largest box of the design's
// shape, scaled down once into that box. Whole multiples only: the largest multiple that fits,
// pixel for pixel; an output smaller than the design gets the design scaled down to fit.
struct PictureFit {
    int multiple = 1;
    WindowBox box;
};
PictureFit fitPicture(int outputWidth, int outputHeight, int designWidth, int designHeight,
                      bool wholeMultiplesOnly);

} // namespace desktop
} // namespace qe
