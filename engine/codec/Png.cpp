/*
 * Converts between PNG bytes and packed 8-bit RGBA through libpng's simplified png_image
 * interface. Decoding tests the signature, then the size claimed in the header, and only then lets
 * libpng read the file and a pixel buffer be allocated; the caller's outputs are set last.
 * Encoding works in memory, and pngWriteFile stores that result on disk.
 */
#include "engine/codec/Png.h"

#include <cstdio>
#include <cstring>
#include <png.h>

namespace qe {
namespace codec {

namespace {

// PNG integers are big-endian, and shifting gives the same value on any host: 00 00 01 00 reads as
// 256.
uint32_t getBig32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Checks the header's claimed size against the limits and against what the file's bytes can
// hold, before libpng allocates anything for it.
bool checkClaimedSize(const uint8_t* data, size_t length, std::string& error) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height, depth, colour type.
    if (length < 8 + 8 + 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        error = "PNG without a header chunk";
        return false;
    }
    uint32_t w = getBig32(data + 16);
    uint32_t h = getBig32(data + 20);
    // This comes before the arithmetic: with both sides at most 16384, the products below stay far
    // inside 64 bits.
    if (!pictureSizeAllowed(w, h, error)) return false;
    uint64_t depth = data[24];
    uint64_t channels;
    switch (data[25]) {
    case 0:
        channels = 1;
        break; // grey
    case 2:
        channels = 3;
        break; // RGB
    case 3:
        channels = 1;
        break; // palette
    case 4:
        channels = 2;
        break; // grey + alpha
    case 6:
        channels = 4;
        break; // RGBA
    default:
        error = "PNG with an unknown colour type";
        return false;
    }
    // Bits round up to whole bytes: a row of 10 one-bit grey pixels takes 1 + 17 / 8 = 3 bytes.
    uint64_t rowBytes = 1 + (static_cast<uint64_t>(w) * depth * channels + 7) / 8; // filter byte + pixels
    uint64_t packed = rowBytes * h;
    // A 4096 x 4096 RGBA picture at depth 8 unpacks to 16385 * 4096 = 67112960 bytes, so a file
    // under 65032 bytes cannot hold it and is refused.
    if (packed > static_cast<uint64_t>(length) * kMaxDeflateRatio) {
        error = "PNG claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than its " +
                std::to_string(length) + " bytes can hold";
        return false;
    }
    return true;
}

} // namespace

bool pictureSizeAllowed(uint64_t width, uint64_t height, std::string& error) {
    // The side tests run before the product, so it cannot wrap. 8192 x 2048 is exactly the pixel
    // limit and passes; 8192 x 4096 has allowed sides but too many pixels.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > kMaxPicturePixels) {
        error = "bad picture size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    return true;
}

bool pngDecode(const uint8_t* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
    if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    if (!checkClaimedSize(data, length, error)) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        error = image.message[0] ? image.message : "cannot read PNG header";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // Tests the size libpng itself parsed, since that one sets the allocation below.
    if (!pictureSizeAllowed(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    // PNG_IMAGE_SIZE depends on image.format, so the format has to be set before this line; RGBA
    // gives width * height * 4 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message[0] ? image.message : "cannot decode PNG";
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.swap(pixels);
    return true;
}

bool pngEncode(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only measures. The second call writes into the buffer and sets
    // size to the bytes really used.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return false;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) return false;
    out.resize(size);
    return true;
}

bool pngWriteFile(const std::string& path, int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> bytes;
    // Encoding finishes before the file is opened, so a failed encode leaves an existing file as
    // it was.
    if (!pngEncode(width, height, rgba, bytes)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may fail only when they are flushed.
    return std::fclose(f) == 0 && ok;
}

} // namespace codec
} // namespace qe
