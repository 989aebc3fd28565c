// The tests' one offscreen canvas: a software renderer on a surface of w x h pixels, one design
// unit to one pixel. On the screen's own surface (the headless window's format, no alpha) for the
// renderer's tests, or on one that keeps alpha for what a node leaves transparent.
#pragma once

#include <SDL.h>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace qe_test {

class OffscreenCanvas {
public:
    enum class Surface { Screen, WithAlpha };
    using Pixel = std::array<uint8_t, 4>;

    // A frame is begun on black.
    OffscreenCanvas(int w, int h, Surface surface = Surface::Screen) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(
            0, w, h, 32,
            surface == Surface::Screen ? qe::kSurfaceFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32));
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<qe::Renderer>(sdl_);
        renderer_->setViewport(qe::Size(static_cast<float>(w), static_cast<float>(h)), w, h, 1.0f,
                               qe::Vec2());
        renderer_->beginFrame();
        renderer_->clear(qe::Color4B::BLACK);
    }
    ~OffscreenCanvas() {
        qe::Texture2D::releaseHandlesFor(sdl_);
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    qe::Renderer& renderer() { return *renderer_; }
    // A new frame, cleared to transparent, with the node's tree drawn on it.
    void draw(qe::Node* node) {
        renderer_->beginFrame();
        renderer_->clear(qe::Color4B(0, 0, 0, 0));
        node->visit(*renderer_, qe::Affine::IDENTITY, 255, qe::Color3B::WHITE);
    }
    // Pixel (x, y) with y down from the top row, as the picture is stored.
    Pixel at(int x, int y) const {
        const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        uint32_t v;
        std::memcpy(&v, p, 4);
        Pixel c;
        SDL_GetRGBA(v, surface_->format, &c[0], &c[1], &c[2], &c[3]);
        return c;
    }
    // The pixel covering world point (x + 0.5, y + 0.5), y up from the bottom row.
    qe::Color4B world(int x, int y) const {
        Pixel c = at(x, h_ - 1 - y);
        return qe::Color4B(c[0], c[1], c[2], c[3]);
    }
    // RGBA, row by row from the top.
    std::vector<uint8_t> pixels() const {
        std::vector<uint8_t> out;
        out.reserve(static_cast<size_t>(w_ * h_ * 4));
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Pixel c = at(x, y);
                out.insert(out.end(), c.begin(), c.end());
            }
        return out;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<qe::Renderer> renderer_;
};

} // namespace qe_test
