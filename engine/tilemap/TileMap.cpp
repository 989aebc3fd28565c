/*
 * Builds the node tree for a map from parsed data and answers lookups on it. create() parses first
 * and makes a node only from a map that passed; initWithInfo() then moves the parsed parts into
 * the node and turns each tile layer into a child. The layers and the map share one immutable
 * tileset object, which also serves the gid and texture queries. Layer lookups walk the live
 * children, while object groups come from the map's own list.
 */
#include "engine/tilemap/TileMap.h"

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"

namespace qe {

TileMap* TileMap::create(const std::string& file) {
    TileMapInfo info;
    if (!TileMapInfo::load(file, info)) return nullptr;
    auto* map = new TileMap();
    if (!map->initWithInfo(std::move(info), file)) {
        delete map;
        return nullptr;
    }
    // Done after init succeeded: the failure path above deletes the map directly, which must not
    // happen to an object already handed to the autorelease pool.
    map->autorelease();
    return map;
}

bool TileMap::initWithInfo(TileMapInfo&& info, const std::string& file) {
    if (!Node::init()) return false;
    fileName_ = file;
    mapSize_ = Size(static_cast<float>(info.width), static_cast<float>(info.height));
    tileSize_ = Size(static_cast<float>(info.tileWidth), static_cast<float>(info.tileHeight));
    properties_ = std::move(info.properties);
    objectGroups_ = std::move(info.objectGroups);
    // Built before the loop because each layer receives this pointer. The tilesets are moved out
    // of info here, so its gid lookups can no longer be used afterwards.
    sheets_ = std::make_shared<const TileSheets>(std::move(info.tilesets));
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
    int z = 0;
    for (TileLayerInfo& layerInfo : info.layers) {
        TileLayer* layer = TileLayer::create(std::move(layerInfo), info.tileWidth, info.tileHeight, sheets_);
        // One layer that cannot be made fails the whole map, and create() then deletes it.
        if (!layer) return false;
        addChild(layer, z++);
    }
    return true;
}

TileLayer* TileMap::findLayer(const std::string& name) const {
    // Searched among the children, so a layer the game has removed is not handed out.
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TileLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

TileLayer* TileMap::getLayer(const std::string& name) const {
    TileLayer* layer = findLayer(name);
    if (!layer) QE_LOG("tilemap", "map %s has no tile layer '%s'", fileName_.c_str(), name.c_str());
    return layer;
}

ObjectGroup* TileMap::findObjectGroup(const std::string& name) {
    for (ObjectGroup& group : objectGroups_) {
        if (group.getGroupName() == name) return &group;
    }
    return nullptr;
}

ObjectGroup* TileMap::getObjectGroup(const std::string& name) {
    ObjectGroup* group = findObjectGroup(name);
    if (!group) QE_LOG("tilemap", "map %s has no object group '%s'", fileName_.c_str(), name.c_str());
    return group;
}

void TileMap::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    writer.field("file", fileName_);
}

const ValueMap* TileMap::getPropertiesForGID(uint32_t gid) const {
    return sheets_->propertiesForGid(gid);
}

std::vector<Texture2D*> TileMap::getTilesetTextures() const {
    std::vector<Texture2D*> out;
    if (!sheets_) return out;
    for (size_t i = 0; i < sheets_->getInfos().size(); ++i)
        if (Texture2D* t = sheets_->getTexture(i)) out.push_back(t);
    return out;
}

} // namespace qe
