#include "engine/audio/SoundFile.h"

#include <SDL.h>
#include <cstring>

namespace qe {
namespace {

uint32_t little32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The mixer converts every effect to the device's format at load; a format far outside what any
// sound is recorded in (a rate of millions, hundreds of channels) makes it size its buffers
// from nonsense. The stream is at the chunk's data.
bool formatIsSane(SDL_RWops* rw, Sint64 length, std::string& error) {
    uint8_t f[16];
    if (length < 16 || SDL_RWread(rw, f, 1, sizeof f) != sizeof f) {
        error = "its 'fmt ' chunk is too short";
        return false;
    }
    uint32_t channels = little16(f + 2);
    uint32_t rate = little32(f + 4);
    uint32_t bits = little16(f + 14);
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || bits > 64) {
        error = "its format (" + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz, " +
                std::to_string(bits) + " bits) is no sound's";
        return false;
    }
    return true;
}

// What the first bytes say the file is.
SoundFormat formatOf(const uint8_t* head, size_t length) {
    if (length >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return SoundFormat::Wav;
    // An ID3 tag, or straight away an MPEG audio frame's sync word.
    if (length >= 3 && std::memcmp(head, "ID3", 3) == 0) return SoundFormat::Mp3;
    if (length >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return SoundFormat::Mp3;
    return SoundFormat::Unknown;
}

} // namespace

bool checkSoundStream(SDL_RWops* rw, std::string& error, SoundFormat* format) {
    if (format) *format = SoundFormat::Unknown;
    if (!rw) {
        error = "no sound data";
        return false;
    }
    Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        error = "cannot tell the size of the sound file";
        return false;
    }
    uint8_t head[12] = {};
    size_t got = SDL_RWread(rw, head, 1, sizeof head);
    SoundFormat kind = formatOf(head, got);
    bool ok = kind != SoundFormat::Unknown;
    if (!ok) error = "not a sound file the game plays (WAV or MP3)";
    if (kind == SoundFormat::Wav) {
        // Every chunk must fit in what is left of the file.
        Sint64 at = 12;
        uint8_t chunk[8];
        while (ok && at + 8 <= size) {
            if (SDL_RWseek(rw, at, RW_SEEK_SET) != at ||
                SDL_RWread(rw, chunk, 1, sizeof chunk) != sizeof chunk)
                break;
            Sint64 length = little32(chunk + 4);
            if (length > size - at - 8) {
                error = "its '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk claims " +
                        std::to_string(length) + " bytes, the file has " + std::to_string(size - at - 8) +
                        " after it";
                ok = false;
            } else if (std::memcmp(chunk, "fmt ", 4) == 0) {
                ok = formatIsSane(rw, length, error);
            }
            at += 8 + length + (length & 1); // chunks are padded to an even length
        }
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    if (ok && format) *format = kind;
    return ok;
}

} // namespace qe
