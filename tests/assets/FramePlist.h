// A small reader of frame plists for the asset tests: only what checking the packer needs.
// It follows the published layout rules on its own, so it can catch the packer writing
// something a loader would misread.
#pragma once

#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace assettest {

struct FrameGeometry {
    int x = 0, y = 0, w = 0, h = 0; // upright trimmed size at (x, y) in the texture
    bool rotated = false;
    double offsetX = 0, offsetY = 0; // y up
    int sourceW = 0, sourceH = 0;
};

struct FramePlist {
    int format = 0;
    std::string texture;
    int width = 0, height = 0;
    std::map<std::string, FrameGeometry> frames;
};

inline std::vector<double> numbers(const std::string& s) {
    std::vector<double> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtod(p, &end));
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value element that follows <key>name</key> inside a dict.
inline pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == name) return k.next_sibling();
    return {};
}

inline bool parseFramePlist(const std::string& text, FramePlist& out) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return false;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node meta = valueOf(root, "metadata");
    pugi::xml_node frames = valueOf(root, "frames");
    if (!meta || !frames) return false;
    FramePlist p;
    p.format = valueOf(meta, "format").text().as_int();
    p.texture = valueOf(meta, "textureFileName").text().get();
    auto size = numbers(valueOf(meta, "size").text().get());
    if (size.size() != 2) return false;
    p.width = static_cast<int>(size[0]);
    p.height = static_cast<int>(size[1]);
    bool v3 = p.format == 3;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        auto rect = numbers(valueOf(d, v3 ? "textureRect" : "frame").text().get());
        auto off = numbers(valueOf(d, v3 ? "spriteOffset" : "offset").text().get());
        auto src = numbers(valueOf(d, v3 ? "spriteSourceSize" : "sourceSize").text().get());
        if (rect.size() != 4 || off.size() != 2 || src.size() != 2) return false;
        FrameGeometry g;
        g.x = static_cast<int>(rect[0]);
        g.y = static_cast<int>(rect[1]);
        g.w = static_cast<int>(rect[2]);
        g.h = static_cast<int>(rect[3]);
        g.rotated = std::string(valueOf(d, v3 ? "textureRotated" : "rotated").name()) == "true";
        g.offsetX = off[0];
        g.offsetY = off[1];
        g.sourceW = static_cast<int>(src[0]);
        g.sourceH = static_cast<int>(src[1]);
        p.frames[k.text().get()] = g;
    }
    out = p;
    return true;
}

// Rebuilds the untrimmed source picture of a frame from the texture, by the layout rules:
// trimX = srcW/2 + ox - w/2, trimY = srcH/2 - oy - h/2; a rotated frame's pixels occupy
// h x w, turned 90 degrees clockwise.
// Empty when the geometry points outside the texture or the source box.
inline std::vector<uint8_t> cutFrame(const std::vector<uint8_t>& tex, int texW, int texH,
                                     const FrameGeometry& g) {
    std::vector<uint8_t> out(static_cast<size_t>(g.sourceW) * g.sourceH * 4, 0);
    int trimX = static_cast<int>(g.sourceW / 2.0 + g.offsetX - g.w / 2.0);
    int trimY = static_cast<int>(g.sourceH / 2.0 - g.offsetY - g.h / 2.0);
    int spanW = g.rotated ? g.h : g.w, spanH = g.rotated ? g.w : g.h;
    if (trimX < 0 || trimY < 0 || trimX + g.w > g.sourceW || trimY + g.h > g.sourceH || g.x < 0 || g.y < 0 ||
        g.x + spanW > texW || g.y + spanH > texH)
        return {};
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            int tx = g.rotated ? g.x + (g.h - 1 - y) : g.x + x;
            int ty = g.rotated ? g.y + x : g.y + y;
            const uint8_t* s = &tex[(static_cast<size_t>(ty) * texW + tx) * 4];
            uint8_t* d = &out[(static_cast<size_t>(trimY + y) * g.sourceW + trimX + x) * 4];
            for (int c = 0; c < 4; ++c)
                d[c] = s[c];
        }
    }
    return out;
}

} // namespace assettest
