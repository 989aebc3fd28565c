// Drawing a laid-out text into RGBA pixels, with the shadow and the glow baked in.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"
#include "engine/label/FontFace.h"
#include "engine/label/TextLayout.h"

namespace qe {

struct TextEffects {
    Color4B textColor = Color4B::WHITE;
    bool shadow = false;
    Color4B shadowColor = Color4B::BLACK;
    Size shadowOffset{2.0f, -2.0f}; // design units, y up
    int shadowBlur = 0;
    bool glow = false;
    Color4B glowColor = Color4B::WHITE;
};

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom, straight alpha
    // How far the pixels reach past the label's box on each side, in design units: the
    // shadow, the glow and glyphs that overhang their advance draw outside the box, while a
    // side the text does not reach is cut off (the pad is then negative).
    float padLeft = 0.0f, padRight = 0.0f, padTop = 0.0f, padBottom = 0.0f;
    bool empty() const { return width <= 0 || height <= 0; }
};

// `face` is the font at `scale` times the layout's size (the renderer's pixels per design
// unit), so that text stays crisp in a large window. With `clipToBox` nothing of the text
// draws outside the box (fixed dimensions); otherwise glyphs may overhang a little.
TextBitmap rasterizeText(const TextLayout& layout, const FontFace& face, float scale, bool clipToBox,
                         const TextEffects& effects);

} // namespace qe
