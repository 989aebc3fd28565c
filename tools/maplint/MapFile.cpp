/*
 * Turns the text of a TMX file into a MapFile through the engine's loader and answers questions
 * about its cells and objects. load() copies the loader's result into plain structs and flips
 * object positions back to y down. Cell questions run through a chain: the gid in layer "meta",
 * the tileset that owns it, then the properties of the tile within that set. gameTile() and
 * entryTile() flip y up again and round as whole numbers, so their results can differ from plain
 * division of the stored position.
 */
#include "tools/maplint/MapFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/tilemap/TileMapInfo.h"

namespace maplint {

bool MapFile::load(const std::string& path, MapFile& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot be opened";
        return false;
    }
    std::stringstream text;
    text << f.rdbuf();
    // the game's own loader, so that the checks see the map as the game will; its one log line
    // says what it refused
    std::string logged;
    // The sink holds a reference to the local `logged`, so it has to be cleared before this
    // function returns. Afterwards the sink is null and stderr logging is on, whatever they were
    // before the call.
    qe::setLogSink([&](const std::string& tag, const std::string& message) {
        if (tag == "tilemap" && logged.empty()) logged = message;
    });
    qe::setLogToStderr(false);
    qe::TileMapInfo info;
    bool ok = qe::TileMapInfo::loadFromText(text.str(), path, info);
    qe::setLogSink(nullptr);
    qe::setLogToStderr(true);
    if (!ok) {
        error = logged.empty() ? "the map loader refused it" : logged;
        return false;
    }
    MapFile m;
    m.path = path;
    m.fileName = std::filesystem::path(path).filename().string();
    m.width = info.width;
    m.height = info.height;
    m.tileWidth = info.tileWidth;
    m.tileHeight = info.tileHeight;
    for (const qe::TilesetInfo& t : info.tilesets) {
        MapTileset ts;
        ts.name = t.name;
        ts.firstGid = t.firstGid;
        ts.tileWidth = t.tileWidth;
        ts.tileHeight = t.tileHeight;
        ts.columns = t.columns;
        ts.tileCount = t.tileCount;
        ts.margin = t.margin;
        ts.spacing = t.spacing;
        ts.imagePath = t.imagePath;
        for (const auto& [id, props] : t.tileProperties) {
            Properties p;
            for (const auto& kv : props)
                p[kv.first] = kv.second.asString();
            ts.tileProperties[id] = p;
        }
        m.tilesets.push_back(ts);
    }
    for (const qe::TileLayerInfo& l : info.layers)
        m.layers.push_back(MapLayer{l.name, l.visible, l.gids});
    // A double, so fractional positions survive the flip. With 10 rows of 32 pixels it is 320, and
    // an object with loader y 64 and height 32 gets its top edge at 320 - 64 - 32 = 224.
    const double mapH = double(m.height) * m.tileHeight;
    for (const qe::ObjectGroup& g : info.objectGroups) {
        if (g.getGroupName() != "objects") continue;
        m.hasObjectGroup = true;
        for (const qe::Value& v : g.getObjects()) {
            const qe::ValueMap& o = v.asValueMap();
            MapObject obj;
            obj.name = o.get("name").asString();
            obj.point = o.get("shape").asString() == "point";
            obj.x = o.get("x").asDouble();
            obj.width = o.get("width").asDouble();
            obj.height = o.get("height").asDouble();
            // back to the file's top-down y: the lower-left corner the loader gives, flipped
            obj.y = mapH - o.get("y").asDouble() - obj.height;
            for (const auto& kv : o) {
                static const char* const own[] = {"name",   "type",  "id",       "x",   "y",       "width",
                                                  "height", "shape", "rotation", "gid", "visible", "points"};
                // Keys the loader sets itself are left out; what remains are the custom
                // properties, kept as text.
                if (std::find(std::begin(own), std::end(own), kv.first) == std::end(own))
                    obj.properties[kv.first] = kv.second.asString();
            }
            m.objects.push_back(obj);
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

// With duplicate names the first object in file order wins.
const MapObject* MapFile::object(const std::string& name) const {
    for (const MapObject& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

const MapTileset* MapFile::tilesetFor(uint32_t gid) const {
    // The top four bits hold flip flags, not part of the tile number; gid 0 is an empty cell.
    uint32_t id = gid & 0x0FFFFFFFu;
    if (id == 0) return nullptr;
    const MapTileset* best = nullptr;
    // The owner is the set with the highest firstGid not above the id, whatever the order of the
    // sets. With sets starting at 1 and 101, id 150 belongs to the second, as its local tile 49.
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
    // The bounds test must come before the index below, which also relies on the layer having
    // width * height gids.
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
    // Halves are cut before the flip, which can move the row. In a map 320 high with 32-pixel
    // tiles, a 33 by 33 object at x 40, y 70 has yUp 217, cx 56 and cy 233: column 1, row (320 -
    // 233) / 32 = 2.
    int cx = x + w / 2, cy = yUp + h / 2;
    return Cell{cx / tileWidth, (mapH - cy) / tileHeight};
}

Cell MapFile::entryTile(const MapObject& o) const {
    int mapH = height * tileHeight;
    int x = int(o.x);
    // Cutting the y-up value pushes a fractional point downwards: at y 63.5 in a map 320 high, yUp
    // is 256, and the row is 64 / 32 = 2, not 1.
    int yUp = int(mapH - o.y - o.height);
    return Cell{x / tileWidth, (mapH - yUp) / tileHeight};
}

} // namespace maplint
