// The end of a life and the way back: the game-over screen over the hidden game, the save point
// that opens the menu on its slots, and loading a slot, which puts the story back as it was
// saved before the saved map is built at the saved place, facing the saved way.
//
// A slot is only loaded whole: one without a saved map, or whose story cannot be put back,
// changes nothing. Nothing is saved or loaded while the map changes or the game is over. What the
// database could not do (a save, a read) is told to the player once, at the bottom of the screen.
#include <cstdlib>

#include "data/Dao.h"
#include "data/Schema.h"
#include "data/StorageNotice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "game/EndingsFound.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "rules/Endings.h"
#include "ui/GameOverLayer.h"
#include "ui/MenuLayer.h"
#include "ui/StorageNoticeLabel.h"
#include "util/SettingKeys.h"

namespace {

constexpr const char* kTag = "save";
constexpr int kGameOverZ = 10;
constexpr const char* kArrival = "a"; // a loaded game arrives here, for the point's shadow and music
// Over the game and its fades, under the game-over screen.
constexpr int kNoticeZ = 6;
constexpr float kNoticeSeconds = 6.0f;
constexpr const char* kNoticeKey = "storage_notice_shown";
constexpr float kBackToTitleSeconds = 4.0f;

using SavedGame = GameScene::SavedPlace;

std::string column(const DBUtil::Row& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

// False for a slot without a row or without a map ("0", the mark of a slot never written).
bool readSavedGame(int slot, SavedGame& out) {
    DBUtil::Rows rows = Dao::getSaveDataByMid(slot);
    if (rows.empty()) {
        QE_LOG(kTag, "slot %d has no row: nothing is loaded", slot);
        return false;
    }
    const DBUtil::Row& row = rows.front();
    out.map = column(row, "mapid");
    if (!schema::holdsSavedMap(out.map)) {
        QE_LOG(kTag, "slot %d holds no map: nothing is loaded", slot);
        return false;
    }
    out.feet = qe::Vec2(static_cast<float>(std::atoi(column(row, "px").c_str())),
                        static_cast<float>(std::atoi(column(row, "py").c_str())));
    out.facing = std::atoi(column(row, "direction").c_str());
    if (out.facing < PLAYER_ACTION_DOWN || out.facing > PLAYER_ACTION_UP) {
        QE_LOG(kTag, "slot %d faces %d, which is no way: the player faces down", slot, out.facing);
        out.facing = PLAYER_ACTION_DOWN;
    }
    out.music = column(row, "bgm");
    return true;
}

} // namespace

void GameScene::gameOver(float delay, int kind) {
    if (isGameOver) return;
    qe::AudioEngine* audio = qe::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->stopAllEffects();
    if (uiLayer) uiLayer->setVisible(false);
    if (player) player->setVisible(false);
    if (inputLayer) inputLayer->setVisible(false);
    if (gameLayer) gameLayer->setVisible(false);
    // An open menu goes with the game it belongs to; its slots cannot be used now anyway.
    if (qe::Node* menu = getChildByTag(inGameMenuTag)) menu->setVisible(false);
    qe::UserDefault::getInstance()->setIntegerForKey(settings::kGameOverFlag, kind);
    endings::record(rules::endingOfKind(kind));
    if (GameOverLayer* screen = GameOverLayer::create()) addChild(screen, kGameOverZ);
    isGameOver = true;
}

void GameScene::saveData() {
    if (isSwitchingMap || isGameOver) return;
    dialogSprite->setVisible(false);
    menuSetCallback(headButton, MENU_TAG_SAVE, true);
}

bool GameScene::restart(int slot) {
    loadFailure_.clear();
    if (isSwitchingMap || isGameOver) {
        QE_LOG(kTag, "no load of slot %d while %s", slot,
               isGameOver ? "the game is over" : "the map changes");
        return false;
    }
    // The story first, while the map still stands: a slot whose story cannot come back leaves
    // the game where it is, story and place together.
    SavedGame saved;
    if (!restoreSlot(slot, saved)) return false;
    qe::Node* menu = getChildByTag(inGameMenuTag);
    if (menu && menu->isVisible()) menuSetCallback(this, MENU_TAG_SAVE, false);
    dropCurrentMap();
    releaseResources();
    enterSavedGame(saved.map, saved.feet, saved.facing, saved.music);
    return true;
}

bool GameScene::loadGameFromSavePoint(int slot) {
    loadFailure_.clear();
    // Never the saved place over another story: at the start too, a story that cannot come back
    // loads nothing (the caller decides what the player sees instead).
    SavedGame saved;
    if (!restoreSlot(slot, saved)) return false;
    enterSavedGame(saved.map, saved.feet, saved.facing, saved.music);
    return true;
}

bool GameScene::restoreSlot(int slot, SavedPlace& saved) {
    DBUtil* db = DBUtil::getInstance();
    const int reads = db->failedReads(), writes = db->failedWrites();
    if (!readSavedGame(slot, saved)) {
        // A slot that could not be read is a failure; one that holds no game is only empty.
        if (db->failedReads() != reads) loadFailure_ = storage::failureSince(reads, writes, "");
        return false;
    }
    if (Dao::resumeFilesByID(slot)) {
        loadFailure_ = storage::failureSince(reads, writes, storage::reasonText(0));
        QE_LOG(kTag, "the story of slot %d could not be restored (%s): nothing is loaded", slot,
               loadFailure_.c_str());
        return false;
    }
    return true;
}

void GameScene::enterSavedGame(const std::string& map, qe::Vec2 feet, int facing, const std::string& music) {
    currentMapName = map;
    // The facing is also what the next step, the object in front and the next save start from.
    player->direction = facing;
    player->playAction(static_cast<PlayerActionType>(facing), false, "");
    loadResourceAndMap(map, feet, kArrival);
    // The arrival point's own way is not the saved one.
    player->direction = facing;
    player->playAction(static_cast<PlayerActionType>(facing), false, "");
    playOrStopBGM(music);
}

void GameScene::tellStorageTrouble() {
    if (getChildByName(StorageNoticeLabel::kName)) return; // one line at a time
    storage::Notice notice = storage::pendingNotice();
    qe::Node* line = StorageNoticeLabel::create(storage::noticeText(notice));
    if (!line) return;
    addChild(line, kNoticeZ);
    storage::markTold(notice);
    scheduleOnce([this](float) { removeChildByName(StorageNoticeLabel::kName, true); }, kNoticeSeconds,
                 kNoticeKey);
}

void GameScene::cannotLoad() {
    // The saved place without its story would be another game: the line says why, then the title.
    backToTitleSaying(storage::loadFailedLine(loadFailure_));
}

void GameScene::backToTitleSaying(const std::string& why) {
    if (uiLayer) uiLayer->setVisible(false);
    if (getChildByName(StorageNoticeLabel::kName)) removeChildByName(StorageNoticeLabel::kName, true);
    if (qe::Node* line = StorageNoticeLabel::create(why)) addChild(line, kNoticeZ);
    backToTitleSoon();
}

void GameScene::backToTitleSoon() {
    scheduleOnce([](float) { qe::Director::getInstance()->popScene(1.0f); }, kBackToTitleSeconds,
                 "cannot_play");
}

void GameScene::cannotPlay() {
    // Nothing to play on: the line says why, then the title again.
    if (uiLayer) uiLayer->setVisible(false);
    tellStorageTrouble();
    backToTitleSoon();
}
