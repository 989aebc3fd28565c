// The GL surface of the Android build: a full-screen SDL window over the activity's surface,
// drawn through SDL's GLES renderer.
//
// The frame size is the surface's size in pixels; the fit of the design resolution follows it
// when the surface changes (the other landscape side, a split screen).
#pragma once

#include <string>

#include "engine/director/GLView.h"

struct SDL_Window;
struct SDL_Renderer;

namespace qm {
namespace android {

class AndroidView : public qe::GLView {
public:
    // Needs SDL's video started. None, with a log line saying why, when SDL cannot make the
    // window or the renderer.
    static AndroidView* create(const std::string& title);
    ~AndroidView() override;

    SDL_Renderer* getSDLRenderer() const override { return renderer_; }
    void present() override;
    bool isOpen() const override { return open_; }
    void close() { open_ = false; }

private:
    AndroidView() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool open_ = true;
};

} // namespace android
} // namespace qm
