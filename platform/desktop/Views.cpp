/*
 * Builds the two views the program draws through: one renders into an SDL surface in memory, the
 * other into an SDL window. The factories make the SDL objects first and the view only once these
 * exist; on failure they log the reason, release what was made and return null. Both ways of
 * opening a window end in adopt(), which takes over the window, picks a renderer and reads the
 * frame size from it. Views are returned autoreleased and own their SDL objects until destruction.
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

HeadlessView* HeadlessView::create(int width, int height, const std::string& title) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat);
    if (!surface) {
        QE_LOG("headless", "cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // This renderer draws straight into the surface, so the surface has to outlive it.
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
    // SDL_DestroyRenderer also frees the renderer's textures, so the handles to them are let go
    // first, while the renderer still exists.
    Texture2D::releaseHandlesFor(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Owns the window from the call on: when no renderer can be made the window is destroyed here, and
// the caller must not use it again.
WindowView* WindowView::adopt(SDL_Window* window, const std::string& title) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        QE_LOG("window", "cannot make a renderer for the window: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* v = new WindowView();
    v->window_ = window;
    v->renderer_ = renderer;
    v->title_ = title;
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
    return adopt(window, title);
}

WindowView* WindowView::createFitted(int designWidth, int designHeight, int storedWidth, int storedHeight,
                                     bool fullscreen, const std::string& title) {
    // Hidden until placed, so that the player never sees it jump.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, designWidth,
                         designHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        QE_LOG("window", "cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    // SDL reports a negative index on failure; the first display is used then.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect area{0, 0, designWidth, designHeight};
    // Asks first for the area without taskbars and docks, then for the whole display. The design
    // size set above stands in when both calls fail.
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
    QE_LOG("window", "%d x %d at (%d, %d) in a usable area of %d x %d%s", at.width, at.height, at.x, at.y,
           usable.width, usable.height, fullscreen ? ", full screen" : "");
    // Comes after sizing and placing, so that leaving full screen returns to the fitted window.
    if (fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(window);

    return adopt(window, title);
}

bool WindowView::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so either kind of full
    // screen counts.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// In the window's own units, which on a high-DPI display can differ from the pixels of the frame
// size; 0 x 0 without a window.
void WindowView::getWindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

WindowView::~WindowView() {
    Texture2D::releaseHandlesFor(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// With the vsync renderer this can block until the display refreshes; the software fallback in
// adopt() does not ask for that.
void WindowView::present() {
    SDL_RenderPresent(renderer_);
}

void WindowView::setTitle(const std::string& title) {
    GLView::setTitle(title);
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void WindowView::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Changing the mode usually changes the output size, so the frame size is read again.
    syncFrameSize();
}

// Asks the renderer, not the window, because drawing is in pixels: an 800 x 600 window at a scale
// of 2 gives 1600 x 1200. A failed query or an empty size leaves the last frame size in place.
void WindowView::syncFrameSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

unsigned int WindowView::getWindowId() const {
    // 0 is also SDL's own answer for an invalid window, so it matches no real one.
    return window_ ? SDL_GetWindowID(window_) : 0;
}

} // namespace desktop
} // namespace qe
