// A TrueType font at one pixel size, with the glyphs it has drawn kept for reuse.
//
// Faces are shared: FontFace::get hands out the same face for the same file and size for
// the life of the program (labels come and go, fonts stay). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/label/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace qe {

class FontFace : public GlyphMeasure {
public:
    // The face of a font file (a full path) at a pixel size, or none (logged once per
    // file) when the file cannot be opened as a font.
    static FontFace* get(const std::string& path, int pixelSize);
    // Closes every face; later calls of get open them again.
    static void purgeAll();

    // The file of the default system font, found through FileUtils ("fonts" folder), else
    // where the Debian font package puts it. Empty when neither exists.
    static std::string resolveSystemFont(const std::string& fileName);

    float advance(char32_t codePoint) const override;
    float lineHeight() const override { return static_cast<float>(lineSkip_); }

    // The coverage of one glyph drawn at a pen position: `left` pixels from the pen (may be
    // negative), rows from the line's top, `height` = the font's height.
    struct Glyph {
        int left = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };
    const Glyph& glyph(char32_t codePoint) const;

    int getPixelSize() const { return pixelSize_; }
    int getHeight() const { return height_; }
    int getAscent() const { return ascent_; }

    ~FontFace() override;

private:
    FontFace(TTF_Font* font, int pixelSize);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    TTF_Font* font_;
    int pixelSize_;
    int height_ = 0;
    int ascent_ = 0;
    int lineSkip_ = 0;
    mutable std::unordered_map<char32_t, float> advances_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace qe
