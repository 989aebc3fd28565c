/*
 * Turns text into a measured layout and then into a texture, in two separate steps. Setters that
 * affect measurement call relayout, which updates the layout and content size at once; those that
 * change only colours or effects call invalidate. Both paths mark the texture stale, and draw has
 * updateTexture rebuild it when it is stale or the raster scale has changed. The label holds one
 * reference to its current texture.
 */
#include "engine/label/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace qe {
namespace {

// Returned by reference so that the setter can write through it.
std::string& defaultSystemFont() {
    static std::string name = "wqy-microhei.ttc";
    return name;
}

// Metrics for when no font opens at all: the layout still gives every label a sensible
// size, so screens built on labels keep their shape.
class GuessedMeasure : public GlyphMeasure {
public:
    explicit GuessedMeasure(float size) : size_(size) {}
    float advance(char32_t c) const override {
        // Control characters take no room. At size 12 a character that may break anywhere is 12
        // wide, any other 6, and a line is 15 high (14.4 rounded up).
        if (c < 0x20) return 0.0f;
        return isBreakAnywhere(c) ? size_ : size_ * 0.5f;
    }
    float lineHeight() const override { return std::ceil(size_ * 1.2f); }

private:
    float size_;
};

// Rounds to the nearest whole pixel and never goes below 1: 12.5 gives 13, 0.3 gives 1.
int pixelSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

// Raster scales come in quarter steps, so a window resized by a pixel does not redraw
// every label.
float quantiseScale(float scale) {
    // Written as a negated test so that NaN is caught along with zero and negative scales.
    if (!(scale > 0.0f)) return 1.0f;
    // 1.1 becomes 1.0 and 1.13 becomes 1.25; 0.1 would round to 0 and is raised to 0.25.
    return std::clamp(std::round(scale * 4.0f) / 4.0f, 0.25f, 8.0f);
}

// True only the first time a key is seen. Callers prefix the key by kind, so one name can be
// reported both as a missing font file and as a missing system font.
bool reportOnce(const std::string& what) {
    static std::set<std::string> seen;
    return seen.insert(what).second;
}

} // namespace

// Affects later lookups only: an existing label keeps its resolved path until setSystemFontName
// looks it up again.
void Label::setDefaultSystemFont(const std::string& fileName) {
    defaultSystemFont() = fileName;
}
const std::string& Label::getDefaultSystemFont() {
    return defaultSystemFont();
}

Label::Label() = default;

Label::~Label() {
    if (texture_) texture_->release();
}

Label* Label::create() {
    return createWithSystemFont("", "", 12.0f);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    if (!label->initWithFont(text, font, false, fontSize, dimensions, h, v)) {
        // Deleted directly, because the label has not been handed to the autorelease pool yet.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    if (!label->initWithFont(text, fontFile, true, fontSize, dimensions, h, v)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithFont(const std::string& text, const std::string& font, bool trueType, float fontSize,
                         const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    fontName_ = font;
    trueType_ = trueType;
    // A size of zero or less becomes 12, whereas setSystemFontSize ignores such a value and keeps
    // the old size.
    fontSize_ = fontSize > 0.0f ? fontSize : 12.0f;
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    hAlignment_ = h;
    vAlignment_ = v;
    // Must come before relayout, which measures with the font at this path.
    fontPath_ = resolveFontPath();
    relayout();
    return true;
}

// Tries the label's own font name first, then the default system font. An empty result is allowed:
// relayout then measures with GuessedMeasure and updateTexture returns no texture.
std::string Label::resolveFontPath() const {
    FileUtils* files = FileUtils::getInstance();
    if (!fontName_.empty()) {
        if (files->isFileExist(fontName_)) return files->fullPathForFilename(fontName_);
        // A system font named by family ("Arial") is not ours to find; the default stands in.
        if (trueType_ && reportOnce("ttf:" + fontName_))
            QE_LOG("label", "font file '%s' not found; using the system font", fontName_.c_str());
    }
    std::string path = FontFace::resolveSystemFont(defaultSystemFont());
    if (path.empty() && reportOnce("system:" + defaultSystemFont()))
        QE_LOG("label", "system font '%s' not found; labels draw nothing", defaultSystemFont().c_str());
    return path;
}

void Label::relayout() {
    TextLayoutOptions options;
    options.dimensions = dimensions_;
    options.maxLineWidth = maxLineWidth_;
    options.hAlignment = hAlignment_;
    options.vAlignment = vAlignment_;
    options.spacing = spacing_;
    options.keepWords = keepWords_;
    // Measured at the unscaled font size, so line breaks and content size do not depend on the
    // raster scale.
    FontFace* face = fontPath_.empty() ? nullptr : FontFace::get(fontPath_, pixelSize(fontSize_));
    if (face) {
        layout_ = layoutText(text_, *face, options);
    } else {
        layout_ = layoutText(text_, GuessedMeasure(fontSize_), options);
    }
    Node::setContentSize(layout_.size);
    invalidate();
}

void Label::invalidate() {
    // The old texture and its rectangle stay in place until the next updateTexture, so several
    // changes before a draw cost one redraw.
    textureDirty_ = true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    // A label made from a font file goes on even when the name is the same, since trueType_ has to
    // change.
    if (font == fontName_ && !trueType_) return;
    fontName_ = font;
    trueType_ = false;
    fontPath_ = resolveFontPath();
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (!(size > 0.0f) || size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Clamped before the comparison, so a negative width on a box of width 0 counts as no change.
    Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::setKeepWords(bool keep) {
    if (keep == keepWords_) return;
    keepWords_ = keep;
    relayout();
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, vAlignment_);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == effects_.textColor) return;
    // No relayout is needed, as colour does not enter into the measurements.
    effects_.textColor = color;
    invalidate();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    effects_.shadow = true;
    effects_.shadowColor = color;
    effects_.shadowOffset = offset;
    // A negative blur counts as none. The content size stays as it was; room for effects goes into
    // the texture's padding instead.
    effects_.shadowBlur = std::max(0, blur);
    invalidate();
}

void Label::enableGlow(const Color4B& color) {
    effects_.glow = true;
    effects_.glowColor = color;
    invalidate();
}

void Label::disableEffect() {
    effects_.shadow = false;
    effects_.glow = false;
    invalidate();
}

void Label::setAdditionalKerning(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    relayout();
}

Texture2D* Label::updateTexture(float scale) {
    scale = quantiseScale(scale);
    if (!textureDirty_ && scale == textureScale_) return texture_;
    // The flag and scale are recorded before the work, so an empty text or a failed attempt yields
    // null and is not tried again on each draw, only after a change or at another scale.
    textureDirty_ = false;
    textureScale_ = scale;
    if (texture_) texture_->release();
    texture_ = nullptr;
    textureRect_ = Rect();

    // The face is opened at the scaled size, so size 12 at scale 1.5 draws with an 18 pixel face,
    // while the line breaks still come from layout_.
    FontFace* face = fontPath_.empty() ? nullptr : FontFace::get(fontPath_, pixelSize(fontSize_ * scale));
    if (!face || layout_.lines.empty()) return nullptr;
    // Setting either dimension is enough to count as a fixed box.
    bool fixedBox = dimensions_.width > 0.0f || dimensions_.height > 0.0f;
    TextBitmap bitmap = rasterizeText(layout_, *face, scale, fixedBox, effects_);
    if (bitmap.empty()) return nullptr;
    texture_ = Texture2D::createWithRGBA(bitmap.width, bitmap.height, std::move(bitmap.rgba));
    if (!texture_) return nullptr;
    // This reference keeps the texture for later draws; the next rebuild or the destructor
    // releases it.
    texture_->retain();
    // The padding reaches outside the content box: a 100 by 20 layout with 2 on every side gives
    // (-2, -2, 104, 24).
    textureRect_ =
        Rect(-bitmap.padLeft, -bitmap.padBottom, layout_.size.width + bitmap.padLeft + bitmap.padRight,
             layout_.size.height + bitmap.padTop + bitmap.padBottom);
    return texture_;
}

void Label::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (text_.empty()) return;
    // Crisp at the size the text lands on screen: the fit's pixels per unit times the scale
    // of this label and its parents.
    float scale = renderer.getScale() * std::fabs(transform.sy);
    // A renderer scale of 1.5 and a transform scale of 0.5 ask for 0.75. The absolute value
    // matters for a flipped label, whose negative scale would otherwise fall back to 1.
    Texture2D* texture = updateTexture(scale);
    if (!texture) return;
    Rect source(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                static_cast<float>(texture->getPixelsHigh()));
    // The target rectangle is in node space, so rounding the raster scale to a quarter step
    // affects sharpness but not the size on screen.
    renderer.drawTexture(texture, source, 0, transform, textureRect_, color, opacity);
}

void Label::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    writer.field("text", text_);
}

} // namespace qe
