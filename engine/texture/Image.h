// Decoded pictures: PNG files, and ".pvr.ccz" containers (zlib, optionally encrypted under the
// four atlas key words) holding a PVR v3 image. Plain data, safe to make on the loader thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {

class Image {
public:
    // The key words of encrypted containers; set once at launch, before the first load.
    static void setCczKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);
    static bool hasCczKey();

    // Decodes PNG, a raw PVR v3 image or a ".pvr.ccz" container, told apart by their first
    // bytes. On failure `error` says why and the image is left unchanged.
    [[nodiscard]] bool initWithData(const uint8_t* data, size_t length, std::string& error);
    // Reads a file by its path as given (no asset lookup, so the loader thread may call it).
    [[nodiscard]] bool initWithPath(const std::string& path, std::string& error);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Rows top to bottom, straight alpha, width * height * 4 bytes.
    std::vector<uint8_t>& getPixels() { return rgba_; }
    const std::vector<uint8_t>& getPixels() const { return rgba_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace qe
