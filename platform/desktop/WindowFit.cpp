/*
 * Works out the position and size of the window's picture by arithmetic alone. A stored size that
 * passes its checks is kept, otherwise the design size is scaled to the room left inside the
 * borders; both ways end in the same centring step.
 */
#include "platform/desktop/WindowFit.h"

#include <algorithm>

namespace qe {
namespace desktop {

namespace {

// Smaller than this a stored window is a mistake, not a wish.
constexpr int kSmallestSide = 160;

WindowBox centred(const WindowBox& usable, const WindowBorders& b, int width, int height) {
    const int outerW = width + b.left + b.right, outerH = height + b.top + b.bottom;
    WindowBox w;
    w.width = width;
    w.height = height;
    // The outer frame is centred, then the corner moves in past the border: 1440x960 with a 30
    // point top on 1920x1040 lands at 240, 55.
    w.x = usable.x + (usable.width - outerW) / 2 + b.left;
    w.y = usable.y + (usable.height - outerH) / 2 + b.top;
    return w;
}

} // namespace

WindowBox fitWindow(const WindowBox& usable, const WindowBorders& b, int designWidth, int designHeight) {
    const int roomW = std::max(1, usable.width - b.left - b.right);
    const int roomH = std::max(1, usable.height - b.top - b.bottom);
    // Integer division rounds down, so 480x320 in 1920x1010 gives min(4, 3) = 3. Both design sides
    // must be above zero.
    const int whole = std::min(roomW / designWidth, roomH / designHeight);
    if (whole >= 1) return centred(usable, b, designWidth * whole, designHeight * whole);
    // Below one design size: the same shape, as large as fits.
    const double scale =
        std::min(static_cast<double>(roomW) / designWidth, static_cast<double>(roomH) / designHeight);
    const int w = std::max(1, static_cast<int>(designWidth * scale));
    const int h = std::max(1, static_cast<int>(designHeight * scale));
    return centred(usable, b, w, h);
}

WindowBox placeWindow(const WindowBox& usable, const WindowBorders& b, int designWidth, int designHeight,
                      int storedWidth, int storedHeight) {
    // A stored 0 fails the first test.
    const bool sane = storedWidth >= kSmallestSide && storedHeight >= kSmallestSide &&
                      storedWidth + b.left + b.right <= usable.width &&
                      storedHeight + b.top + b.bottom <= usable.height;
    if (sane) return centred(usable, b, storedWidth, storedHeight);
    return fitWindow(usable, b, designWidth, designHeight);
}

} // namespace desktop
} // namespace qe
