#include "app/LoadingLayer.h"

#include <cstdio>
#include <vector>

#include "app/MainMenuLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMapInfo.h"
#include "game/GameScene.h"
#include "rules/SceneLayout.h"
#include "ui/kit/Create.h"

namespace {

constexpr const char* kTag = "loading";
constexpr float kFontSize = 30.0f;
constexpr float kLabelY = 80.0f;
constexpr float kFadeSeconds = 1.0f;

struct Preload {
    const char* texture;
    const char* atlas;
};

// What every later screen takes for granted in the caches: the game sheet, the player, the
// balloon icons, and the picture of the player's sight.
const Preload kPreloads[] = {
    {"gamesheet1.pvr.ccz", "gamesheet1.plist"},
    {"player.png", "player.plist"},
    {"balloon.pvr.ccz", "balloon.plist"},
    {rules::kSightShadowPicture, ""},
};

// What this screen loads stays for the whole run: the map switches drop every picture and frame
// that only the caches hold, and the save candles, the ghosts, the father and the player are
// drawn from these on every map. Never freed: the run ends with the process.
void keepForTheRun(qe::Texture2D* texture, const std::string& atlas) {
    static auto* kept = new qe::Vector<qe::Ref*>();
    if (texture && !kept->contains(texture)) kept->pushBack(texture);
    if (atlas.empty()) return;
    qe::SpriteFrameCache* frames = qe::SpriteFrameCache::getInstance();
    for (const std::string& name : frames->getSpriteFrameNamesFromFile(atlas)) {
        qe::SpriteFrame* frame = frames->getSpriteFrameByName(name);
        if (frame && !kept->contains(frame)) kept->pushBack(frame);
    }
}

qe::Label* makeLabel(const char* text) {
    return qe::Label::createWithSystemFont(text, "", kFontSize, qe::Size::ZERO, qe::TextHAlignment::LEFT,
                                           qe::TextVAlignment::TOP);
}

} // namespace

LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    return kit::finishCreate(layer, layer->init());
}

qe::Scene* LoadingLayer::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    if (LoadingLayer* layer = LoadingLayer::create()) scene->addChild(layer);
    return scene;
}

bool LoadingLayer::init() {
    if (!qe::Layer::init()) return false;
    self_ = std::make_shared<LoadingLayer*>(this);

    qe::AudioEngine::getInstance()->playEffect("bird1.mp3", false, 1.0f, 0.0f, 1.0f);

    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();

    // A missing atlas is logged by the cache and leaves an empty splash; the screen still loads.
    qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("splash.plist");
    qe::Sprite* splash = qe::Sprite::createWithSpriteFrameName("splash1.png");
    splash->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(splash);

    captionLabel = makeLabel("已加载:");
    captionLabel->setPosition(visible.width / 2 - 30, kLabelY);
    addChild(captionLabel, 1);
    percentLabel = makeLabel("0%");
    percentLabel->setPosition(visible.width / 2 + 60, kLabelY);
    addChild(percentLabel, 2);

    for (const Preload& p : kPreloads)
        preloadList.insert(p.texture, qe::RefString::create(p.atlas));

    // The loader answers strictly in request order, so the k-th answer is for the k-th key.
    std::weak_ptr<LoadingLayer*> weak = self_;
    std::vector<std::string> keys = preloadList.keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        qe::TextureCache::getInstance()->addImageAsync(keys[i], [weak](qe::Texture2D* texture) {
            if (auto layer = weak.lock()) (*layer)->loadingCallback(texture);
        });
    }
    // The first map's ground pictures too, after the atlases (the counter is theirs): decoded here,
    // not on the first frame of a new game. Kept for the run; the game keeps the others it meets.
    qe::TileMapInfo first;
    if (qe::TileMapInfo::load(GameScene::kFirstMap, first)) {
        for (const qe::TilesetInfo& tileset : first.tilesets) {
            if (tileset.imagePath.empty() || tileset.hasColorKey) continue;
            qe::TextureCache::getInstance()->addImageAsync(
                tileset.imagePath, [](qe::Texture2D* texture) { keepForTheRun(texture, ""); });
        }
    }
    return true;
}

void LoadingLayer::loadingCallback(qe::Texture2D* texture) {
    std::vector<std::string> keys = preloadList.keys();
    if (loadedCount < 0 || static_cast<size_t>(loadedCount) >= keys.size()) return; // nothing was asked
    const std::string& file = keys[static_cast<size_t>(loadedCount)];
    const std::string& atlas = preloadList.at(file)->getString();
    // Handing over the texture spares a second load of the atlas picture; none adds nothing.
    if (!atlas.empty()) qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas, texture);
    keepForTheRun(texture, atlas);

    ++loadedCount;
    int percent =
        static_cast<int>(static_cast<float>(loadedCount) / static_cast<float>(keys.size()) * 100.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    if (percentLabel) percentLabel->setString(text);
    QE_LOG(kTag, "%s %s, %s", file.c_str(), texture ? "ready" : "missing", text);

    if (static_cast<size_t>(loadedCount) != keys.size()) return;
    if (percentLabel) percentLabel->removeFromParentAndCleanup(true);
    if (captionLabel) captionLabel->removeFromParentAndCleanup(true);
    percentLabel = nullptr;
    captionLabel = nullptr;
    qe::Director* director = qe::Director::getInstance();
    if (qe::Scene* title = MainMenuLayer::createScene()) director->replaceScene(title, kFadeSeconds);
    // A game asked for on the command line goes on over the title, as if its start entry was chosen.
    if (GameScene::hasStartRequest()) {
        if (qe::Scene* game = GameScene::createScene()) director->pushScene(game, kFadeSeconds);
    }
}
