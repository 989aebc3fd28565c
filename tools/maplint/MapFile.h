// A TMX map as the map checks and the overview see it: tile layers with their gids, the tilesets
// with their tile properties, and the objects of the group "objects".
//
// Read through the game's own TMX loader, so the checks see what the game sees. Object positions
// are given as in the file (pixels, y down); gameTile() turns them into the tile the game files
// them under.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace maplint {

using Properties = std::map<std::string, std::string>;

struct MapObject {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0; // as in the file: pixels, y down
    bool point = false;
    Properties properties;
};

struct MapLayer {
    std::string name;
    bool visible = true;
    std::vector<uint32_t> gids; // row-major, row 0 at the top, flip bits kept
};

struct MapTileset {
    std::string name;
    uint32_t firstGid = 1;
    int tileWidth = 0, tileHeight = 0, columns = 0, tileCount = 0, margin = 0, spacing = 0;
    std::string imagePath; // resolved next to the file that names it
    std::map<uint32_t, Properties> tileProperties;
};

struct Cell {
    int column = 0;
    int row = 0;
    bool operator<(const Cell& o) const { return row != o.row ? row < o.row : column < o.column; }
    bool operator==(const Cell& o) const { return row == o.row && column == o.column; }
};

// The four walking steps from a cell.
constexpr Cell kWalkSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// "(column,row)", as the findings name a cell.
inline std::string cellText(const Cell& c) {
    return "(" + std::to_string(c.column) + "," + std::to_string(c.row) + ")";
}

struct MapFile {
    std::string path;     // as opened
    std::string fileName; // "map07.tmx"
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    std::vector<MapTileset> tilesets;
    std::vector<MapLayer> layers;
    bool hasObjectGroup = false; // a group named "objects"
    std::vector<MapObject> objects;

    // Reads a map; on failure `error` says what and `out` is left as it was.
    [[nodiscard]] static bool load(const std::string& path, MapFile& out, std::string& error);

    const MapLayer* layer(const std::string& name) const;
    const MapObject* object(const std::string& name) const;
    const MapTileset* tilesetFor(uint32_t gid) const;
    // The properties of a gid's tile, or none.
    const Properties* tileProperties(uint32_t gid) const;
    // A tile property of the "meta" layer at a cell; empty when absent (as the game reads it).
    std::string metaProperty(const Cell& cell, const std::string& name) const;
    bool inside(const Cell& cell) const;

    // The tile the game files an object under: the centre of its box, in the game's y-up units
    // with whole-number halves, converted back to a column and row.
    Cell gameTile(const MapObject& object) const;
    // Where the game puts the player for a point object, and the tile of that spot.
    Cell entryTile(const MapObject& object) const;
};

} // namespace maplint
