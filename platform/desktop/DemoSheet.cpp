/*
 * Turns a running game into a sheet of small pictures. afterFrame takes one call per stepped frame
 * and counts how long the same moment has held; once that is long enough it reads the frame back,
 * averages it down and stores it. write then lays the stored pictures out in a grid as one PNG, so
 * it belongs after the run.
 */
#include "platform/desktop/DemoSheet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/codec/Png.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace qe {
namespace desktop {

namespace {

constexpr int kGap = 4;
constexpr uint8_t kBackground = 14;

} // namespace

// Both shrink and columns serve as divisors later, so neither may fall below 1. A settle of 0 acts
// like 1, since the count rises before it is compared.
DemoSheet::DemoSheet(int shrink, int columns, int settle)
    : shrink_(std::max(1, shrink)), columns_(std::max(1, columns)), settle_(std::max(0, settle)) {}

void DemoSheet::afterFrame(const std::string& moment) {
    if (moment != current_) {
        current_ = moment;
        held_ = 0;
    }
    // The count rises only for a named moment not yet taken. With settle at 45, the first 44 calls
    // return here and the 45th goes on.
    if (current_.empty() || taken_.count(current_) || ++held_ < settle_) return;
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // A run that skips drawing draws just this frame.
    director->drawNow();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A frame smaller than one square would give an empty picture. The moment is marked as taken
    // even on failure, or each later frame of it would draw, fail and log again.
    if (!view || !view->readPixels(rgba, w, h) || w < shrink_ || h < shrink_) {
        QE_LOG("demo", "no picture of %s", current_.c_str());
        taken_.insert(current_);
        return;
    }
    // Each picture pixel is the mean of a square of the frame's.
    Picture p;
    p.w = w / shrink_;
    p.h = h / shrink_;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < shrink_; ++dy)
                    for (int dx = 0; dx < shrink_; ++dx)
                        sum += rgba[(static_cast<size_t>(y * shrink_ + dy) * w + (x * shrink_ + dx)) * 4 + c];
                p.rgba[(static_cast<size_t>(y) * p.w + x) * 4 + c] =
                    static_cast<uint8_t>(sum / (shrink_ * shrink_));
            }
    pictures_.push_back(std::move(p));
    order_.push_back(current_);
    taken_.insert(current_);
}

bool DemoSheet::write(const std::string& path) const {
    if (pictures_.empty()) {
        QE_LOG("demo", "nothing to put on %s", path.c_str());
        return false;
    }
    // The first picture sets the cell size: a larger one is cropped to it, a smaller one leaves
    // background showing.
    const int pw = pictures_.front().w, ph = pictures_.front().h;
    const int count = static_cast<int>(pictures_.size());
    const int columns = std::min(columns_, count);
    // Rounds up: 7 pictures in 6 columns make (7 + 5) / 6 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    const int w = kGap + columns * (pw + kGap), h = kGap + rows * (ph + kGap);
    std::vector<uint8_t> sheet(static_cast<size_t>(w) * h * 4, kBackground);
    for (size_t i = 3; i < sheet.size(); i += 4)
        sheet[i] = 255;
    for (int i = 0; i < count; ++i) {
        const Picture& p = pictures_[static_cast<size_t>(i)];
        const int left = kGap + (i % columns) * (pw + kGap), top = kGap + (i / columns) * (ph + kGap);
        for (int y = 0; y < std::min(p.h, ph); ++y)
            std::copy_n(&p.rgba[static_cast<size_t>(y) * p.w * 4], static_cast<size_t>(std::min(p.w, pw)) * 4,
                        &sheet[(static_cast<size_t>(top + y) * w + left) * 4]);
    }
    if (!codec::pngWriteFile(path, w, h, sheet.data())) {
        QE_LOG("demo", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace desktop
} // namespace qe
