/*
 * Converts between base64 text and bytes. Decoding shifts 6-bit digits into an accumulator and
 * takes a byte out whenever 8 bits are pending; encoding cuts each group of three bytes into four
 * digits. The decoder works in a local buffer and hands it over only on success.
 */
#include "engine/codec/Base64.h"

namespace qe {
namespace codec {
namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digitOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Marks a character outside the alphabet; the decoder handles '=' and whitespace before
    // asking.
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

bool base64Decode(const char* text, size_t length, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    std::vector<uint8_t> bytes;
    bytes.reserve(length / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int d = digitOf(c);
        if (d < 0 || padding > 0) {
            error = d < 0 ? "invalid base64 character" : "base64 data after the padding";
            return false;
        }
        // Old bits falling off the top do no harm, since fewer than 8 are still pending. For "TW"
        // the digits 19 and 22 give 1238 in 12 bits; shifting out the lower 4 leaves 77, the
        // letter M.
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        ++digits;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    // One digit left over holds only 6 bits: no byte ends there, so the text was cut.
    if (digits % 4 == 1 || padding > 2) {
        error = "truncated base64 data";
        return false;
    }
    out.swap(bytes);
    return true;
}

std::string base64Encode(const uint8_t* data, size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        // Absent bytes stay zero and their digits become '='. The single byte 77 gives digits 19
        // and 16, so "TQ==".
        uint32_t n = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < length) n |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < length) n |= data[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < length ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < length ? kAlphabet[n & 63] : '=');
    }
    return out;
}

} // namespace codec
} // namespace qe
