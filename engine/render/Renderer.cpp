#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace qe {

SDL_BlendMode toSdlBlendMode(BlendMode b) {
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

namespace {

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

// Cuts a copy that reaches past `area` to the source pixels that can be seen there. `dst` is
// the copy's place on screen and `m` how the stored picture lies in it. SDL cuts a rectangle
// to whole pixels by truncating each number; the cut starts from that same rectangle and hands
// back whole numbers, so the kept part lands where it did in the whole copy (up to a rounding
// step where a source pixel is not a whole number of screen pixels). False when none is seen.
bool cutToArea(SDL_FRect& dst, SDL_Rect& src, const Orient& m, const SDL_Rect& area, bool linear) {
    const float ax0 = static_cast<float>(area.x), ay0 = static_cast<float>(area.y);
    const float ax1 = ax0 + static_cast<float>(area.w), ay1 = ay0 + static_cast<float>(area.h);
    if (dst.x >= ax0 && dst.y >= ay0 && dst.x + dst.w <= ax1 && dst.y + dst.h <= ay1) return true;
    const float x = std::trunc(dst.x), y = std::trunc(dst.y);
    const float w = std::trunc(dst.w), h = std::trunc(dst.h);
    if (w <= 0.0f || h <= 0.0f || src.w <= 0 || src.h <= 0) return false;
    // Screen x runs along the stored picture's rows when m.a is set, else along its columns.
    const bool xAlongRows = m.a != 0;
    const int nx = xAlongRows ? src.w : src.h, ny = xAlongRows ? src.h : src.w;
    const int signX = xAlongRows ? m.a : m.b, signY = xAlongRows ? m.d : m.c;
    auto span = [linear](float base, float length, int n, float lo, float hi, int& k0, int& k1) {
        const float cell = length / static_cast<float>(n);
        k0 = std::clamp(static_cast<int>(std::floor((lo - base) / cell)), 0, n);
        k1 = std::clamp(static_cast<int>(std::ceil((hi - base) / cell)), 0, n);
        // A scaled linear copy blends each screen pixel with the next source pixel: keep it.
        if (linear && std::fabs(cell - 1.0f) > 1e-4f) {
            k0 = std::max(0, k0 - 1);
            k1 = std::min(n, k1 + 1);
        }
        return k1 > k0;
    };
    int kx0, kx1, ky0, ky1;
    if (!span(x, w, nx, ax0, ax1, kx0, kx1) || !span(y, h, ny, ay0, ay1, ky0, ky1)) return false;
    auto edge = [](float base, float length, int n, int k) {
        return base + std::round(length * static_cast<float>(k) / static_cast<float>(n));
    };
    const float x0 = edge(x, w, nx, kx0), x1 = edge(x, w, nx, kx1);
    const float y0 = edge(y, h, ny, ky0), y1 = edge(y, h, ny, ky1);
    if (x1 <= x0 || y1 <= y0) return false;
    dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    // The kept cells, counted from the stored picture's own end when the axis runs backwards.
    auto stored = [](int sign, int n, int k0, int k1, int& from, int& count) {
        from = sign > 0 ? k0 : n - k1;
        count = k1 - k0;
    };
    int a0, an, b0, bn; // along the screen's x, then y
    stored(signX, nx, kx0, kx1, a0, an);
    stored(signY, ny, ky0, ky1, b0, bn);
    if (xAlongRows) {
        src = SDL_Rect{src.x + a0, src.y + b0, an, bn};
    } else {
        src = SDL_Rect{src.x + b0, src.y + a0, bn, an};
    }
    return true;
}

// A pixel clip on whole pixels, as SDL takes it.
SDL_Rect wholeClip(const Rect& r) {
    return SDL_Rect{static_cast<int>(std::floor(r.origin.x)), static_cast<int>(std::floor(r.origin.y)),
                    static_cast<int>(std::ceil(r.size.width)), static_cast<int>(std::ceil(r.size.height))};
}

// Hands a pixel clip to SDL.
void setSdlClip(SDL_Renderer* sdl, const Rect& r) {
    SDL_Rect px = wholeClip(r);
    // SDL treats an empty clip as none at all; a one-pixel clip off screen hides everything instead.
    if (px.w <= 0 || px.h <= 0) px = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(sdl, &px);
}

} // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &pixelWidth_, &pixelHeight_);
}

Renderer::~Renderer() {
    if (offscreen_) SDL_DestroyTexture(offscreen_);
}

void Renderer::countBlend(const SDL_FRect& dst, BlendMode blend) {
    if (blend == BlendMode::None) return;
    float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    float x1 = std::min(dst.x + dst.w, static_cast<float>(pixelWidth_));
    float y1 = std::min(dst.y + dst.h, static_cast<float>(pixelHeight_));
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        x0 = std::max(x0, c.origin.x);
        y0 = std::max(y0, c.origin.y);
        x1 = std::min(x1, c.origin.x + c.size.width);
        y1 = std::min(y1, c.origin.y + c.size.height);
    }
    if (x1 > x0 && y1 > y0) blendedPixels_ += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
}

bool Renderer::beginOffscreen(float factor, const Color4B& clear) {
    if (!sdl_ || dryRun_ || record_ || inOffscreen_ || factor <= 0.0f || factor >= 1.0f) return false;
    if (!SDL_RenderTargetSupported(sdl_) || pixelWidth_ <= 0 || pixelHeight_ <= 0) return false;
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixelWidth_) * factor)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixelHeight_) * factor)));
    if (!offscreen_ || offscreenW_ != w || offscreenH_ != h) {
        if (offscreen_) SDL_DestroyTexture(offscreen_);
        offscreen_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        offscreenW_ = offscreen_ ? w : 0;
        offscreenH_ = offscreen_ ? h : 0;
        if (!offscreen_) return false;
        SDL_SetTextureBlendMode(offscreen_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(offscreen_, SDL_ScaleModeLinear);
    }
    saved_ = Output{pixelWidth_, pixelHeight_, scale_, offsetPx_, clips_, SDL_GetRenderTarget(sdl_)};
    if (SDL_SetRenderTarget(sdl_, offscreen_) != 0) return false;
    inOffscreen_ = true;
    const float fx = static_cast<float>(w) / static_cast<float>(pixelWidth_);
    pixelWidth_ = w;
    pixelHeight_ = h;
    scale_ *= fx;
    offsetPx_ = Vec2(offsetPx_.x * fx, offsetPx_.y * fx);
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
    return true;
}

void Renderer::releaseOffscreen() {
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    offscreen_ = nullptr;
    offscreenW_ = offscreenH_ = 0;
}

void Renderer::endOffscreen() {
    if (!inOffscreen_) return;
    inOffscreen_ = false;
    SDL_SetRenderTarget(sdl_, saved_.target);
    pixelWidth_ = saved_.pixelWidth;
    pixelHeight_ = saved_.pixelHeight;
    scale_ = saved_.scale;
    offsetPx_ = saved_.offsetPx;
    clips_ = saved_.clips;
    if (clips_.empty())
        SDL_RenderSetClipRect(sdl_, nullptr);
    else
        setSdlClip(sdl_, clips_.back());
    SDL_FRect whole{0.0f, 0.0f, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
    SDL_RenderCopyF(sdl_, offscreen_, nullptr, &whole);
    ++drawCalls_;
    countBlend(whole, BlendMode::Alpha);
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
    if (!sdl_ || dryRun_) return;
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
}

void Renderer::beginFrame() {
    drawCalls_ = 0;
    blendedPixels_ = 0;
    clips_.clear();
    if (sdl_ && !dryRun_) SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::drawTexture(Texture2D* texture, const Rect& source, unsigned flags, const Affine& transform,
                           const Rect& local, const Color3B& color, uint8_t opacity, BlendMode blend) {
    if (!sdl_ || !texture || opacity == 0) return;
    SDL_FRect dst;
    bool mx = false, my = false;
    if (!toPixels(transform, local, scale_, offsetPx_, pixelWidth_, pixelHeight_, dst, mx, my)) return;

    const bool rotated = (flags & kQuadRotated) != 0;
    SDL_Rect src;
    src.x = static_cast<int>(std::lround(source.origin.x));
    src.y = static_cast<int>(std::lround(source.origin.y));
    int w = static_cast<int>(std::lround(source.size.width));
    int h = static_cast<int>(std::lround(source.size.height));
    // A frame packed rotated occupies h wide and w tall in the texture.
    src.w = rotated ? h : w;
    src.h = rotated ? w : h;

    bool flipX = ((flags & kQuadFlipX) != 0) != mx;
    bool flipY = ((flags & kQuadFlipY) != 0) != my;
    bool diagonal = (flags & kQuadFlipDiagonal) != 0;
    // What was stored turned back upright, then the diagonal flip, then the mirrors.
    Orient m = kIdentity;
    if (rotated) m = kClockwise * kClockwise * kClockwise;
    if (diagonal) m = kTranspose * m;
    if (flipX) m = kMirrorX * m;
    if (flipY) m = kMirrorY * m;
    if (cutToVisible_) {
        SDL_Rect area{0, 0, pixelWidth_, pixelHeight_};
        if (!clips_.empty()) {
            const SDL_Rect clip = wholeClip(clips_.back());
            if (!SDL_IntersectRect(&area, &clip, &area)) return;
        }
        if (!cutToArea(dst, src, m, area, texture->getFilter() == Texture2D::Filter::Linear)) return;
    }

    SDL_Texture* handle = dryRun_ ? nullptr : texture->getHandle(sdl_);
    if (!handle && !dryRun_) return;
    if (handle) {
        SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(handle, opacity);
        SDL_SetTextureBlendMode(handle, toSdlBlendMode(blend));
    }
    ++drawCalls_;
    countBlend(dst, blend);
    if (m == kIdentity) {
        if (record_)
            record_->push_back({texture, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, 0, false,
                                Color4B(color, opacity), blend});
        if (handle) SDL_RenderCopyF(sdl_, handle, &src, &dst);
        return;
    }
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
    if (handle) SDL_RenderCopyExF(sdl_, handle, &src, &box, 90.0 * turns, pivotPtr, flip);
}

void Renderer::fillRect(const Affine& transform, const Rect& local, const Color4B& color, BlendMode blend) {
    if (!sdl_ || color.a == 0) return;
    SDL_FRect dst;
    bool mx = false, my = false;
    if (!toPixels(transform, local, scale_, offsetPx_, pixelWidth_, pixelHeight_, dst, mx, my)) return;
    if (!dryRun_) {
        SDL_SetRenderDrawBlendMode(sdl_, toSdlBlendMode(blend));
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl_, &dst);
    }
    ++drawCalls_;
    countBlend(dst, blend);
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
    if (sdl_ && !dryRun_) setSdlClip(sdl_, r);
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (!sdl_ || dryRun_) return;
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
