// A text label: the system font (a CJK font) or a TrueType file, one colour, optional
// shadow and glow, and a box that fits the text or has fixed dimensions.
//
// The content size follows at once when the text or the box changes, since layout code
// reads it right after setString. The pixels are drawn into a texture only when the label
// is next drawn, and kept until something that shows changes. Anchor (0.5, 0.5).
//
// NOTE: setColor tints the whole label (shadow and glow included), as a menu item does when
// it shows itself selected; setTextColor changes only the letters.
#pragma once

#include <string>

#include "engine/label/TextLayout.h"
#include "engine/label/TextRaster.h"
#include "engine/scene/Node.h"

namespace qe {

class Texture2D;

class Label : public Node {
public:
    // An empty label in the default system font at size 12.
    static Label* create();
    // `font` "" is the default system font; a name the file lookup finds is used as a font
    // file. Dimensions (0, 0) fit the text; a width wraps, a height clips.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // A label in a font file found through FileUtils. A missing file is logged once and the
    // label falls back to the system font, so the text still shows.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    // The file name of the default system font, looked up through FileUtils.
    static void setDefaultSystemFont(const std::string& fileName);
    static const std::string& getDefaultSystemFont();

    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    bool isTrueTypeFont() const { return trueType_; }

    // (0, 0) fits the text again.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    // Wraps at this width while the box still fits the text (0 = no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // Chinese text wraps only after its punctuation (see TextLayoutOptions::keepWords).
    void setKeepWords(bool keep);

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return effects_.textColor; }

    // Offset in design units, y up: (2, -2) falls to the lower right.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2.0f, -2.0f),
                      int blur = 0);
    // A soft halo of this colour around the letters.
    void enableGlow(const Color4B& color);
    // Removes shadow and glow.
    void disableEffect();
    const TextEffects& getEffects() const { return effects_; }

    // Extra room between neighbouring characters.
    void setAdditionalKerning(float spacing);
    float getAdditionalKerning() const { return spacing_; }

    float getLineHeight() const { return layout_.lineHeight; }
    int getStringNumLines() const { return static_cast<int>(layout_.lines.size()); }
    const TextLayout& getLayout() const { return layout_; }

    // Draws the pixels now if anything changed, for `scale` pixels per design unit, and
    // returns them (none for an empty text). The renderer's draw calls this.
    Texture2D* updateTexture(float scale = 1.0f);
    // Where updateTexture's pixels lie in node space.
    Rect getTextureRect() const { return textureRect_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "Label"; }
    void dumpFields(JsonWriter& writer) const override;

protected:
    Label();
    bool initWithFont(const std::string& text, const std::string& font, bool trueType, float fontSize,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);

private:
    // The font file this label draws with, after lookups and fallbacks; empty when none.
    std::string resolveFontPath() const;
    void relayout();
    void invalidate();

    std::string text_;
    std::string fontName_;
    bool trueType_ = false;
    float fontSize_ = 12.0f;
    Size dimensions_;
    float maxLineWidth_ = 0.0f;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float spacing_ = 0.0f;
    bool keepWords_ = false;
    TextEffects effects_;

    std::string fontPath_;
    TextLayout layout_;
    Texture2D* texture_ = nullptr;
    float textureScale_ = 0.0f;
    bool textureDirty_ = true;
    Rect textureRect_;
};

} // namespace qe
