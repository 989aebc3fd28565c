// The same draw calls made straight to SDL by a program with no engine in between: what the
// benchmarks hold the engine's frames against.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace qe {
namespace desktop {

// The same draw calls made straight to SDL by a program with no engine: its own surface and
// its own copies of the textures, in one pair of pixel formats.
class RawBackend {
public:
    RawBackend(int width, int height, uint32_t surfaceFormat, uint32_t textureFormat)
        : textureFormat_(textureFormat) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surfaceFormat);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~RawBackend() {
        for (auto& kv : textures_)
            SDL_DestroyTexture(kv.second);
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    RawBackend(const RawBackend&) = delete;
    RawBackend& operator=(const RawBackend&) = delete;
    bool ok() const { return sdl_ != nullptr; }

    void draw(const std::vector<Renderer::DrawRecord>& list) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        for (const auto& d : list) {
            SDL_FRect dst{d.dx, d.dy, d.dw, d.dh};
            SDL_BlendMode blend = toSdlBlendMode(d.blend);
            if (!d.texture) {
                SDL_SetRenderDrawBlendMode(sdl_, blend);
                SDL_SetRenderDrawColor(sdl_, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderFillRectF(sdl_, &dst);
                continue;
            }
            SDL_Texture* t = textureFor(d.texture);
            if (!t) continue;
            SDL_SetTextureColorMod(t, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(t, d.color.a);
            SDL_SetTextureBlendMode(t, blend);
            SDL_Rect src{d.sx, d.sy, d.sw, d.sh};
            if (d.quarterTurns == 0 && !d.mirrorX) {
                SDL_RenderCopyF(sdl_, t, &src, &dst);
            } else {
                SDL_FPoint pivot{d.px, d.py};
                SDL_RenderCopyExF(sdl_, t, &src, &dst, 90.0 * d.quarterTurns, d.hasPivot ? &pivot : nullptr,
                                  d.mirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            }
        }
        SDL_RenderFlush(sdl_);
    }

private:
    SDL_Texture* textureFor(Texture2D* texture) {
        auto it = textures_.find(texture);
        if (it != textures_.end()) return it->second;
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        std::vector<uint8_t> rgba = texture->getPixels(), converted(rgba.size());
        SDL_Texture* t = SDL_CreateTexture(sdl_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t && SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, textureFormat_,
                                   converted.data(), w * 4) == 0) {
            SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
            SDL_SetTextureScaleMode(t, texture->getFilter() == Texture2D::Filter::Nearest
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
        }
        textures_[texture] = t;
        return t;
    }

    uint32_t textureFormat_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unordered_map<Texture2D*, SDL_Texture*> textures_;
};

// The raw side in the pair of surface and texture formats that draws this list fastest here
// (the backend's limit), timed over `frames` frames; `chosen` names the pair. None when SDL
// takes no pair at all.
std::unique_ptr<RawBackend> fastestRaw(const std::vector<Renderer::DrawRecord>& list, int width, int height,
                                       int frames, std::string& chosen);

} // namespace desktop
} // namespace qe
