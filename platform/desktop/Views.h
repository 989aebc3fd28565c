// The two desktop surfaces: an SDL window, and an offscreen surface for headless runs.
#pragma once

#include <string>

#include "engine/director/GLView.h"

struct SDL_Window;
struct SDL_Surface;

namespace qe {
namespace desktop {

// A software renderer on a surface of the frame size: works with no SDL_Init and no display.
class HeadlessView : public GLView {
public:
    static HeadlessView* create(int width, int height, const std::string& title);
    ~HeadlessView() override;
    SDL_Renderer* getSDLRenderer() const override { return renderer_; }

private:
    HeadlessView() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A resizable window; F11 switches to and from fullscreen.
class WindowView : public GLView {
public:
    // None when the window or its renderer cannot be made (logged).
    static WindowView* create(int width, int height, const std::string& title);
    // The window placed by placeWindow on the usable area of its display: the stored size when it
    // still fits, else the largest whole multiple of the design size; centred; full screen when
    // asked. One log line says where it went.
    static WindowView* createFitted(int designWidth, int designHeight, int storedWidth, int storedHeight,
                                    bool fullscreen, const std::string& title);
    ~WindowView() override;
    SDL_Renderer* getSDLRenderer() const override { return renderer_; }
    void present() override;
    bool isOpen() const override { return open_; }
    void setTitle(const std::string& title) override;

    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's size in window points (what the settings keep).
    void getWindowSize(int& width, int& height) const;
    // The window changed size: the frame follows the renderer's output.
    void syncFrameSize();
    void close() { open_ = false; }
    unsigned int getWindowId() const;

private:
    WindowView() = default;
    // A view over the window with a renderer of its own; none (and the window gone) without one.
    static WindowView* adopt(SDL_Window* window, const std::string& title);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool open_ = true;
};

} // namespace desktop
} // namespace qe
