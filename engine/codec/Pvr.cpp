/*
 * Writes and reads PVR v3 images as a fixed header followed by tightly packed pixels. The encoder
 * appends the header word by word, and the decoder picks fields from the matching offsets, so a
 * change to the order on one side must be made on the other. Decoding validates the format, size
 * and available bytes before it allocates, and sets the outputs last.
 */
#include "engine/codec/Pvr.h"

#include <cstring>

#include "engine/codec/Png.h"

namespace qe {
namespace codec {
namespace {

// Appends the low byte first whatever the host's byte order: kPvrVersion, 0x03525650, comes out as
// 50 56 52 03.
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t get64(const uint8_t* p) {
    return static_cast<uint64_t>(get32(p)) | (static_cast<uint64_t>(get32(p + 4)) << 32);
}

} // namespace

std::vector<uint8_t> pvrEncodeRGBA8888(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    // Each factor is widened before multiplying, so the product is not computed in int. The caller
    // must supply this many bytes and positive sides.
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    out.reserve(kPvrHeaderSize + pixels);
    put32(out, kPvrVersion);
    put32(out, 0); // flags: straight alpha
    put32(out, static_cast<uint32_t>(kPvrFormatRGBA8888));
    put32(out, static_cast<uint32_t>(kPvrFormatRGBA8888 >> 32));
    put32(out, 0); // linear colour space
    put32(out, 0); // unsigned byte normalised
    // Height precedes width here; pvrDecode reads them back from offsets 24 and 28.
    put32(out, static_cast<uint32_t>(height));
    put32(out, static_cast<uint32_t>(width));
    put32(out, 1); // depth
    put32(out, 1); // surfaces
    put32(out, 1); // faces
    put32(out, 1); // MIP levels
    // The thirteenth word: 13 * 4 = 52 bytes, which is kPvrHeaderSize, so the pixels start right
    // after it.
    put32(out, 0); // metadata size
    out.insert(out.end(), rgba, rgba + pixels);
    return out;
}

bool pvrDecode(const uint8_t* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
    if (!data || length < kPvrHeaderSize) {
        error = "truncated PVR header";
        return false;
    }
    if (get32(data) != kPvrVersion) {
        error = "not a little-endian PVR v3 image";
        return false;
    }
    uint64_t format = get64(data + 8);
    uint32_t channelType = get32(data + 20);
    uint32_t h = get32(data + 24);
    uint32_t w = get32(data + 28);
    uint32_t metaSize = get32(data + 48);
    int bytesPerPixel = format == kPvrFormatRGBA8888 ? 4 : format == kPvrFormatRGB888 ? 3 : 0;
    if (bytesPerPixel == 0) {
        error = "unsupported PVR pixel format";
        return false;
    }
    if (channelType != 0 && channelType != 2) {
        error = "unsupported PVR channel type";
        return false;
    }
    if (!pictureSizeAllowed(w, h, error)) return false;
    size_t start = kPvrHeaderSize + static_cast<size_t>(metaSize);
    size_t need = static_cast<size_t>(w) * h * static_cast<size_t>(bytesPerPixel);
    // start is compared with length first because the unsigned subtraction would wrap if the
    // metadata claimed to run past the end.
    if (start > length || length - start < need) {
        error = "truncated PVR pixel data";
        return false;
    }
    const uint8_t* src = data + start;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (bytesPerPixel == 4) {
        std::memcpy(pixels.data(), src, need);
    } else {
        // Three source bytes become four: pixel 2 is read from bytes 6 to 8, written to 8 to 10,
        // and gets its alpha at 11.
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
            pixels[i * 4 + 0] = src[i * 3 + 0];
            pixels[i * 4 + 1] = src[i * 3 + 1];
            pixels[i * 4 + 2] = src[i * 3 + 2];
            pixels[i * 4 + 3] = 255;
        }
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba.swap(pixels);
    return true;
}

} // namespace codec
} // namespace qe
