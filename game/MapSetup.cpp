// Changing maps: the switch (a door's sound, half a second to black, the new map built while
// the screen is black, half a second back), and the set-up of a map by the story flags: where a
// name really leads, the endings that play without a map, the item atlas, fog and darkness, and
// the objects maps 13, 14 and 15 show by the flags.
#include "ads/MOGOAd.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/MapRules.h"
#include "rules/SceneLayout.h"
#include "rules/StoryKeys.h"

namespace sk = storykeys;

namespace {

constexpr const char* kTag = "map";
constexpr float kFadeSeconds = 0.5f;
constexpr int kFadeZ = 4;
constexpr int kAdvertEvery = 8;
constexpr const char* kFog = rules::kFogParticles;
constexpr const char* kRain = "rain.plist";
constexpr float kRainAbove = 12.0f;
constexpr int kRainZ = -1;
constexpr const char* kDarkness = rules::kDarknessPicture;
constexpr float kDarknessScale = rules::kDarknessScale;
constexpr int kDarknessZ = rules::kDarknessZ;
constexpr const char* kGlow = "glow_faint.png";
constexpr float kGlowScale = 1.5f;
constexpr float kBearRise = 50.0f;
constexpr const char* kFinalLayer = "final";
constexpr const char* kLastMapMusic = "bgm2.mp3";
constexpr float kFatherIconSeconds = 2.0f;
constexpr int kFatherIconTimes = 2;
const qe::Vec2 kAtEntryPoint(-1.0f, -1.0f);

qe::Sprite* darkness(int tag) {
    qe::Sprite* dark = qe::Sprite::create(kDarkness);
    dark->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    dark->setScale(kDarknessScale);
    dark->setTag(tag);
    return dark;
}

} // namespace

void GameScene::switchMap() {
    if (isSwitchingMap) return;
    if (++showADNum % kAdvertEvery == 0) {
        showADNum = 0;
        MOGOAd::showInterstitial();
    }
    qe::AudioEngine::getInstance()->playEffect(rules::transitionSoundFor(transitionSound));
    uiLayer->setVisible(false);
    isSwitchingMap = true;

    qe::Size window = qe::Director::getInstance()->getWinSize();
    qe::ColorLayer* fade = qe::ColorLayer::create(qe::Color4B(0, 0, 0, 0), window.width, window.height);
    fade->setAnchorPoint(qe::Vec2::ZERO);
    fade->setPosition(qe::Vec2::ZERO);
    addChild(fade, kFadeZ, fadeLayerTag);
    fade->runAction(qe::Sequence::create(
        {qe::FadeIn::create(kFadeSeconds), qe::CallFunc::create([this] { resetGameLayer(); })}));
}

void GameScene::resetGameLayer() {
    // The next map is read and checked before the one on screen goes: a broken file leaves the
    // player where he stood.
    rules::MapChoice choice = rules::resolveMapName(currentMapName, theStory());
    if (rules::buildsOnArrival(choice.file)) {
        std::string why;
        qe::TileMap* next = openMap(choice.file, entryPointName, why);
        if (!next) {
            refuseMap(choice.file, why);
            fadeBackIn();
            return;
        }
        if (pendingMap_) pendingMap_->release();
        pendingMap_ = next;
        pendingMap_->retain();
        pendingFile_ = choice.file + ":" + entryPointName;
    }
    dropCurrentMap();
    releaseResources();
    buildChosenMap(choice, kAtEntryPoint, entryPointName);
    fadeBackIn();
}

void GameScene::fadeBackIn() {
    qe::Node* fade = getChildByTag(fadeLayerTag);
    if (!fade) return;
    fade->runAction(qe::Sequence::create(
        {qe::FadeOut::create(kFadeSeconds), qe::CallFunc::create([this] { removeFadeLayer(); })}));
}

void GameScene::removeFadeLayer() {
    removeChildByTag(fadeLayerTag, true);
    uiLayer->setVisible(true);
}

void GameScene::dropCurrentMap() {
    if (player && player->getParent()) player->removeFromParentAndCleanup(false);
    if (father && father->getParent()) father->removeFromParentAndCleanup(false);
    if (gameLayer) gameLayer->removeChildByTag(tileMapTag, true);
    tileMap = nullptr;
    metaLayer = nullptr;
    shownMap_.clear();
    pendingPadLock_ = 0; // the line that asked for a pad went with its map
}

void GameScene::refuseMap(const std::string& file, const std::string& why) {
    QE_LOG(kTag, "%s cannot be used: %s", file.c_str(), why.c_str());
    isSwitchingMap = false;
    if (pendingMap_) pendingMap_->release();
    pendingMap_ = nullptr;
    pendingFile_.clear();
    if (tileMap) {
        // The player stays on the map he tried to leave.
        QE_LOG(kTag, "staying on %s", shownMap_.c_str());
        currentMapName = shownMap_;
        if (uiLayer && !getChildByTag(fadeLayerTag)) uiLayer->setVisible(true);
        return;
    }
    QE_LOG(kTag, "no map to stay on: back to the title");
    if (uiLayer) uiLayer->setVisible(true);
    qe::Director::getInstance()->popScene(1.0f);
}

void GameScene::releaseResources() {
    tileObjectNames.clear();
    for (const auto& entry : itemSprites)
        entry.second->removeFromParentAndCleanup(true);
    itemSprites.clear();
    qe::TextureCache::getInstance()->removeUnusedTextures();
    qe::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
}

void GameScene::loadItemAtlas(const std::string& file) {
    // The objects of most maps draw from an atlas of their own; nothing unloads it but the drop
    // of what no one uses at the next switch.
    std::string atlas = rules::itemAtlasOf(file);
    if (atlas.empty()) return;
    qe::Texture2D* texture = qe::TextureCache::getInstance()->addImage(atlas + ".pvr.ccz");
    qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", texture);
}

void GameScene::startEndingScene(const std::string& scene) {
    headButton->setVisible(false);
    inputLayer->setVisible(false);
    showAutoTalkWithStyle(0.0f, scene);
    player->setVisible(false);
    player->stopAllActions();
}

void GameScene::loadResourceAndMap(std::string name, qe::Vec2 position, std::string entryPoint) {
    buildChosenMap(rules::resolveMapName(name, theStory()), position, entryPoint);
}

void GameScene::buildChosenMap(const rules::MapChoice& choice, qe::Vec2 position,
                               const std::string& entryPoint) {
    player->playAction(PLAYER_ACTION_STAND, false, "");
    if (!choice.endingScene.empty()) {
        if (choice.remembersPosition) mPlayerPosition = position;
        startEndingScene(choice.endingScene);
    }
    const std::string& file = choice.file;

    loadItemAtlas(file);

    // The endings' maps play on an empty game layer: black.
    if (rules::buildsOnArrival(file)) {
        qe::Vec2 entry = initTMXMap(file, entryPoint);
        if (!tileMap) return; // refused, and said why
        player->setPosition(position == kAtEntryPoint ? entry : position);
        setViewpointCenter(player->getPosition());
    }

    // One fog at most: a second visit to a foggy map does not thicken it.
    removeChildByTag(fogTag, true);
    if (rules::hasFog(file)) {
        qe::ParticleSystem* fog = qe::ParticleSystem::create(kFog);
        fog->setTag(fogTag);
        addChild(fog);
    }

    // Rain over the window where the texts say it rains, under the controls and the box; it
    // goes with the interface, so a cut-scene's black screen stays black.
    if (uiLayer) {
        uiLayer->removeChildByTag(rainTag, true);
        if (rules::isRaining(file)) {
            qe::Size window = qe::Director::getInstance()->getWinSize();
            qe::ParticleSystem* rain = qe::ParticleSystem::create(kRain);
            rain->setPosition(window.width / 2.0f, window.height + kRainAbove);
            rain->setTag(rainTag);
            uiLayer->addChild(rain, kRainZ);
        }
    }

    if (file == sk::kMap13Tmx && theStory().isSet(sk::kPaintLine)) {
        if (ItemSprite* bear = itemSprites.at(sk::kMap13Bear1)) {
            bear->playAction(ITEM_ACTION_ROW1, 1, "");
            bear->setPositionY(bear->getPositionY() + kBearRise);
        }
    }

    // The stone bears keep their turns for the whole run, through loads and deaths: each shows the
    // way it was last turned, not the pose it was drawn in.
    if (file == sk::kMap33Tmx) {
        const char* bears[4] = {sk::kMap33Bear1, sk::kMap33Bear2, sk::kMap33Bear3, sk::kMap33Bear4};
        const int32_t turns[4] = {state_bear_1, state_bear_2, state_bear_3, state_bear_4};
        for (int k = 0; k < 4; ++k) {
            if (ItemSprite* bear = itemSprites.at(bears[k]))
                bear->playAction(static_cast<ItemSpriteActionType>(turns[k]), 1, "");
        }
    }

    if (rules::hasFullDarkness(file) && tileMap) {
        tileMap->addChild(darkness(darknessTag), kDarknessZ);
        // Over the darkness, a faint glow where what haunts the room sits; it goes with its object.
        for (const std::string& name : rules::glowsInDarkness(file)) {
            ItemSprite* object = itemSprites.at(name);
            qe::Sprite* glow = object && object->isVisible() ? qe::Sprite::create(kGlow) : nullptr;
            if (!glow) continue;
            glow->setName(glowNameOf(name));
            glow->setScale(kGlowScale);
            qe::Vec2 at = object->getPosition();
            if (object->pictureSprite) at += object->pictureSprite->getPosition();
            glow->setPosition(at);
            tileMap->addChild(glow, kDarknessZ + 1);
        }
    }

    currentMapName = file;
    if (tileMap) shownMap_ = file;

    reLoadMapObjs();

    if (file == sk::kMap39Tmx) {
        headButton->setVisible(false);
        inputLayer->setVisible(false);
        if (tileMap) {
            if (qe::TileLayer* morning = tileMap->findLayer(kFinalLayer)) morning->setVisible(false);
        }
        playOrStopBGM(kLastMapMusic);
        if (father) father->showIcon(ITEM_ACTION_ROW3, kFatherIconSeconds, kFatherIconTimes, sk::kTurnright);
    }
}

void GameScene::reLoadMapObjs() {
    if (currentMapName == sk::kMap14Tmx) {
        for (const rules::Reveal& reveal : rules::map14Reveals()) {
            if (!theStory().isSet(reveal.flag)) continue;
            if (reveal.flag == std::string(sk::kBodySizhi)) removeChildByTag(fogTag, true); // the fog lifts
            if (reveal.flag == std::string(sk::kBodyQugan) && tileMap) {
                // Once the doll has her body the room goes wholly dark, the player's own light too.
                player->hideOrShowShadow(false);
                tileMap->removeChildByTag(map14DarknessTag, true);
                tileMap->addChild(darkness(map14DarknessTag), kDarknessZ);
            }
            for (const char* object : reveal.objects) {
                if (!object) continue;
                if (ItemSprite* sprite = itemSprites.at(object)) sprite->setVisible(true);
            }
        }
        if (rules::dollSceneDue(theStory())) {
            dialogSprite->setVisible(false);
            nextDialogMid = sk::kMap14RenouLast;
            actionHit(qe::RefString::create(sk::kMap14RenouLast));
            theStory().set(sk::kMap14Renou);
        }
    }
    if (currentMapName == sk::kMap15Tmx) {
        ItemSprite* girl = itemSprites.at(sk::kMap15Girl);
        if (girl && girl->isVisible()) {
            for (int row : rules::girlPoses(theStory()))
                girl->playAction(static_cast<ItemSpriteActionType>(row), 0, "");
        }
    }
}
