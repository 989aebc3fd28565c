/*
 * Provides two SDL views: one that renders in software to a surface in memory, and one that owns a
 * window. With a design size, the window view has the game drawn into the texture frame_, a whole
 * multiple of that size, and then copies it into a box on a black ground. Without a design size,
 * or when the texture cannot be made, drawing goes straight to the window. syncFrameSize settles
 * which holds and sets the box, which windowPointToFrame uses to map points back. Each frame needs
 * beginDraw before drawing and present after it.
 */
#include "platform/desktop/Views.h"

#include <SDL.h>
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Texture2D.h"
#include "platform/desktop/WindowFit.h"

namespace qe {
namespace desktop {

// Gives null on failure with nothing left allocated. The view is made only once surface and
// renderer both exist, and from then on its destructor frees them.
HeadlessView* HeadlessView::create(int width, int height, const std::string& title) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat);
    if (!surface) {
        QE_LOG("headless", "cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        QE_LOG("headless", "cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto* v = new HeadlessView();
    v->surface_ = surface;
    v->renderer_ = renderer;
    v->title_ = title;
    v->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    v->autorelease();
    return v;
}

HeadlessView::~HeadlessView() {
    // Texture handles belong to a renderer, so they are let go while it still exists. The renderer
    // in turn goes before the surface it draws into.
    Texture2D::releaseHandlesFor(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes over the window in either case: on failure it is destroyed here, on success by the view's
// destructor. A caller must not use it after getting null.
WindowView* WindowView::adopt(SDL_Window* window, int designWidth, int designHeight, bool wholeMultiplesOnly,
                              const std::string& title) {
    // The first two tries ask for render targets, which frame_ needs. The last takes any software
    // renderer; if that one cannot make the texture, syncFrameSize falls back to drawing straight
    // to the window.
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        QE_LOG("window", "cannot make a renderer for the window: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) QE_LOG("window", "drawn by the %s renderer", info.name);
    auto* v = new WindowView();
    v->window_ = window;
    v->renderer_ = renderer;
    v->title_ = title;
    v->designWidth_ = designWidth;
    v->designHeight_ = designHeight;
    v->wholeOnly_ = wholeMultiplesOnly;
    // Reads the renderer, the design size and wholeOnly_, so it has to come after they are set.
    v->syncFrameSize();
    v->autorelease();
    return v;
}

WindowView* WindowView::create(int width, int height, const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        QE_LOG("window", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    // A size asked for on the command line is the frame itself: drawn straight to the window.
    return adopt(window, 0, 0, false, title);
}

WindowView* WindowView::createFitted(int designWidth, int designHeight, int storedWidth, int storedHeight,
                                     bool fullscreen, bool wholeMultiplesOnly, const std::string& title) {
    // Hidden until placed, so that the player never sees it jump.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, designWidth,
                         designHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        QE_LOG("window", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    // The index is negative when SDL cannot tell the display; the first one is used then.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect area{0, 0, designWidth, designHeight};
    // The usable bounds leave out task bars and the like. The full bounds are asked for only when
    // those fail.
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
        QE_LOG("window", "the display's size is unknown (%s); the window takes the design size",
               SDL_GetError());
    WindowBorders borders;
    // Many window managers tell the frame only once the window shows; then it counts as none.
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
        borders = WindowBorders();
    const WindowBox usable{area.x, area.y, area.w, area.h};
    const WindowBox at = placeWindow(usable, borders, designWidth, designHeight, storedWidth, storedHeight);
    SDL_SetWindowSize(window, at.width, at.height);
    SDL_SetWindowPosition(window, at.x, at.y);
    // The smallest the picture may get and still be read.
    SDL_SetWindowMinimumSize(window, designWidth / 2, designHeight / 2);
    QE_LOG("window", "%d x %d at (%d, %d) in a usable area of %d x %d%s%s", at.width, at.height, at.x, at.y,
           usable.width, usable.height, fullscreen ? ", full screen" : "",
           wholeMultiplesOnly ? ", whole multiples only" : "");
    // The size and place were set before this, so they are what the window returns to when it
    // leaves full screen.
    if (fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(window);
    // The frame the window manager puts round a window is often known only once it shows: then
    // the window is fitted again with it, so that its title bar stays on the display too.
    WindowBorders shown;
    bool told = false;
    // Waits at most 25 times 8 ms, about a fifth of a second. Pumping lets SDL take in what the
    // window manager has sent. Borders that are all zero count as not told yet, so a window
    // without any waits the full time. In full screen there is no frame to wait for.
    for (int tries = 0; !fullscreen && !told && tries < 25; ++tries) {
        SDL_PumpEvents();
        told = SDL_GetWindowBordersSize(window, &shown.top, &shown.left, &shown.bottom, &shown.right) == 0 &&
               shown.top + shown.left + shown.bottom + shown.right > 0;
        if (!told) SDL_Delay(8);
    }
    // Borders equal to those already reckoned with need no second placing, which spares the player
    // a visible jump. Otherwise the fit starts again from the stored size, not from the size just
    // set.
    if (told && (shown.top != borders.top || shown.left != borders.left || shown.bottom != borders.bottom ||
                 shown.right != borders.right)) {
        const WindowBox again =
            placeWindow(usable, shown, designWidth, designHeight, storedWidth, storedHeight);
        SDL_SetWindowSize(window, again.width, again.height);
        SDL_SetWindowPosition(window, again.x, again.y);
        QE_LOG("window", "%d x %d at (%d, %d) within its frame of %d, %d, %d, %d", again.width, again.height,
               again.x, again.y, shown.left, shown.top, shown.right, shown.bottom);
    }

    // Comes last, so that the frame and its box are worked out for the window as finally placed.
    // adopt also destroys the window if it fails, so nothing is cleaned up here.
    return adopt(window, designWidth, designHeight, wholeMultiplesOnly, title);
}

bool WindowView::isFullscreen() const {
    // The desktop flag contains the bit of ordinary full screen, so testing for any common bit
    // matches both kinds.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowView::getWindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

WindowView::~WindowView() {
    // From the inside out: destroying a renderer also frees its textures, so the handles and
    // frame_ have to go before it, and the window it draws to goes last.
    Texture2D::releaseHandlesFor(renderer_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowView::beginDraw() {
    // Without a frame texture the target stays the window itself.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
}

void WindowView::composite() const {
    // The target must change first, or the clear would wipe the picture about to be copied. A clip
    // rectangle left by the game would cut off part of the picture or its surround, so it is
    // lifted. Callers check that frame_ exists.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect box{boxX_, boxY_, boxW_, boxH_};
    SDL_RenderCopy(renderer_, frame_, nullptr, &box);
}

void WindowView::present() {
    // Leaves the window as the target, so the next frame has to begin with beginDraw again.
    if (frame_) composite();
    SDL_RenderPresent(renderer_);
}

bool WindowView::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // What was presented may be gone from the back buffer: the same picture again.
    if (frame_) composite();
    return GLView::readPixels(rgba, width, height);
}

// Reads the game's picture alone, at the frame's own size and without the black surround. The
// outputs are changed only on success.
bool WindowView::readFramePixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!frame_) return GLView::readPixels(rgba, width, height);
    int w = 0, h = 0;
    if (SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_SetRenderTarget(renderer_, frame_);
    // RGBA32 means the bytes lie as red, green, blue, alpha on any machine. Each row is w * 4
    // bytes with no padding, so a 1280 x 720 frame fills 3,686,400 bytes.
    const bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    // Put back before the result is looked at, so that a failed read does not leave later drawing
    // aimed at the frame.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok) return false;
    rgba.swap(pixels);
    width = w;
    height = h;
    return true;
}

void WindowView::setTitle(const std::string& title) {
    GLView::setTitle(title);
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void WindowView::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The output size changes with the mode, so the box and perhaps the frame have to be worked
    // out anew.
    syncFrameSize();
}

void WindowView::setWholeMultiplesOnly(bool on) {
    if (on == wholeOnly_) return;
    wholeOnly_ = on;
    syncFrameSize();
}

void WindowView::syncFrameSize() {
    int w = 0, h = 0;
    // An output without a size keeps the last frame and box, so the frame never gets a size of
    // zero from here.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (designWidth_ <= 0 || designHeight_ <= 0) {
        boxX_ = boxY_ = 0;
        boxW_ = w;
        boxH_ = h;
        setFrameSize(static_cast<float>(w), static_cast<float>(h));
        return;
    }
    const PictureFit fit = fitPicture(w, h, designWidth_, designHeight_, wholeOnly_);
    // A design of 640 x 360 at a multiple of 2 gives a frame of 1280 x 720.
    const int frameW = designWidth_ * fit.multiple, frameH = designHeight_ * fit.multiple;
    int haveW = 0, haveH = 0;
    if (frame_) SDL_QueryTexture(frame_, nullptr, nullptr, &haveW, &haveH);
    // The texture is replaced only when its size changes; a resize that keeps the multiple just
    // moves or scales the box. A new texture holds no picture until the game draws again.
    if (!frame_ || haveW != frameW || haveH != frameH) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, kSurfaceFormat, SDL_TEXTUREACCESS_TARGET, frameW, frameH);
        if (!frame_) {
            QE_LOG("window", "no %d x %d frame to draw in (%s): the game draws straight to the window",
                   frameW, frameH, SDL_GetError());
            // The same state as without a design size: the box is the whole output. With frame_
            // null the other methods take their direct path, and the next call tries for a texture
            // again.
            boxX_ = boxY_ = 0;
            boxW_ = w;
            boxH_ = h;
            setFrameSize(static_cast<float>(w), static_cast<float>(h));
            return;
        }
    }
    boxX_ = fit.box.x;
    boxY_ = fit.box.y;
    boxW_ = fit.box.width;
    boxH_ = fit.box.height;
    // Shown pixel for pixel it stays sharp as it is; scaled down, it is filtered once.
    const bool exact = boxW_ == frameW && boxH_ == frameH;
    SDL_SetTextureScaleMode(frame_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    setFrameSize(static_cast<float>(frameW), static_cast<float>(frameH));
}

// Goes from window points to output pixels, then from the box to the frame. With a window of 800 x
// 600, an output of 1600 x 1200, a box of 1600 x 900 at (0, 150) and a frame of 1280 x 720, the
// point (400, 300) becomes pixel (800, 600) and then (640, 360). Points outside the box give
// values below 0 or beyond the frame, since nothing is clamped; y still runs downwards.
Vec2 WindowView::windowPointToFrame(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // If the output size is unknown, one window point is taken as one pixel.
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
    const float px = x * static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
    const float py = y * static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
    const Size frame = getFrameSize();
    return Vec2((px - static_cast<float>(boxX_)) * frame.width / static_cast<float>(std::max(1, boxW_)),
                (py - static_cast<float>(boxY_)) * frame.height / static_cast<float>(std::max(1, boxH_)));
}

// In output pixels, which on a high-density display differ from window points.
void WindowView::getPictureBox(int& x, int& y, int& width, int& height) const {
    x = boxX_;
    y = boxY_;
    width = boxW_;
    height = boxH_;
}

unsigned int WindowView::getWindowId() const {
    // SDL numbers its windows from 1, so 0 matches none.
    return window_ ? SDL_GetWindowID(window_) : 0;
}

} // namespace desktop
} // namespace qe
