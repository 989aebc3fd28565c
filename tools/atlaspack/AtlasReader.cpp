/*
 * Parses an atlas plist back into PackedFrame records and cuts single frames out of the decoded
 * texture. readPlist checks the dictionary and its metadata, then has readFrame convert each
 * entry, with the format number choosing between two sets of key names. cutFrame works on one such
 * record and the texture's pixels, and checks its bounds itself because the numbers in a plist
 * need not match the texture.
 */
#include "tools/atlaspack/AtlasReader.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Value.h"
#include "engine/codec/Plist.h"

namespace atlaspack {
namespace {

// Every number in a geometry string such as "{{252, 1},{251, 181}}" or "{0.5,-37.5}".
std::vector<double> numbers(const std::string& text) {
    std::vector<double> out;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        // strtod skips leading blanks and also accepts words such as "nan", so the first character
        // must itself be a digit, sign or point. In "{252, 1}" the brace, comma and blank are
        // stepped over one by one, giving 252 and 1.
        double v = std::strtod(p, &end);
        if (end != p && ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.')) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// One frame dict into the packer's terms: the offset (centre of the trimmed box less the
// centre of the source, y up) gives back the trimmed box's corner, y down.
bool readFrame(const std::string& name, const qe::ValueMap& d, bool v3, PackedFrame& f, std::string& error) {
    // Both formats carry the same geometry under different keys. The trimmed corner is computed
    // from the offset, since the format 3 entries written by writePlist have no key for it.
    auto rect = numbers(d.get(v3 ? "textureRect" : "frame").asString());
    auto offset = numbers(d.get(v3 ? "spriteOffset" : "offset").asString());
    auto source = numbers(d.get(v3 ? "spriteSourceSize" : "sourceSize").asString());
    if (rect.size() != 4 || offset.size() != 2 || source.size() != 2) {
        error = "frame " + name + ": a rectangle, offset or source size is malformed";
        return false;
    }
    f.name = name;
    f.x = static_cast<int>(rect[0]);
    f.y = static_cast<int>(rect[1]);
    f.width = static_cast<int>(rect[2]);
    f.height = static_cast<int>(rect[3]);
    f.rotated = d.get(v3 ? "textureRotated" : "rotated").asBool();
    f.sourceWidth = static_cast<int>(source[0]);
    f.sourceHeight = static_cast<int>(source[1]);
    // Reverses the sums in writePlist: source 100 x 80, box 30 x 40 and offset (-25,10) give 50 -
    // 25 - 15 = 10 and 40 - 10 - 20 = 10. Rounding matters, as a plain cast would turn 9.99 into
    // 9.
    f.trimX = static_cast<int>(std::lround(f.sourceWidth / 2.0 + offset[0] - f.width / 2.0));
    f.trimY = static_cast<int>(std::lround(f.sourceHeight / 2.0 - offset[1] - f.height / 2.0));
    return true;
}

} // namespace

bool readPlist(const std::string& text, AtlasLayout& out, std::string& error) {
    qe::Value root;
    if (!qe::codec::plistParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), root, error))
        return false;
    const qe::ValueMap& dict = root.asValueMap();
    if (!dict.has("frames") || !dict.has("metadata")) {
        error = "no frames and metadata: not an atlas";
        return false;
    }
    const qe::ValueMap& meta = dict.get("metadata").asValueMap();
    // Filled locally and moved to out at the end, so a bad frame halfway through leaves the
    // caller's layout as it was.
    AtlasLayout layout;
    layout.format = meta.get("format").asInt();
    if (layout.format != 2 && layout.format != 3) {
        error = "format " + std::to_string(layout.format) + " (2 and 3 are read)";
        return false;
    }
    layout.texture = meta.get("textureFileName").asString();
    auto size = numbers(meta.get("size").asString());
    if (size.size() != 2) {
        error = "the texture size is malformed";
        return false;
    }
    layout.width = static_cast<int>(size[0]);
    layout.height = static_cast<int>(size[1]);
    for (const auto& entry : dict.get("frames").asValueMap()) {
        PackedFrame f;
        if (!readFrame(entry.first, entry.second.asValueMap(), layout.format == 3, f, error)) return false;
        layout.frames.push_back(f);
    }
    out = std::move(layout);
    return true;
}

std::vector<uint8_t> cutFrame(const std::vector<uint8_t>& texture, int textureWidth, int textureHeight,
                              const PackedFrame& f) {
    // Size occupied in the texture: a turned frame of 30 x 40 covers 40 columns and 30 rows.
    const int spanW = f.rotated ? f.height : f.width, spanH = f.rotated ? f.width : f.height;
    // Everything the loops index is checked here first. A valid frame has a source of at least 1 x
    // 1, so an empty result can only mean a rejected one.
    if (f.sourceWidth <= 0 || f.sourceHeight <= 0 || f.trimX < 0 || f.trimY < 0 ||
        f.trimX + f.width > f.sourceWidth || f.trimY + f.height > f.sourceHeight || f.x < 0 || f.y < 0 ||
        f.x + spanW > textureWidth || f.y + spanH > textureHeight ||
        texture.size() < static_cast<size_t>(textureWidth) * textureHeight * 4)
        return {};
    std::vector<uint8_t> out(static_cast<size_t>(f.sourceWidth) * f.sourceHeight * 4, 0);
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            // a turned frame was stored a quarter turn clockwise
            int tx = f.rotated ? f.x + (f.height - 1 - y) : f.x + x;
            int ty = f.rotated ? f.y + x : f.y + y;
            const uint8_t* s = &texture[(static_cast<size_t>(ty) * textureWidth + tx) * 4];
            uint8_t* d = &out[(static_cast<size_t>(f.trimY + y) * f.sourceWidth + f.trimX + x) * 4];
            for (int c = 0; c < 4; ++c)
                d[c] = s[c];
        }
    }
    return out;
}

} // namespace atlaspack
