/*
 * Holds the pictures of a map's tilesets and draws one layer of tile ids with them. TileSheets
 * loads and retains the pictures and maps an id to its tileset; TileLayer::create copies the
 * layer's data and works out how many cells a tile may stick out of its own. Each draw turns the
 * visible part of the world into a range of columns and rows, widens it by that reach, and submits
 * one quad per tile that has a picture. Rows count down from the top while y grows upwards, so the
 * code flips between the two in several places.
 */
#include "engine/tilemap/TileLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/texture/Image.h"
#include "engine/texture/TextureCache.h"

namespace qe {

namespace {

// A tileset picture with its colour key made see-through, cached under its own key so that
// the plain picture stays as it is for anyone else.
Texture2D* keyedPicture(const TilesetInfo& ts) {
    TextureCache* cache = TextureCache::getInstance();
    char suffix[16];
    // The colour is part of the key, so one picture with two colour keys gives two textures. Red
    // 255, green 0, blue 255 gives "#trans=ff00ff": 13 characters and the terminator, which fit
    // the 16 bytes.
    std::snprintf(suffix, sizeof suffix, "#trans=%02x%02x%02x", ts.colorKey.r, ts.colorKey.g, ts.colorKey.b);
    std::string key = ts.imagePath + suffix;
    if (Texture2D* cached = cache->getTextureForKey(key)) return cached;
    Image image;
    std::string error;
    if (!image.initWithPath(ts.imagePath, error)) {
        QE_LOG("tilemap", "tileset '%s': cannot load its image %s: %s", ts.name.c_str(), ts.imagePath.c_str(),
               error.c_str());
        return nullptr;
    }
    std::vector<uint8_t>& px = image.getPixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        // Only an exact match of all three channels becomes transparent; the colour bytes stay as
        // they are.
        if (px[i] == ts.colorKey.r && px[i + 1] == ts.colorKey.g && px[i + 2] == ts.colorKey.b) px[i + 3] = 0;
    }
    return cache->addImage(image, key);
}

} // namespace

TileSheets::TileSheets(std::vector<TilesetInfo> infos) : infos_(std::move(infos)) {
    TextureCache* cache = TextureCache::getInstance();
    // Both lists run parallel to infos_, so one index serves all three. A tileset without a loaded
    // picture keeps a null entry, which draw skips.
    textures_.resize(infos_.size(), nullptr);
    tileTextures_.resize(infos_.size());
    for (size_t i = 0; i < infos_.size(); ++i) {
        TilesetInfo& ts = infos_[i];
        if (!ts.imagePath.empty()) {
            Texture2D* t = ts.hasColorKey ? keyedPicture(ts) : cache->addImage(ts.imagePath);
            if (t) {
                // The raw pointers kept here need their own reference, or a clean-up of the cache
                // could free a texture still being drawn.
                t->retain();
                textures_[i] = t;
                // A tileset that gives neither its grid nor its picture's size is laid out by the
                // picture itself; a sheet read as one column would draw the wrong tiles.
                if (ts.columns <= 0) ts.fillGridFromPicture(t->getPixelsWide(), t->getPixelsHigh());
            }
        }
        for (const auto& kv : ts.tileImages) {
            if (kv.second.path.empty()) continue;
            if (Texture2D* t = cache->addImage(kv.second.path)) {
                t->retain();
                // Keyed by local id, counted from the tileset's firstGid. Pictures that fail to
                // load get no entry at all.
                tileTextures_[i][kv.first] = t;
            }
        }
    }
}

// One release per stored pointer matches the one retain made for each in the constructor, even if
// the same texture was stored twice.
TileSheets::~TileSheets() {
    for (Texture2D* t : textures_) {
        if (t) t->release();
    }
    for (auto& m : tileTextures_) {
        for (auto& kv : m)
            kv.second->release();
    }
}

// Walks from the last tileset back and lets the first one with firstGid <= id decide, which relies
// on infos_ being in ascending firstGid order. With tilesets starting at 1 and 101, id 50 passes
// over the second and is tested against the first. An id past the end of its tileset gives -1
// instead of trying earlier ones. Flip bits must be stripped beforehand.
int TileSheets::indexForId(uint32_t id) const {
    for (size_t i = infos_.size(); i-- > 0;) {
        if (infos_[i].firstGid <= id) return infos_[i].containsGid(id) ? static_cast<int>(i) : -1;
    }
    return -1;
}

Texture2D* TileSheets::getTileTexture(size_t index, uint32_t localId) const {
    auto it = tileTextures_[index].find(localId);
    return it == tileTextures_[index].end() ? nullptr : it->second;
}

// Accepts a raw gid with its flip bits. The result points into infos_, so it is valid only as long
// as these sheets live; null means an empty cell, an unowned id or a tile without properties.
const ValueMap* TileSheets::propertiesForGid(uint32_t gid) const {
    uint32_t id = gid & kTileIdMask;
    if (id == 0) return nullptr;
    int index = indexForId(id);
    if (index < 0) return nullptr;
    const TilesetInfo& ts = infos_[static_cast<size_t>(index)];
    auto it = ts.tileProperties.find(id - ts.firstGid);
    return it == ts.tileProperties.end() ? nullptr : &it->second;
}

TileLayer* TileLayer::create(TileLayerInfo&& info, int tileWidth, int tileHeight,
                             std::shared_ptr<const TileSheets> sheets) {
    auto* layer = new TileLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->layerName_ = info.name;
    layer->setName(info.name);
    layer->width_ = info.width;
    layer->height_ = info.height;
    layer->tileWidth_ = tileWidth;
    layer->tileHeight_ = tileHeight;
    // The drawing and lookup code index this as row * width + column, so it has to hold width *
    // height entries.
    layer->gids_ = std::move(info.gids);
    layer->properties_ = std::move(info.properties);
    layer->sheets_ = std::move(sheets);
    layer->setVisible(info.visible);
    // Opacity is clamped first so that the cast to a byte cannot wrap; 0.5 becomes 127.5 and
    // rounds to 128.
    layer->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(info.opacity, 0.0f, 1.0f) * 255.0f)));
    layer->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The file's offset has y pointing down, the node's has y pointing up.
    layer->setPosition(Vec2(info.offset.x, -info.offset.y));
    // In floats: a wide layer of wide tiles does not fit an int in pixels.
    layer->setContentSize(Size(static_cast<float>(info.width) * static_cast<float>(tileWidth),
                               static_cast<float>(info.height) * static_cast<float>(tileHeight)));

    // Which tilesets the layer uses, and how far their tiles reach beyond one cell.
    std::vector<bool> used(layer->sheets_->getInfos().size(), false);
    for (uint32_t gid : layer->gids_) {
        uint32_t id = gid & kTileIdMask;
        if (id == 0) continue;
        int index = layer->sheets_->indexForId(id);
        // Ids that no tileset owns are left out here, and draw skips them too.
        if (index >= 0) used[static_cast<size_t>(index)] = true;
    }
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i]) continue;
        layer->usedSheets_.push_back(static_cast<int>(i));
        const TilesetInfo& ts = layer->sheets_->getInfos()[i];
        int w = ts.tileWidth, h = ts.tileHeight;
        // In an image collection each tile has its own size, so the largest width and height stand
        // for the whole set.
        for (const auto& kv : ts.tileImages) {
            w = std::max(w, kv.second.width);
            h = std::max(h, kv.second.height);
        }
        // Tiles are anchored at their cell's lower left and grow up and right.
        int right = w + static_cast<int>(std::ceil(std::max(0.0f, ts.tileOffset.x))) - tileWidth;
        // A negative y offset in the file lifts the tile, so it adds to the upward reach; a
        // positive one adds to the downward reach.
        int up = h + static_cast<int>(std::ceil(std::max(0.0f, -ts.tileOffset.y))) - tileHeight;
        int left = static_cast<int>(std::ceil(std::max(0.0f, -ts.tileOffset.x)));
        int down = static_cast<int>(std::ceil(std::max(0.0f, ts.tileOffset.y)));
        // Pixels are rounded up to whole cells, and the largest reach of all used tilesets wins. A
        // tile 64 wide on a 32 grid has right = 32, and (32 + 31) / 32 = 1 column; one 96 high has
        // up = 64, giving 2 rows. Tiles smaller than the grid give 0.
        layer->reachRight_ = std::max(layer->reachRight_, (right + tileWidth - 1) / tileWidth);
        layer->reachUp_ = std::max(layer->reachUp_, (up + tileHeight - 1) / tileHeight);
        layer->reachLeft_ = std::max(layer->reachLeft_, (left + tileWidth - 1) / tileWidth);
        layer->reachDown_ = std::max(layer->reachDown_, (down + tileHeight - 1) / tileHeight);
    }
    layer->autorelease();
    return layer;
}

uint32_t TileLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const {
    // Cleared first, so a caller outside the layer reads no flips rather than a stale value.
    if (flags) *flags = 0;
    const float cx = std::floor(tileCoordinate.x), cy = std::floor(tileCoordinate.y);
    // Written as a negated "inside" test so that NaN coordinates, for which every comparison is
    // false, are rejected as well.
    if (!(cx >= 0 && cy >= 0 && cx < static_cast<float>(width_) && cy < static_cast<float>(height_))) {
        QE_LOG("tilemap", "layer '%s': tile (%g, %g) is outside the layer (%d x %d)", layerName_.c_str(),
               static_cast<double>(tileCoordinate.x), static_cast<double>(tileCoordinate.y), width_, height_);
        return 0;
    }
    // In a layer 10 wide, (3.7, 2.2) is floored to column 3, row 2 and reads entry 2 * 10 + 3 =
    // 23.
    uint32_t gid = gids_[static_cast<size_t>(cy) * static_cast<size_t>(width_) + static_cast<size_t>(cx)];
    if (flags) *flags = gid & kTileFlagsMask;
    return gid & kTileIdMask;
}

// Does no range check, so cells outside the layer give positions outside it. With 10 rows of 32
// pixel tiles, (2, 3) lies at x = 64 and y = (10 - 1 - 3) * 32 = 192.
Vec2 TileLayer::getPositionAt(const Vec2& tileCoordinate) const {
    return Vec2(std::floor(tileCoordinate.x) * static_cast<float>(tileWidth_),
                (static_cast<float>(height_) - 1.0f - std::floor(tileCoordinate.y)) *
                    static_cast<float>(tileHeight_));
}

// Only remembers the choice; the textures are touched in draw. Until one of the setters below is
// called, draw leaves their filter alone.
void TileLayer::applyFilter(Texture2D::Filter filter) {
    hasFilter_ = true;
    filter_ = filter;
}

void TileLayer::setAliasTexParameters() {
    applyFilter(Texture2D::Filter::Nearest);
}
void TileLayer::setAntiAliasTexParameters() {
    applyFilter(Texture2D::Filter::Linear);
}

void TileLayer::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) {
    // Reset before the early returns, so a draw that shows nothing reports 0 tiles.
    lastDrawn_ = 0;
    // A zero scale makes the layer invisible and its transform impossible to invert.
    if (gids_.empty() || transform.sx == 0.0f || transform.sy == 0.0f) return;

    // The screen's part of the world, brought into the layer's space, in whole cells.
    Rect world = renderer.getVisibleWorldRect();
    Affine inv = transform.inverse();
    Vec2 a = inv.apply(world.origin);
    Vec2 b = inv.apply(Vec2(world.getMaxX(), world.getMaxY()));
    // A negative scale swaps the corners, so the smaller and larger values are sorted out again.
    float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    const float tw = static_cast<float>(tileWidth_), th = static_cast<float>(tileHeight_);
    const float H = static_cast<float>(height_);
    auto clampCell = [](float v, int hi) {
        // Clamped while still a float, because converting a value beyond int's range is undefined.
        // The limits -1 and hi lie one cell outside the layer, so a view entirely to one side
        // yields an empty range when no reach widens it.
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(hi)));
    };
    // The reaches are crossed on purpose: a tile left of the view can enter it only by reaching
    // right, and one to the right only by reaching left. With minX = 70, 32 pixel cells and a
    // right reach of 1, the view begins in column 2 and drawing in column 1.
    int col0 = clampCell(std::floor(minX / tw), width_) - reachRight_;
    int col1 = clampCell(std::floor(maxX / tw), width_) + reachLeft_;
    // Row r covers y in [(H - 1 - r) * th, (H - r) * th).
    int row0 = clampCell(H - 1.0f - std::floor(maxY / th), height_) - reachDown_;
    // The top of the view gives the first row and the bottom the last. With 10 rows of 32 pixels
    // and y from 0 to 100, row0 = 9 - 3 = 6 and row1 = 9 - 0 = 9, before the reach is added.
    int row1 = clampCell(H - 1.0f - std::floor(minY / th), height_) + reachUp_;
    col0 = std::max(col0, 0);
    row0 = std::max(row0, 0);
    col1 = std::min(col1, width_ - 1);
    row1 = std::min(row1, height_ - 1);
    if (col0 > col1 || row0 > row1) return;

    if (hasFilter_) {
        // Textures may be shared with layers that want another filter: set it per draw.
        for (int index : usedSheets_) {
            if (Texture2D* t = sheets_->getTexture(static_cast<size_t>(index))) t->setFilter(filter_);
        }
    }

    const auto& infos = sheets_->getInfos();
    int cachedIndex = -1;
    uint32_t cachedFirst = 0, cachedEnd = 0;
    for (int row = row0; row <= row1; ++row) {
        const uint32_t* line = &gids_[static_cast<size_t>(row) * static_cast<size_t>(width_)];
        const float cellY = (H - 1.0f - static_cast<float>(row)) * th;
        for (int col = col0; col <= col1; ++col) {
            const uint32_t gid = line[col];
            const uint32_t id = gid & kTileIdMask;
            if (id == 0) continue;
            // Neighbouring tiles mostly share a tileset: skip the search when they do.
            if (cachedIndex < 0 || id < cachedFirst || id >= cachedEnd) {
                // A miss leaves -1 here, so the next tile searches again.
                cachedIndex = sheets_->indexForId(id);
                if (cachedIndex < 0) continue;
                const TilesetInfo& t = infos[static_cast<size_t>(cachedIndex)];
                cachedFirst = t.firstGid;
                // The whole id range can be reused only for a single-picture tileset with a known
                // count: firstGid 101 and 50 tiles cover 101 to 150. Otherwise only firstGid
                // itself counts as a hit, and other ids go through indexForId, which checks that
                // the tileset really contains them.
                cachedEnd = t.tileImages.empty() && t.tileCount > 0
                                ? t.firstGid + static_cast<uint32_t>(t.tileCount)
                                : t.firstGid + 1;
            }
            const TilesetInfo& ts = infos[static_cast<size_t>(cachedIndex)];
            const uint32_t local = id - ts.firstGid;
            Texture2D* texture;
            Rect source;
            float w, h;
            if (!ts.tileImages.empty()) {
                texture = sheets_->getTileTexture(static_cast<size_t>(cachedIndex), local);
                if (!texture) continue;
                // A collection tile uses its whole picture at the picture's own size, while the
                // other branch cuts a grid cell out of the shared sheet.
                source = Rect(Vec2::ZERO, texture->getContentSize());
                w = source.size.width;
                h = source.size.height;
            } else {
                texture = sheets_->getTexture(static_cast<size_t>(cachedIndex));
                if (!texture) continue;
                source = ts.sourceRect(local);
                w = static_cast<float>(ts.tileWidth);
                h = static_cast<float>(ts.tileHeight);
            }
            unsigned quadFlags = 0;
            // The flip bits come from the raw gid, since id has had them masked off.
            if (gid & kTileFlippedHorizontally) quadFlags |= kQuadFlipX;
            if (gid & kTileFlippedVertically) quadFlags |= kQuadFlipY;
            if (gid & kTileFlippedDiagonally) quadFlags |= kQuadFlipDiagonal;
            // The cell's lower-left corner is the anchor, so an oversized tile covers cells above
            // and to the right. The y offset is subtracted because the file counts it downwards.
            Rect dest(static_cast<float>(col) * tw + ts.tileOffset.x, cellY - ts.tileOffset.y, w, h);
            renderer.drawTexture(texture, source, quadFlags, transform, dest, color, opacity);
            ++lastDrawn_;
        }
    }
}

void TileLayer::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    // Writes the name copied in create, which renaming the node does not change.
    writer.field("layer", layerName_);
}

} // namespace qe
