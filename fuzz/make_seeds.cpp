// Writes the seeds no file in the repo can give: .pvr.ccz containers (plain and under the
// build's key) and a bare PVR, made from a small picture, and a short WAV sound. The shipped
// atlases and sounds are build outputs, so their seeds are made here the same way.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/codec/Ccz.h"
#include "engine/codec/Png.h"
#include "engine/codec/Pvr.h"

namespace {

bool write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

void put(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = 0; i < bytes; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

std::vector<uint8_t> picture(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.push_back(static_cast<uint8_t>(x * 40));
            rgba.push_back(static_cast<uint8_t>(y * 40));
            rgba.push_back(static_cast<uint8_t>((x + y) * 20));
            rgba.push_back(static_cast<uint8_t>(x == y ? 0 : 255));
        }
    }
    return rgba;
}

// 16-bit mono PCM: a short falling tone.
std::vector<uint8_t> wav() {
    const uint32_t rate = 8000, samples = 400;
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    put(v, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt "))
        v.push_back(static_cast<uint8_t>(c));
    put(v, 16, 4);
    put(v, 1, 2); // PCM
    put(v, 1, 2); // mono
    put(v, rate, 4);
    put(v, rate * 2, 4);
    put(v, 2, 2);
    put(v, 16, 2);
    for (char c : std::string("data"))
        v.push_back(static_cast<uint8_t>(c));
    put(v, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        double s = std::sin(static_cast<double>(i) * (0.3 - i * 0.0005)) * 12000.0;
        put(v, static_cast<uint32_t>(static_cast<int32_t>(s)), 2);
    }
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds CCZ_FOLDER SOUND_FOLDER\n");
        return 2;
    }
    std::string ccz = std::string(argv[1]) + "/";
    std::string sound = std::string(argv[2]) + "/";
    qe::codec::CczKey key{{QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3}};
    bool ok = true;
    for (int size : {1, 6}) {
        std::vector<uint8_t> pvr = qe::codec::pvrEncodeRGBA8888(size, size, picture(size, size).data());
        std::string stem = ccz + "picture" + std::to_string(size);
        ok = write(stem + ".pvr", pvr) && ok;
        ok = write(stem + ".pvr.ccz", qe::codec::cczEncode(pvr, nullptr)) && ok;
        ok = write(stem + "_keyed.pvr.ccz", qe::codec::cczEncode(pvr, &key)) && ok;
        std::vector<uint8_t> png;
        ok = qe::codec::pngEncode(size, size, picture(size, size).data(), png) && write(stem + ".png", png) &&
             ok;
    }
    ok = write(sound + "tone.wav", wav()) && ok;
    if (!ok) std::fprintf(stderr, "make_seeds: cannot write the seeds\n");
    return ok ? 0 : 1;
}
