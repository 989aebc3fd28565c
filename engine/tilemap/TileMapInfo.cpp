/*
 * Turns TMX text into a checked TileMapInfo, reading tilesets first and then layers and objects. A
 * TileMapParser lives for one load and gathers everything in its own info, which loadFromText()
 * moves to the caller after the whole parse has succeeded. Tilesets must be read and sorted before
 * the layers, because cell checks and tile objects look gids up in them. Structural errors end the
 * load with a log line, while missing pictures, unowned gids and object templates are logged and
 * the rest is kept.
 */
#include "engine/tilemap/TileMapInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Inflate.h"
#include "engine/platform/FileUtils.h"

namespace qe {
namespace {

// A file named inside another: next to that file first, then through the asset lookup.
std::string resolveBeside(const std::string& source, const std::string& containingFile) {
    if (source.empty()) return std::string();
    // A source starting with '/' is taken as a full path; otherwise it is appended to the
    // containing file's folder, so a TSX resolves against itself and not against the map that
    // names it.
    std::string beside = source[0] == '/' ? source : FileUtils::folderOf(containingFile) + source;
    if (FileUtils::isRegularFile(beside)) return beside;
    FileUtils* fu = FileUtils::getInstance();
    std::string found = fu->fullPathForFilename(source);
    if (FileUtils::isRegularFile(found)) return found;
    // Last try is the bare file name: "../art/wood.png" is looked up as "wood.png", so a map still
    // loads when its folders are laid out differently. An empty result tells the caller that
    // nothing was found.
    found = fu->fullPathForFilename(FileUtils::baseName(source));
    if (FileUtils::isRegularFile(found)) return found;
    return std::string();
}

std::string propertyText(const pugi::xml_node& p) {
    // The attribute is tested for presence, not content, so value="" gives an empty string and
    // does not fall through to the element's text.
    pugi::xml_attribute value = p.attribute("value");
    // Multi-line strings carry their text as the element's content instead.
    return value ? std::string(value.value()) : std::string(p.text().get());
}

// Class-typed properties nest; a file may nest them without end, and each level is a stack frame.
constexpr int kMaxPropertyDepth = 32;

// Adds to out without clearing it; a repeated name keeps the last value. With typed false each
// value stays text, as tile properties need; with typed true the type attribute picks the
// conversion, and types not listed here, such as colours, stay text too.
void readProperties(const pugi::xml_node& owner, ValueMap& out, bool typed, int depth = 0) {
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        std::string name = p.attribute("name").value();
        if (name.empty()) continue;
        std::string type = p.attribute("type").value();
        std::string text = propertyText(p);
        if (!typed) {
            out[name] = Value(text);
        } else if (type == "int" || type == "object") {
            out[name] = Value(Value(text).asInt());
        } else if (type == "float") {
            out[name] = Value(std::strtof(text.c_str(), nullptr));
        } else if (type == "bool") {
            out[name] = Value(text == "true" || text == "1");
        } else if (type == "class") {
            ValueMap members;
            // The outermost list is depth 0, so 32 classes inside one another are opened. The 33rd
            // is still stored under its name, but as an empty map.
            if (depth < kMaxPropertyDepth) {
                readProperties(p, members, true, depth + 1);
            } else {
                QE_LOG("tilemap",
                       "property '%s' nests classes deeper than %d levels; its members are dropped",
                       name.c_str(), kMaxPropertyDepth);
            }
            out[name] = Value(std::move(members));
        } else {
            out[name] = Value(text);
        }
    }
}

// Past this a size can only be a broken file, and pixel sums of it would overflow.
constexpr int kMaxPixels = 1 << 14;

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The fallback stands in for a missing attribute. Text that is not a number becomes 0 in pugixml,
// so callers still have to check ranges.
int intAttr(const pugi::xml_node& n, const char* name, int fallback = 0) {
    pugi::xml_attribute a = n.attribute(name);
    return a ? a.as_int(fallback) : fallback;
}

float floatAttr(const pugi::xml_node& n, const char* name, float fallback = 0.0f) {
    pugi::xml_attribute a = n.attribute(name);
    return a ? a.as_float(fallback) : fallback;
}

// Reads unsigned decimals separated by commas, with blanks and line breaks allowed around them. A
// comma after the last value is accepted, since the loop then meets the end of the text; "1,,2"
// and "1 2" are refused. The number of values is compared with cells at the end.
bool decodeCsv(const char* text, size_t cells, std::vector<uint32_t>& out, std::string& error) {
    out.clear();
    out.reserve(cells);
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == '\0') break;
        // Checked before strtoul, which would itself accept a sign and turn "-1" into a huge
        // unsigned value.
        if (*p < '0' || *p > '9') {
            error = "bad CSV value near '" + std::string(p, std::min<size_t>(std::strlen(p), 12)) + "'";
            return false;
        }
        // strtoul sets errno on overflow but does not clear it on success, so an old ERANGE would
        // otherwise reject a good value.
        errno = 0;
        char* end = nullptr;
        unsigned long v = std::strtoul(p, &end, 10);
        // Both tests are needed: where unsigned long has 32 bits, 4294967296 shows up as ERANGE,
        // and where it has 64 bits it parses normally and is caught by the comparison.
        if (errno == ERANGE || v > 0xFFFFFFFFul) {
            error = "CSV value out of range";
            return false;
        }
        out.push_back(static_cast<uint32_t>(v));
        p = end;
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == ',') {
            ++p;
        } else if (*p != '\0') {
            error = "bad CSV separator '" + std::string(1, *p) + "'";
            return false;
        }
    }
    if (out.size() != cells) {
        error =
            "CSV data has " + std::to_string(out.size()) + " tiles, the layer needs " + std::to_string(cells);
        return false;
    }
    return true;
}

// Undoes base64, then the compression if the attribute names one, and reads the result as 32-bit
// gids. A decoder's own message is prefixed with the compression name, and readLayer() adds the
// layer's name.
bool decodeBase64(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& out, std::string& error) {
    std::string text = data.text().get();
    std::vector<uint8_t> bytes;
    if (!codec::base64Decode(text, bytes, error)) return false;
    std::string compression = data.attribute("compression").value();
    std::vector<uint8_t> raw;
    // Each cell takes four bytes, so a 10 by 10 layer must unpack to exactly 400.
    const size_t want = cells * 4;
    if (compression.empty()) {
        raw.swap(bytes);
    } else if (compression == "zlib" || compression == "gzip") {
        if (!codec::inflateZlibOrGzip(bytes.data(), bytes.size(), raw, error, want + 16)) {
            error = compression + " data: " + error;
            return false;
        }
    } else if (compression == "zstd") {
        if (!codec::inflateZstd(bytes.data(), bytes.size(), raw, error, want + 16)) {
            error = "zstd data: " + error;
            return false;
        }
    } else {
        error = "unsupported compression '" + compression + "'";
        return false;
    }
    // Must come before the loop below, which reads four bytes for each cell without further
    // checks.
    if (raw.size() != want) {
        error = "layer data has " + std::to_string(raw.size()) + " bytes, the layer needs " +
                std::to_string(want) + " (truncated or wrong size)";
        return false;
    }
    out.resize(cells);
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t* b = &raw[i * 4];
        // Little-endian, put together byte by byte so the host's byte order does not matter: 02 00
        // 00 80 gives 0x80000002, tile 2 flipped horizontally. The casts come before the shifts
        // because a byte of 0x80 or more shifted by 24 would not fit a signed int.
        out[i] = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                 (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    return true;
}

bool decodeXmlTiles(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& out,
                    std::string& error) {
    out.clear();
    out.reserve(cells);
    for (pugi::xml_node t : data.children("tile")) {
        // A tile element without gid is an empty cell.
        out.push_back(static_cast<uint32_t>(t.attribute("gid").as_ullong(0)));
    }
    // The cells carry no position of their own, so a missing or extra element would shift those
    // after it; a wrong count is refused.
    if (out.size() != cells) {
        error = "tile list has " + std::to_string(out.size()) + " tiles, the layer needs " +
                std::to_string(cells);
        return false;
    }
    return true;
}

} // namespace

// Expects an id with the flip bits already cleared. With firstGid 101 and tileCount 50, ids 101 to
// 150 belong to the tileset and 151 does not.
bool TilesetInfo::containsGid(uint32_t id) const {
    // Also keeps the unsigned subtractions below from wrapping round to a huge local id.
    if (id < firstGid) return false;
    // The ids of an image collection may have gaps, so membership goes by the entries and not by
    // the count.
    if (!tileImages.empty()) return tileImages.count(id - firstGid) != 0;
    // Without a count (the picture is missing) every id from here on is taken as ours.
    return tileCount <= 0 || id - firstGid < static_cast<uint32_t>(tileCount);
}

// With margin 1, spacing 2, 16 by 16 tiles and 8 columns, local id 10 is column 2, row 1, and
// starts at x = 1 + 2 * 18 = 37, y = 1 + 18 = 19. An unknown column count is treated as 1, which
// avoids dividing by zero.
Rect TilesetInfo::sourceRect(uint32_t localId) const {
    uint32_t cols = columns > 0 ? static_cast<uint32_t>(columns) : 1u;
    // In doubles: a large id times the row height does not fit an int.
    double col = static_cast<double>(localId % cols);
    double row = static_cast<double>(localId / cols);
    return Rect(static_cast<float>(margin + col * (tileWidth + spacing)),
                static_cast<float>(margin + row * (tileHeight + spacing)), static_cast<float>(tileWidth),
                static_cast<float>(tileHeight));
}

// Counts already given are kept. The divisions need a tile size plus spacing above zero, which
// readTileset() checks before it calls this.
void TilesetInfo::fillGridFromPicture(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // There is no spacing after the last column, so one spacing is added before dividing: a
    // picture 144 wide with margin 1, spacing 2 and tiles 16 wide gives (144 - 2 + 2) / 18 = 8
    // columns. A partial tile at the edge is dropped, and margins larger than the picture give 0.
    if (columns <= 0) columns = std::max(0, (width - 2 * margin + spacing) / (tileWidth + spacing));
    if (tileCount <= 0 && columns > 0) {
        int rows = std::max(0, (height - 2 * margin + spacing) / (tileHeight + spacing));
        tileCount = rows * columns;
    }
}

// A linear search that returns the object by value, so the result does not depend on the group
// staying alive.
ValueMap ObjectGroup::getObject(const std::string& name) const {
    for (const Value& o : objects_) {
        if (o.asValueMap().get("name").asString() == name) return o.asValueMap();
    }
    return ValueMap();
}

// The parser proper; one per load, so that a TSX shared by several tilesets is read once.
struct TileMapParser {
    std::string file;
    std::string shown; // the file's short name, for log lines
    TileMapInfo info;
    // Keyed by resolved path. The documents stay here for the parser's lifetime, because pugixml
    // nodes point into the document they came from.
    std::map<std::string, std::shared_ptr<pugi::xml_document>> tsxCache;

    // Only logs; the caller still has to return false to stop the load.
    void fail(const std::string& why) const { QE_LOG("tilemap", "map %s: %s", shown.c_str(), why.c_str()); }

    bool readTileset(pugi::xml_node node, const std::string& containingFile, TilesetInfo& ts) {
        // Read before node is switched to the TSX root below: firstgid belongs to the map's
        // reference, as the same TSX may start at different gids in different maps.
        ts.firstGid = static_cast<uint32_t>(node.attribute("firstgid").as_uint(1));
        std::string source = node.attribute("source").value();
        // The file that picture paths are relative to: the map for an embedded tileset, the TSX
        // for an external one.
        std::string owner = containingFile;
        if (!source.empty()) {
            std::string path = resolveBeside(source, containingFile);
            if (path.empty()) {
                fail("cannot find tileset file " + source);
                return false;
            }
            // A reference to the cache slot, so the assignment below fills the cache itself. A
            // failed parse resets it, leaving no half-read document there.
            auto& doc = tsxCache[path];
            if (!doc) {
                doc = std::make_shared<pugi::xml_document>();
                std::string text = FileUtils::getInstance()->getStringFromFile(path);
                pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size());
                if (!r) {
                    doc.reset();
                    fail("tileset " + source + ": XML error: " + r.description());
                    return false;
                }
            }
            node = doc->child("tileset");
            if (!node) {
                fail("tileset " + source + " has no <tileset> element");
                return false;
            }
            owner = path;
        }
        ts.name = node.attribute("name").value();
        ts.tileWidth = intAttr(node, "tilewidth", info.tileWidth);
        ts.tileHeight = intAttr(node, "tileheight", info.tileHeight);
        ts.spacing = intAttr(node, "spacing");
        ts.margin = intAttr(node, "margin");
        ts.tileCount = intAttr(node, "tilecount");
        ts.columns = intAttr(node, "columns");
        // Checked before any grid arithmetic: a tile size of 0 with no spacing would divide by
        // zero in fillGridFromPicture(). Zero columns or tiles are allowed and mean not given.
        if (!inRange(ts.tileWidth, 1, kMaxPixels) || !inRange(ts.tileHeight, 1, kMaxPixels) ||
            !inRange(ts.spacing, 0, kMaxPixels) || !inRange(ts.margin, 0, kMaxPixels) ||
            !inRange(ts.columns, 0, kMaxPixels) || !inRange(ts.tileCount, 0, 1 << 24)) {
            fail("tileset '" + ts.name + "' has a bad tile size, spacing, margin or count");
            return false;
        }
        if (pugi::xml_node off = node.child("tileoffset")) {
            ts.tileOffset = Vec2(floatAttr(off, "x"), floatAttr(off, "y"));
        }
        if (pugi::xml_node image = node.child("image")) {
            ts.imageSource = image.attribute("source").value();
            // A bad picture size is clamped and not refused. A missing or negative one becomes 0,
            // which makes fillGridFromPicture() leave the counts as they are.
            ts.imageWidth = std::clamp(intAttr(image, "width"), 0, 4 * kMaxPixels);
            ts.imageHeight = std::clamp(intAttr(image, "height"), 0, 4 * kMaxPixels);
            ts.imagePath = resolveBeside(ts.imageSource, owner);
            std::string key = image.attribute("trans").value();
            if (!key.empty() && key[0] == '#') key.erase(0, 1);
            // The key is used when it is exactly six hex digits, with or without '#'; anything
            // else leaves the tileset without one. "FF8000" gives red 255, green 128, blue 0, each
            // cast keeping the low eight bits.
            if (key.size() == 6 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
                unsigned long rgb = std::strtoul(key.c_str(), nullptr, 16);
                ts.hasColorKey = true;
                ts.colorKey = Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                      static_cast<uint8_t>(rgb));
            }
            // Not a failure: the tileset is kept so that its gids are still recognised and its
            // tile properties can be looked up.
            if (ts.imagePath.empty()) {
                QE_LOG("tilemap", "map %s: tileset '%s': cannot find its image %s; its tiles are not drawn",
                       shown.c_str(), ts.name.c_str(), ts.imageSource.c_str());
            }
            ts.fillGridFromPicture(ts.imageWidth, ts.imageHeight);
        }
        for (pugi::xml_node tile : node.children("tile")) {
            // Ids here are local to the tileset, starting at 0, and not gids.
            uint32_t id = static_cast<uint32_t>(tile.attribute("id").as_uint(0));
            ValueMap props;
            readProperties(tile, props, false);
            if (!props.empty()) ts.tileProperties[id] = std::move(props);
            if (pugi::xml_node image = tile.child("image")) {
                TilesetInfo::TileImage ti;
                std::string src = image.attribute("source").value();
                ti.path = resolveBeside(src, owner);
                ti.width = intAttr(image, "width", ts.tileWidth);
                ti.height = intAttr(image, "height", ts.tileHeight);
                if (ti.path.empty()) {
                    QE_LOG("tilemap",
                           "map %s: tileset '%s': cannot find the image %s of tile %u; it is not drawn",
                           shown.c_str(), ts.name.c_str(), src.c_str(), id);
                }
                // Stored even when the path is empty, so containsGid() still accepts the tile. A
                // single entry here makes that method go by this map and ignore tileCount.
                ts.tileImages[id] = ti;
            }
        }
        return true;
    }

    // The group arguments hold what all enclosing groups add up to. Offsets are summed, opacities
    // multiplied (0.5 in a group of 0.5 gives 0.25), and one hidden group hides the layer.
    bool readLayer(const pugi::xml_node& node, const Vec2& groupOffset, bool groupVisible,
                   float groupOpacity) {
        TileLayerInfo layer;
        layer.name = node.attribute("name").value();
        layer.width = intAttr(node, "width", info.width);
        layer.height = intAttr(node, "height", info.height);
        layer.visible = groupVisible && intAttr(node, "visible", 1) != 0;
        layer.opacity = groupOpacity * floatAttr(node, "opacity", 1.0f);
        layer.offset = groupOffset + Vec2(floatAttr(node, "offsetx"), floatAttr(node, "offsety"));
        readProperties(node, layer.properties, true);
        // The product is formed in long long because two large ints could overflow. Later steps
        // rely on this check for the size of the gid buffer and for a width that checkGids() can
        // divide by.
        if (layer.width <= 0 || layer.height <= 0 ||
            static_cast<long long>(layer.width) * layer.height > (1 << 24)) {
            fail("layer '" + layer.name + "' has a bad size");
            return false;
        }
        const size_t cells = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        pugi::xml_node data = node.child("data");
        if (!data) {
            fail("layer '" + layer.name + "' has no data");
            return false;
        }
        if (data.child("chunk")) {
            fail("layer '" + layer.name + "' is stored in chunks (infinite maps are not supported)");
            return false;
        }
        std::string encoding = data.attribute("encoding").value();
        std::string error;
        bool ok;
        if (encoding == "csv") {
            ok = decodeCsv(data.text().get(), cells, layer.gids, error);
        } else if (encoding == "base64") {
            // The encoding attribute selects the decoder, and its absence means one XML element
            // per tile. All three decoders deliver exactly cells gids or fail with a reason in
            // error.
            ok = decodeBase64(data, cells, layer.gids, error);
        } else if (encoding.empty()) {
            ok = decodeXmlTiles(data, cells, layer.gids, error);
        } else {
            ok = false;
            error = "unsupported encoding '" + encoding + "'";
        }
        if (!ok) {
            fail("layer '" + layer.name + "': " + error);
            return false;
        }
        // Runs before the layer is stored, so the gids handed on belong to a tileset or name no
        // tile.
        checkGids(layer);
        info.layers.push_back(std::move(layer));
        return true;
    }

    // A gid no tileset owns cannot be drawn or looked up; the cell is left empty.
    void checkGids(TileLayerInfo& layer) {
        size_t bad = 0;
        size_t first = 0;
        uint32_t firstGid = 0;
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            // The flip bits are masked off for the lookup but stay in the stored gid of a valid
            // cell. A replaced cell loses them along with its id.
            uint32_t id = layer.gids[i] & kTileIdMask;
            if (id == 0 || info.tilesetForGid(id)) continue;
            // Remembers the first bad cell and counts the rest, so a broken layer gives one log
            // line. In a layer 10 wide, index 23 is reported as column 3, row 2.
            if (bad++ == 0) {
                first = i;
                firstGid = id;
            }
            layer.gids[i] = 0;
        }
        if (bad > 0) {
            QE_LOG("tilemap",
                   "map %s: layer '%s': %zu tile(s) with gids past the tilesets left empty (first gid %u "
                   "at column %zu row %zu)",
                   shown.c_str(), layer.name.c_str(), bad, firstGid, first % static_cast<size_t>(layer.width),
                   first / static_cast<size_t>(layer.width));
        }
    }

    void readObjectGroup(const pugi::xml_node& node, const Vec2& groupOffset, bool groupVisible) {
        ObjectGroup group;
        group.name_ = node.attribute("name").value();
        group.visible_ = groupVisible && intAttr(node, "visible", 1) != 0;
        readProperties(node, group.properties_, true);
        Vec2 off = groupOffset + Vec2(floatAttr(node, "offsetx"), floatAttr(node, "offsety"));
        // Kept for information, with y turned upwards. The same offset is already added to each
        // object's position below, so adding it again would move the objects twice.
        group.offset_ = Vec2(off.x, -off.y);
        // The map's height in pixels is what y is flipped against. parse() limits both factors to
        // 16384, so the int product stays at or below 2^28.
        const float mapH = static_cast<float>(info.height * info.tileHeight);
        for (pugi::xml_node o : node.children("object")) {
            if (o.attribute("template")) {
                QE_LOG("tilemap",
                       "map %s: object '%s' uses the template %s, which is not read; it keeps only "
                       "what the map itself gives it",
                       shown.c_str(), o.attribute("name").value(), o.attribute("template").value());
            }
            ValueMap obj;
            float x = floatAttr(o, "x") + off.x;
            float y = floatAttr(o, "y") + off.y;
            float w = floatAttr(o, "width");
            float h = floatAttr(o, "height");
            uint32_t gid = static_cast<uint32_t>(o.attribute("gid").as_ullong(0));
            std::string shape = "rectangle";
            // A shape element wins over a gid, so an object having both is not called "tile" but
            // still gets the gid fields and the tile's properties below.
            if (o.child("point"))
                shape = "point";
            else if (o.child("ellipse"))
                shape = "ellipse";
            else if (o.child("polygon"))
                shape = "polygon";
            else if (o.child("polyline"))
                shape = "polyline";
            else if (o.child("text"))
                shape = "text";
            else if (gid != 0)
                shape = "tile";

            // Tile objects inherit their tile's properties; the object's own win.
            if (gid != 0) {
                // These values are text, while the object's own are typed: an inherited "5" stays
                // a string where an own int property becomes a number.
                if (const ValueMap* tileProps = info.propertiesForGid(gid)) {
                    for (const auto& kv : *tileProps)
                        obj[kv.first] = kv.second;
                }
            }
            // Read into a separate map because it is used twice: merged over the tile's properties
            // now, and stored unmerged under "properties" later.
            ValueMap own;
            readProperties(o, own, true);
            for (const auto& kv : own)
                obj[kv.first] = kv.second;

            float yUp;
            if (shape == "point") {
                w = h = 0;
                yUp = mapH - y;
            } else if (shape == "tile") {
                yUp = mapH - y; // y is already the picture's bottom edge
            } else {
                // A rectangle's y is its top edge in the file, so its height is taken off to reach
                // the bottom. In a map 320 high, y 64 with height 32 gives 224, while a tile
                // object with the same numbers gives 256. A polygon without a height keeps its
                // origin.
                yUp = mapH - y - h;
            }
            // Written after the merged properties so that a property with one of these names
            // cannot replace the built-in value.
            obj["name"] = Value(std::string(o.attribute("name").value()));
            // Map files may name this attribute either way; "type" is preferred when both are
            // filled.
            std::string type = o.attribute("type").value();
            if (type.empty()) type = o.attribute("class").value();
            obj["type"] = Value(type);
            obj["id"] = Value(intAttr(o, "id"));
            obj["x"] = Value(x);
            obj["y"] = Value(yUp);
            obj["width"] = Value(w);
            obj["height"] = Value(h);
            obj["shape"] = Value(shape);
            if (o.attribute("rotation")) obj["rotation"] = Value(floatAttr(o, "rotation"));
            if (gid != 0) {
                // The masked id is below 2^28 and so fits an int. The flips would be lost with the
                // mask, hence the separate flags; the diagonal one swaps the tile's axes.
                obj["gid"] = Value(static_cast<int>(gid & kTileIdMask));
                obj["flippedHorizontally"] = Value((gid & kTileFlippedHorizontally) != 0);
                obj["flippedVertically"] = Value((gid & kTileFlippedVertically) != 0);
                obj["flippedDiagonally"] = Value((gid & kTileFlippedDiagonally) != 0);
            }
            if (pugi::xml_node text = o.child("text")) obj["text"] = Value(std::string(text.text().get()));
            // The built-in fields above take their names; the object's own properties stay whole
            // here, also those named like one of them ("name", "x", "type").
            obj["properties"] = Value(std::move(own));
            // Present only when the file states it, so a reader has to treat a missing key as
            // visible.
            if (o.attribute("visible")) obj["visible"] = Value(intAttr(o, "visible", 1) != 0);
            pugi::xml_node poly = o.child("polygon");
            if (!poly) poly = o.child("polyline");
            if (poly) {
                // Relative to (x, y); y flipped to point up.
                ValueVector points;
                const char* p = poly.attribute("points").value();
                while (*p) {
                    char* end = nullptr;
                    float px = std::strtof(p, &end);
                    // Stops at the first malformed pair and keeps the points before it. "0,0
                    // 16,-8" gives (0, 0) and (16, 8). Every completed round has moved past a
                    // comma, so the loop ends.
                    if (end == p || *end != ',') break;
                    float py = std::strtof(end + 1, &end);
                    points.push_back(Value(ValueMap{{"x", Value(px)}, {"y", Value(-py)}}));
                    p = end;
                    while (*p == ' ')
                        ++p;
                }
                obj["points"] = Value(std::move(points));
            }
            group.objects_.push_back(Value(std::move(obj)));
        }
        info.objectGroups.push_back(std::move(group));
    }

    // Walks the children in file order, which becomes the draw order of the layers, and enters
    // groups in place. A failing layer ends the walk at every level, whereas object groups cannot
    // fail.
    bool readLayers(const pugi::xml_node& parent, const Vec2& offset, bool visible, float opacity,
                    int depth) {
        for (pugi::xml_node c : parent.children()) {
            const char* n = c.name();
            if (std::strcmp(n, "layer") == 0) {
                if (!readLayer(c, offset, visible, opacity)) return false;
            } else if (std::strcmp(n, "objectgroup") == 0) {
                readObjectGroup(c, offset, visible);
            } else if (std::strcmp(n, "group") == 0 && depth < 16) {
                Vec2 inner = offset + Vec2(floatAttr(c, "offsetx"), floatAttr(c, "offsety"));
                if (!readLayers(c, inner, visible && intAttr(c, "visible", 1) != 0,
                                opacity * floatAttr(c, "opacity", 1.0f), depth + 1))
                    return false;
            }
            // Image layers and anything unknown are skipped.
        }
        return true;
    }

    // The order matters: map sizes serve as defaults for tilesets and layers and as the height for
    // flipping objects, and the tilesets must be complete before a gid is looked up.
    bool parse(const std::string& text) {
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
        if (!r) {
            fail(std::string("XML error at byte ") + std::to_string(r.offset) + ": " + r.description());
            return false;
        }
        pugi::xml_node map = doc.child("map");
        if (!map) {
            fail("no <map> element");
            return false;
        }
        std::string orientation = map.attribute("orientation").value();
        if (orientation != "orthogonal") {
            fail("orientation '" + orientation + "' is not supported (only orthogonal maps are)");
            return false;
        }
        if (intAttr(map, "infinite") != 0) {
            fail("infinite maps are not supported");
            return false;
        }
        info.file = file;
        info.width = intAttr(map, "width");
        info.height = intAttr(map, "height");
        info.tileWidth = intAttr(map, "tilewidth");
        info.tileHeight = intAttr(map, "tileheight");
        // Both sides and the total are limited: 16384 by 1024 is exactly 2^24 cells and passes,
        // 16384 by 1025 does not.
        if (!inRange(info.width, 1, kMaxPixels) || !inRange(info.height, 1, kMaxPixels) ||
            !inRange(info.tileWidth, 1, kMaxPixels) || !inRange(info.tileHeight, 1, kMaxPixels) ||
            static_cast<long long>(info.width) * info.height > (1 << 24)) {
            fail("bad map or tile size");
            return false;
        }
        readProperties(map, info.properties, true);
        for (pugi::xml_node t : map.children("tileset")) {
            TilesetInfo ts;
            if (!readTileset(t, file, ts)) return false;
            info.tilesets.push_back(std::move(ts));
        }
        // tilesetForGid() searches from the back and needs ascending order. Being stable, the sort
        // keeps file order for equal firstGids, so the later of them is found first.
        std::stable_sort(info.tilesets.begin(), info.tilesets.end(),
                         [](const TilesetInfo& a, const TilesetInfo& b) { return a.firstGid < b.firstGid; });
        return readLayers(map, Vec2::ZERO, true, 1.0f, 0);
    }
};

bool TileMapInfo::load(const std::string& name, TileMapInfo& out) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (!FileUtils::isRegularFile(path)) {
        QE_LOG("tilemap", "cannot find map %s", name.c_str());
        return false;
    }
    return loadFromText(FileUtils::getInstance()->getStringFromFile(path), path, out);
}

// The text is parsed as given; path serves to resolve relative sources, to name the map in log
// lines and to fill info.file. A new parser for each call means no TSX document is carried over to
// the next load.
bool TileMapInfo::loadFromText(const std::string& text, const std::string& path, TileMapInfo& out) {
    TileMapParser parser;
    parser.file = path;
    parser.shown = FileUtils::baseName(path);
    if (!parser.parse(text)) return false;
    out = std::move(parser.info);
    return true;
}

const TilesetInfo* TileMapInfo::tilesetForGid(uint32_t gid) const {
    uint32_t id = gid & kTileIdMask;
    if (id == 0) return nullptr;
    // The tileset with the largest firstGid at or below the id.
    for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
        // The search ends at this tileset even when it does not contain the id. With tilesets at 1
        // (50 tiles) and 101, id 60 falls in the gap and gives none.
        if (it->firstGid <= id) return it->containsGid(id) ? &*it : nullptr;
    }
    return nullptr;
}

const ValueMap* TileMapInfo::propertiesForGid(uint32_t gid) const {
    const TilesetInfo* ts = tilesetForGid(gid);
    if (!ts) return nullptr;
    // Properties are stored by local id: gid 0x80000069 masks to 105, and in a tileset starting at
    // 101 that is tile 4. The returned pointer refers into the tileset's map and lasts no longer
    // than that entry.
    auto it = ts->tileProperties.find((gid & kTileIdMask) - ts->firstGid);
    return it == ts->tileProperties.end() ? nullptr : &it->second;
}

} // namespace qe
