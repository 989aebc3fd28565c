#include "engine/label/TextLayout.h"

#include <algorithm>

namespace qe {
namespace {

// Stands in for each byte decodeUtf8 cannot use, so damaged text still yields characters.
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kTabSpaces = 4;
// Rounding slack, so a line exactly as wide as the box still fits.
constexpr float kFitSlack = 0.01f;

bool isSpace(char32_t c) {
    return c == U' ' || c == 0x3000 /* ideographic space */;
}

// Punctuation that may not begin a line: a full stop alone at the start of a line reads as a
// mistake in Chinese text.
bool isNoLineStart(char32_t c) {
    switch (c) {
    case 0xFF0C:
    case 0x3002:
    case 0x3001:
    case 0xFF1F:
    case 0xFF01:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x300B:
    case 0x3009:
    case 0x3011:
    case 0x3015:
    case 0xFF0E:
    // The ellipsis counts as a break-anywhere character but the closing quotes after it do not, so
    // segments attaches them through different branches.
    case 0x2026:
    case 0x201D:
    case 0x2019:
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U';':
    case U':':
    case U')':
        return true;
    default:
        return false;
    }
}

// Opening brackets that may not end a line.
bool isNoLineEnd(char32_t c) {
    switch (c) {
    case 0xFF08:
    case 0x300C:
    case 0x300E:
    case 0x300A:
    case 0x3008:
    case 0x3010:
    case 0x3014:
    case 0x201C:
    case 0x2018:
    case U'(':
        return true;
    default:
        return false;
    }
}

// Marks whose ink sits on one side of their box: before a closing bracket the empty half goes,
// so that "。」" reads as one mark and not as two with a gap between them.
bool isHalfInkMark(char32_t c) {
    switch (c) {
    case 0x3002:
    case 0xFF0C:
    case 0x3001:
    case 0xFF0E:
    case 0x300D:
    case 0x300F:
    case 0xFF09:
    case 0x300B:
    case 0x3009:
    case 0x3011:
    case 0x3015:
        return true;
    default:
        return false;
    }
}

bool isClosingBracket(char32_t c) {
    switch (c) {
    case 0x300D:
    case 0x300F:
    case 0xFF09:
    case 0x300B:
    case 0x3009:
    case 0x3011:
    case 0x3015:
    case 0x201D:
    case 0x2019:
        return true;
    default:
        return false;
    }
}

// Where a line may break after this character when words are kept whole: after Chinese
// punctuation, as a reader pauses there.
bool isPause(char32_t c) {
    return isBreakAnywhere(c) && isNoLineStart(c);
}

// A run of glyphs laid out together: one word, one CJK character or a run of spaces.
struct Segment {
    // A half-open range of indices into the decoded text.
    size_t begin = 0, end = 0;
    bool spaces = false;
};

class LineBuilder {
public:
    LineBuilder(const GlyphMeasure& m, float spacing, float wrap, bool keepWords, std::vector<TextLine>& out)
        : measure_(m), spacing_(spacing), wrap_(wrap), keepWords_(keepWords), out_(out) {}

    void paragraph(const std::u32string& text, size_t begin, size_t end) {
        line_ = TextLine();
        wrapped_ = false;
        end_ = end;
        for (const Segment& seg : segments(text, begin, end)) {
            if (seg.spaces) {
                if (wrapped_ && line_.glyphs.empty()) continue; // a wrapped line starts at its word
                append(text, seg.begin, seg.end);
                continue;
            }
            float w = segmentWidth(text, seg);
            if (fits(w)) {
                append(text, seg.begin, seg.end);
                continue;
            }
            if (hasInk()) {
                emit(true);
                if (fits(w)) {
                    append(text, seg.begin, seg.end);
                    continue;
                }
            }
            // A word wider than the whole line breaks between its letters.
            for (size_t i = seg.begin; i < seg.end; ++i) {
                if (!line_.glyphs.empty() && !fits(advanceAt(text, i, end))) emit(true);
                append(text, i, i + 1);
            }
        }
        emit(false);
    }

private:
    std::vector<Segment> segments(const std::u32string& text, size_t begin, size_t end) const {
        std::vector<Segment> segs;
        size_t i = begin;
        while (i < end) {
            Segment s;
            s.begin = i;
            if (isSpace(text[i])) {
                s.spaces = true;
                while (i < end && isSpace(text[i]))
                    ++i;
            } else if (keepWords_ && isBreakAnywhere(text[i])) {
                // A Chinese phrase stays whole up to its punctuation.
                while (i < end && !isSpace(text[i]) && isBreakAnywhere(text[i]) && !isPause(text[i]))
                    ++i;
            } else if (isBreakAnywhere(text[i])) {
                ++i;
            } else {
                while (i < end && !isSpace(text[i]) && !isBreakAnywhere(text[i]))
                    ++i;
            }
            // A closing mark stays with the character before it, an opening one with the
            // character after it: they go to the next line together.
            while (!s.spaces && i < end && !isSpace(text[i]) &&
                   (isNoLineStart(text[i]) || isNoLineEnd(text[i - 1]))) {
                if (isBreakAnywhere(text[i])) {
                    ++i;
                    continue;
                }
                while (i < end && !isSpace(text[i]) && !isBreakAnywhere(text[i]))
                    ++i;
            }
            s.end = i;
            segs.push_back(s);
        }
        return segs;
    }

    float segmentWidth(const std::u32string& text, const Segment& s) const {
        float w = 0.0f;
        for (size_t i = s.begin; i < s.end; ++i)
            w += advanceAt(text, i, end_) + (i > s.begin ? spacing_ : 0.0f);
        return w;
    }

    float advanceAt(const std::u32string& text, size_t i, size_t end) const {
        const float a = measure_.advance(text[i]);
        if (i + 1 < end && isHalfInkMark(text[i]) && isClosingBracket(text[i + 1])) return a * 0.5f;
        return a;
    }

    // Whether `width` more (a segment, its spacing included) still fits on the line.
    bool fits(float width) const {
        if (wrap_ <= 0.0f) return true;
        float extra = line_.glyphs.empty() ? 0.0f : spacing_;
        return line_.width + extra + width <= wrap_ + kFitSlack;
    }

    bool hasInk() const {
        return std::any_of(line_.glyphs.begin(), line_.glyphs.end(),
                           [](const PlacedGlyph& g) { return !isSpace(g.codePoint); });
    }

    void append(const std::u32string& text, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            PlacedGlyph g;
            g.codePoint = text[i];
            g.advance = advanceAt(text, i, end_);
            g.x = line_.glyphs.empty() ? 0.0f : line_.width + spacing_;
            line_.width = g.x + g.advance;
            line_.glyphs.push_back(g);
        }
    }

    // Trailing spaces are trimmed only when wrapping, so that they do not shift centred or
    // right-aligned lines; the end of a paragraph keeps its spaces. The width is recomputed from
    // the last glyph left, and wrapped_ tells paragraph to drop spaces at the start of the next
    // line.
    void emit(bool wrapping) {
        if (wrapping) {
            while (!line_.glyphs.empty() && isSpace(line_.glyphs.back().codePoint))
                line_.glyphs.pop_back();
            line_.width = line_.glyphs.empty() ? 0.0f : line_.glyphs.back().x + line_.glyphs.back().advance;
        }
        out_.push_back(line_);
        line_ = TextLine();
        wrapped_ = wrapping;
    }

    const GlyphMeasure& measure_;
    float spacing_;
    float wrap_;
    bool keepWords_;
    size_t end_ = 0; // of the paragraph at hand
    std::vector<TextLine>& out_;
    TextLine line_;
    bool wrapped_ = false;
};

} // namespace

// Never fails: a bad lead byte, a cut-off sequence or an invalid code point gives one replacement
// and moves on by one byte. The bytes E4 B8 AD give 4, then 0x138, then 0x4E2D, while E4 B8 at the
// end of the text gives two replacements.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The high bits of the lead byte give the sequence length; 0 marks a continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > n) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + static_cast<size_t>(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point allowed for each length, indexed by len. It rejects overlong
        // forms such as C0 80, which would decode to 0 in two bytes.
        static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i; // resynchronise on the next byte
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Also tells the guessed metrics in Label which characters are full width. The ideographic space
// falls in the first range, so segments must test isSpace before this.
bool isBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // vertical forms
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms: "？", "！", "，"
           (c >= 0x20000 && c <= 0x3FFFF) || // rare ideographs
           c == 0x2026 || c == 0x2014;       // the ellipsis and dash Chinese text uses
}

TextLayout layoutText(const std::string& text, const GlyphMeasure& measure,
                      const TextLayoutOptions& options) {
    TextLayout layout;
    layout.lineHeight = measure.lineHeight();

    std::u32string chars;
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\t')
            chars.append(kTabSpaces, U' ');
        else if (c != U'\r')
            chars.push_back(c);
    }

    const float wrap = options.dimensions.width > 0.0f ? options.dimensions.width : options.maxLineWidth;
    if (!chars.empty()) {
        LineBuilder builder(measure, options.spacing, wrap, options.keepWords, layout.lines);
        size_t start = 0;
        for (;;) {
            size_t nl = chars.find(U'\n', start);
            size_t stop = nl == std::u32string::npos ? chars.size() : nl;
            builder.paragraph(chars, start, stop);
            if (nl == std::u32string::npos) break;
            start = nl + 1;
        }
    }

    float widest = 0.0f;
    for (const TextLine& l : layout.lines)
        widest = std::max(widest, l.width);
    const float textHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
    layout.size.width = options.dimensions.width > 0.0f ? options.dimensions.width : widest;
    layout.size.height = options.dimensions.height > 0.0f ? options.dimensions.height : textHeight;

    float top = 0.0f;
    if (options.vAlignment == TextVAlignment::CENTER) top = (layout.size.height - textHeight) * 0.5f;
    if (options.vAlignment == TextVAlignment::BOTTOM) top = layout.size.height - textHeight;
    // Text taller than its box starts at the box's top and loses its last lines, never its first.
    top = std::max(0.0f, top);
    for (TextLine& l : layout.lines) {
        if (options.hAlignment == TextHAlignment::CENTER) l.x = (layout.size.width - l.width) * 0.5f;
        if (options.hAlignment == TextHAlignment::RIGHT) l.x = layout.size.width - l.width;
        l.top = top;
        top += layout.lineHeight;
    }
    return layout;
}

} // namespace qe
