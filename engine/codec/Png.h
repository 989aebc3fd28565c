// PNG files to and from RGBA8888 pixels (rows top to bottom, straight alpha), over libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
namespace codec {

// Any PNG colour type and depth comes out as 8-bit RGBA. On failure `error` says why.
[[nodiscard]] bool pngDecode(const uint8_t* data, size_t length, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error);

// Encodes 8-bit RGBA. Deterministic: no time stamps or text chunks.
[[nodiscard]] bool pngEncode(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

[[nodiscard]] bool pngWriteFile(const std::string& path, int width, int height, const uint8_t* rgba);

} // namespace codec
} // namespace qe
