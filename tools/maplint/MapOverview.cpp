/*
 * Paints a map into an RGBA picture in memory. renderOverview loads every tileset image first,
 * then draws in layers that cover one another: tiles, marks from the meta layer, objects with
 * their names, and entry points last. Each drawing call, from whole tiles down to letters, ends in
 * Picture::blend, which clips to the picture and mixes one pixel, so the code above it needs no
 * bounds checks for the target. The result is built in a local Picture and handed over at the end,
 * so a failed call leaves the caller's picture as it was.
 */
#include "tools/maplint/MapOverview.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/codec/Png.h"
#include "rules/MapRules.h"

namespace maplint {
namespace {

// 3 x 5 glyphs, rows top to bottom, "#" lit.
const std::map<char, const char*> kGlyphs = {
    {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"}, {'D', "##.#.##.##.###."},
    {'E', "####..##.#..###"}, {'F', "####..##.#..#.."}, {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"},
    {'I', "###.#..#..#.###"}, {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."}, {'P', "##.#.###.#..#.."},
    {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"}, {'S', ".###...#...###."}, {'T', "###.#..#..#..#."},
    {'U', "#.##.##.##.####"}, {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"},
    {'2', "###..#####..###"}, {'3', "###..#.##..####"}, {'4', "#.##.####..#..#"}, {'5', "####..###..####"},
    {'6', "####..####.####"}, {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..####"},
    {'_', "............###"}, {'.', ".............#."}, {'>', "#...#...#.#.#.."}, {'-', "......###......"},
    {':', "....#.....#...."}, {' ', "..............."},
};

// Packs as 0xAARRGGBB with full alpha: rgb(8, 7, 12) gives 0xFF08070C. Picture::rgba stores its
// bytes in the order R, G, B, A instead, and Picture::fill converts.
uint32_t rgb(int r, int g, int b) {
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

const uint32_t kVoid = rgb(8, 7, 12);
const uint32_t kEntry = rgb(140, 230, 240);
const uint32_t kExit = rgb(110, 160, 255);
const uint32_t kBarrier = rgb(255, 170, 60);
const uint32_t kObject = rgb(255, 226, 90);
const uint32_t kHole = rgb(240, 240, 240);

// Changes ASCII letters alone. The bytes of a longer UTF-8 character pass through, miss the glyph
// table and come out of Picture::text as one dash each.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

} // namespace

void Picture::resize(int w, int h, uint32_t colour) {
    width = w;
    height = h;
    // Zeroed first because fill blends: an opaque colour replaces the zeros and sets alpha to 255,
    // while a translucent one would mix with black.
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    fill(0, 0, w, h, colour);
}

void Picture::blend(int x, int y, const uint8_t* src, int alphaScale) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // With a source alpha of 192 and alphaScale 255, a is 192; a source value of 200 over 100 then
    // gives (200 * 192 + 100 * 63) / 255 = 175.
    int a = src[3] * alphaScale / 255;
    if (a == 0) return;
    uint8_t* d = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    for (int k = 0; k < 3; ++k)
        d[k] = uint8_t((src[k] * a + d[k] * (255 - a)) / 255);
    d[3] = 255;
}

void Picture::fill(int x, int y, int w, int h, uint32_t colour) {
    uint8_t px[4] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), uint8_t(colour >> 24)};
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            blend(i, j, px);
}

void Picture::outline(int x, int y, int w, int h, uint32_t colour) {
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

void Picture::text(int x, int y, const std::string& s, uint32_t colour) {
    std::string t = upper(s);
    // Backing for the 5 glyph rows plus a pixel around them; alpha 0xC0 lets the tile show
    // through. A letter advances 4 pixels, 3 of glyph and 1 of gap, so n letters span 4n - 1 and
    // the backing 4n + 1.
    fill(x - 1, y - 1, int(t.size()) * 4 + 1, 7, 0xC0000000u);
    for (size_t k = 0; k < t.size(); ++k) {
        auto it = kGlyphs.find(t[k]);
        const char* g = it == kGlyphs.end() ? kGlyphs.at('-') : it->second;
        size_t n = std::strlen(g);
        for (size_t p = 0; p < 15 && p < n; ++p)
            if (g[p] == '#') fill(x + int(k) * 4 + int(p % 3), y + int(p / 3), 1, 1, colour);
    }
}

bool loadPicture(const std::string& path, Picture& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Picture p;
    std::string error;
    // Decoded into a local picture, so `out` keeps its content on failure. The decoder's message
    // is dropped; callers get just the false.
    if (!qe::codec::pngDecode(bytes.data(), bytes.size(), p.width, p.height, p.rgba, error)) return false;
    out = std::move(p);
    return true;
}

bool renderOverview(const MapFile& map, const OverviewOptions& options, Picture& out, std::string& error) {
    std::map<std::string, Picture> sheets;
    for (const MapTileset& ts : map.tilesets) {
        Picture p;
        if (!loadPicture(ts.imagePath, p)) {
            error = "tileset picture " + ts.imagePath + " cannot be read";
            return false;
        }
        sheets[ts.imagePath] = std::move(p);
    }
    const int tw = map.tileWidth, th = map.tileHeight;
    Picture pic;
    pic.resize(map.width * tw, map.height * th, kVoid);

    auto drawTile = [&](uint32_t gid, int cx, int cy) {
        const MapTileset* ts = map.tilesetFor(gid);
        if (!ts || ts->columns <= 0) return;
        const Picture& src = sheets[ts->imagePath];
        // The top four bits are not part of the id. With id 26, firstGid 17 and 4 columns, local
        // is 9: column 1, row 2. Margin 1, spacing 2 and 16-pixel tiles put it at (19, 37) in the
        // sheet.
        uint32_t local = (gid & 0x0FFFFFFFu) - ts->firstGid;
        int sx = ts->margin + int(local % uint32_t(ts->columns)) * (ts->tileWidth + ts->spacing);
        int sy = ts->margin + int(local / uint32_t(ts->columns)) * (ts->tileHeight + ts->spacing);
        bool fh = gid & 0x80000000u, fv = gid & 0x40000000u, fd = gid & 0x20000000u;
        // tiles taller than the grid stand on the cell's bottom edge
        int oy = cy * th + th - ts->tileHeight;
        for (int j = 0; j < ts->tileHeight; ++j)
            for (int i = 0; i < ts->tileWidth; ++i) {
                int u = i, v = j;
                if (fd) std::swap(u, v);
                if (fh) u = ts->tileWidth - 1 - u;
                if (fv) v = ts->tileHeight - 1 - v;
                int x = sx + u, y = sy + v;
                if (x < 0 || y < 0 || x >= src.width || y >= src.height) continue;
                pic.blend(cx * tw + i, oy + j, &src.rgba[(size_t(y) * size_t(src.width) + size_t(x)) * 4]);
            }
    };
    for (const MapLayer& layer : map.layers) {
        if (layer.name == "meta") continue;
        // A hidden layer named by showLayer is drawn at its own place in the order, so later
        // layers still cover it.
        if (!layer.visible && layer.name != options.showLayer) continue;
        // gids holds one entry per cell, row by row from the top; 0 marks an empty cell.
        for (int r = 0; r < map.height; ++r)
            for (int c = 0; c < map.width; ++c)
                if (uint32_t gid = layer.gids[size_t(r) * size_t(map.width) + size_t(c)]) drawTile(gid, c, r);
    }

    // the meta layer's exits and barriers
    for (int r = 0; r < map.height; ++r)
        for (int c = 0; c < map.width; ++c) {
            Cell cell{c, r};
            // One kind of mark per cell: Exit wins over TempHole, and that over Hole.
            if (map.metaProperty(cell, "Exit") == "true") {
                pic.outline(c * tw + 1, r * th + 1, tw - 2, th - 2, kExit);
                std::string target = map.metaProperty(cell, "MapName");
                // "map19.tmx" becomes "19" to keep the label short; a name of another shape is
                // written in full.
                if (target.size() == 9 && target.compare(0, 3, "map") == 0) target = target.substr(3, 2);
                pic.text(c * tw + 2, r * th + 3, ">" + target, kExit);
                pic.text(c * tw + 2, r * th + 11, map.metaProperty(cell, "Door"), kExit);
            } else if (map.metaProperty(cell, "TempHole") == "true") {
                pic.outline(c * tw + 1, r * th + 1, tw - 2, th - 2, kBarrier);
                pic.text(c * tw + 2, r * th + 3, map.metaProperty(cell, "Condition").substr(0, 7), kBarrier);
            } else if (map.metaProperty(cell, "Hole") == "true") {
                pic.outline(c * tw + 6, r * th + 6, tw - 12, th - 12, kHole);
            }
        }

    // objects: the first frame, bottom centre 16 units below the centre of the object's box
    for (const MapObject& o : map.objects) {
        if (o.point) continue;
        Cell cell = map.gameTile(o);
        int cx = int(o.x) + int(o.width) / 2;
        int cyDown = int(o.y) + int(o.height) - int(o.height) / 2;
        std::string base = o.name;
        bool hidden = false;
        if (options.story) {
            // Block::text gives "0" for a missing field, so a row without a resource name falls
            // back to the object's own name.
            auto it = options.story->npcs.find(o.name);
            if (it != options.story->npcs.end() && it->second.resourceName != "0")
                base = it->second.resourceName;
        }
        Picture frame;
        bool found = false;
        for (const std::string& folder : options.frameFolders) {
            std::string atlas = rules::itemAtlasOf(map.fileName);
            // Within one folder the map's atlas subfolder comes before the folder itself. A file
            // that exists but does not decode lets the search go on.
            for (const std::string& sub : {atlas, std::string()}) {
                std::string path = folder + "/" + (sub.empty() ? "" : sub + "/") + base + "_0_0.png";
                if (std::filesystem::exists(path) && loadPicture(path, frame)) {
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
        if (found) {
            // cyDown counts from the top, so 16 units below the centre is a plus here: a 48-pixel
            // frame with cyDown 100 starts at row 68.
            int left = cx - frame.width / 2, top = cyDown + 16 - frame.height;
            for (int j = 0; j < frame.height; ++j)
                for (int i = 0; i < frame.width; ++i)
                    pic.blend(left + i, top + j,
                              &frame.rgba[(size_t(j) * size_t(frame.width) + size_t(i)) * 4],
                              hidden ? 120 : 255);
        }
        // Cell and name are drawn with or without a frame, so an object whose picture is missing
        // still shows.
        pic.outline(cell.column * tw, cell.row * th, tw, th, kObject);
        pic.text(cell.column * tw + 1, cell.row * th + th - 6, o.name, kObject);
    }
    for (const MapObject& o : map.objects) {
        if (!o.point) continue;
        int x = int(o.x), y = int(o.y);
        pic.fill(x - 4, y, 9, 1, kEntry);
        pic.fill(x, y - 4, 1, 9, kEntry);
        pic.text(x + 3, y - 9, o.name, kEntry);
    }
    out = std::move(pic);
    return true;
}

} // namespace maplint
