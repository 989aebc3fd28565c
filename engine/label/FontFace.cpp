/*
 * Opens TrueType fonts through SDL_ttf and keeps each opened face in a map keyed by path and pixel
 * size, which owns it. A face reads its line metrics once, on construction, then fills two caches
 * as characters are asked for: advance supplies the pen steps that text layout adds up, and glyph
 * supplies the coverage bytes of one drawn character. Both are const but write to mutable caches,
 * and purgeAll discards faces and caches together.
 */
#include "engine/label/FontFace.h"

#include <SDL_ttf.h>
#include <map>
#include <memory>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace qe {
namespace {

// Where Debian's fonts-wqy-microhei installs the CJK font, for runs without an asset root.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/wqy/";

std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>>& faces() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> all;
    return all;
}

std::set<std::string>& reported() {
    static std::set<std::string> files;
    return files;
}

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    static bool logged = false;
    if (!logged) QE_LOG("label", "the font library did not start: %s", TTF_GetError());
    logged = true;
    return false;
}

} // namespace

// A failed open stores nothing, so the next call tries the file again; only the log line is held
// back, per path and whatever the size. Sizes below 1 share the face of size 1.
FontFace* FontFace::get(const std::string& path, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(path, pixelSize);
    auto& all = faces();
    auto it = all.find(key);
    if (it != all.end()) return it->second.get();
    if (!ensureTtf()) return nullptr;
    TTF_Font* font = FileUtils::isRegularFile(path) ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!font) {
        if (reported().insert(path).second)
            QE_LOG("label", "cannot open font '%s': %s", path.c_str(),
                   FileUtils::isRegularFile(path) ? TTF_GetError() : "no such file");
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace(font, pixelSize));
    FontFace* raw = face.get();
    all.emplace(key, std::move(face));
    return raw;
}

// Pointers from get and references from glyph die here, so a caller must ask get again afterwards.
// Label does so by keeping the font's path and not the face.
void FontFace::purgeAll() {
    faces().clear();
}

std::string FontFace::resolveSystemFont(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(fileName)) return files->fullPathForFilename(fileName);
    std::string fallback = std::string(kSystemFontFolder) + fileName;
    if (FileUtils::isRegularFile(fallback)) return fallback;
    return std::string();
}

FontFace::FontFace(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    height_ = TTF_FontHeight(font_);
    ascent_ = TTF_FontAscent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    // Lines are stacked by this distance, so it may not be less than the height: with height 24
    // and skip 22, neighbouring lines would overlap by 2 pixels.
    if (lineSkip_ < height_) lineSkip_ = height_;
}

FontFace::~FontFace() {
    // The face map is static and can outlive the font library; a font must not be closed once the
    // library has shut down.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

float FontFace::advance(char32_t c) const {
    if (c < 0x20) return 0.0f; // control characters take no room
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A character without metrics is cached with advance 0, so it is not looked up again.
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    float a = static_cast<float>(adv);
    advances_.emplace(c, a);
    return a;
}

const FontFace::Glyph& FontFace::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.height = height_;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // Spaces and characters without metrics keep width 0 and no coverage, but still carry the
    // font's height and are cached.
    bool blank = c <= 0x20 || c == 0x3000 ||
                 TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv) != 0;
    SDL_Surface* s =
        blank ? nullptr
              : TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (s) {
        // The pixel loop takes coverage from the top 8 bits, which hold alpha only in ARGB8888.
        // The glyph is drawn white, so alpha alone carries its shape.
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            // The drawn surface starts at the glyph's left edge when that lies left of the pen.
            g.left = minx < 0 ? minx : 0;
            g.width = argb->w;
            g.height = argb->h;
            g.alpha.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
            SDL_LockSurface(argb);
            for (int y = 0; y < g.height; ++y) {
                // Surface rows are pitch bytes apart and may be padded, while alpha is packed at
                // exactly width bytes per row.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                  static_cast<size_t>(y) *
                                                                      static_cast<size_t>(argb->pitch));
                for (int x = 0; x < g.width; ++x)
                    g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] =
                        static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            if (argb != s) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    // References into an unordered_map survive later inserts, so a returned glyph stays valid
    // while other glyphs are added.
    return glyphs_.emplace(c, std::move(g)).first->second;
}

} // namespace qe
