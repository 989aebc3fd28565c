/*
 * Fits a design area onto the output frame and converts between the two. Changing the frame size
 * or the design resolution runs updateFit, which recomputes the shared scale and offset that the
 * visible-area getters and the pixel conversion read. Views come from the installed factory, or
 * from create() as plain ones.
 */
#include "engine/director/GLView.h"

#include <SDL.h>
#include <algorithm>

#include "engine/base/Log.h"

namespace qe {

namespace {
GLView::Factory& factory() {
    // A function-local static is built on first use, so installing a factory during static
    // initialisation works.
    static GLView::Factory f;
    return f;
}
} // namespace

void GLView::setFactory(Factory f) {
    factory() = std::move(f);
}

GLView* GLView::createWithTitle(const std::string& title) {
    if (factory()) {
        if (GLView* v = factory()(title)) return v;
        QE_LOG("view", "the platform could not make a view for \"%s\"; nothing will be drawn", title.c_str());
    }
    GLView* v = create();
    v->setTitle(title);
    return v;
}

GLView* GLView::create() {
    auto* v = new GLView();
    v->autorelease();
    return v;
}

GLView::~GLView() = default;

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateFit();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateFit();
}

void GLView::updateFit() {
    if (!hasDesignResolution() || frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        scale_ = 1.0f;
        offset_ = Vec2::ZERO;
        return;
    }
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    // Frame 1600x900 with design 800x600 gives ratios 2 and 1.5. NoBorder takes 2 and offset y
    // -150, cutting off the overflow; ShowAll takes 1.5 and offset x 200, leaving bars.
    scale_ = policy_ == ResolutionPolicy::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
    offset_ = Vec2((frameSize_.width - designSize_.width * scale_) * 0.5f,
                   (frameSize_.height - designSize_.height * scale_) * 0.5f);
}

Size GLView::getVisibleSize() const {
    if (!hasDesignResolution()) return frameSize_;
    if (policy_ == ResolutionPolicy::ShowAll) return designSize_;
    return Size(frameSize_.width / scale_, frameSize_.height / scale_);
}

Vec2 GLView::getVisibleOrigin() const {
    if (!hasDesignResolution() || policy_ == ResolutionPolicy::ShowAll) return Vec2::ZERO;
    // In the NoBorder example above 800x450 units are visible, so the origin is (0, 75).
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f);
}

Vec2 GLView::convertPixelToWorld(float px, float py) const {
    // Flip y first, because the offset is measured with y up.
    float yUp = frameSize_.height - py;
    return Vec2((px - offset_.x) / scale_, (yUp - offset_.y) / scale_);
}

bool GLView::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    SDL_Renderer* r = getSDLRenderer();
    if (!r) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    // Read into a local buffer, so the caller's outputs stay untouched on failure.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) return false;
    rgba.swap(pixels);
    width = w;
    height = h;
    return true;
}

} // namespace qe
