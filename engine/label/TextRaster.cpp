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

    // Only the part of the box the lines cover gets pixels: a dialog line being typed is a
    // corner of its box for most of its ticks.
    const int overhang = clipToBox ? 0 : std::max(1, face.getPixelSize() / 5);
    float left = layout.size.width, right = 0.0f;
    for (const TextLine& line : layout.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    int x0 = static_cast<int>(std::floor(left * scale)) - overhang;
    int x1 = static_cast<int>(std::ceil(right * scale)) + overhang;
    int y0 = static_cast<int>(std::floor(layout.lines.front().top * scale));
    int y1 = static_cast<int>(std::ceil((layout.lines.back().top + layout.lineHeight) * scale));
    if (clipToBox) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, boxW);
        y0 = std::max(y0, 0);
        y1 = std::min(y1, boxH);
    }
    if (x1 <= x0 || y1 <= y0) return out;

    // Pixels around the text for the effects.
    const int glowR = fx.glow ? std::max(2, static_cast<int>(std::lround(face.getPixelSize() * 0.15f))) : 0;
    int sdx = 0, sdy = 0, blur = 0;
    if (fx.shadow) {
        sdx = static_cast<int>(std::lround(fx.shadowOffset.width * scale));
        sdy = -static_cast<int>(std::lround(fx.shadowOffset.height * scale)); // rows grow downwards
        blur = static_cast<int>(std::lround(std::max(0, fx.shadowBlur) * scale));
    }
    const int padL = std::max(glowR * 2, std::max(0, -sdx) + blur);
    const int padR = std::max(glowR * 2, std::max(0, sdx) + blur);
    const int padT = std::max(glowR * 2, std::max(0, -sdy) + blur);
    const int padB = std::max(glowR * 2, std::max(0, sdy) + blur);

    int w = padL + (x1 - x0) + padR, h = padT + (y1 - y0) + padB;
    if (w > kMaxSide || h > kMaxSide) {
        QE_LOG("label", "text of %dx%d pixels is cut to %d", w, h, kMaxSide);
        w = std::min(w, kMaxSide);
        h = std::min(h, kMaxSide);
    }

    // Coverage of the text itself. Kept between calls: fresh pages for every draw cost more
    // than the drawing.
    static std::vector<uint8_t> ink;
    ink.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Box pixel (bx, by) lands on bitmap pixel (bx + dx, by + dy).
    const int dx = padL - x0, dy = padT - y0;
    const int clipX0 = padL, clipX1 = std::min(w, padL + (x1 - x0));
    const int clipY0 = padT, clipY1 = std::min(h, padT + (y1 - y0));
    for (const TextLine& line : layout.lines) {
        const int top = dy + static_cast<int>(std::lround(line.top * scale));
        for (const PlacedGlyph& pg : line.glyphs) {
            const FontFace::Glyph& g = face.glyph(pg.codePoint);
            if (g.alpha.empty()) continue;
            const int gl = dx + static_cast<int>(std::lround((line.x + pg.x) * scale)) + g.left;
            for (int gy = 0; gy < g.height; ++gy) {
                const int y = top + gy;
                if (y < clipY0 || y >= clipY1) continue;
                const uint8_t* src = &g.alpha[static_cast<size_t>(gy * g.width)];
                uint8_t* row = &ink[static_cast<size_t>(y * w)];
                for (int gx = std::max(0, clipX0 - gl); gx < g.width && gl + gx < clipX1; ++gx) {
                    uint8_t& d = row[gl + gx];
                    d = static_cast<uint8_t>(std::min(255, d + src[gx]));
                }
            }
        }
    }

    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);

    if (fx.glow) {
        // A soft halo: the ink spread out, then strengthened so it shows past the strokes.
        std::vector<int> halo(ink.begin(), ink.end());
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
    if (fx.glow || fx.shadow) {
        paintOver(out.rgba, std::vector<int>(ink.begin(), ink.end()), fx.textColor);
    } else {
        // Nothing underneath: the letters are written straight in.
        const Color4B& c = fx.textColor;
        for (size_t i = 0; i < ink.size(); ++i) {
            if (ink[i] == 0) continue;
            uint8_t* d = &out.rgba[i * 4];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
            d[3] = static_cast<uint8_t>(ink[i] * c.a / 255);
        }
    }

    // Where the bitmap lies against the box, in design units; negative when it starts inside.
    out.padLeft = static_cast<float>(dx) / scale;
    out.padTop = static_cast<float>(dy) / scale;
    out.padRight = static_cast<float>(w) / scale - layout.size.width - out.padLeft;
    out.padBottom = static_cast<float>(h) / scale - layout.size.height - out.padTop;
    return out;
}

} // namespace qe
