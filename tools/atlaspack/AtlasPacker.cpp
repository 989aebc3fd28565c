/*
 * Turns a set of RGBA pictures into one texture and the plist text that describes it.
 * loadFramesFromDir decodes the pictures; packAtlas trims and sorts them, tries texture sizes from
 * the smallest area up and copies the pixels into the first layout that fits; writePlist prints
 * the resulting Atlas. Every size is tried with a fresh MaxRects, so a failed try leaves nothing
 * behind for the next. Places and turn flags sit in vectors parallel to the sorted items, and the
 * index inside each item leads back to its source picture.
 */
#include "tools/atlaspack/AtlasPacker.h"

#include "engine/codec/Png.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace atlaspack {
namespace {

// Half-open box: x + w and y + h are the first column and row outside it, so boxes that only share
// an edge do not overlap.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Equal boxes contain each other; split relies on that to recognise duplicates.
bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Classic max-rects with best-short-side-fit: keeps a list of maximal free rectangles and
// splits every one that a placement touches.
class MaxRects {
public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Scans every free rectangle, in both orientations if allowed, and takes the one that leaves
    // the smallest gap on its tighter side. A 30 x 10 piece in a 40 x 12 rectangle leaves 10 and
    // 2, so it scores short 2, long 10. When nothing fits it returns false with placed, rotated
    // and the free list unchanged.
    bool insert(int w, int h, bool allowRotation, Rect& placed, bool& rotated) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        bool found = false;
        for (const Rect& f : free_) {
            // A square looks the same turned, so it gets one try only.
            for (int turn = 0; turn < (allowRotation && w != h ? 2 : 1); ++turn) {
                int pw = turn ? h : w, ph = turn ? w : h;
                if (pw > f.w || ph > f.h) continue;
                int shortSide = std::min(f.w - pw, f.h - ph);
                int longSide = std::max(f.w - pw, f.h - ph);
                // The strict comparisons let the first candidate win a full tie, and turn 0 runs
                // first, so a piece is turned only when that scores better.
                if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                    bestShort = shortSide;
                    bestLong = longSide;
                    placed = {f.x, f.y, pw, ph};
                    rotated = turn == 1;
                    found = true;
                }
            }
        }
        if (!found) return false;
        split(placed);
        return true;
    }

private:
    // Replaces each free rectangle that the new piece overlaps by up to four slices around it. The
    // slices may overlap one another: each is as large as it can be, and later placements cut all
    // those they touch.
    void split(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            bool overlaps =
                used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h && used.y + used.h > f.y;
            if (!overlaps) {
                next.push_back(f);
                continue;
            }
            // Left and right slices keep the full height, top and bottom ones the full width. A 30
            // x 20 piece in the corner of a free 100 x 100 leaves {30,0,70,100} and {0,20,100,80}.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles that lie inside another; keep the first of two equal ones.
        std::vector<Rect> pruned;
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j || !contains(next[j], next[i])) continue;
                // Without the index test two equal rectangles would each count as inside the
                // other, both would go, and their free space would be lost.
                bool equal = contains(next[i], next[j]);
                inside = !equal || j < i;
            }
            if (!inside) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

    std::vector<Rect> free_;
};

// Smallest box around the pixels whose alpha is not 0. The minima start past the picture and the
// maxima at -1, so maxX still below 0 means that no visible pixel was met.
Rect visibleBox(const SourceFrame& f) {
    int minX = f.width, minY = f.height, maxX = -1, maxY = -1;
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.rgba[(static_cast<size_t>(y) * f.width + x) * 4 + 3] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // A picture with nothing visible keeps one transparent pixel, so its frame still exists.
    if (maxX < 0) return {0, 0, 1, 1};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Ties a trimmed box, in source picture coordinates, to its index in the caller's frames, so
// sorting the items does not lose the picture.
struct Item {
    size_t source;
    Rect trim;
};

// Tries one texture size, placing the items in the order given. It stops at the first one that
// does not fit, which leaves places and turned half filled; they count only after a true result.
bool tryPack(const std::vector<Item>& items, int w, int h, const PackOptions& o, std::vector<Rect>& places,
             std::vector<bool>& turned) {
    // Every piece is inserted with the padding added once to its width and height, and its pixels
    // start that far in from its left and top. Taking one more padding off the texture covers the
    // right and bottom edges. With padding 2 and width 64 there are 62 columns to fill: a frame 60
    // wide takes all of them and lands on columns 2 to 61.
    MaxRects packer(w - o.padding, h - o.padding);
    places.assign(items.size(), Rect{});
    turned.assign(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        Rect r;
        bool rot = false;
        if (!packer.insert(items[i].trim.w + o.padding, items[i].trim.h + o.padding, o.allowRotation, r, rot))
            return false;
        // For a turned piece this size is already swapped, as insert reports the size occupied in
        // the texture.
        places[i] = {r.x + o.padding, r.y + o.padding, r.w - o.padding, r.h - o.padding};
        turned[i] = rot;
    }
    return true;
}

std::string rectString(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string pairString(double a, double b) {
    return "{" + formatNumber(a) + "," + formatNumber(b) + "}";
}

// Escapes what matters in element text; quotes would need it only inside attributes. Going
// character by character keeps the ampersand of a replacement from being escaped again.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string formatNumber(double v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

bool packAtlas(const std::vector<SourceFrame>& frames, const PackOptions& options, Atlas& out,
               std::string& error) {
    if (frames.empty()) {
        error = "no frames to pack";
        return false;
    }
    std::set<std::string> names;
    std::vector<Item> items;
    for (size_t i = 0; i < frames.size(); ++i) {
        const SourceFrame& f = frames[i];
        // visibleBox and the copy loop index rgba by width and height without further checks, so
        // the byte count must match exactly. The cast makes the product run in size_t rather than
        // int.
        if (f.width <= 0 || f.height <= 0 || f.rgba.size() != static_cast<size_t>(f.width) * f.height * 4) {
            error = "frame " + f.name + " has no pixels or a wrong pixel count";
            return false;
        }
        // Names become the keys of the plist's frames dictionary and the last tie-break of the
        // sort, so they have to be unique.
        if (!names.insert(f.name).second) {
            error = "frame name " + f.name + " appears twice";
            return false;
        }
        items.push_back({i, options.trim ? visibleBox(f) : Rect{0, 0, f.width, f.height}});
    }
    // Big frames first, then by name, so the layout never depends on the input order.
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        // Compares the longer side, then the area, then the name. As names are unique, no two
        // items compare equal, and std::sort, which is not stable, still has just one possible
        // result.
        int ma = std::max(a.trim.w, a.trim.h), mb = std::max(b.trim.w, b.trim.h);
        if (ma != mb) return ma > mb;
        int aa = a.trim.w * a.trim.h, ab = b.trim.w * b.trim.h;
        if (aa != ab) return aa > ab;
        return frames[a.source].name < frames[b.source].name;
    });

    // Sum of the padded boxes. A texture with fewer pixels than this cannot hold them, so such
    // sizes are skipped below without a packing run.
    long long area = 0;
    for (const Item& it : items)
        area += static_cast<long long>(it.trim.w + options.padding) * (it.trim.h + options.padding);

    std::vector<std::pair<int, int>> sizes;
    // Width and height vary independently, so oblong textures are candidates too. A maxSize below
    // 16 yields no candidates and ends in the "do not fit" error.
    if (options.powerOfTwo) {
        for (int w = 16; w <= options.maxSize; w *= 2)
            for (int h = 16; h <= options.maxSize; h *= 2)
                sizes.push_back({w, h});
    } else {
        for (int w = 16; w <= options.maxSize; w += 16)
            for (int h = 16; h <= options.maxSize; h += 16)
                sizes.push_back({w, h});
    }
    // Smallest area first; of two equal areas the squarer, then the wider one.
    std::sort(sizes.begin(), sizes.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        // For an area of 4096, 64 x 64 comes first, then 128 x 32, then 32 x 128.
        long long aa = 1LL * a.first * a.second, ab = 1LL * b.first * b.second;
        if (aa != ab) return aa < ab;
        int da = std::abs(a.first - a.second), db = std::abs(b.first - b.second);
        if (da != db) return da < db;
        return a.first > b.first;
    });

    std::vector<Rect> places;
    std::vector<bool> turned;
    int texW = 0, texH = 0;
    for (const auto& s : sizes) {
        if (1LL * s.first * s.second < area) continue;
        // Sizes are sorted, so the first success has the smallest area this packer can reach with
        // the given item order.
        if (tryPack(items, s.first, s.second, options, places, turned)) {
            texW = s.first;
            texH = s.second;
            break;
        }
    }
    if (texW == 0) {
        error = "frames do not fit into " + std::to_string(options.maxSize) + " x " +
                std::to_string(options.maxSize);
        return false;
    }

    Atlas atlas;
    atlas.width = texW;
    atlas.height = texH;
    // Starts fully transparent, which is what the padding stays.
    atlas.rgba.assign(static_cast<size_t>(texW) * texH * 4, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const SourceFrame& f = frames[items[i].source];
        const Rect& t = items[i].trim;
        const Rect& p = places[i];
        for (int y = 0; y < t.h; ++y) {
            for (int x = 0; x < t.w; ++x) {
                // Turned clockwise: source column x becomes row x, source row y becomes column h-1-y.
                int dx = turned[i] ? p.x + (t.h - 1 - y) : p.x + x;
                // A 3 x 2 frame takes 2 columns and 3 rows when turned: its pixel (0,0) goes to
                // column 1, row 0, and (2,1) to column 0, row 2. cutFrame in the reader uses the
                // same mapping backwards, so change both together.
                int dy = turned[i] ? p.y + x : p.y + y;
                const uint8_t* src = &f.rgba[(static_cast<size_t>(t.y + y) * f.width + (t.x + x)) * 4];
                std::copy(src, src + 4, &atlas.rgba[(static_cast<size_t>(dy) * texW + dx) * 4]);
            }
        }
        PackedFrame pf;
        pf.name = f.name;
        pf.x = p.x;
        pf.y = p.y;
        // Upright size from the trimmed box, not the swapped one in places; readers swap it
        // themselves when rotated is set.
        pf.width = t.w;
        pf.height = t.h;
        pf.rotated = turned[i];
        pf.trimX = t.x;
        pf.trimY = t.y;
        pf.sourceWidth = f.width;
        pf.sourceHeight = f.height;
        atlas.frames.push_back(pf);
    }
    // Items were in packing order until here; sorting by name fixes the order of the plist
    // entries.
    std::sort(atlas.frames.begin(), atlas.frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    out = std::move(atlas);
    return true;
}

// Builds the text by hand, one dictionary per frame. Any format other than 3 is written as format
// 2.
std::string writePlist(const Atlas& atlas, const std::string& textureFileName, int format) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame& f : atlas.frames) {
        // Offset from the source's centre to the trimmed box's centre, with y pointing up. For a
        // 100 x 80 source with a 30 x 40 box at (10,10), ox is 10 + 15 - 50 = -25 and oy is 40 -
        // (10 + 20) = 10.
        double ox = (f.trimX + f.width / 2.0) - f.sourceWidth / 2.0;
        double oy = f.sourceHeight / 2.0 - (f.trimY + f.height / 2.0);
        std::string rect = rectString(f.x, f.y, f.width, f.height);
        std::string rotated = f.rotated ? "<true/>" : "<false/>";
        s << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n";
        if (format == 3) {
            s << "            <key>aliases</key>\n            <array/>\n"
              << "            <key>spriteOffset</key>\n            <string>" << pairString(ox, oy)
              << "</string>\n"
              << "            <key>spriteSize</key>\n            <string>" << pairString(f.width, f.height)
              << "</string>\n"
              << "            <key>spriteSourceSize</key>\n            <string>"
              << pairString(f.sourceWidth, f.sourceHeight) << "</string>\n"
              << "            <key>textureRect</key>\n            <string>" << rect << "</string>\n"
              << "            <key>textureRotated</key>\n            " << rotated << "\n";
        } else {
            s << "            <key>frame</key>\n            <string>" << rect << "</string>\n"
              << "            <key>offset</key>\n            <string>" << pairString(ox, oy) << "</string>\n"
              << "            <key>rotated</key>\n            " << rotated << "\n"
              << "            <key>sourceColorRect</key>\n            <string>"
              << rectString(f.trimX, f.trimY, f.width, f.height) << "</string>\n"
              << "            <key>sourceSize</key>\n            <string>"
              << pairString(f.sourceWidth, f.sourceHeight) << "</string>\n";
        }
        s << "        </dict>\n";
    }
    s << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>" << (format == 3 ? 3 : 2) << "</integer>\n"
      << "        <key>pixelFormat</key>\n        <string>RGBA8888</string>\n"
      << "        <key>premultiplyAlpha</key>\n        <false/>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << xmlEscape(textureFileName)
      << "</string>\n"
      << "        <key>size</key>\n        <string>" << pairString(atlas.width, atlas.height) << "</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << xmlEscape(textureFileName) << "</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return s.str();
}

std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The length test excludes a file named just like the suffix and keeps the subtraction
        // from wrapping below zero.
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(n);
    }
    closedir(d);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool loadFramesFromDir(const std::string& dir, std::vector<SourceFrame>& out, std::string& error) {
    std::error_code ec;
    // listFiles returns an empty list for a missing folder as well, so this check is what tells it
    // apart from a folder without pictures. The error_code overload reports failure without
    // throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "cannot open folder " + dir;
        return false;
    }
    std::vector<SourceFrame> frames;
    for (const std::string& n : listFiles(dir, ".png")) {
        std::ifstream in(dir + "/" + n, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SourceFrame f;
        f.name = n;
        std::string why;
        // One undecodable picture fails the whole load, rather than giving an atlas that lacks a
        // frame.
        if (!qe::codec::pngDecode(bytes.data(), bytes.size(), f.width, f.height, f.rgba, why)) {
            error = "cannot read " + dir + "/" + n + ": " + why;
            return false;
        }
        frames.push_back(std::move(f));
    }
    if (frames.empty()) {
        error = "no PNG frames in " + dir;
        return false;
    }
    out = std::move(frames);
    return true;
}

} // namespace atlaspack
