// One tile layer of a map, drawn by itself: only the tiles that can be seen are drawn, so a
// large map costs what the screen shows.
//
// Tile coordinates are (column, row) with row 0 at the top of the map, as in the file.
// The layer's own space is the map's: y up, origin at the map's lower-left corner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TileMapInfo.h"

namespace qe {

// The tilesets of one map with their pictures (retained), shared by the map's layers.
class TileSheets {
public:
    explicit TileSheets(std::vector<TilesetInfo> infos);
    ~TileSheets();
    TileSheets(const TileSheets&) = delete;
    TileSheets& operator=(const TileSheets&) = delete;

    const std::vector<TilesetInfo>& getInfos() const { return infos_; }
    // Index of the tileset that owns the id, or -1.
    int indexForId(uint32_t id) const;
    Texture2D* getTexture(size_t index) const { return textures_[index]; }
    // The picture of a tile of an image-collection tileset, or none.
    Texture2D* getTileTexture(size_t index, uint32_t localId) const;
    const ValueMap* propertiesForGid(uint32_t gid) const;

private:
    std::vector<TilesetInfo> infos_;
    std::vector<Texture2D*> textures_;
    std::vector<std::map<uint32_t, Texture2D*>> tileTextures_;
};

class TileLayer : public Node {
public:
    static TileLayer* create(TileLayerInfo&& info, int tileWidth, int tileHeight,
                             std::shared_ptr<const TileSheets> sheets);

    const std::string& getLayerName() const { return layerName_; }
    // In tiles.
    Size getLayerSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    Size getMapTileSize() const {
        return Size(static_cast<float>(tileWidth_), static_cast<float>(tileHeight_));
    }

    // The tile id at (column, row), flip bits stripped; 0 for an empty cell. Outside the
    // layer: one log line and 0. `flags` receives the flip bits when given.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    // The lower-left corner of a cell in the layer's space.
    Vec2 getPositionAt(const Vec2& tileCoordinate) const;

    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(const std::string& name) const { return properties_.get(name); }

    // Nearest-neighbour (aliased) or linear filtering of this layer's tile pictures.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "TileLayer"; }
    void dumpFields(JsonWriter& writer) const override;

    // Tiles drawn by the last draw (for the benchmark and the culling test).
    int getLastDrawnTileCount() const { return lastDrawn_; }

private:
    TileLayer() = default;
    void applyFilter(Texture2D::Filter filter);

    // The file's name for the layer; the node's own name may be changed by the game.
    std::string layerName_;
    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    std::vector<uint32_t> gids_;
    ValueMap properties_;
    std::shared_ptr<const TileSheets> sheets_;
    std::vector<int> usedSheets_;
    // How far a tile may reach past its cell (tiles larger than the grid, tile offsets).
    int reachLeft_ = 0, reachRight_ = 0, reachUp_ = 0, reachDown_ = 0;
    bool hasFilter_ = false;
    Texture2D::Filter filter_ = Texture2D::Filter::Linear;
    int lastDrawn_ = 0;
};

} // namespace qe
