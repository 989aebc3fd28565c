// The two desktop surfaces: an SDL window, and an offscreen surface for headless runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/GLView.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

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

// A resizable window; F11 and Alt+Enter switch to and from full screen.
//
// The game draws into a frame of a whole multiple of the design size, the smallest at least as
// large as the window's picture, and the window shows it scaled down once, smoothly, to the
// largest size of the design's shape that fits, with bars on the other sides: pixels stay sharp
// and even at any window size. With whole multiples only, the frame is the largest multiple that
// fits and is shown pixel for pixel.
class WindowView : public GLView {
public:
    // None when the window or its renderer cannot be made (logged).
    static WindowView* create(int width, int height, const std::string& title);
    // The window placed by placeWindow on the usable area of its display: the stored size when it
    // still fits, else the largest size of the design's shape; centred; full screen when asked.
    // One log line says where it went.
    static WindowView* createFitted(int designWidth, int designHeight, int storedWidth, int storedHeight,
                                    bool fullscreen, bool wholeMultiplesOnly, const std::string& title);
    ~WindowView() override;
    SDL_Renderer* getSDLRenderer() const override { return renderer_; }
    void beginDraw() override;
    void present() override;
    // What the window shows: the frame scaled into its place, bars and all.
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const override;
    // The whole-multiple frame itself, before it is scaled to the window.
    [[nodiscard]] bool readFramePixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool isOpen() const override { return open_; }
    void setTitle(const std::string& title) override;

    void toggleFullscreen();
    bool isFullscreen() const;
    void setWholeMultiplesOnly(bool on);
    // The window's size in window points (what the settings keep).
    void getWindowSize(int& width, int& height) const;
    // The window changed size: the frame and its place follow the renderer's output.
    void syncFrameSize();
    // A point of the window (window points, y down) as a pixel of the frame.
    Vec2 windowPointToFrame(float x, float y) const;
    // Where the frame goes in the renderer's output, in output pixels.
    void getPictureBox(int& x, int& y, int& width, int& height) const;
    void close() { open_ = false; }
    unsigned int getWindowId() const;

private:
    WindowView() = default;
    // A view over the window with a renderer of its own; none (and the window gone) without one.
    static WindowView* adopt(SDL_Window* window, int designWidth, int designHeight, bool wholeMultiplesOnly,
                             const std::string& title);
    // The frame scaled into its place in the renderer's output, bars around it.
    void composite() const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr; // the whole-multiple frame; none draws straight to the window
    int designWidth_ = 0, designHeight_ = 0;
    bool wholeOnly_ = false;
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
    bool open_ = true;
};

} // namespace desktop
} // namespace qe
