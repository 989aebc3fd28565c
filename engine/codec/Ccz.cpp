/*
 * Packs bytes into a small container and unpacks them again: a header with magic, flags,
 * compression, raw length and checksum, then a zlib stream that may be encrypted. Encoding
 * compresses, then encrypts; decoding validates the header, decrypts, inflates and checks the
 * result, in exactly the reverse order. The CRC-32 of the raw bytes does double duty as integrity
 * check and as nonce of the cipher, so the decoder has the nonce from the header before it touches
 * the payload.
 */
#include "engine/codec/Ccz.h"

#include <cstring>
#include <zlib.h>

#include "engine/codec/Png.h"
#include "engine/codec/Pvr.h"

namespace qe {
namespace codec {
namespace {

const char kMagic[4] = {'Q', 'C', 'Z', '1'};
// Room for the PVR metadata blocks beside the pixels (the packer writes none).
constexpr uint64_t kMaxCczMetadata = 1 << 20;
constexpr uint16_t kFlagEncrypted = 1;

// Header numbers are written low byte first whatever the machine's own order: 0x1234 is stored as
// 34 12.
void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t get32(const uint8_t* p) {
    // Each byte is widened before shifting; as a promoted int, a high byte of 128 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Scrambles one 64-bit block in place. The two halves feed each other and the sum advances between
// them, so these statements cannot be reordered. No inverse is needed, because the cipher only
// produces a key stream.
void xteaEncipher(uint32_t v[2], const uint32_t key[4]) {
    uint32_t v0 = v[0], v1 = v[1], sum = 0;
    const uint32_t delta = 0x9E3779B9u;
    for (int i = 0; i < 32; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
    v[0] = v0;
    v[1] = v1;
}

} // namespace

bool isCcz(const uint8_t* data, size_t length) {
    return data && length >= 4 && std::memcmp(data, kMagic, 4) == 0;
}

// XORs the data with a key stream made from block number and nonce, so the same call encrypts and
// decrypts. Numbering starts at 0 with the pointer given, so the payload must be passed whole, not
// in pieces. Byte 10 uses block 1, stream byte 2; a short last block just leaves stream bytes
// unused.
void cczCrypt(uint8_t* data, size_t length, const CczKey& key, uint32_t nonce) {
    uint32_t block[2];
    uint8_t stream[8];
    for (size_t i = 0; i < length; ++i) {
        if (i % 8 == 0) {
            block[0] = static_cast<uint32_t>(i / 8);
            block[1] = nonce;
            xteaEncipher(block, key.words);
            for (int b = 0; b < 4; ++b) {
                stream[b] = static_cast<uint8_t>(block[0] >> (8 * b));
                stream[4 + b] = static_cast<uint8_t>(block[1] >> (8 * b));
            }
        }
        data[i] ^= stream[i % 8];
    }
}

std::vector<uint8_t> cczEncode(const std::vector<uint8_t>& raw, const CczKey* key) {
    // Worst-case size for the buffer; compress2 overwrites it with the size really used, hence the
    // resize below.
    uLongf bound = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(bound);
    if (compress2(packed.data(), &bound, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        return {};
    packed.resize(bound);
    uint32_t crc = static_cast<uint32_t>(crc32(0L, raw.data(), static_cast<uInt>(raw.size())));
    // Encryption comes after compression because encrypted bytes look random and would hardly
    // shrink.
    if (key) cczCrypt(packed.data(), packed.size(), *key, crc);

    std::vector<uint8_t> out;
    out.reserve(kCczHeaderSize + packed.size());
    out.insert(out.end(), kMagic, kMagic + 4);
    put16(out, key ? kFlagEncrypted : 0);
    // The compression field; 0 is the only value cczDecode() accepts.
    put16(out, 0);
    put32(out, static_cast<uint32_t>(raw.size()));
    put32(out, crc);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

bool cczDecode(const uint8_t* data, size_t length, const CczKey* key, std::vector<uint8_t>& out,
               std::string& error) {
    out.clear();
    // Must precede the field reads below, which reach up to byte 15.
    if (!data || length < kCczHeaderSize) {
        error = "truncated container header";
        return false;
    }
    if (!isCcz(data, length)) {
        error = "not a QCZ1 container";
        return false;
    }
    uint16_t flags = get16(data + 4);
    uint16_t compression = get16(data + 6);
    uint32_t rawLength = get32(data + 8);
    uint32_t crc = get32(data + 12);
    if (compression != 0) {
        error = "unknown compression " + std::to_string(compression);
        return false;
    }
    // The claimed length is checked before anything is allocated for it: no bigger than the
    // largest picture allowed, and no more than the payload can inflate to.
    const uint64_t payloadLength = length - kCczHeaderSize;
    // The 64 spare bytes keep the ratio test from being too tight for very small payloads.
    if (rawLength > kPvrHeaderSize + kMaxCczMetadata + kMaxPicturePixels * 4 ||
        rawLength > payloadLength * kMaxDeflateRatio + 64) {
        error = "uncompressed length " + std::to_string(rawLength) + " too large for " +
                std::to_string(payloadLength) + " bytes of payload";
        return false;
    }
    // Decryption works in place and the input is const, so it needs its own copy.
    std::vector<uint8_t> payload(data + kCczHeaderSize, data + length);
    if (flags & kFlagEncrypted) {
        if (!key) {
            error = "container is encrypted and no key is set";
            return false;
        }
        cczCrypt(payload.data(), payload.size(), *key, crc);
    }
    std::vector<uint8_t> raw(rawLength);
    uLongf rawSize = rawLength;
    int rc = uncompress(raw.data(), &rawSize, payload.data(), static_cast<uLong>(payload.size()));
    // uncompress takes the capacity in rawSize and returns the bytes written, so a stream shorter
    // than the header claims is caught here; a longer one does not fit and returns an error code.
    if (rc != Z_OK || rawSize != rawLength) {
        error = (flags & kFlagEncrypted) ? "cannot inflate (wrong key or corrupt data)"
                                         : "cannot inflate (corrupt data)";
        return false;
    }
    if (static_cast<uint32_t>(crc32(0L, raw.data(), static_cast<uInt>(raw.size()))) != crc) {
        error = "checksum mismatch (wrong key or corrupt data)";
        return false;
    }
    // Only a fully checked result reaches the caller; every failure above leaves the output empty.
    out.swap(raw);
    return true;
}

} // namespace codec
} // namespace qe
