#include "tools/maplint/MapFile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include <pugixml.hpp>
#include <zlib.h>

namespace maplint {
namespace {

std::string folderOf(const std::string& path) {
    std::filesystem::path p(path);
    std::string f = p.parent_path().string();
    return f.empty() ? std::string() : f + "/";
}

bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    uint32_t buffer = 0;
    int bits = 0;
    for (char ch : text) {
        if (ch == '=' || ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        size_t v = alphabet.find(ch);
        if (v == std::string::npos) return false;
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// zlib or gzip, told apart by the header (inflate's automatic detection).
bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t expected) {
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    out.assign(expected, 0);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = out.size() - zs.avail_out;
    inflateEnd(&zs);
    out.resize(produced);
    return rc == Z_STREAM_END;
}

bool readData(const pugi::xml_node& data, size_t count, std::vector<uint32_t>& gids, std::string& error) {
    std::string encoding = data.attribute("encoding").value();
    std::string compression = data.attribute("compression").value();
    gids.clear();
    if (encoding.empty()) {
        for (pugi::xml_node t : data.children("tile"))
            gids.push_back(t.attribute("gid").as_uint(0));
    } else if (encoding == "csv") {
        std::stringstream ss(data.child_value());
        std::string item;
        while (std::getline(ss, item, ',')) {
            size_t a = item.find_first_not_of(" \t\r\n");
            if (a == std::string::npos) continue;
            gids.push_back(static_cast<uint32_t>(std::strtoul(item.c_str() + a, nullptr, 10)));
        }
    } else if (encoding == "base64") {
        std::vector<uint8_t> raw, bytes;
        if (!decodeBase64(data.child_value(), raw)) {
            error = "layer data is not base64";
            return false;
        }
        if (compression.empty()) {
            bytes = raw;
        } else if (compression == "zlib" || compression == "gzip") {
            if (!inflateAll(raw, bytes, count * 4)) {
                error = "layer data does not inflate (" + compression + ")";
                return false;
            }
        } else {
            error = "layer compression " + compression + " is not read";
            return false;
        }
        if (bytes.size() != count * 4) {
            error =
                "layer data has " + std::to_string(bytes.size() / 4) + " tiles, not " + std::to_string(count);
            return false;
        }
        for (size_t i = 0; i < count; ++i)
            gids.push_back(uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                           uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24);
    } else {
        error = "layer encoding " + encoding + " is not read";
        return false;
    }
    if (gids.size() != count) {
        error = "layer has " + std::to_string(gids.size()) + " tiles, not " + std::to_string(count);
        return false;
    }
    return true;
}

Properties readProperties(const pugi::xml_node& node) {
    Properties p;
    for (pugi::xml_node q : node.child("properties").children("property")) {
        // multi-line strings come as the element's text
        std::string value = q.attribute("value") ? q.attribute("value").value() : q.child_value();
        p[q.attribute("name").value()] = value;
    }
    return p;
}

bool readTileset(const pugi::xml_node& ref, const std::string& mapPath, MapTileset& ts, std::string& error) {
    ts.firstGid = ref.attribute("firstgid").as_uint(1);
    pugi::xml_node node = ref;
    std::string base = folderOf(mapPath);
    std::unique_ptr<pugi::xml_document> doc;
    if (ref.attribute("source")) {
        std::string path = base + ref.attribute("source").value();
        doc = std::make_unique<pugi::xml_document>();
        pugi::xml_parse_result r = doc->load_file(path.c_str());
        if (!r) {
            error = std::string("tileset ") + ref.attribute("source").value() + ": " + r.description();
            return false;
        }
        node = doc->child("tileset");
        base = folderOf(path);
    }
    ts.name = node.attribute("name").value();
    ts.tileWidth = node.attribute("tilewidth").as_int();
    ts.tileHeight = node.attribute("tileheight").as_int();
    ts.columns = node.attribute("columns").as_int();
    ts.tileCount = node.attribute("tilecount").as_int();
    ts.margin = node.attribute("margin").as_int();
    ts.spacing = node.attribute("spacing").as_int();
    if (pugi::xml_node image = node.child("image")) ts.imagePath = base + image.attribute("source").value();
    for (pugi::xml_node t : node.children("tile")) {
        Properties p = readProperties(t);
        if (!p.empty()) ts.tileProperties[t.attribute("id").as_uint()] = p;
    }
    return true;
}

} // namespace

bool MapFile::load(const std::string& path, MapFile& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_file(path.c_str());
    if (!r) {
        error = std::string("not readable as XML: ") + r.description();
        return false;
    }
    pugi::xml_node map = doc.child("map");
    if (!map) {
        error = "no <map> element";
        return false;
    }
    if (std::string(map.attribute("orientation").value()) != "orthogonal") {
        error = "not an orthogonal map";
        return false;
    }
    if (map.attribute("infinite").as_int() != 0) {
        error = "infinite maps are not read";
        return false;
    }
    MapFile m;
    m.path = path;
    m.fileName = std::filesystem::path(path).filename().string();
    m.width = map.attribute("width").as_int();
    m.height = map.attribute("height").as_int();
    m.tileWidth = map.attribute("tilewidth").as_int();
    m.tileHeight = map.attribute("tileheight").as_int();
    if (m.width <= 0 || m.height <= 0 || m.tileWidth <= 0 || m.tileHeight <= 0) {
        error = "map size or tile size missing";
        return false;
    }
    for (pugi::xml_node child : map.children()) {
        std::string kind = child.name();
        if (kind == "tileset") {
            MapTileset ts;
            if (!readTileset(child, path, ts, error)) return false;
            m.tilesets.push_back(ts);
        } else if (kind == "layer") {
            MapLayer layer;
            layer.name = child.attribute("name").value();
            layer.visible = child.attribute("visible").as_int(1) != 0;
            std::string why;
            if (!readData(child.child("data"), size_t(m.width) * size_t(m.height), layer.gids, why)) {
                error = "layer \"" + layer.name + "\": " + why;
                return false;
            }
            m.layers.push_back(layer);
        } else if (kind == "objectgroup" && std::string(child.attribute("name").value()) == "objects") {
            m.hasObjectGroup = true;
            for (pugi::xml_node o : child.children("object")) {
                MapObject obj;
                obj.name = o.attribute("name").value();
                obj.x = o.attribute("x").as_double();
                obj.y = o.attribute("y").as_double();
                obj.width = o.attribute("width").as_double();
                obj.height = o.attribute("height").as_double();
                obj.point = bool(o.child("point"));
                obj.properties = readProperties(o);
                m.objects.push_back(obj);
            }
        }
    }
    out = std::move(m);
    return true;
}

const MapLayer* MapFile::layer(const std::string& name) const {
    for (const MapLayer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

const MapObject* MapFile::object(const std::string& name) const {
    for (const MapObject& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

const MapTileset* MapFile::tilesetFor(uint32_t gid) const {
    uint32_t id = gid & 0x0FFFFFFFu;
    if (id == 0) return nullptr;
    const MapTileset* best = nullptr;
    for (const MapTileset& ts : tilesets)
        if (ts.firstGid <= id && (!best || ts.firstGid > best->firstGid)) best = &ts;
    return best;
}

const Properties* MapFile::tileProperties(uint32_t gid) const {
    const MapTileset* ts = tilesetFor(gid);
    if (!ts) return nullptr;
    auto it = ts->tileProperties.find((gid & 0x0FFFFFFFu) - ts->firstGid);
    return it == ts->tileProperties.end() ? nullptr : &it->second;
}

bool MapFile::inside(const Cell& c) const {
    return c.column >= 0 && c.row >= 0 && c.column < width && c.row < height;
}

std::string MapFile::metaProperty(const Cell& cell, const std::string& name) const {
    const MapLayer* meta = layer("meta");
    if (!meta || !inside(cell)) return std::string();
    const Properties* p = tileProperties(meta->gids[size_t(cell.row) * size_t(width) + size_t(cell.column)]);
    if (!p) return std::string();
    auto it = p->find(name);
    return it == p->end() ? std::string() : it->second;
}

Cell MapFile::gameTile(const MapObject& o) const {
    // the loader's whole numbers: lower-left corner in y-up units
    int mapH = height * tileHeight;
    int x = int(o.x), w = int(o.width), h = int(o.height);
    int yUp = int(mapH - o.y - o.height);
    int cx = x + w / 2, cy = yUp + h / 2;
    return Cell{cx / tileWidth, (mapH - cy) / tileHeight};
}

Cell MapFile::entryTile(const MapObject& o) const {
    int mapH = height * tileHeight;
    int x = int(o.x);
    int yUp = int(mapH - o.y - o.height);
    return Cell{x / tileWidth, (mapH - yUp) / tileHeight};
}

} // namespace maplint
