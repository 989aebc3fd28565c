// The game scene in-process on the headless clock, for the objects' own life, the game over, the
// saves and loads, the locks and the in-game menu: the built assets, a database of the shipped
// story in the test's writable folder (every monologue heard already), the silent sound backend,
// and the real input path for keys and touches.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/StageFixture.h"
#include "data/DBTransaction.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/Schema.h"
#include "engine/input/InputState.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/MenuItem.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "tools/dbbuild/DatabaseBuilder.h"
#include "tools/story/StorySource.h"
#include "ui/MenuLayer.h"
#include "util/SettingKeys.h"

namespace world_test {

namespace fs = std::filesystem;

class WorldTest : public stage::StageTest {
public:
    static void SetUpTestSuite() {
        suite_ = std::make_unique<TempFolder>("qm_world_suite_");
        story::StorySource source;
        source.addFolder(std::string(QM_SOURCE_ROOT) + "/content/story");
        dbbuild::Summary summary;
        std::string error;
        ASSERT_TRUE(dbbuild::buildDatabase(source, suite_->file(schema::kDatabaseName), summary, error))
            << error;
        qe::FileUtils::getInstance()->setWritablePath(suite_->path());
        Dao::setSqlEcho(nullptr);
        {
            DBTransaction all;
            for (int n = 1; n <= 39; ++n) {
                char monologue[32];
                std::snprintf(monologue, sizeof monologue, "map%02d.tmx_zibai", n);
                Dao::saveItemStatus(monologue);
            }
            ASSERT_EQ(all.finish(0), 0);
        }
        DBUtil::getInstance()->closeDB_finlally();
    }
    static void TearDownTestSuite() { suite_.reset(); }

protected:
    void SetUp() override {
        stage::StageTest::SetUp();
        Dao::setSqlEcho(nullptr);
        fs::copy_file(suite_->file(schema::kDatabaseName), folder.file(schema::kDatabaseName));
        qe::UserDefault* settings = qe::UserDefault::getInstance();
        settings->setIntegerForKey(settings::kLastSaveId, 0);
        settings->setIntegerForKey(settings::kGameOverFlag, 0);
        settings->setFloatForKey(settings::kMapScale, 1.0f);
    }
    void TearDown() override {
        DBUtil::getInstance()->setStatementHook(nullptr);
        qe::InputState::getInstance()->reset();
        stage::StageTest::TearDown();
        DBUtil::getInstance()->closeDB_finlally();
        Dao::setSqlEcho(stdout);
    }

    // A new game on that map at that point.
    GameScene* play(const std::string& map, const std::string& point) {
        GameScene::requestStart(map, point);
        game = GameScene::create();
        scene->addChild(game);
        frames(1);
        return game;
    }
    // The game as the title's start entry begins it: a new one, or the slot of LAST_SAVE_ID.
    GameScene* resume() {
        game = GameScene::create();
        scene->addChild(game);
        frames(1);
        return game;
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
    // The head button's press.
    void openItems() { game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false); }

    // Presses keys as the window does (down, one frame, up), each in a frame of its own.
    void keys(const std::vector<const char*>& names) {
        for (const char* name : names) {
            qe::InputState::getInstance()->setKey(name, true);
            frames(1);
            qe::InputState::getInstance()->setKey(name, false);
            frames(1);
        }
    }

    static bool isSet(const std::string& flag) { return Dao::getItemStatusByMid(flag) > 0; }
    static void set(const std::string& flag) { Dao::saveItemStatus(flag); }
    static int count(const std::string& item) {
        std::unique_ptr<ThingsBean> thing(Dao::getTBByMid(item));
        return thing ? thing->num : 0;
    }
    static void setCount(const std::string& item, int n) { Dao::saveThingByMid(item, "", n); }
    static DBUtil::Row slot(int id) {
        DBUtil::Rows rows = Dao::getSaveDataByMid(id);
        return rows.empty() ? DBUtil::Row() : rows.front();
    }
    static int lastSaveId() {
        return qe::UserDefault::getInstance()->getIntegerForKey(settings::kLastSaveId);
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : heard("playEffect"))
            out.push_back(e.file);
        return out;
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

    GameScene* game = nullptr;
    static std::unique_ptr<TempFolder> suite_;
};

inline std::unique_ptr<TempFolder> WorldTest::suite_;

} // namespace world_test
