// Reading a packed atlas back, the way the review sheet and the asset tests look at one: the
// frames of a plist by the published layout rules, and a frame cut out of its texture upright
// and untrimmed, so it can be set beside its source picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/atlaspack/AtlasPacker.h"

namespace atlaspack {

struct AtlasLayout {
    int format = 0;
    std::string texture; // as the metadata names it
    int width = 0, height = 0;
    std::vector<PackedFrame> frames; // sorted by name
};

// Reads a frame plist of format 2 or 3 through the engine's property-list parser. False, with
// `error` saying why and `out` untouched, for anything that is not such an atlas (a particle
// emitter, a binary list, a frame with a malformed rectangle).
[[nodiscard]] bool readPlist(const std::string& text, AtlasLayout& out, std::string& error);

// The frame's source picture, sourceWidth x sourceHeight, rebuilt from the texture: the trimmed
// pixels at their place, turned back upright, the rest transparent. Empty when the frame points
// outside the texture or its trimmed box outside the source.
std::vector<uint8_t> cutFrame(const std::vector<uint8_t>& texture, int textureWidth, int textureHeight,
                              const PackedFrame& frame);

} // namespace atlaspack
