// The pixel layouts of textures and of the headless surface.
//
// SDL's software blitters have fast paths for ARGB8888 onto ARGB8888 or XRGB8888 (also with
// colour and opacity modulation); other layouts fall back to slower generic loops. Every SDL
// renderer takes ARGB8888 textures natively, the window's GL ones included. The surface is a
// screen and keeps no alpha of its own: blending onto XRGB8888 is the faster of the two.
#pragma once

#include <SDL_pixels.h>
#include <cstdint>

namespace qe {

constexpr uint32_t kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr uint32_t kSurfaceFormat = SDL_PIXELFORMAT_RGB888; // XRGB8888

} // namespace qe
