// The game scene's stage (GameFixture.h) with what the objects' own life, the game over, the
// saves and loads, the locks and the in-game menu need besides: the menu and its keys, a talk
// brought to its end, a save through a save point, the slots and the settings as stored.
#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/StorageNotice.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "ui/MenuLayer.h"
#include "util/SettingKeys.h"

namespace world_test {

class WorldTest : public game_test::GameTest {
protected:
    void SetUp() override {
        game_test::GameTest::SetUp();
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kGameOverFlag, 0);
        storage::resetNotices();
    }
    void TearDown() override {
        DBUtil::getInstance()->setStatementHook(nullptr);
        game_test::GameTest::TearDown();
    }

    MenuLayer* menu() const { return dynamic_cast<MenuLayer*>(game->getChildByTag(game->inGameMenuTag)); }
    bool menuShows() const { return menu() && menu()->isVisible(); }
    // Lets the line on the box finish typing and closes the box, as a player's press would once
    // the talk is over. (A box hidden while it types shows itself again at its next letter.)
    void closeTalk() {
        for (int n = 0; n < 600 && game->dialogSprite->isTyping; ++n)
            frames(1);
        game->dialogSprite->setVisible(false);
    }
    // A save point's "记下来" and a touch on the slot's row (slot 1 is the first row).
    void saveIntoSlot(int slot) {
        closeTalk();
        game->saveData();
        ASSERT_TRUE(menuShows()) << "the save point opens the slots";
        menu()->chooseRow(slot - 1);
    }
    // The database refuses, from now on, every statement that holds `part`, as a full disk would.
    static void refuse(const std::string& part) {
        DBUtil::getInstance()->setStatementHook(
            [part](const std::string& sql) { return sql.find(part) != std::string::npos ? 13 : 0; });
    }
    static void refuseNothing() { DBUtil::getInstance()->setStatementHook(nullptr); }
    // The head button's press.
    void openItems() { game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false); }

    // Presses keys as the window does (down, one frame, up), each in a frame of its own.
    void keys(const std::vector<const char*>& names) {
        for (const char* name : names)
            hold(name, 1);
    }

    static bool isSet(const std::string& flag) { return theStory().isSet(flag); }
    static int count(const std::string& item) { return theStory().count(item); }
    static DBUtil::Row slot(int id) {
        DBUtil::Rows rows = Dao::getSaveDataByMid(id);
        return rows.empty() ? DBUtil::Row() : rows.front();
    }
    static int lastSaveId() {
        return qe::UserDefault::getInstance()->getIntegerForKey(settings::kLastSaveId);
    }
    bool heardEffect(const std::string& file) const {
        for (const std::string& e : effects())
            if (e == file) return true;
        return false;
    }
    // The sprite of a map object, also after it left the scene's table (it stays on the map).
    ItemSprite* onMap(const std::string& name) const {
        if (!game->tileMap) return nullptr;
        for (qe::Node* child : game->tileMap->getChildren())
            if (auto* sprite = dynamic_cast<ItemSprite*>(child); sprite && sprite->itemName == name)
                return sprite;
        return nullptr;
    }
};

} // namespace world_test
