// A picture of a whole map for reviewing the level design: every drawn tile layer, the objects'
// first frames where the game puts them, and marks for entry points, exits and barriers (labelled
// in a small pixel font). No darkness, no fog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/maplint/MapFile.h"
#include "tools/maplint/MapLint.h"

namespace maplint {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom

    void resize(int w, int h, uint32_t colour);
    // Straight-alpha "over" blend of one pixel.
    void blend(int x, int y, const uint8_t* src, int alphaScale = 255);
    void fill(int x, int y, int w, int h, uint32_t colour);
    void outline(int x, int y, int w, int h, uint32_t colour);
    // Small capitals, 4 pixels a letter, on a dark backing so they read over any tile.
    void text(int x, int y, const std::string& s, uint32_t colour);
};

[[nodiscard]] bool loadPicture(const std::string& path, Picture& out);

struct OverviewOptions {
    std::vector<std::string> frameFolders; // where "<base>_0_0.png" source frames are looked for
    const StoryFacts* story = nullptr;
    std::string showLayer; // a hidden layer to draw as well ("final")
};

// Renders the map; false (with `error`) when a tileset picture cannot be read.
[[nodiscard]] bool renderOverview(const MapFile& map, const OverviewOptions& options, Picture& out,
                                  std::string& error);

} // namespace maplint
