// Breaking a label's text into lines and placing them in the label's box.
//
// The layout knows nothing of fonts beyond a glyph's advance and the line height, so it is
// the same for the system font and for font files, and tests can drive it with made-up
// metrics. Coordinates: x from the box's left edge, line tops from the box's top edge (down).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qe {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// What the layout needs to know of a font, in design units.
class GlyphMeasure {
public:
    virtual ~GlyphMeasure() = default;
    virtual float advance(char32_t codePoint) const = 0;
    virtual float lineHeight() const = 0;
};

struct TextLayoutOptions {
    // (0, 0) fits the text. A width wraps lines to it; a height clips what overflows.
    Size dimensions;
    // Wraps without fixing the width: the box is as wide as the widest line.
    float maxLineWidth = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // Extra room between neighbouring characters of a line.
    float spacing = 0.0f;
    // Chinese text breaks only after its punctuation, at spaces and at "\n", not between any two
    // characters; a phrase wider than the whole line still breaks where it must.
    bool keepWords = false;
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    float x = 0.0f; // from the line's left edge
    float advance = 0.0f;
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float x = 0.0f;   // left edge in the box
    float top = 0.0f; // from the box's top, downwards
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    Size size; // the label's content size
    float lineHeight = 0.0f;
};

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string decodeUtf8(const std::string& text);

// Chinese, Japanese and Korean characters and their punctuation: a line may break before or
// after any of them, where latin words break only at spaces.
bool isBreakAnywhere(char32_t codePoint);

// "\n" starts a new line, a tab counts as four spaces. Spaces where a long line wraps are
// dropped; spaces a line begins or ends with otherwise stay (they pad option buttons). A closing
// mark never starts a line and an opening one never ends it; a stop or closing mark right before
// a closing bracket takes half its advance. Lines never start above the box.
TextLayout layoutText(const std::string& text, const GlyphMeasure& measure, const TextLayoutOptions& options);

} // namespace qe
