#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace qe {

namespace {

SDL_BlendMode sdlBlend(BlendMode b) {
    switch (b) {
    case BlendMode::Alpha:
        return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// The eight ways a picture can lie, as 2x2 integer matrices on screen coordinates (y down).
struct Orient {
    int a, b, c, d; // [[a b] [c d]]
    Orient operator*(const Orient& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    bool operator==(const Orient& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};
constexpr Orient kIdentity{1, 0, 0, 1};
constexpr Orient kClockwise{0, -1, 1, 0}; // 90 degrees clockwise on screen
constexpr Orient kMirrorX{-1, 0, 0, 1};
constexpr Orient kMirrorY{1, 0, 0, -1};
constexpr Orient kTranspose{0, 1, 1, 0};

// SDL draws a copy mirrored first, then turned clockwise: find the pair that lies the same way.
void toSdl(const Orient& m, SDL_RendererFlip& flip, int& quarterTurns) {
    Orient turn = kIdentity;
    for (int k = 0; k < 4; ++k) {
        if (turn == m) {
            flip = SDL_FLIP_NONE;
            quarterTurns = k;
            return;
        }
        if (turn * kMirrorX == m) {
            flip = SDL_FLIP_HORIZONTAL;
            quarterTurns = k;
            return;
        }
        turn = kClockwise * turn;
    }
    flip = SDL_FLIP_NONE;
    quarterTurns = 0;
}

// A node-space rectangle's pixel box (y down), and which ways the transform mirrors it.
struct PixelBox {
    float x0, x1, yTop, yBottom;
    bool mirroredX, mirroredY;
};

PixelBox pixelBox(const Affine& t, const Rect& local, float scale, Vec2 offset, int ph) {
    Vec2 p0 = t.apply(local.origin);
    Vec2 p1 = t.apply(Vec2(local.origin.x + local.size.width, local.origin.y + local.size.height));
    PixelBox box;
    box.mirroredX = p1.x < p0.x;
    box.mirroredY = p1.y < p0.y;
    box.x0 = std::fmin(p0.x, p1.x) * scale + offset.x;
    box.x1 = std::fmax(p0.x, p1.x) * scale + offset.x;
    box.yTop = static_cast<float>(ph) - (std::fmax(p0.y, p1.y) * scale + offset.y);
    box.yBottom = static_cast<float>(ph) - (std::fmin(p0.y, p1.y) * scale + offset.y);
    return box;
}

// World corners to a pixel rectangle (y down); false when it lies wholly off the output.
bool toPixels(const Affine& t, const Rect& local, float scale, Vec2 offset, int pw, int ph, SDL_FRect& out,
              bool& mirroredX, bool& mirroredY) {
    PixelBox b = pixelBox(t, local, scale, offset, ph);
    mirroredX = b.mirroredX;
    mirroredY = b.mirroredY;
    if (b.x1 <= 0.0f || b.x0 >= static_cast<float>(pw) || b.yBottom <= 0.0f ||
        b.yTop >= static_cast<float>(ph))
        return false;
    out = SDL_FRect{b.x0, b.yTop, b.x1 - b.x0, b.yBottom - b.yTop};
    return out.w > 0.0f && out.h > 0.0f;
}

// Hands a pixel clip to SDL.
void setSdlClip(SDL_Renderer* sdl, const Rect& r) {
    SDL_Rect px{static_cast<int>(std::floor(r.origin.x)), static_cast<int>(std::floor(r.origin.y)),
                static_cast<int>(std::ceil(r.size.width)), static_cast<int>(std::ceil(r.size.height))};
    // SDL treats an empty clip as none at all; a one-pixel clip off screen hides everything instead.
    if (px.w <= 0 || px.h <= 0) px = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl, &px);
}

} // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &pixelWidth_, &pixelHeight_);
}

void Renderer::setViewport(const Size& designSize, int pixelWidth, int pixelHeight, float scale,
                           const Vec2& offsetPx) {
    designSize_ = designSize;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    scale_ = scale > 0.0f ? scale : 1.0f;
    offsetPx_ = offsetPx;
}

void Renderer::clear(const Color4B& color) {
    if (!sdl_) return;
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::beginFrame() {
    drawCalls_ = 0;
    clips_.clear();
    if (sdl_) SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::drawTexture(Texture2D* texture, const Rect& source, unsigned flags, const Affine& transform,
                           const Rect& local, const Color3B& color, uint8_t opacity, BlendMode blend) {
    if (!sdl_ || !texture || opacity == 0) return;
    SDL_FRect dst;
    bool mx = false, my = false;
    if (!toPixels(transform, local, scale_, offsetPx_, pixelWidth_, pixelHeight_, dst, mx, my)) return;
    SDL_Texture* handle = texture->getHandle(sdl_);
    if (!handle) return;

    const bool rotated = (flags & kQuadRotated) != 0;
    SDL_Rect src;
    src.x = static_cast<int>(std::lround(source.origin.x));
    src.y = static_cast<int>(std::lround(source.origin.y));
    int w = static_cast<int>(std::lround(source.size.width));
    int h = static_cast<int>(std::lround(source.size.height));
    // A frame packed rotated occupies h wide and w tall in the texture.
    src.w = rotated ? h : w;
    src.h = rotated ? w : h;

    SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(handle, opacity);
    SDL_SetTextureBlendMode(handle, sdlBlend(blend));

    bool flipX = ((flags & kQuadFlipX) != 0) != mx;
    bool flipY = ((flags & kQuadFlipY) != 0) != my;
    bool diagonal = (flags & kQuadFlipDiagonal) != 0;
    ++drawCalls_;
    if (!rotated && !flipX && !flipY && !diagonal) {
        if (record_)
            record_->push_back({texture, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, 0, false,
                                Color4B(color, opacity), blend});
        SDL_RenderCopyF(sdl_, handle, &src, &dst);
        return;
    }
    // What was stored turned back upright, then the diagonal flip, then the mirrors.
    Orient m = kIdentity;
    if (rotated) m = kClockwise * kClockwise * kClockwise;
    if (diagonal) m = kTranspose * m;
    if (flipX) m = kMirrorX * m;
    if (flipY) m = kMirrorY * m;
    SDL_RendererFlip flip;
    int turns = 0;
    toSdl(m, flip, turns);
    SDL_FRect box = dst;
    SDL_FPoint pivot{0.0f, 0.0f};
    const SDL_FPoint* pivotPtr = nullptr;
    if (turns % 2 == 1) {
        // The box before the turn has the destination's sides swapped. Turned about its own
        // centre it would sit on half pixels whenever the sides differ in parity, and the
        // software renderer cuts box and pivot to whole pixels first: a pixel off. On whole
        // pixels, pick a whole-pixel box and pivot whose quarter turn lands exactly on dst.
        auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
        float bw = dst.h, bh = dst.w;
        if (whole(dst.x) && whole(dst.y) && whole(bw) && whole(bh)) {
            int dx = static_cast<int>(std::lround(dst.x)), dy = static_cast<int>(std::lround(dst.y));
            int iw = static_cast<int>(std::lround(bw)), ih = static_cast<int>(std::lround(bh));
            int bx = dx, by = dy, px, py;
            if (turns == 1) {
                int odd = ih % 2;
                by += odd;
                px = (ih + odd) / 2;
                py = px - odd;
            } else {
                int odd = iw % 2;
                bx += odd;
                py = (iw + odd) / 2;
                px = py - odd;
            }
            box = SDL_FRect{static_cast<float>(bx), static_cast<float>(by), bw, bh};
            pivot = SDL_FPoint{static_cast<float>(px), static_cast<float>(py)};
        } else {
            // Between pixels nothing lands exactly; a pivot on the box's corner square keeps
            // the turn exact for renderers that do not cut to whole pixels.
            box = SDL_FRect{dst.x, dst.y, bw, bh};
            float side = turns == 1 ? bh : bw;
            pivot = SDL_FPoint{side * 0.5f, side * 0.5f};
        }
        pivotPtr = &pivot;
    }
    if (record_)
        record_->push_back({texture, src.x, src.y, src.w, src.h, box.x, box.y, box.w, box.h, turns,
                            flip == SDL_FLIP_HORIZONTAL, Color4B(color, opacity), blend, pivotPtr != nullptr,
                            pivot.x, pivot.y});
    SDL_RenderCopyExF(sdl_, handle, &src, &box, 90.0 * turns, pivotPtr, flip);
}

void Renderer::fillRect(const Affine& transform, const Rect& local, const Color4B& color, BlendMode blend) {
    if (!sdl_ || color.a == 0) return;
    SDL_FRect dst;
    bool mx = false, my = false;
    if (!toPixels(transform, local, scale_, offsetPx_, pixelWidth_, pixelHeight_, dst, mx, my)) return;
    SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(blend));
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl_, &dst);
    ++drawCalls_;
    if (record_)
        record_->push_back({nullptr, 0, 0, 0, 0, dst.x, dst.y, dst.w, dst.h, 0, false, color, blend});
}

void Renderer::pushClip(const Affine& transform, const Rect& local) {
    PixelBox box = pixelBox(transform, local, scale_, offsetPx_, pixelHeight_);
    Rect r(box.x0, box.yTop, box.x1 - box.x0, box.yBottom - box.yTop);
    if (!clips_.empty()) {
        const Rect& top = clips_.back();
        float l = std::fmax(r.getMinX(), top.getMinX());
        float t = std::fmax(r.getMinY(), top.getMinY());
        float rr = std::fmin(r.getMaxX(), top.getMaxX());
        float b = std::fmin(r.getMaxY(), top.getMaxY());
        r = Rect(l, t, std::fmax(0.0f, rr - l), std::fmax(0.0f, b - t));
    }
    clips_.push_back(r);
    if (sdl_) setSdlClip(sdl_, r);
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (!sdl_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    setSdlClip(sdl_, clips_.back());
}

Rect Renderer::getVisibleWorldRect() const {
    float x0 = (0.0f - offsetPx_.x) / scale_;
    float x1 = (static_cast<float>(pixelWidth_) - offsetPx_.x) / scale_;
    float y0 = (0.0f - offsetPx_.y) / scale_;
    float y1 = (static_cast<float>(pixelHeight_) - offsetPx_.y) / scale_;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Renderer::isVisibleWorldRect(const Rect& world) const {
    return getVisibleWorldRect().intersectsRect(world);
}

} // namespace qe
