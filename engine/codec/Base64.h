// Base64 text to bytes, as TMX layer data, property lists and particle textures carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
namespace codec {

// Whitespace anywhere is skipped; padding is optional. Any other stray character, or a
// length that cannot come from whole bytes, fails with `error` set and `out` left empty.
[[nodiscard]] bool base64Decode(const char* text, size_t length, std::vector<uint8_t>& out,
                                std::string& error);
[[nodiscard]] inline bool base64Decode(const std::string& text, std::vector<uint8_t>& out,
                                       std::string& error) {
    return base64Decode(text.data(), text.size(), out, error);
}

std::string base64Encode(const uint8_t* data, size_t length);

} // namespace codec
} // namespace qe
