// Where the desktop window opens: the largest whole multiple of the design size that fits the
// display's usable area, centred in it, or the size the player left it at last time.
#pragma once

namespace qe {
namespace desktop {

// Settings keys of the desktop window (window points; 1 = full screen).
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";
constexpr const char* kWindowFullscreenKey = "window_fullscreen";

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

// The largest whole multiple of the design size whose window, borders and all, fits `usable`,
// centred there. A display too small for even one multiple gets the design's shape as large as
// fits, so that no part of the picture is cut off.
WindowBox fitWindow(const WindowBox& usable, const WindowBorders& borders, int designWidth, int designHeight);

// The stored size again when it is a sane size that fits the usable area (centred there), the
// fit otherwise. A stored width or height of 0 means none was stored.
WindowBox placeWindow(const WindowBox& usable, const WindowBorders& borders, int designWidth,
                      int designHeight, int storedWidth, int storedHeight);

} // namespace desktop
} // namespace qe
