#include "platform/android/native/AndroidView.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace qm {
namespace android {

namespace {
constexpr const char* kTag = "android";
}

AndroidView* AndroidView::create(const std::string& title) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 0,
                                          0, SDL_WINDOW_FULLSCREEN | SDL_WINDOW_SHOWN);
    if (!window) {
        QE_LOG(kTag, "cannot create the window: %s", SDL_GetError());
        return nullptr;
    }
    // No vsync: the main loop paces itself at the frame interval, so a 90 or 120 Hz screen
    // does not speed up a game that counts its steps in frames.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0); // the GLES one comes first
    if (!renderer) {
        QE_LOG(kTag, "cannot create the GL renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(window, &w, &h);

    auto* view = new AndroidView();
    view->window_ = window;
    view->renderer_ = renderer;
    view->setTitle(title);
    view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    view->autorelease();
    QE_LOG(kTag, "surface %d x %d", w, h);
    return view;
}

AndroidView::~AndroidView() {
    qe::Texture2D::releaseHandlesFor(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void AndroidView::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

} // namespace android
} // namespace qm
