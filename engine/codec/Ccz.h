// The ".pvr.ccz" texture container, shared by the engine's loader and the atlas packer.
//
// Layout (all integers little-endian):
//   offset 0   char[4]  magic "QCZ1"
//   offset 4   u16      flags: bit 0 set = the payload is encrypted
//   offset 6   u16      compression: 0 = zlib
//   offset 8   u32      length of the uncompressed data
//   offset 12  u32      CRC-32 of the uncompressed data
//   offset 16  ...      payload: one zlib stream. When encrypted, the stream is XORed with an
//                       XTEA counter-mode key stream under the four key words (block i is
//                       XTEA(key, {i, crc})), so a wrong key fails the inflate or the CRC.
// The uncompressed data is a PVR v3 image (see Pvr.h), RGBA8888 for everything we pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
namespace codec {

struct CczKey {
    uint32_t words[4] = {0, 0, 0, 0};
};

constexpr size_t kCczHeaderSize = 16;

// True when the bytes start with the container's magic.
bool isCcz(const uint8_t* data, size_t length);

// Compresses (and, with a key, encrypts) raw bytes into a container. Deterministic.
std::vector<uint8_t> cczEncode(const std::vector<uint8_t>& raw, const CczKey* key);

// Opens a container. An encrypted one needs the key. On failure `error` says why
// (truncated, bad magic, missing or wrong key, corrupt data) and `out` is left empty.
[[nodiscard]] bool cczDecode(const uint8_t* data, size_t length, const CczKey* key, std::vector<uint8_t>& out,
                             std::string& error);

// The XTEA counter-mode stream, exposed for the tests.
void cczCrypt(uint8_t* data, size_t length, const CczKey& key, uint32_t nonce);

} // namespace codec
} // namespace qe
