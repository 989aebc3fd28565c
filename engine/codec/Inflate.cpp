/*
 * Unpacks zlib, gzip and zstd data and packs gzip. Both decoders empty the caller's vector first,
 * then pull output through a 16 KiB stack chunk into a private vector, testing its size against
 * the limit as it grows. The private vector is swapped into the caller's only once the stream has
 * reached its end, so a failure never leaves partial data there. Nothing is kept between calls.
 */
#include "engine/codec/Inflate.h"

#include <zlib.h>
#include <zstd.h>

namespace qe {
namespace codec {

bool inflateZlibOrGzip(const uint8_t* data, size_t length, std::vector<uint8_t>& out, std::string& error,
                       size_t maxLength) {
    out.clear();
    if (!data || length == 0) {
        error = "empty compressed data";
        return false;
    }
    z_stream zs{};
    // 15 + 32: the largest window, and the header decides between zlib and gzip.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "cannot start the inflater";
        return false;
    }
    std::vector<uint8_t> result;
    uint8_t chunk[16384];
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(length);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        result.insert(result.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // The test follows each chunk, so the vector holds at most 16384 bytes more than the limit
        // before the work stops, however far the stream would expand.
        if (result.size() > maxLength) {
            inflateEnd(&zs);
            error = "decompressed data too large";
            return false;
        }
        // No progress and no end: the input ran out before the stream ended.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        error = rc == Z_BUF_ERROR ? "truncated compressed data" : "corrupt compressed data";
        return false;
    }
    // Reached at the first stream end; input bytes after it are ignored.
    out.swap(result);
    return true;
}

bool inflateZstd(const uint8_t* data, size_t length, std::vector<uint8_t>& out, std::string& error,
                 size_t maxLength) {
    out.clear();
    if (!data || length == 0) {
        error = "empty compressed data";
        return false;
    }
    ZSTD_DStream* ds = ZSTD_createDStream();
    if (!ds) {
        error = "cannot start the zstd decoder";
        return false;
    }
    ZSTD_initDStream(ds);
    std::vector<uint8_t> result;
    uint8_t chunk[16384];
    ZSTD_inBuffer in{data, length, 0};
    // Nonzero stands for an unfinished frame: ZSTD_decompressStream returns 0 once a frame is
    // fully decoded and written out.
    size_t rc = 1;
    while (in.pos < in.size) {
        ZSTD_outBuffer o{chunk, sizeof chunk, 0};
        rc = ZSTD_decompressStream(ds, &o, &in);
        if (ZSTD_isError(rc)) {
            ZSTD_freeDStream(ds);
            error = std::string("corrupt zstd data: ") + ZSTD_getErrorName(rc);
            return false;
        }
        result.insert(result.end(), chunk, chunk + o.pos);
        if (result.size() > maxLength) {
            ZSTD_freeDStream(ds);
            error = "decompressed data too large";
            return false;
        }
        if (rc == 0) break;
    }
    // Flush what the decoder still holds once the input is used up.
    while (rc != 0) {
        ZSTD_outBuffer o{chunk, sizeof chunk, 0};
        ZSTD_inBuffer none{nullptr, 0, 0};
        rc = ZSTD_decompressStream(ds, &o, &none);
        // With no input left, a pass that writes nothing while rc is nonzero means the frame was
        // cut short. Without this test the loop would spin forever.
        if (ZSTD_isError(rc) || o.pos == 0) break;
        result.insert(result.end(), chunk, chunk + o.pos);
        if (result.size() > maxLength) break;
    }
    ZSTD_freeDStream(ds);
    if (rc != 0) {
        error = "truncated zstd data";
        return false;
    }
    out.swap(result);
    return true;
}

std::vector<uint8_t> gzipEncode(const uint8_t* data, size_t length) {
    z_stream zs{};
    // 15 + 16: gzip header and trailer instead of zlib's.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflateBound covers the worst case, so the single Z_FINISH call below can complete the
    // stream in this one buffer.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(length)) + 32);
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(length);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // Even empty input gives a gzip header and trailer, so an empty result means failure.
    if (rc != Z_STREAM_END) return {};
    return out;
}

} // namespace codec
} // namespace qe
