#include "engine/label/TextRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace qe {
namespace {

// Larger bitmaps are cut; no label of the game comes near.
constexpr int kMaxSide = 4096;

int ceilPx(float v) {
    return std::max(0, static_cast<int>(std::ceil(v - 0.001f)));
}

// Box blur of an alpha plane in place, radius r, one pass along each axis.
void boxBlur(std::vector<int>& a, int w, int h, int r) {
    if (r <= 0) return;
    std::vector<int> tmp(a.size());
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += (x >= 0 && x < w) ? a[static_cast<size_t>(y * w + x)] : 0;
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<size_t>(y * w + x)] = sum / span;
            int out = x - r, in = x + r + 1;
            if (out >= 0) sum -= a[static_cast<size_t>(y * w + out)];
            if (in < w) sum += a[static_cast<size_t>(y * w + in)];
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += (y >= 0 && y < h) ? tmp[static_cast<size_t>(y * w + x)] : 0;
        for (int y = 0; y < h; ++y) {
            a[static_cast<size_t>(y * w + x)] = sum / span;
            int out = y - r, in = y + r + 1;
            if (out >= 0) sum -= tmp[static_cast<size_t>(out * w + x)];
            if (in < h) sum += tmp[static_cast<size_t>(in * w + x)];
        }
    }
}

// Straight-alpha "over": paints a layer of one colour with coverage `cover` (0..255).
void paintOver(std::vector<uint8_t>& dst, const std::vector<int>& cover, const Color4B& c) {
    for (size_t i = 0; i < cover.size(); ++i) {
        int sa = cover[i] * c.a / 255;
        if (sa <= 0) continue;
        uint8_t* d = &dst[i * 4];
        int da = d[3];
        int outA = sa + da * (255 - sa) / 255;
        if (outA <= 0) continue;
        auto mix = [&](int sc, int dc) {
            return static_cast<uint8_t>((sc * sa + dc * da * (255 - sa) / 255) / outA);
        };
        d[0] = mix(c.r, d[0]);
        d[1] = mix(c.g, d[1]);
        d[2] = mix(c.b, d[2]);
        d[3] = static_cast<uint8_t>(outA);
    }
}

} // namespace

TextBitmap rasterizeText(const TextLayout& layout, const FontFace& face, float scale, bool clipToBox,
                         const TextEffects& fx) {
    TextBitmap out;
    if (layout.lines.empty() || !(scale > 0.0f)) return out;

    const int boxW = ceilPx(layout.size.width * scale);
    const int boxH = ceilPx(layout.size.height * scale);
    if (boxW <= 0 || boxH <= 0) return out;

    // Pixels around the box: overhanging glyphs, then the effects.
    int overhang = clipToBox ? 0 : std::max(1, face.getPixelSize() / 5);
    int glowR = fx.glow ? std::max(2, static_cast<int>(std::lround(face.getPixelSize() * 0.15f))) : 0;
    int sdx = 0, sdy = 0, blur = 0;
    if (fx.shadow) {
        sdx = static_cast<int>(std::lround(fx.shadowOffset.width * scale));
        sdy = -static_cast<int>(std::lround(fx.shadowOffset.height * scale)); // rows grow downwards
        blur = static_cast<int>(std::lround(std::max(0, fx.shadowBlur) * scale));
    }
    int padL = overhang + std::max({glowR * 2, std::max(0, -sdx) + blur});
    int padR = overhang + std::max({glowR * 2, std::max(0, sdx) + blur});
    int padT = std::max({glowR * 2, std::max(0, -sdy) + blur});
    int padB = std::max({glowR * 2, std::max(0, sdy) + blur});

    int w = padL + boxW + padR, h = padT + boxH + padB;
    if (w > kMaxSide || h > kMaxSide) {
        QE_LOG("label", "text of %dx%d pixels is cut to %d", w, h, kMaxSide);
        w = std::min(w, kMaxSide);
        h = std::min(h, kMaxSide);
    }

    // Coverage of the text itself.
    std::vector<int> ink(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const int clipX0 = clipToBox ? padL : 0, clipX1 = clipToBox ? padL + boxW : w;
    const int clipY0 = clipToBox ? padT : 0, clipY1 = clipToBox ? padT + boxH : h;
    for (const TextLine& line : layout.lines) {
        const int top = padT + static_cast<int>(std::lround(line.top * scale));
        for (const PlacedGlyph& pg : line.glyphs) {
            const FontFace::Glyph& g = face.glyph(pg.codePoint);
            if (g.alpha.empty()) continue;
            const int left = padL + static_cast<int>(std::lround((line.x + pg.x) * scale)) + g.left;
            for (int gy = 0; gy < g.height; ++gy) {
                int y = top + gy;
                if (y < clipY0 || y >= clipY1 || y >= h) continue;
                for (int gx = 0; gx < g.width; ++gx) {
                    int x = left + gx;
                    if (x < clipX0 || x >= clipX1 || x >= w) continue;
                    int a = g.alpha[static_cast<size_t>(gy * g.width + gx)];
                    int& d = ink[static_cast<size_t>(y * w + x)];
                    d = std::min(255, d + a);
                }
            }
        }
    }

    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);

    if (fx.glow) {
        // A soft halo: the ink spread out, then strengthened so it shows past the strokes.
        std::vector<int> halo = ink;
        boxBlur(halo, w, h, glowR);
        boxBlur(halo, w, h, glowR / 2);
        for (int& v : halo)
            v = std::min(255, v * 3);
        paintOver(out.rgba, halo, fx.glowColor);
    }
    if (fx.shadow) {
        std::vector<int> shade(ink.size(), 0);
        for (int y = 0; y < h; ++y) {
            int sy = y - sdy;
            if (sy < 0 || sy >= h) continue;
            for (int x = 0; x < w; ++x) {
                int sx = x - sdx;
                if (sx >= 0 && sx < w)
                    shade[static_cast<size_t>(y * w + x)] = ink[static_cast<size_t>(sy * w + sx)];
            }
        }
        boxBlur(shade, w, h, blur);
        paintOver(out.rgba, shade, fx.shadowColor);
    }
    paintOver(out.rgba, ink, fx.textColor);

    // Pinned to the box's top left, where the text starts; the pixel rounding of the box
    // goes to the far sides.
    out.padLeft = static_cast<float>(padL) / scale;
    out.padTop = static_cast<float>(padT) / scale;
    out.padRight = static_cast<float>(w - padL) / scale - layout.size.width;
    out.padBottom = static_cast<float>(h - padT) / scale - layout.size.height;
    return out;
}

} // namespace qe
