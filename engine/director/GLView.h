// The drawing surface: its size in pixels, the design resolution fitted onto it, and the
// backend renderer. A platform backend (SDL window, headless surface, Android) makes the real
// one; a plain GLView has no renderer and serves tests and tools that never draw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Renderer;

namespace qe {

enum class ResolutionPolicy {
    NoBorder, // uniform scale that fills the frame, the overflow cut off
    ShowAll,  // uniform scale that shows all, bars where the aspect differs
};

class GLView : public Ref {
public:
    // A view made by the platform's factory, titled; a plain one when no factory is installed.
    static GLView* createWithTitle(const std::string& title);
    static GLView* create();
    using Factory = std::function<GLView*(const std::string& title)>;
    // The platform installs how views are made before launch.
    static void setFactory(Factory factory);

    ~GLView() override;

    // Pixels of the output.
    virtual void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return designSize_.width > 0.0f && designSize_.height > 0.0f; }
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Design units to pixels: pixel = world * scale + offset (y up; the renderer flips).
    float getScale() const { return scale_; }
    Vec2 getViewportOffset() const { return offset_; }
    // The part of the design area the frame shows, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // A pixel of the output (y down, as windows report them) to design units (y up).
    Vec2 convertPixelToWorld(float px, float py) const;

    const std::string& getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }

    // The backend renderer, none for a plain view.
    virtual SDL_Renderer* getSDLRenderer() const { return nullptr; }
    // Called before a frame is drawn: a view that draws through a picture of its own (a window
    // scaling its frame) points the renderer at it here.
    virtual void beginDraw() {}
    // Shows what was drawn this frame.
    virtual void present() {}
    // Reads back the last frame as RGBA rows, top to bottom; false when nothing can be read.
    [[nodiscard]] virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // False once the window was closed.
    virtual bool isOpen() const { return true; }

protected:
    GLView() = default;
    void updateFit();

    std::string title_;
    Size frameSize_{665.0f, 380.0f};
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float scale_ = 1.0f;
    Vec2 offset_;
};

} // namespace qe
