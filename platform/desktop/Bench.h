// `--bench`: the headless frame cost of a busy scene, against the same draw calls made
// straight to SDL with no engine in between.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace qe {
namespace desktop {

struct Options;

int runBench(const Options& options);

// A recorded draw list replayed straight to SDL, as a program without an engine would draw it.
void drawRaw(SDL_Renderer* sdl, const std::vector<Renderer::DrawRecord>& list);

} // namespace desktop
} // namespace qe
