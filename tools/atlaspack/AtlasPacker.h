// Packs loose PNG frames into one texture and a frame plist the engine's sprite-frame cache reads.
//
// Frames are trimmed to their visible pixels (alpha > 0) and placed with a max-rects packer,
// optionally turned 90 degrees clockwise where that fits better. Everything is deterministic:
// the same frames give the same bytes, whatever order the files were listed in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atlaspack {

struct SourceFrame {
    std::string name; // frame name as the game asks for it, e.g. "dhk.png"
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // straight alpha, rows top to bottom
};

struct PackOptions {
    bool trim = true;
    bool allowRotation = false;
    int padding = 2;    // empty pixels between frames and around the edge
    int maxSize = 4096; // largest texture side tried
    bool powerOfTwo = true;
};

struct PackedFrame {
    std::string name;
    int x = 0, y = 0;          // top-left of the frame's pixels in the texture
    int width = 0, height = 0; // upright trimmed size
    bool rotated = false;      // stored turned 90 degrees clockwise: occupies height x width
    int trimX = 0, trimY = 0;  // trimmed box inside the source picture, y down
    int sourceWidth = 0, sourceHeight = 0;
};

struct Atlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<PackedFrame> frames; // sorted by name
};

// Packs the frames. Fails (and leaves `out` untouched) on duplicate names, empty or malformed
// frames, or when they do not fit into maxSize x maxSize.
[[nodiscard]] bool packAtlas(const std::vector<SourceFrame>& frames, const PackOptions& options, Atlas& out,
                             std::string& error);

// The frame plist, format 2 or 3, naming `textureFileName` as its texture.
std::string writePlist(const Atlas& atlas, const std::string& textureFileName, int format);

// The names of the files directly inside `dir` that end in `suffix` (and are longer than it),
// sorted. Empty when the folder cannot be read.
std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix);

// Reads every "*.png" directly inside `dir` (sorted by file name); the file name is the frame name.
[[nodiscard]] bool loadFramesFromDir(const std::string& dir, std::vector<SourceFrame>& out,
                                     std::string& error);

// Shared with the tests.
std::string formatNumber(double v);

} // namespace atlaspack
