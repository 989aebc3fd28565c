/*
 * Turns encoded picture bytes into RGBA pixels. initWithPath reads a whole file and hands it to
 * initWithData, which picks a decoder from the leading bytes; a CCZ container is unpacked first
 * and its content then goes through the PVR decoder. The container key is shared by all images and
 * guarded by a mutex, because loads may run on another thread than the one that set it.
 */
#include "engine/texture/Image.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/codec/Ccz.h"
#include "engine/codec/Png.h"
#include "engine/codec/Pvr.h"

namespace qe {
namespace {

std::mutex gKeyMutex;
codec::CczKey gKey;
bool gHasKey = false;

bool isPng(const uint8_t* data, size_t length) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return length >= 8 && std::memcmp(data, sig, 8) == 0;
}

bool isPvr(const uint8_t* data, size_t length) {
    return length >= 4 && std::memcmp(data, "PVR\x03", 4) == 0;
}

} // namespace

// The lock spans all four words and the flag, so a concurrent load copies either the old key or
// the new one, not a mixture.
void Image::setCczKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) {
    std::lock_guard<std::mutex> lock(gKeyMutex);
    gKey.words[0] = k0;
    gKey.words[1] = k1;
    gKey.words[2] = k2;
    gKey.words[3] = k3;
    gHasKey = true;
}

bool Image::hasCczKey() {
    std::lock_guard<std::mutex> lock(gKeyMutex);
    return gHasKey;
}

bool Image::initWithData(const uint8_t* data, size_t length, std::string& error) {
    if (!data || length == 0) {
        error = "empty file";
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (isPng(data, length)) {
        if (!codec::pngDecode(data, length, w, h, pixels, error)) return false;
    } else if (codec::isCcz(data, length)) {
        // Copying the key under the lock keeps the mutex free during the slow decode.
        codec::CczKey key;
        bool haveKey;
        {
            std::lock_guard<std::mutex> lock(gKeyMutex);
            key = gKey;
            haveKey = gHasKey;
        }
        std::vector<uint8_t> raw;
        if (!codec::cczDecode(data, length, haveKey ? &key : nullptr, raw, error)) return false;
        if (!codec::pvrDecode(raw.data(), raw.size(), w, h, pixels, error)) return false;
    } else if (isPvr(data, length)) {
        if (!codec::pvrDecode(data, length, w, h, pixels, error)) return false;
    } else {
        error = "unknown picture format (not PNG, PVR or .pvr.ccz)";
        return false;
    }
    // Decoding went into locals, so every failing return above leaves the old picture intact.
    width_ = w;
    height_ = h;
    rgba_.swap(pixels);
    return true;
}

bool Image::initWithPath(const std::string& path, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before fclose.
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        error = "read error";
        return false;
    }
    return initWithData(bytes.data(), bytes.size(), error);
}

} // namespace qe
