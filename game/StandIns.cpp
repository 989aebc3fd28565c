// The story steps that the rest of the scene already calls, in their plainest form until their
// own files come: the code pad opened and confirmed without its locks; the objects' standing
// animation; the game over; the save point's menu; and a load of a save slot. Each of these
// bodies goes when the file that writes its whole rule arrives.
#include <cstdlib>
#include <memory>

#include "data/Dao.h"
#include "data/NPCInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/ChainCodes.h"
#include "rules/MapRules.h"
#include "rules/StoryKeys.h"
#include "ui/GameOverLayer.h"
#include "ui/MenuLayer.h"
#include "util/SettingKeys.h"
#include "util/Utils.h"

namespace sk = storykeys;

namespace {

constexpr int kGameOverZ = 10;

int columnNumber(const DBUtil::Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

std::string columnText(const DBUtil::Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

} // namespace

// ---- the code locks ----------------------------------------------------------------------

void GameScene::showInputSprite(int lock) {
    codePuzzleId = lock;
    inputLayer->setVisible(false);
    headButton->setVisible(false);
    inputSprite->setVisible(true);
    inputSprite->cleanText();
}

void GameScene::onConfirmBtnPressed(std::string code) {
    inputLayer->setVisible(true);
    headButton->setVisible(true);
}

// ---- the objects' own life -------------------------------------------------------------------

void GameScene::animManager(ItemSprite* sprite, const NPCInfo& info) {
    if (info.playanim_flag == 1 || (info.playanim_flag == 2 && theStory().isSet(info.npc_id)))
        sprite->playAction(ITEM_ACTION_ROW1, info.animcount, "");
}

void GameScene::itemAutoLogic() {}

// ---- game over, save points and loads -------------------------------------------------------------

void GameScene::saveData() {
    dialogSprite->setVisible(false);
    menuSetCallback(headButton, MENU_TAG_SAVE, true);
}

void GameScene::gameOver(float delay, int kind) {
    if (isGameOver) return;
    qe::AudioEngine* audio = qe::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->stopAllEffects();
    uiLayer->setVisible(false);
    player->setVisible(false);
    inputLayer->setVisible(false);
    gameLayer->setVisible(false);
    qe::UserDefault::getInstance()->setIntegerForKey(settings::kGameOverFlag, kind);
    if (GameOverLayer* screen = GameOverLayer::create()) addChild(screen, kGameOverZ);
    isGameOver = true;
}

void GameScene::restart(int slot) {
    menuSetCallback(this, MENU_TAG_SAVE, false);
    releaseResources();
    dropCurrentMap();
    loadGameFromSavePoint(slot);
}

void GameScene::loadGameFromSavePoint(int slot) {
    Dao::resumeFilesByID(slot);
    DBUtil::Rows rows = Dao::getSaveDataByMid(slot);
    if (rows.empty()) return;
    const DBUtil::Row& saved = rows.front();
    std::string map = columnText(saved, "mapid");
    if (map == "0") return;
    currentMapName = map;
    player->playAction(static_cast<PlayerActionType>(columnNumber(saved, "direction")), false, "");
    loadResourceAndMap(map,
                       qe::Vec2(static_cast<float>(columnNumber(saved, "px")),
                                static_cast<float>(columnNumber(saved, "py"))),
                       "a");
    playOrStopBGM(columnText(saved, "bgm"));
}
