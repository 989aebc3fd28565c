#include "engine/codec/Png.h"

#include <cstdio>
#include <cstring>
#include <png.h>

namespace qe {
namespace codec {

bool pngDecode(const uint8_t* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
    if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        error = image.message[0] ? image.message : "cannot read PNG header";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        error = "bad PNG size";
        return false;
    }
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
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return false;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) return false;
    out.resize(size);
    return true;
}

bool pngWriteFile(const std::string& path, int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> bytes;
    if (!pngEncode(width, height, rgba, bytes)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace codec
} // namespace qe
