/*
 * Checks that the image codecs give back what they were given and refuse damaged input. Generated
 * pixels are wrapped as PVR, packed into a CCZ container with or without a key, and then unwrapped
 * in the reverse order and compared. The failure tests spoil a good result by cutting it short or
 * changing the key, and expect false with an error message. PVR and PNG are also tested without
 * the container.
 */
#include <gtest/gtest.h>

#include "engine/codec/Ccz.h"
#include "engine/codec/Pvr.h"

using namespace qe::codec;

namespace {

// The bytes step by 37 and wrap at 256: 11, 48, 85 and so on, with the eighth being 270 - 256 =
// 14. Neighbours differ, so shifted or swapped bytes show up in a comparison.
std::vector<uint8_t> samplePixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<uint8_t>(i * 37 + 11);
    return px;
}

} // namespace

TEST(Ccz, RoundTripWithAndWithoutKey) {
    CczKey key{{0x5a3c9e17u, 0x0b7d42f1u, 0x91e6c3a8u, 0x2f48d05bu}};
    auto pixels = samplePixels(7, 5);
    auto pvr = pvrEncodeRGBA8888(7, 5, pixels.data());
    // The null entry stands for packing without a key, so one loop covers both forms.
    const CczKey* keys[] = {nullptr, &key};
    for (const CczKey* k : keys) {
        auto packed = cczEncode(pvr, k);
        ASSERT_TRUE(isCcz(packed.data(), packed.size()));
        std::vector<uint8_t> raw;
        std::string error;
        ASSERT_TRUE(cczDecode(packed.data(), packed.size(), k, raw, error)) << error;
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(pvrDecode(raw.data(), raw.size(), w, h, rgba, error)) << error;
        EXPECT_EQ(w, 7);
        EXPECT_EQ(h, 5);
        EXPECT_EQ(rgba, pixels);
    }
}

TEST(Ccz, BadInputFailsCleanly) {
    CczKey key{{1, 2, 3, 4}};
    // Differs from the right key in its last word alone, so a decoder that ignored that word would
    // be caught.
    CczKey wrong{{1, 2, 3, 5}};
    // The temporary pixels live until the end of this statement, long enough for the encoder to
    // read them.
    auto pvr = pvrEncodeRGBA8888(4, 4, samplePixels(4, 4).data());
    auto packed = cczEncode(pvr, &key);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const CczKey* key;
    };
    std::vector<Case> cases = {
        {"wrong key", packed, &wrong},
        {"missing key", packed, nullptr},
        {"truncated payload", std::vector<uint8_t>(packed.begin(), packed.begin() + 30), &key},
        {"truncated header", std::vector<uint8_t>(packed.begin(), packed.begin() + 10), &key},
        {"not a container", std::vector<uint8_t>(64, 0x41), &key},
    };
    for (auto& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(cczDecode(c.bytes.data(), c.bytes.size(), c.key, out, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A failed decode must leave no partial output behind.
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

TEST(Pvr, RejectsTruncatedPixels) {
    auto pvr = pvrEncodeRGBA8888(4, 4, samplePixels(4, 4).data());
    // 4 x 4 pixels need 64 bytes; one byte less must already be refused.
    pvr.resize(pvr.size() - 1);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(pvrDecode(pvr.data(), pvr.size(), w, h, rgba, error));
    EXPECT_EQ(error, "truncated PVR pixel data");
}

#include "engine/codec/Png.h"

TEST(Png, RoundTripAndGarbage) {
    auto pixels = samplePixels(9, 3);
    std::vector<uint8_t> png;
    ASSERT_TRUE(pngEncode(9, 3, pixels.data(), png));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(pngDecode(png.data(), png.size(), w, h, rgba, error)) << error;
    EXPECT_EQ(rgba, pixels);
    png.resize(png.size() / 2);
    EXPECT_FALSE(pngDecode(png.data(), png.size(), w, h, rgba, error));
    EXPECT_FALSE(error.empty());
}
