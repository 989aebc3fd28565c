// contactsheet: every atlas frame and loose picture of a built asset root on one PNG, with
// its name under it, so the art can be reviewed at a glance.
//
//   contactsheet --root ASSET_ROOT --key K0,K1,K2,K3 --font CJK.ttc --out sheet.png
//
// Small frames are drawn larger (x2, x3) and screen-sized pictures smaller, on a checkerboard
// that shows their transparency.
#include "engine/codec/Png.h"
#include "engine/platform/FileUtils.h"
#include "engine/texture/Image.h"
#include "tools/atlaspack/AtlasReader.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Decoded picture with four bytes per pixel, rows top to bottom; name is the label drawn under it.
struct Picture {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

struct Section {
    std::string title;
    std::vector<Picture> pictures;
};

// Fills size and pixels and leaves the name to the caller. Failure is reported here, so callers
// just skip the picture.
bool decodeTexture(const std::string& path, Picture& p) {
    qe::Image image;
    std::string error;
    if (!image.initWithPath(path, error)) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    p.w = image.getWidth();
    p.h = image.getHeight();
    p.rgba = std::move(image.getPixels());
    return true;
}

// The frames of one atlas, each rebuilt untrimmed and upright.
bool atlasSection(const std::string& dir, const std::string& plist, Section& out) {
    // False means no section: either the plist is not an atlas, which passes silently, or its
    // texture failed to decode, which decodeTexture has reported.
    atlaspack::AtlasLayout layout;
    std::string error;
    if (!atlaspack::readPlist(qe::FileUtils::getInstance()->getStringFromFile(dir + "/" + plist), layout,
                              error))
        return false; // an emitter, say
    Picture tex;
    if (!decodeTexture(dir + "/" + layout.texture, tex)) return false;
    out.title = plist + "  (" + std::to_string(tex.w) + " x " + std::to_string(tex.h) + ")";
    for (const atlaspack::PackedFrame& f : layout.frames) {
        Picture p;
        p.name = f.name;
        p.w = f.sourceWidth;
        p.h = f.sourceHeight;
        // Uses the size of the decoded texture rather than the one in the metadata, so the bounds
        // checks match the pixels really there.
        p.rgba = atlaspack::cutFrame(tex.rgba, tex.w, tex.h, f);
        if (p.rgba.empty()) {
            std::fprintf(stderr, "contactsheet: %s: frame %s lies outside its texture\n", plist.c_str(),
                         f.name.c_str());
            // A bad frame costs only itself; the rest of the atlas still appears.
            continue;
        }
        out.pictures.push_back(std::move(p));
    }
    return true;
}

// Adds one section with the folder's PNG files, except those named in skip. A missing folder, or
// one where nothing decodes, adds no section and so no empty heading.
void looseSection(const std::string& dir, const std::string& title, const std::vector<std::string>& skip,
                  std::vector<Section>& out) {
    Section s;
    s.title = title;
    for (const std::string& n : atlaspack::listFiles(dir, ".png")) {
        if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
        Picture p;
        p.name = n;
        if (decodeTexture(dir + "/" + n, p)) s.pictures.push_back(std::move(p));
    }
    if (!s.pictures.empty()) out.push_back(std::move(s));
}

// Canvas of fixed width whose height follows the content. Drawing goes through put, which drops
// whatever lies outside, so grow has to cover an area before anything is drawn there.
class Sheet {
public:
    explicit Sheet(int width) : w_(width) {}

    // Takes the total height wanted, not an increment; a smaller value changes nothing. As the
    // width is fixed, new rows go at the end of the buffer and pixels already drawn keep their
    // place.
    void grow(int h) {
        if (h > h_) {
            px_.resize(static_cast<size_t>(w_) * h * 4, 0);
            for (int y = h_; y < h; ++y)
                for (int x = 0; x < w_; ++x)
                    put(x, y, 24, 22, 30, 255);
            h_ = h;
        }
    }
    void put(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        // straight-alpha "over"
        d[0] = static_cast<uint8_t>((r * a + d[0] * (255 - a)) / 255);
        // Integer blend: a value of 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255
        // = 150. The target's own alpha is ignored and set to opaque.
        d[1] = static_cast<uint8_t>((g * a + d[1] * (255 - a)) / 255);
        d[2] = static_cast<uint8_t>((b * a + d[2] * (255 - a)) / 255);
        d[3] = 255;
    }
    // Walks the drawn pixels and looks up the nearest source pixel for each. At scale 3 columns 0
    // to 2 all read source column 0; at 0.5 column 5 reads column 10, so every other pixel is left
    // out. At least one pixel is drawn each way, even if the scaled size rounds down to 0.
    void picture(const Picture& p, int x0, int y0, double scale) {
        int w = std::max(1, static_cast<int>(p.w * scale)), h = std::max(1, static_cast<int>(p.h * scale));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The squares measure 8 sheet pixels whatever the scale, so enlarged and reduced
                // pictures share the same pattern size.
                bool light = ((x / 8) + (y / 8)) % 2 == 0;
                put(x0 + x, y0 + y, light ? 70 : 54, light ? 96 : 78, light ? 70 : 54, 255);
                int sx = std::min(p.w - 1, static_cast<int>(x / scale)),
                    sy = std::min(p.h - 1, static_cast<int>(y / scale));
                const uint8_t* s = &p.rgba[(static_cast<size_t>(sy) * p.w + sx) * 4];
                put(x0 + x, y0 + y, s[0], s[1], s[2], s[3]);
            }
        }
    }
    // Without a font it does nothing, so the sheet can still be made, just without names.
    void text(TTF_Font* font, const std::string& t, int x0, int y0, SDL_Color c) {
        if (!font || t.empty()) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.c_str(), c);
        if (!s) return;
        // RGBA32 means bytes in the order R, G, B, A on any machine, which the loop below relies
        // on. Rows are stepped by pitch because a surface may pad them.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return;
        for (int y = 0; y < rgba->h; ++y) {
            auto row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                put(x0 + x, y0 + y, row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
        }
        SDL_FreeSurface(rgba);
    }
    int width() const { return w_; }
    bool save(const std::string& path) const { return qe::codec::pngWriteFile(path, w_, h_, px_.data()); }

private:
    int w_, h_ = 0;
    std::vector<uint8_t> px_;
};

// Goes by the longer side. A side of 40 is drawn at 120 and one of 41 at 82; 400 stays 400 and 401
// becomes 200.
double scaleFor(const Picture& p) {
    int side = std::max(p.w, p.h);
    if (side <= 40) return 3.0;
    if (side <= 100) return 2.0;
    if (side <= 400) return 1.0;
    return 0.5;
}

} // namespace

int main(int argc, char** argv) {
    std::string root, keyText, fontPath, outPath;
    // Reads arguments strictly in pairs. Unknown names are ignored together with their value, and
    // so is a last argument without a partner.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--root")
            root = argv[i + 1];
        else if (a == "--key")
            keyText = argv[i + 1];
        else if (a == "--font")
            fontPath = argv[i + 1];
        else if (a == "--out")
            outPath = argv[i + 1];
    }
    if (root.empty() || outPath.empty()) {
        std::fprintf(stderr, "usage: contactsheet --root DIR --key K0,K1,K2,K3 --font FILE --out FILE.png\n");
        return 2;
    }
    uint32_t key[4] = {0, 0, 0, 0};
    {
        size_t start = 0;
        // More lenient than parseKey in atlaspack: words that are not given keep their initial 0,
        // and text after the fourth is ignored.
        for (int i = 0; i < 4 && start <= keyText.size(); ++i) {
            size_t comma = keyText.find(',', start);
            // When no comma is left, the count is huge and substr cuts it to the end of the text.
            key[i] =
                static_cast<uint32_t>(std::strtoul(keyText.substr(start, comma - start).c_str(), nullptr, 0));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // Has to come before the sections are built, since those calls decode the textures at once.
    qe::Image::setCczKey(key[0], key[1], key[2], key[3]);

    std::vector<Section> sections;
    std::string images = root + "/images";
    std::vector<std::string> packedTextures;
    for (const std::string& plist : atlaspack::listFiles(images, ".plist")) {
        Section s;
        if (atlasSection(images, plist, s)) {
            sections.push_back(std::move(s));
            // Removes the six characters of ".plist", so "ui.plist" puts "ui.png" on the skip list
            // and an atlas texture is not shown again as a loose picture. A plist that gave no
            // section adds nothing, so a PNG of the same name still appears.
            std::string base = plist.substr(0, plist.size() - 6);
            packedTextures.push_back(base + ".png");
        }
    }
    looseSection(images, "images/", packedTextures, sections);
    looseSection(root + "/maps", "maps/", {}, sections);
    looseSection(root + "/daojus", "daojus/", {}, sections);

    TTF_Init();
    // A font that is not given or does not open stays null, and Sheet::text then skips its labels.
    TTF_Font* title = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), 22);
    TTF_Font* small = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), 11);

    Sheet sheet(1800);
    const int margin = 16, gap = 10, label = 14;
    // Top of the next row. Pictures fill rows from left to right, and y moves on by the tallest
    // cell of each finished row.
    int y = margin;
    size_t count = 0;
    for (const Section& s : sections) {
        sheet.grow(y + 34);
        sheet.text(title, s.title, margin, y, SDL_Color{226, 208, 152, 255});
        y += 34;
        int x = margin, rowH = 0;
        for (const Picture& p : s.pictures) {
            double sc = scaleFor(p);
            // A cell is at least 60 wide to leave room for the name, and its height includes the
            // label. A 30 x 20 picture is drawn at 90 x 60 in a cell of 90 x 76.
            int w = std::max(static_cast<int>(p.w * sc), 60), h = static_cast<int>(p.h * sc) + label + 2;
            // The second condition keeps a picture wider than the sheet from starting a new row
            // when it is already first in one; put clips what sticks out.
            if (x + w > sheet.width() - margin && x > margin) {
                x = margin;
                y += rowH + gap;
                rowH = 0;
            }
            sheet.grow(y + h + gap);
            sheet.picture(p, x, y, sc);
            sheet.text(small, p.name, x, y + static_cast<int>(p.h * sc) + 2, SDL_Color{205, 198, 200, 255});
            x += w + gap;
            rowH = std::max(rowH, h);
            ++count;
        }
        // Closes the last row, which the wrap above never does, and leaves a wider gap before the
        // next title.
        y += rowH + gap * 3;
    }
    sheet.grow(y + margin);
    // Fonts must be closed while the library is still running, so before TTF_Quit.
    if (title) TTF_CloseFont(title);
    if (small) TTF_CloseFont(small);
    TTF_Quit();
    if (!sheet.save(outPath)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("contactsheet: %zu pictures in %zu sections -> %s\n", count, sections.size(),
                outPath.c_str());
    return 0;
}
