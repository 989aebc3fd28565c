// A map file into the playing field: the map with its layers wired, the player on it, its objects
// indexed by tile and, where the database says how they look, given a sprite; then the entry
// point's facing, shadow and music, and the opening monologue.
#include <algorithm>
#include <memory>
#include <vector>

#include "data/NPCInfo.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Movement.h"
#include "game/Story.h"
#include "rules/MapRules.h"
#include "rules/SceneLayout.h"
#include "rules/StoryKeys.h"

namespace sk = storykeys;

namespace {

constexpr const char* kTag = "map";
const char* const kRequiredLayers[] = {"meta", "wall", "floor", "mesh"};
const char* const kDrawnLayers[] = {"wall", "floor", "mesh"};
constexpr const char* kObjectGroup = "objects";
constexpr int kObjectZ = 4;
constexpr const char* kGlowPicture = "candle_glow.png";
constexpr int kGlowZ = 5;
constexpr int kCharacterZ = rules::kCharacterZ;
constexpr int kBuildingZ = rules::kBuildingZ;
constexpr int kFixedObjectZ = 1;
constexpr float kDefaultShadowScale = rules::kSightShadowScale;
constexpr float kHiddenShadow = -1.0f;
constexpr float kObjectBelowCentre = 16.0f; // an object's picture stands this far below its box
constexpr float kMonologueIconSeconds = 1.0f;

} // namespace

qe::TileMap* GameScene::openMap(const std::string& file, const std::string& point, std::string& why) {
    qe::TileMap* map = qe::TileMap::create(file);
    if (!map) {
        why = "the file cannot be read as a map";
        return nullptr;
    }
    std::vector<std::string> missing;
    for (const char* layer : kRequiredLayers)
        if (!map->findLayer(layer)) missing.push_back(std::string("layer \"") + layer + "\"");
    const qe::ObjectGroup* group = map->findObjectGroup(kObjectGroup);
    if (!group)
        missing.push_back(std::string("object group \"") + kObjectGroup + "\"");
    else if (group->getObject(point).empty())
        missing.push_back("entry point \"" + point + "\"");
    if (missing.empty()) return map;
    why.clear();
    for (const std::string& m : missing)
        why += (why.empty() ? "" : ", ") + m;
    why += " missing";
    return nullptr;
}

qe::Rect GameScene::drawnArea(qe::TileMap* map) {
    // The cells drawn on the ground and wall layers; the rest is the black a small room is
    // padded with to the window's size.
    qe::Size tiles = map->getMapSize(), tile = map->getTileSize();
    int columns = static_cast<int>(tiles.width), rows = static_cast<int>(tiles.height);
    int left = columns, right = -1, top = rows, bottom = -1;
    for (const char* name : {"floor", "wall"}) {
        qe::TileLayer* layer = map->findLayer(name);
        if (!layer) continue;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (!layer->getTileGIDAt(qe::Vec2(static_cast<float>(c), static_cast<float>(r)))) continue;
                left = std::min(left, c), right = std::max(right, c);
                top = std::min(top, r), bottom = std::max(bottom, r);
            }
    }
    if (right < 0) return qe::Rect(0.0f, 0.0f, tiles.width * tile.width, tiles.height * tile.height);
    // rows count from the top, map units from the bottom
    return qe::Rect(left * tile.width, (rows - 1 - bottom) * tile.height, (right - left + 1) * tile.width,
                    (bottom - top + 1) * tile.height);
}

void GameScene::addFlickers(qe::TileMap* map) {
    // A trembling glow over every flame and lit lamp the tilesets mark, each at a pace of its own
    // so no two beat together. Under the darkness of the dark maps, over the ground and the walls.
    qe::Size tiles = map->getMapSize(), tile = map->getTileSize();
    int columns = static_cast<int>(tiles.width), rows = static_cast<int>(tiles.height);
    int n = 0;
    for (const char* name : {"wall", "floor", "mesh", "building"}) {
        qe::TileLayer* layer = map->findLayer(name);
        if (!layer) continue;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                uint32_t gid = layer->getTileGIDAt(qe::Vec2(static_cast<float>(c), static_cast<float>(r)));
                const qe::ValueMap* props = gid ? map->getPropertiesForGID(gid) : nullptr;
                if (!props || props->get("Flicker").asString() != "true") continue;
                qe::Sprite* glow = qe::Sprite::create(kGlowPicture);
                glow->setBlendMode(qe::BlendMode::Additive);
                glow->setPosition((c + 0.5f) * tile.width, (rows - r - 0.5f) * tile.height);
                glow->setOpacity(200);
                float pace = 1.0f + 0.17f * static_cast<float>(n++ % 5);
                glow->runAction(qe::RepeatForever::create(qe::Sequence::create(
                    {qe::FadeTo::create(0.11f * pace, 130), qe::FadeTo::create(0.19f * pace, 230),
                     qe::FadeTo::create(0.08f * pace, 150), qe::FadeTo::create(0.23f * pace, 210)})));
                map->addChild(glow, kGlowZ);
            }
    }
}

qe::Vec2 GameScene::initTMXMap(std::string file, std::string point) {
    qe::TileMap* map = nullptr;
    if (pendingMap_ && pendingFile_ == file + ":" + point) {
        map = pendingMap_;
        map->autorelease();
        pendingMap_ = nullptr;
        pendingFile_.clear();
    }
    std::string why;
    if (!map) map = openMap(file, point, why);
    if (!map) {
        refuseMap(file, why);
        return qe::Vec2(-1.0f, -1.0f);
    }

    tileMap = map;
    // The ground's pictures stay for the game: the maps share six of them (9 MB in all), and
    // decoding one again would cost a switch up to 9 ms.
    for (qe::Texture2D* picture : tileMap->getTilesetTextures())
        if (!groundPictures_.contains(picture)) groundPictures_.pushBack(picture);
    tileMap->addChild(player, kCharacterZ);
    gameLayer->addChild(tileMap, 0, tileMapTag);

    metaLayer = tileMap->findLayer("meta");
    mapContent_ = drawnArea(tileMap);
    addFlickers(tileMap);
    metaLayer->setAliasTexParameters();
    metaLayer->setVisible(false);
    for (const char* name : kDrawnLayers)
        tileMap->findLayer(name)->setAntiAliasTexParameters();
    if (qe::TileLayer* building = tileMap->findLayer("building")) {
        building->setAntiAliasTexParameters();
        tileMap->reorderChild(building, kBuildingZ);
    }

    qe::ObjectGroup* group = tileMap->findObjectGroup(kObjectGroup);
    initMapObjects(group->getObjects());

    qe::ValueMap entry = group->getObject(point);
    int facing = entry.get("Direction").asInt();
    if (facing >= PLAYER_ACTION_DOWN && facing <= PLAYER_ACTION_UP) {
        // The way he is drawn is the way he faces: the next step and the object in front too.
        player->direction = facing;
        player->playAction(static_cast<PlayerActionType>(facing), true, "");
    }
    if (entry.has("Scale")) {
        float scale = entry.get("Scale").asFloat();
        player->hideOrShowShadow(scale != kHiddenShadow);
        if (scale != kHiddenShadow) player->setShadowScale(scale);
    } else {
        player->hideOrShowShadow(true);
        player->setShadowScale(kDefaultShadowScale);
    }
    playOrStopBGM(entry.has("BGM") ? entry.get("BGM").asString() : std::string());

    isSwitchingMap = false;

    // The map's own thought on arrival, offered with a balloon until it has been heard once. It
    // is the built map's: an exit may have asked for "end_1" or for a map that now leads elsewhere,
    // and the name it asked for is still in `currentMapName` while this map is built.
    if (!theStory().isSet(rules::monologueHeardFlag(file))) {
        dialogSprite->isTyping = false;
        if (theStory().line(file)) player->showIcon(ITEM_ACTION_ROW1, kMonologueIconSeconds, 1, file);
    }
    return qe::Vec2(static_cast<float>(entry.get("x").asInt()), static_cast<float>(entry.get("y").asInt()));
}

void GameScene::initMapObjects(const qe::ValueVector& objects) {
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();
    // Read once for the whole map: building its objects sets no flag.
    const bool boardOverHole = theStory().isSet(sk::kMuban);
    for (const qe::Value& value : objects) {
        const qe::ValueMap& object = value.asValueMap();
        int x = object.get("x").asInt(), y = object.get("y").asInt();
        int w = object.get("width").asInt(), h = object.get("height").asInt();
        qe::Vec2 centre(static_cast<float>(x + w / 2), static_cast<float>(y + h / 2));
        std::string name = object.get("name").asString();
        // An entry point is where the player arrives, nothing to examine: it must not hide the
        // object on its tile (or beside it) from the action button.
        if (object.get("shape").asString() == "point") continue;
        // A later object on the same tile takes its place in the index.
        tileObjectNames.insert(movement::tileKey(converToMapPosition(centre)), qe::RefString::create(name));

        std::unique_ptr<NPCInfo> info = theStory().npc(name);
        // Without a row the object has no picture; it can still be examined.
        if (!info || (info->isonce_action >= 1 && theStory().isSet(name))) continue;
        // The board covers the hole, so the hole's picture stays off the map.
        if (boardOverHole) {
            if (ItemSprite* hole = itemSprites.at(sk::kMap7Dong)) {
                hole->setVisible(false);
                hole->removeFromParentAndCleanup(true);
            }
        }
        qe::Vec2 position = centre;
        if (info->pos_y > 0)
            position = qe::Vec2(visible.width / 2 + origin.x, static_cast<float>(info->pos_y));
        createItemsAndInitDB(position, *info);
    }
}

void GameScene::createItemsAndInitDB(qe::Vec2 position, const NPCInfo& info) {
    const std::string& id = info.npc_id;
    bool set = theStory().isSet(id);
    if (info.isremove_on_get > 0 && set) return; // taken
    if (set) {
        if (ItemSprite* earlier = itemSprites.at(id)) earlier->playAction(ITEM_ACTION_ROW1, 1, "");
    }
    std::string base = info.resource_name == "0" ? id : info.resource_name;

    if (id != sk::kFather) {
        ItemSprite* sprite =
            ItemSprite::create(id, qe::Vec2(position.x, position.y - kObjectBelowCentre), info.resource_row,
                               info.resource_column, base + "_%i_%i.png", this);
        if (!sprite) return;
        sprite->setItemSpriteDelegate(this);
        animManager(sprite, info);
        if (info.istop <= 0)
            tileMap->addChild(sprite, kObjectZ);
        else
            uiLayer->addChild(sprite, kFixedObjectZ); // fixed to the screen
        itemSprites.insert(id, sprite);
        if (info.isshow > 0) sprite->setVisible(false);
        return;
    }

    Player* newFather = createPlayerWithFormat("father_%i_%i.png");
    if (!newFather) return;
    if (father) father->release();
    father = newFather;
    father->retain();
    father->hideOrShowShadow(false);
    father->setPosition(position);
    tileMap->addChild(father, kCharacterZ);
    father->playAction(PLAYER_ACTION_DOWN, false, "");
}
