// Draws textured quads and filled rectangles given in world (design) units, through an
// SDL_Renderer: the window's on the desktop, a software renderer on a surface when headless.
//
// The director sets the design-to-pixel mapping (the no-border fit). Nodes never talk to SDL.
#pragma once

#include <SDL_blendmode.h>
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace qe {

class Texture2D;

enum class BlendMode { Alpha, Additive, Multiply, None };

// The SDL blend mode that draws a BlendMode.
SDL_BlendMode toSdlBlendMode(BlendMode mode);

// Flags of a quad's texture mapping. Rotated = the pixels were packed rotated 90 degrees
// clockwise in the texture (atlas frames); the flips mirror the drawn picture.
enum QuadFlags : unsigned {
    kQuadRotated = 1u << 0,
    kQuadFlipX = 1u << 1,
    kQuadFlipY = 1u << 2,
    kQuadFlipDiagonal = 1u << 3, // TMX diagonal flip (transpose), applied before X and Y
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSDL() const { return sdl_; }

    // Design size (what game code works in), the pixel size of the output, and the fit:
    // pixel = (world - viewOrigin) * scale, y flipped.
    void setViewport(const Size& designSize, int pixelWidth, int pixelHeight, float scale,
                     const Vec2& offsetPx);
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    float getScale() const { return scale_; }

    void clear(const Color4B& color);

    // Draws `source` (texture pixels, y down from the texture's top-left; for a rotated
    // frame, the upright width and height) onto the node-space rectangle `local`, mapped to
    // the world by `transform`. Colour and opacity modulate the texture.
    void drawTexture(Texture2D* texture, const Rect& source, unsigned flags, const Affine& transform,
                     const Rect& local, const Color3B& color, uint8_t opacity,
                     BlendMode blend = BlendMode::Alpha);

    void fillRect(const Affine& transform, const Rect& local, const Color4B& color,
                  BlendMode blend = BlendMode::Alpha);

    // Clips later drawing to a world rectangle (nested clips intersect) until popClip.
    void pushClip(const Affine& transform, const Rect& local);
    void popClip();

    // True when the world rectangle can be seen at all (cheap culling for tile maps).
    bool isVisibleWorldRect(const Rect& world) const;
    // The part of the world that the output shows.
    Rect getVisibleWorldRect() const;

    // On (the default): a copy that reaches past the visible area is cut to it on whole source
    // pixels before SDL sees it, keeping one more source pixel at each cut when filtered linearly.
    // SDL's software renderer would otherwise scale the whole copy into a temporary surface
    // before clipping (64 MiB a frame for a full-screen veil at scale 16). Off: SDL gets the
    // whole copy, as a comparison for tests and the bench.
    void setCutToVisible(bool on) { cutToVisible_ = on; }
    // On: everything up to the backend calls (the walk, culling, cuts, records, counters), but no
    // drawing and no uploads; the bench times the engine's own share of a frame with it.
    void setDryRun(bool on) { dryRun_ = on; }

    // Counters for the benchmark and the tests, reset by beginFrame.
    void beginFrame();
    int getDrawCalls() const { return drawCalls_; }
    // Pixels of the output and of offscreen pictures that blending touched (the boxes of the
    // blended copies and rectangles, cut to what can be seen): divided by the output's pixels,
    // how many screens a frame blends.
    double getBlendedPixels() const { return blendedPixels_; }

    // Where the backend has render targets (the software renderer and the phone's GLES one both
    // do): what is drawn from beginOffscreen to endOffscreen goes into a picture of the output at
    // `factor` of its size in pixels, which starts as `clear` (its alpha too); endOffscreen then
    // draws that picture once over the output, stretched back with linear filtering and alpha
    // blending. Soft, wide things (fog) cost the fill of a fraction of the screen that way.
    // False, and nothing changes, without render targets, while recording, in a dry run or
    // inside another offscreen picture: the caller then draws straight to the output.
    bool beginOffscreen(float factor, const Color4B& clear);
    void endOffscreen();
    // Drops the offscreen picture (a lost GL context takes it); the next use makes it again.
    void releaseOffscreen();

    // One backend call as it was made, for replaying a frame without the engine (the bench).
    struct DrawRecord {
        Texture2D* texture = nullptr; // none for a filled rectangle
        int sx = 0, sy = 0, sw = 0, sh = 0;
        float dx = 0, dy = 0, dw = 0, dh = 0; // pixels, y down
        int quarterTurns = 0;                 // clockwise
        bool mirrorX = false;
        Color4B color;
        BlendMode blend = BlendMode::Alpha;
        bool hasPivot = false; // the turn's pivot, relative to the box; else its centre
        float px = 0, py = 0;
    };
    // Appends every later draw to `out` until set to none.
    void setRecord(std::vector<DrawRecord>* out) { record_ = out; }

private:
    SDL_Renderer* sdl_ = nullptr;
    Size designSize_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float scale_ = 1.0f;
    Vec2 offsetPx_;
    std::vector<Rect> clips_; // in pixels, y down
    int drawCalls_ = 0;
    double blendedPixels_ = 0;
    void countBlend(const SDL_FRect& dst, BlendMode blend);
    // The offscreen picture (kept from frame to frame) and what it stands in for while drawn into.
    SDL_Texture* offscreen_ = nullptr;
    int offscreenW_ = 0, offscreenH_ = 0;
    bool inOffscreen_ = false;
    struct Output {
        int pixelWidth, pixelHeight;
        float scale;
        Vec2 offsetPx;
        std::vector<Rect> clips;
        SDL_Texture* target;
    };
    Output saved_{};
    bool cutToVisible_ = true;
    bool dryRun_ = false;
    std::vector<DrawRecord>* record_ = nullptr;
};

} // namespace qe
