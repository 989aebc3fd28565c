/*
 * Works out by plain arithmetic where the window sits on its display and how the picture sits
 * inside it. placeWindow keeps a stored size that passes its checks and otherwise falls back to
 * fitWindow. fitPicture reuses the same shape and centring helpers on the renderer's output,
 * without borders. Nothing is kept between calls.
 */
#include "platform/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qe {
namespace desktop {

namespace {

// Smaller than this a stored window is a mistake, not a wish.
constexpr int kSmallestSide = 160;
// A scale this close to a whole number is that number (rounding in the sizes).
constexpr double kWholeSlack = 1e-6;

// x and y are the picture's corner, inside the borders. With usable x 0 and width 1920, side
// borders of 1 and width 1000, x is (1920 - 1002) / 2 + 1 = 460.
WindowBox centred(const WindowBox& usable, const WindowBorders& b, int width, int height) {
    const int outerW = width + b.left + b.right, outerH = height + b.top + b.bottom;
    WindowBox w;
    w.width = width;
    w.height = height;
    w.x = usable.x + (usable.width - outerW) / 2 + b.left;
    w.y = usable.y + (usable.height - outerH) / 2 + b.top;
    return w;
}

// The largest size of the design's shape within room x room, whole numbers, at least 1 x 1.
void largestOfShape(int roomW, int roomH, int designWidth, int designHeight, int& w, int& h) {
    // Cross-multiplying compares the shapes without rounding. A 1000 x 900 room for an 800 x 600
    // design gives 600000 against 720000, so width is the limit and the height is 600000 / 800 =
    // 750.
    const int64_t byWidth = static_cast<int64_t>(roomW) * designHeight;
    const int64_t byHeight = static_cast<int64_t>(roomH) * designWidth;
    if (byWidth <= byHeight) {
        w = roomW;
        h = static_cast<int>(byWidth / designWidth);
    } else {
        h = roomH;
        w = static_cast<int>(byHeight / designHeight);
    }
    w = std::max(1, w);
    h = std::max(1, h);
}

} // namespace

WindowBox fitWindow(const WindowBox& usable, const WindowBorders& b, int designWidth, int designHeight) {
    const int roomW = std::max(1, usable.width - b.left - b.right);
    const int roomH = std::max(1, usable.height - b.top - b.bottom);
    int w = 0, h = 0;
    largestOfShape(roomW, roomH, designWidth, designHeight, w, h);
    return centred(usable, b, w, h);
}

WindowBox placeWindow(const WindowBox& usable, const WindowBorders& b, int designWidth, int designHeight,
                      int storedWidth, int storedHeight) {
    // The stored size need not have the design's shape.
    const bool sane = storedWidth >= kSmallestSide && storedHeight >= kSmallestSide &&
                      storedWidth + b.left + b.right <= usable.width &&
                      storedHeight + b.top + b.bottom <= usable.height;
    if (sane) return centred(usable, b, storedWidth, storedHeight);
    return fitWindow(usable, b, designWidth, designHeight);
}

PictureFit fitPicture(int outputWidth, int outputHeight, int designWidth, int designHeight,
                      bool wholeMultiplesOnly) {
    PictureFit fit;
    // Guards the divisions below; the caller then gets multiple 1 and an empty box.
    if (outputWidth <= 0 || outputHeight <= 0 || designWidth <= 0 || designHeight <= 0) return fit;
    const WindowBox output{0, 0, outputWidth, outputHeight};
    const double scale = std::min(static_cast<double>(outputWidth) / designWidth,
                                  static_cast<double>(outputHeight) / designHeight);
    int w = 0, h = 0;
    if (wholeMultiplesOnly && scale >= 1.0 - kWholeSlack) {
        fit.multiple = std::max(1, static_cast<int>(std::floor(scale + kWholeSlack)));
        w = designWidth * fit.multiple;
        h = designHeight * fit.multiple;
    } else {
        // Output 1000 x 750 for an 800 x 600 design has scale 1.25, so the frame is drawn at
        // multiple 2.
        fit.multiple = std::max(1, static_cast<int>(std::ceil(scale - kWholeSlack)));
        largestOfShape(outputWidth, outputHeight, designWidth, designHeight, w, h);
    }
    fit.box = centred(output, WindowBorders(), w, h);
    return fit;
}

} // namespace desktop
} // namespace qe
