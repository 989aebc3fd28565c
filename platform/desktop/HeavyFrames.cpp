/*
 * Turns the map rules into a list of frames worth timing and builds each one as a scene of plain
 * engine nodes, with no game scene behind it. The texture and sprite frame caches are the state
 * shared between the steps: SharedPictures::load has to fill them before buildHeavyFrame, which
 * finds the player's picture and the sight shadow there by name. The built scene is only returned,
 * not run; settleHeavyFrame steps whatever the director is running, so the caller hands the scene
 * over in between.
 */
#include "platform/desktop/HeavyFrames.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "rules/MapRules.h"
#include "rules/SceneLayout.h"

namespace qe {
namespace desktop {

namespace {

constexpr const char* kTag = "heavy";

// The fog's longest puff lives 14 s; by then the screen shows as much fog as it ever will.
constexpr int kSettleFrames = 14 * 60;

// Maps are named by two digits.
constexpr int kLastMap = 99;

// Pads to two digits, so 5 gives "map05.tmx"; any number up to kLastMap fits the buffer with room
// to spare.
std::string mapFile(int map) {
    char file[16];
    std::snprintf(file, sizeof file, "map%02d.tmx", map);
    return file;
}

// The entry point "a" where the map has one, else the first point of the object group.
bool entryPoint(TileMap* map, Vec2& at) {
    ObjectGroup* group = map->getObjectGroup("objects");
    if (!group) return false;
    const ValueMap* first = nullptr;
    for (const Value& v : group->getObjects()) {
        const ValueMap& o = v.asValueMap();
        // Objects of another shape are passed over even when they are named "a".
        if (o.get("shape").asString() != "point") continue;
        // A point named "a" ends the search and replaces an earlier candidate; until then the
        // first point met is kept.
        if (o.get("name").asString() == "a") {
            first = &o;
            break;
        }
        if (!first) first = &o;
    }
    // A group without points fails here with `at` untouched.
    if (!first) return false;
    at = Vec2(static_cast<float>(first->get("x").asInt()), static_cast<float>(first->get("y").asInt()));
    return true;
}

// The view centred on the point, within the map's bounds, at map scale 1.
Vec2 layerPositionFor(const Vec2& point, const Size& win, const Size& mapUnits) {
    // With a window 480 wide and a map 1600 wide, a point at x 100 is raised to 240 and the layer
    // stays at 0; a point at 1500 is cut to 1360 and the layer goes to -1120.
    float x = std::floor(std::fmax(point.x, win.width / 2));
    float y = std::floor(std::fmax(point.y, win.height / 2));
    // The upper limit is applied last, so it wins on a map smaller than the window: 400 units in a
    // window of 480 give x 160 and a layer at 80, the map's far edge flush with the window's.
    if (x > mapUnits.width - win.width / 2) x = std::floor(mapUnits.width - win.width / 2);
    if (y > mapUnits.height - win.height / 2) y = std::floor(mapUnits.height - win.height / 2);
    return Vec2(win.width / 2 - x, win.height / 2 - y);
}

} // namespace

std::string HeavyFrame::name() const {
    char text[48];
    // With everything on, map 15 reads "map15 shadow+darkness+fog".
    std::snprintf(text, sizeof text, "map%02d %s%s%s", map, shadow ? "shadow" : "plain",
                  darkness ? "+darkness" : "", fog ? "+fog" : "");
    return text;
}

const std::vector<HeavyFrame>& heavyFrames() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<HeavyFrame> frames = [] {
        std::vector<HeavyFrame> out;
        // The rules are asked by file name alone; whether such a map can be loaded only shows in
        // buildHeavyFrame.
        for (int map = 0; map <= kLastMap; ++map) {
            std::string file = mapFile(map);
            bool darkness = rules::hasFullDarkness(file);
            bool fog = rules::hasFog(file);
            // The values follow the field order of HeavyFrame, and the shadow, left out, takes its
            // default of true. A field put in before it would shift them.
            if (darkness || fog) out.push_back({map, darkness, fog});
        }
        return out;
    }();
    return frames;
}

SharedPictures::~SharedPictures() {
    // One release for each retain in load, which pushes an entry every time it retains.
    for (Ref* r : held_)
        r->release();
}

bool SharedPictures::load() {
    TextureCache* textures = TextureCache::getInstance();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("gamesheet1.plist", textures->addImage("gamesheet1.pvr.ccz"));
    frames->addSpriteFramesWithFile("player.plist", textures->addImage("player.png"));
    frames->addSpriteFramesWithFile("balloon.plist", textures->addImage("balloon.pvr.ccz"));
    char name[32];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            std::snprintf(name, sizeof name, "player_%d_%d.png", row, column);
            // A missing player frame is skipped without failing the load; only the sight shadow
            // decides the result.
            if (SpriteFrame* frame = frames->getSpriteFrameByName(name)) {
                frame->retain();
                held_.push_back(frame);
            }
        }
    }
    Texture2D* shadow = textures->addImage(rules::kSightShadowPicture);
    // The frames retained so far stay in the list, and the destructor gives them back.
    if (!shadow) return false;
    shadow->retain();
    held_.push_back(shadow);
    return true;
}

Scene* buildHeavyFrame(const HeavyFrame& frame) {
    std::string file = mapFile(frame.map);
    std::string atlas = rules::itemAtlasOf(file);
    if (!atlas.empty()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(atlas + ".pvr.ccz");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", texture);
    }
    TileMap* map = TileMap::create(file);
    Vec2 entry;
    // The map is tested first, so entryPoint never gets a null one.
    if (!map || !entryPoint(map, entry)) {
        QE_LOG(kTag, "%s: no map with an entry point", file.c_str());
        return nullptr;
    }
    if (TileLayer* meta = map->getLayer("meta")) {
        meta->setAliasTexParameters();
        meta->setVisible(false);
    }
    // A layer the map does not have is simply skipped.
    for (const char* name : {"wall", "floor", "mesh"})
        if (TileLayer* layer = map->getLayer(name)) layer->setAntiAliasTexParameters();
    if (TileLayer* building = map->findLayer("building")) {
        building->setAntiAliasTexParameters();
        building->setLocalZOrder(rules::kBuildingZ);
    }

    // The player: its standing picture, and the sight shadow drawn over it.
    Node* player = Node::create();
    player->setPosition(entry);
    Sprite* picture = Sprite::createWithSpriteFrameName("player_0_0.png");
    // Anchored at the middle of its bottom edge, the picture stands on the entry point, while the
    // shadow below is centred on that same point.
    picture->setAnchorPoint(Vec2(0.5f, 0.0f));
    player->addChild(picture);
    // The texture is looked up in the cache by key, not loaded, so SharedPictures::load must have
    // succeeded before.
    if (frame.shadow) {
        Sprite* shadow = Sprite::createWithTexture(
            TextureCache::getInstance()->getTextureForKey(rules::kSightShadowPicture));
        shadow->setAnchorPoint(Vec2(0.5f, 0.5f));
        shadow->setScale(rules::kSightShadowScale);
        player->addChild(shadow);
    }
    // Added to the map and not to the layer, so that the entry point, which is in map coordinates,
    // serves as its position unchanged.
    map->addChild(player, rules::kCharacterZ);

    if (frame.darkness) {
        Sprite* dark = Sprite::create(rules::kDarknessPicture);
        dark->setAnchorPoint(Vec2(0.5f, 0.5f));
        dark->setScale(rules::kDarknessScale);
        map->addChild(dark, rules::kDarknessZ, rules::kDarknessTag);
    }

    Director* director = Director::getInstance();
    Size win = director->getWinSize();
    // Tiles times tile size: 50 tiles of 32 units make 1600.
    Size mapUnits(map->getMapSize().width * map->getTileSize().width,
                  map->getMapSize().height * map->getTileSize().height);
    Scene* scene = Scene::create();
    Layer* gameLayer = Layer::create();
    gameLayer->addChild(map, 0, rules::kTileMapTag);
    gameLayer->setPosition(layerPositionFor(entry, win, mapUnits));
    scene->addChild(gameLayer);
    // The fog hangs on the scene, beside the layer, so the layer's offset does not move it.
    if (frame.fog) scene->addChild(ParticleSystem::create(rules::kFogParticles), 0, rules::kFogTag);
    return scene;
}

void settleHeavyFrame() {
    Director* director = Director::getInstance();
    // The flag is put back as it was found, so a caller that had drawing switched off keeps it
    // off.
    bool drawing = director->isDrawingEnabled();
    director->setDrawingEnabled(false);
    for (int i = 0; i < kSettleFrames; ++i)
        director->mainLoop(1.0f / 60.0f);
    director->setDrawingEnabled(drawing);
}

} // namespace desktop
} // namespace qe
