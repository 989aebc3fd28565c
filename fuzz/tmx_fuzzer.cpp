// The TMX reader: XML, the CSV, base64, zlib, gzip, zstd and tile-list layers, embedded
// tilesets, objects and properties; then the tile layers are built from what it read.
#include <memory>

#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::scratch();
    qe::TileMapInfo info;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (qe::TileMapInfo::loadFromText(text, folder + "fuzz.tmx", info)) {
        auto sheets = std::make_shared<const qe::TileSheets>(std::move(info.tilesets));
        for (qe::TileLayerInfo& layer : info.layers) {
            qe::TileLayer* built =
                qe::TileLayer::create(std::move(layer), info.tileWidth, info.tileHeight, sheets);
            if (built) built->getTileGIDAt(qe::Vec2(0, 0));
        }
        for (const qe::TilesetInfo& ts : sheets->getInfos())
            (void)ts.sourceRect(qe::kTileIdMask);
        qe::AutoreleasePool::getInstance()->clear();
    }
    return 0;
}
