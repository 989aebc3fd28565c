// atlaspack: a folder of PNG frames -> frame plist + texture (".png" or ".pvr.ccz").
//
//   atlaspack --input DIR --plist OUT.plist --texture OUT.pvr.ccz [--format 2|3] [--rotate]
//             [--no-trim] [--padding N] [--key K0,K1,K2,K3]
//
// The texture's file name (without folders) is what the plist names. A ".pvr.ccz" texture is
// encrypted when --key is given (the build passes the atlas key words of its settings).
#include "engine/codec/Ccz.h"
#include "engine/codec/Png.h"
#include "engine/codec/Pvr.h"
#include "tools/atlaspack/AtlasPacker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Unlike the test in listFiles, this accepts a string equal to the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Only '/' counts as a separator; a path without one is returned whole.
std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Needs exactly four comma-separated words. Base 0 lets each be decimal, hexadecimal with 0x or
// octal with a leading 0, so "1,0x10,010,4" gives 1, 16, 8 and 4. On failure the words read so far
// are already in key, so use it only after true.
bool parseKey(const std::string& text, qe::codec::CczKey& key) {
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',', start);
        std::string word = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        unsigned long v = std::strtoul(word.c_str(), &end, 0);
        // The end pointer must reach the end of the word, which rejects trailing junk such as
        // "12x". The range test matters where unsigned long has 64 bits, as the cast below would
        // drop the upper half.
        if (word.empty() || !end || *end != '\0' || v > 0xFFFFFFFFul) return false;
        key.words[i] = static_cast<uint32_t>(v);
        // The first three words need a comma after them, the fourth must have none. With no comma
        // left, start wraps to 0 on the last turn, but the loop ends there.
        if (i < 3 && comma == std::string::npos) return false;
        if (i == 3 && comma != std::string::npos) return false;
        start = comma + 1;
    }
    return true;
}

// Replaces an existing file. If the open fails, the stream is already in a failed state, the write
// does nothing and the result is false.
bool writeFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Returns the exit code so that main can return it directly: 2 stands for bad arguments, 1 for
// work that failed.
int usage() {
    std::fprintf(stderr, "usage: atlaspack --input DIR --plist OUT.plist --texture OUT.(png|pvr.ccz) "
                         "[--format 2|3] [--rotate] [--no-trim] [--padding N] [--key K0,K1,K2,K3]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string input, plistPath, texturePath, keyText;
    int format = 2;
    // Nothing below sets maxSize or powerOfTwo, so the tool keeps their defaults: power-of-two
    // sides up to 4096.
    atlaspack::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value matches no branch and ends in usage(), just like an
        // unknown one. A repeated option overwrites the earlier value.
        bool hasValue = i + 1 < argc;
        if (a == "--input" && hasValue)
            input = argv[++i];
        else if (a == "--plist" && hasValue)
            plistPath = argv[++i];
        else if (a == "--texture" && hasValue)
            texturePath = argv[++i];
        else if (a == "--format" && hasValue)
            format = std::atoi(argv[++i]);
        else if (a == "--padding" && hasValue)
            options.padding = std::atoi(argv[++i]);
        else if (a == "--key" && hasValue)
            keyText = argv[++i];
        else if (a == "--rotate")
            options.allowRotation = true;
        else if (a == "--no-trim")
            options.trim = false;
        else
            return usage();
    }
    // atoi returns 0 for text that is no number, so a mistyped format is caught here as neither 2
    // nor 3.
    if (input.empty() || plistPath.empty() || texturePath.empty() || (format != 2 && format != 3) ||
        options.padding < 0)
        return usage();

    std::vector<atlaspack::SourceFrame> frames;
    std::string error;
    if (!atlaspack::loadFramesFromDir(input, frames, error)) {
        std::fprintf(stderr, "atlaspack: %s\n", error.c_str());
        return 1;
    }
    atlaspack::Atlas atlas;
    if (!atlaspack::packAtlas(frames, options, atlas, error)) {
        std::fprintf(stderr, "atlaspack: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }

    std::vector<uint8_t> texture;
    // The ending alone selects the encoding. The key is parsed only in this branch, so a malformed
    // --key goes unnoticed for a ".png" texture.
    if (endsWith(texturePath, ".pvr.ccz")) {
        std::vector<uint8_t> pvr = qe::codec::pvrEncodeRGBA8888(atlas.width, atlas.height, atlas.rgba.data());
        qe::codec::CczKey key;
        bool keyed = !keyText.empty();
        if (keyed && !parseKey(keyText, key)) {
            std::fprintf(stderr, "atlaspack: bad --key %s (four words, comma separated)\n", keyText.c_str());
            return 2;
        }
        texture = qe::codec::cczEncode(pvr, keyed ? &key : nullptr);
    } else if (endsWith(texturePath, ".png")) {
        // Clearing on failure sends this case into the same empty check that covers the other
        // encoder.
        if (!qe::codec::pngEncode(atlas.width, atlas.height, atlas.rgba.data(), texture)) texture.clear();
    } else {
        std::fprintf(stderr, "atlaspack: texture must end in .png or .pvr.ccz: %s\n", texturePath.c_str());
        return 2;
    }
    if (texture.empty()) {
        std::fprintf(stderr, "atlaspack: could not encode %s\n", texturePath.c_str());
        return 1;
    }
    std::string plist = atlaspack::writePlist(atlas, baseName(texturePath), format);
    // The texture goes first, and if that fails the plist is not touched.
    if (!writeFile(texturePath, texture.data(), texture.size()) ||
        !writeFile(plistPath, plist.data(), plist.size())) {
        std::fprintf(stderr, "atlaspack: cannot write %s or %s\n", texturePath.c_str(), plistPath.c_str());
        return 1;
    }
    std::printf("atlaspack: %s -> %s (%zu frames, %d x %d)\n", input.c_str(), baseName(plistPath).c_str(),
                atlas.frames.size(), atlas.width, atlas.height);
    return 0;
}
