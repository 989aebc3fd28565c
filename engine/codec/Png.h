// PNG files to and from RGBA8888 pixels (rows top to bottom, straight alpha), over libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
namespace codec {

// What a picture may claim before a byte of it is decoded: a side of at most 16384 pixels and 16
// million pixels in all (64 MiB of RGBA), several times the largest sheet the game ships.
constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;
// Deflate shrinks data by at most about 1032 to 1: compressed bytes can stand for no more.
constexpr uint64_t kMaxDeflateRatio = 1032;

// True when a claimed size is within the limits above; otherwise `error` says why.
bool pictureSizeAllowed(uint64_t width, uint64_t height, std::string& error);

// Any PNG colour type and depth comes out as 8-bit RGBA. On failure `error` says why.
[[nodiscard]] bool pngDecode(const uint8_t* data, size_t length, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error);

// Encodes 8-bit RGBA. Deterministic: no time stamps or text chunks.
[[nodiscard]] bool pngEncode(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

[[nodiscard]] bool pngWriteFile(const std::string& path, int width, int height, const uint8_t* rgba);

} // namespace codec
} // namespace qe
