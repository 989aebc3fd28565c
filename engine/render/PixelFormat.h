// The pixel layout of textures and of the headless surface.
//
// SDL's software blitters have fast paths for ARGB8888 onto ARGB8888 (also with colour and
// opacity modulation); other layouts fall back to slower generic loops. Every SDL renderer
// takes ARGB8888 textures natively, the window's GL ones included.
#pragma once

#include <SDL_pixels.h>
#include <cstdint>

namespace qe {

constexpr uint32_t kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

} // namespace qe
