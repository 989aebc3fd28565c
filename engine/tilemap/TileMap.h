// A TMX tile map as a node: its tile layers are children at z 0, 1, 2 ... in file order,
// its object groups and properties are data. Anchored at its lower-left corner; its size
// is the map in pixels. Other nodes may join it at any z and tag (characters walk on it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMapInfo.h"

namespace qe {

class TileMap : public Node {
public:
    // None (with one log line) when the file is missing or cannot be used.
    static TileMap* create(const std::string& file);

    // The tile layer with that name, or none. For a layer the map must have: a missing one is
    // a broken map and gets one log line naming the map and the layer.
    TileLayer* getLayer(const std::string& name) const;
    // The same, quietly: for a layer only some maps have, whose absence is no fault.
    TileLayer* findLayer(const std::string& name) const;
    // The object group with that name, or none; logged and quiet like the layers.
    ObjectGroup* getObjectGroup(const std::string& name);
    ObjectGroup* findObjectGroup(const std::string& name);
    const std::vector<ObjectGroup>& getObjectGroups() const { return objectGroups_; }

    // The properties of a tile (values as text), or none for gid 0 and tiles without any.
    const ValueMap* getPropertiesForGID(uint32_t gid) const;
    // The pictures of its tilesets, as the map holds them; a tileset whose picture is missing has
    // none.
    std::vector<Texture2D*> getTilesetTextures() const;

    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(const std::string& name) const { return properties_.get(name); }

    // In tiles, and the grid cell in pixels.
    const Size& getMapSize() const { return mapSize_; }
    const Size& getTileSize() const { return tileSize_; }

    const std::string& getFileName() const { return fileName_; }
    const char* getTypeName() const override { return "TileMap"; }
    void dumpFields(JsonWriter& writer) const override;

private:
    TileMap() = default;
    bool initWithInfo(TileMapInfo&& info, const std::string& file);

    std::string fileName_;
    std::shared_ptr<const TileSheets> sheets_;
    std::vector<ObjectGroup> objectGroups_;
    ValueMap properties_;
    Size mapSize_;
    Size tileSize_;
};

} // namespace qe
