// Decompression of the streams that maps and particle files embed: zlib, gzip and zstd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe {
namespace codec {

// A zlib or gzip stream (told apart by its header). Fails on corrupt or cut data, or when
// the output would pass `maxLength`, with `error` set and `out` left empty.
[[nodiscard]] bool inflateZlibOrGzip(const uint8_t* data, size_t length, std::vector<uint8_t>& out,
                                     std::string& error, size_t maxLength = 256u << 20);

// A zstd frame, same rules.
[[nodiscard]] bool inflateZstd(const uint8_t* data, size_t length, std::vector<uint8_t>& out,
                               std::string& error, size_t maxLength = 256u << 20);

// Packs bytes as gzip (for tests and tools that need an embedded stream).
std::vector<uint8_t> gzipEncode(const uint8_t* data, size_t length);

} // namespace codec
} // namespace qe
