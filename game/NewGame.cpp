// A new game: the story put back to the one installed, the slots left alone, the first map.
#include <string>

#include "data/Dao.h"
#include "data/Schema.h"
#include "data/StoryReset.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "util/SettingKeys.h"

namespace {

constexpr const char* kTag = "newgame";
constexpr const char* kFirstPoint = "a";

// Set by requestNewGame and held until takeNewGameRequest; it belongs to no scene object, so it
// outlasts any of them.
bool newGameRequested = false;

// A row without a mapid column counts as holding no game, like one whose map is refused.
bool holdsSavedGame(const DBUtil::Row& row) {
    auto map = row.find("mapid");
    return map != row.end() && schema::holdsSavedMap(map->second);
}

const char* failureText(storyreset::Outcome outcome) {
    if (outcome == storyreset::Outcome::ShippedUnreadable)
        return "无法开始新的游戏：游戏文件无法读取。已有的进度和存档没有改变。";
    return "无法开始新的游戏：存档文件无法写入。已有的进度和存档没有改变。";
}

} // namespace

void GameScene::requestNewGame() {
    newGameRequested = true;
}

// Reading clears the request, so asking once answers true once; the next call gives false until
// requestNewGame runs again.
bool GameScene::takeNewGameRequest() {
    const bool asked = newGameRequested;
    newGameRequested = false;
    return asked;
}

// Gives 0 when there is nothing to continue: a stored number below 1, a slot without a row, or a
// row without a map.
int GameScene::slotToContinue() {
    const int slot = qe::UserDefault::getInstance()->getIntegerForKey(settings::kLastSaveId);
    if (slot < 1) return 0;
    DBUtil::Rows rows = Dao::getSaveDataByMid(slot);
    return !rows.empty() && holdsSavedGame(rows.front()) ? slot : 0;
}

bool GameScene::anySavedGame() {
    for (const DBUtil::Row& row : Dao::getSaveDataByMid(-1)) {
        if (holdsSavedGame(row)) return true;
    }
    return false;
}

// The reset comes first because everything after it assumes the shipped story. On failure the
// bears, the last slot and the map are untouched, and the title is already on its way.
bool GameScene::startNewGame() {
    const std::string shipped = qe::FileUtils::getInstance()->fullPathForFilename(schema::kDatabaseName);
    const storyreset::Outcome outcome = storyreset::resetToShipped(shipped);
    if (outcome != storyreset::Outcome::Done) {
        QE_LOG(kTag, "no new game: the story and the slots stay as they were");
        backToTitleSaying(failureText(outcome));
        return false;
    }
    // The bears' turns live beside the story, not in it.
    state_bear_1 = state_bear_2 = state_bear_3 = state_bear_4 = 1;
    // With 0 stored, slotToContinue answers 0 until a slot number is stored again.
    qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, 0);
    loadResourceAndMap(kFirstMap, qe::Vec2(-1.0f, -1.0f), kFirstPoint);
    return true;
}
