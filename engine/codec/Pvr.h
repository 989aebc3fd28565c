// PVR v3 images with 8-bit RGBA pixels: the image inside every ".pvr.ccz".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
namespace codec {

constexpr size_t kPvrHeaderSize = 52;
constexpr uint32_t kPvrVersion = 0x03525650u; // "PVR\3" read little-endian
constexpr uint64_t kPvrFormatRGBA8888 = 0x0808080861626772ull;
constexpr uint64_t kPvrFormatRGB888 = 0x0008080800626772ull;

// A PVR v3 file of one 2D surface, no MIP levels, no metadata, rows top to bottom.
std::vector<uint8_t> pvrEncodeRGBA8888(int width, int height, const uint8_t* rgba);

// Reads RGBA8888 or RGB888 (given alpha 255), unsigned-byte-normalised, first surface only.
// Metadata blocks are skipped. On failure `error` says why and nothing else is touched.
[[nodiscard]] bool pvrDecode(const uint8_t* data, size_t length, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error);

} // namespace codec
} // namespace qe
