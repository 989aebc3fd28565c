// What a TMX map file holds, parsed and checked, before any node is made from it.
//
// Only orthogonal, finite maps are read. Tile layers may carry CSV, base64 (plain, zlib,
// gzip or zstd) or the old XML tile list; groups are flattened into their layers. Object
// coordinates are converted to the engine's y-up space with the origin at the map's
// lower-left corner.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace qe {

// Flip bits of a gid; the rest is the tile id. Bit 28 only matters on hexagonal maps but is
// cleared as well, as editors keep it when a map changes orientation.
constexpr uint32_t kTileFlippedHorizontally = 0x80000000u;
constexpr uint32_t kTileFlippedVertically = 0x40000000u;
constexpr uint32_t kTileFlippedDiagonally = 0x20000000u;
constexpr uint32_t kTileRotatedHex120 = 0x10000000u;
constexpr uint32_t kTileFlagsMask = 0xF0000000u;
constexpr uint32_t kTileIdMask = 0x0FFFFFFFu;

struct TilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0; // 0 when neither the file nor the image tells
    int columns = 0;
    Vec2 tileOffset; // pixels, y down as in the file

    std::string imageSource;  // as written
    std::string imagePath;    // resolved; empty when the picture was not found
    bool hasColorKey = false; // pixels of this colour are see-through ("trans")
    Color3B colorKey;
    int imageWidth = 0;
    int imageHeight = 0;

    // Per-tile pictures of an image-collection tileset, by local id.
    struct TileImage {
        std::string path;
        int width = 0;
        int height = 0;
    };
    std::map<uint32_t, TileImage> tileImages;
    // Tile properties by local id, values as the text the file gives.
    std::map<uint32_t, ValueMap> tileProperties;

    bool containsGid(uint32_t id) const;
    // The tile's pixels in the tileset picture (y down), for a single-picture tileset.
    Rect sourceRect(uint32_t localId) const;
    // Sets the column and tile counts the file left out from the picture's size in pixels.
    void fillGridFromPicture(int width, int height);
};

struct TileLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> gids; // row-major, row 0 at the top, flip bits kept
    bool visible = true;
    float opacity = 1.0f;
    Vec2 offset; // pixels, y down as in the file
    ValueMap properties;
};

// The objects of one object group, each a property map (see TileMapInfo's objects rules).
class ObjectGroup {
public:
    const std::string& getGroupName() const { return name_; }
    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(const std::string& name) const { return properties_.get(name); }
    // In file order.
    const ValueVector& getObjects() const { return objects_; }
    // The first object with that name, or an empty map.
    ValueMap getObject(const std::string& name) const;
    // The group's own offset, y up.
    const Vec2& getPositionOffset() const { return offset_; }
    bool isVisible() const { return visible_; }

private:
    friend struct TileMapParser;
    std::string name_;
    ValueMap properties_;
    ValueVector objects_;
    Vec2 offset_;
    bool visible_ = true;
};

struct TileMapInfo {
    std::string file; // resolved path of the TMX
    int width = 0;    // tiles
    int height = 0;
    int tileWidth = 0; // pixels
    int tileHeight = 0;
    ValueMap properties;
    std::vector<TilesetInfo> tilesets; // ascending firstGid
    std::vector<TileLayerInfo> layers; // draw order
    std::vector<ObjectGroup> objectGroups;

    // Reads and checks a map. Bad input logs one line naming the file (and layer or tileset)
    // and returns false, leaving `out` unchanged; see TileMapParser for what is skipped
    // instead of failing.
    [[nodiscard]] static bool load(const std::string& name, TileMapInfo& out);
    [[nodiscard]] static bool loadFromText(const std::string& text, const std::string& path,
                                           TileMapInfo& out);

    // The tileset a gid's id belongs to, or none.
    const TilesetInfo* tilesetForGid(uint32_t gid) const;
    // The tile's properties (as text) or none.
    const ValueMap* propertiesForGid(uint32_t gid) const;
};

} // namespace qe
