// The game over, and the way back through a save slot: one screen per game with the first kind,
// a load that puts the story back before the saved map is built, at the saved place and facing,
// and the loads and saves that must change nothing (no saved game, a story that cannot come back,
// a map switch or a game over in progress, a database that refuses the save).
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "data/StorageNotice.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "ui/GameOverLayer.h"

namespace {

using world_test::WorldTest;

class SaveAndRestartTest : public WorldTest {
protected:
    std::vector<GameOverLayer*> screens() const {
        std::vector<GameOverLayer*> out;
        for (qe::Node* child : game->getChildren())
            if (auto* layer = dynamic_cast<GameOverLayer*>(child)) out.push_back(layer);
        return out;
    }
    // The bird of map 13 flies off from under the player's nose.
    void startleTheBird() {
        closeTalk();
        ItemSprite* bird = game->itemSprites.at("bird");
        ASSERT_NE(bird, nullptr);
        game->player->setPosition(bird->pictureSprite->getPosition() + qe::Vec2(-30.0f, 0.0f));
        frames(1);
        ASSERT_TRUE(isSet("bird"));
        runFor(2.5); // the flight and the balloon
        game->player->setPosition(qe::Vec2(400.0f, 300.0f));
    }
    // Through an exit to that map and point, the fades included.
    void go(const std::string& map, const std::string& point) {
        closeTalk();
        switchTo(map, point);
        ASSERT_EQ(game->currentMapName, map);
        ASSERT_FALSE(game->isSwitchingMap);
    }
};

TEST_F(SaveAndRestartTest, OneGameOverScreenWithTheFirstKind) {
    struct Case {
        int first, second;
        const char* picture;
    } cases[] = {
        {0, 1, "blood.png"}, {1, 0, "goast_face.png"}, {2, 5, "gameover_bear.png"}, {4, 1, "end2.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        if (game) game->removeFromParentAndCleanup(true);
        play("map02.tmx", "a");
        game->saveData(); // an open menu goes with the game
        ASSERT_TRUE(menuShows());
        game->gameOver(0.0f, c.first);
        game->gameOver(0.0f, c.second);
        frames(1);
        ASSERT_EQ(screens().size(), 1u);
        EXPECT_EQ(screens().front()->gameOverKind, c.first);
        EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kGameOverFlag), c.first);
        qe::SpriteFrame* shown = screens().front()->pictureSprite->getSpriteFrame();
        EXPECT_EQ(shown ? shown->getName() : "", c.picture);
        EXPECT_TRUE(isGameOver);
        EXPECT_FALSE(game->gameLayer->isVisible() || game->uiLayer->isVisible() || menuShows());
    }
}

TEST_F(SaveAndRestartTest, ALoadPutsTheStoryBackBeforeTheMapIsBuilt) {
    // Map 16 has a save point and a box that shows open by its flag; the bird is next door.
    play("map16.tmx", "a");
    saveIntoSlot(1); // the box shut, the bird on its branch, no page held
    setFlag("map16_keybox");
    go("map13.tmx", "d16");
    startleTheBird();
    setCount("note", 3);
    go("map16.tmx", "d13");
    saveIntoSlot(2); // the box open, the bird gone, three pages
    ASSERT_EQ(lastSaveId(), 2);

    struct Case {
        const char* what;
        int slot; // 0: no load, only the way there and back
        bool boxOpen;
        bool birdBack;
        int notes;
    } cases[] = {
        {"a load of the slot saved before", 1, false, true, 0},
        {"a load of the slot saved after", 2, true, false, 3},
        {"no load", 0, true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.slot > 0) {
            // The live story moved on since; the slot's comes back before the objects are made.
            setFlag("test_after_the_save");
            setCount("note", 7);
            closeTalk();
            ASSERT_TRUE(game->restart(c.slot));
            frames(1);
            EXPECT_FALSE(isSet("test_after_the_save"));
        }
        EXPECT_EQ(count("note"), c.notes);
        ASSERT_EQ(game->currentMapName, "map16.tmx");
        ItemSprite* box = game->itemSprites.at("map16_keybox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentAction, c.boxOpen ? ITEM_ACTION_ROW1 : ITEM_ACTION_NONE);

        go("map13.tmx", "d16");
        EXPECT_EQ(game->itemSprites.contains("bird"), c.birdBack);
        EXPECT_EQ(onMap("bird") != nullptr, c.birdBack) << "nothing of it on the map";
        EXPECT_EQ(isSet("bird"), !c.birdBack);
        go("map16.tmx", "d13");
    }
}

TEST_F(SaveAndRestartTest, TheLoadedGameStandsAndFacesAsSaved) {
    play("map02.tmx", "a");
    const qe::Vec2 saved[] = {{500.5f, 200.9f}, {620.0f, 300.0f}, {700.2f, 150.0f}, {560.0f, 260.0f}};
    for (int facing = 1; facing <= 4; ++facing) {
        SCOPED_TRACE(facing);
        closeTalk();
        game->player->setPosition(saved[facing - 1]);
        game->player->direction = facing;
        saveIntoSlot(facing);
        // Then walking on elsewhere, the other way.
        closeTalk();
        game->player->setPosition(qe::Vec2(300.0f, 300.0f));
        game->player->direction = facing % 4 + 1;
        game->player->playAction(static_cast<PlayerActionType>(facing % 4 + 1), true, "");
        ASSERT_TRUE(game->restart(facing));
        runFor(1.0);
        EXPECT_EQ(game->player->getPosition(),
                  qe::Vec2(static_cast<float>(static_cast<int>(saved[facing - 1].x)),
                           static_cast<float>(static_cast<int>(saved[facing - 1].y))));
        EXPECT_EQ(game->player->direction, facing) << "the next step, the object in front and the next save";
        qe::SpriteFrame* frame = game->player->pictureSprite->getSpriteFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getName().rfind("player_" + std::to_string(facing - 1) + "_", 0), 0u)
            << frame->getName();
        EXPECT_EQ(game->currentBgmName, "bgm_house.mp3");
    }
}

TEST_F(SaveAndRestartTest, ASlotWithoutASavedGameChangesNothing) {
    play("map02.tmx", "a");
    saveIntoSlot(3);
    // Slot 3 keeps its copies of the story but names no map any more.
    DBUtil::getInstance()->updateData("update savedata set mapid='0' where mid=3");
    struct Case {
        const char* what;
        int slot;
    } cases[] = {{"a slot without a row", 9}, {"a slot that names no map", 3}, {"a slot never written", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        closeTalk();
        setFlag("test_kept");
        EXPECT_FALSE(game->restart(c.slot));
        EXPECT_TRUE(isSet("test_kept")) << "no story put back without a map";
        EXPECT_EQ(game->currentMapName, "map02.tmx");
        EXPECT_NE(game->tileMap, nullptr);

        // Nor at the start, when the settings name that slot.
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, c.slot);
        game->removeFromParentAndCleanup(true);
        play();
        EXPECT_EQ(game->currentMapName, "map01.tmx") << "a new game";
        EXPECT_FALSE(isSet("test_kept")) << "a new game plays the story as installed";
        game->removeFromParentAndCleanup(true);
        play("map02.tmx", "a");
    }
}

TEST_F(SaveAndRestartTest, AStoryThatCannotComeBackLeavesTheGameWhereItIs) {
    play("map02.tmx", "a");
    saveIntoSlot(1);
    DBUtil::getInstance()->updateData("DROP TABLE itemstatus_1");
    go("map16.tmx", "d13");
    setFlag("test_kept");

    EXPECT_FALSE(game->restart(1));
    EXPECT_EQ(game->currentMapName, "map16.tmx");
    EXPECT_NE(game->tileMap, nullptr);
    EXPECT_TRUE(isSet("test_kept"));
    EXPECT_TRUE(logged("could not be restored"));

    EXPECT_EQ(game->loadFailure(), storage::reasonText(0)) << "the slot lacks a copy of its story";

    // At the start neither: the saved place with another story would be a game never played.
    qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, 1);
    game->removeFromParentAndCleanup(true);
    play();
    EXPECT_EQ(game->tileMap, nullptr);
    EXPECT_TRUE(isSet("test_kept"));
    EXPECT_TRUE(logged("slot 1 cannot be loaded"));
}

TEST_F(SaveAndRestartTest, NoSaveOrLoadWhileTheMapChangesOrTheGameIsOver) {
    struct Case {
        const char* what;
        bool gameOver;
    } cases[] = {{"a map switch", false}, {"a game over", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (game) game->removeFromParentAndCleanup(true);
        play("map02.tmx", "a");
        saveIntoSlot(1);
        ASSERT_EQ(lastSaveId(), 1);
        const DBUtil::Row before = slot(2);
        closeTalk();
        game->saveData();
        ASSERT_TRUE(menuShows());
        if (c.gameOver) {
            game->gameOver(0.0f, 0);
            menu()->setVisible(true); // a touch could still reach its slots
        } else {
            game->currentMapName = "map03.tmx";
            game->entryPointName = "d02";
            game->switchMap();
            frames(10);
            ASSERT_TRUE(game->isSwitchingMap);
        }
        menu()->chooseRow(1);
        EXPECT_EQ(slot(2), before) << "nothing saved";
        EXPECT_EQ(lastSaveId(), 1);
        EXPECT_FALSE(game->restart(1)) << "nothing loaded";
    }
}

TEST_F(SaveAndRestartTest, AFailedSaveSaysSoAndTheSlotKeepsWhatItHeld) {
    play("map02.tmx", "a");
    saveIntoSlot(2);
    const DBUtil::Row before = slot(2);
    game->player->setPosition(qe::Vec2(600.0f, 250.0f));
    setFlag("test_after_the_save");
    struct Case {
        const char* refused; // a part of the statement the database refuses
    } cases[] = {{"update savedata"}, {"TABLE  itemstatus_2"}, {"TABLE  daoju_2"}, {"commit transaction"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, 4);
        refuse(c.refused);
        saveIntoSlot(2);
        refuseNothing();
        EXPECT_TRUE(menuShows()) << "the menu stays open";
        EXPECT_EQ(menu()->getNotice(), std::string(MenuLayer::kSaveFailed) + "\n" +
                                           storage::noticeText(storage::Notice::CannotSave));
        EXPECT_FALSE(game->dialogSprite->isVisible());
        EXPECT_EQ(slot(2), before);
        EXPECT_EQ(lastSaveId(), 4);
        // The slot's copy of the story is the one saved before.
        DBUtil::Rows copies =
            DBUtil::getInstance()->searchData("select mid from itemstatus_2 where mid='test_after_the_save'");
        EXPECT_TRUE(copies.empty());
        game->saveData(); // closes the menu
        ASSERT_FALSE(menuShows());
    }
    saveIntoSlot(2);
    EXPECT_FALSE(menuShows());
    EXPECT_EQ(lastSaveId(), 2);
    EXPECT_EQ(slot(2).at("px"), "600");
    EXPECT_TRUE(game->dialogSprite->isVisible()) << MenuLayer::kSaved;
}

TEST_F(SaveAndRestartTest, AMenuLoadThatCannotRestoreTheStorySaysWhyAndChangesNothing) {
    play("map02.tmx", "a");
    saveIntoSlot(2);
    go("map16.tmx", "d13");
    setFlag("test_played_after");
    const qe::Vec2 at = game->player->getPosition();
    struct Case {
        const char* refused; // a part of the statement the database refuses
        int code;
        const char* reason;
    } cases[] = {
        {"DROP TABLE itemstatus", 13, "存储空间不足"}, {"CREATE TABLE  daoju AS", 13, "存储空间不足"},
        {"CREATE INDEX", 8, "存档无法写入"},           {"commit transaction", 10, "读写存档时出错"},
        {"from itemstatus_2", 11, "存档文件已损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        closeTalk();
        // The head button's menu, on its slots: touching one loads it.
        game->menuSetCallback(game->headButton, MENU_TAG_SAVE, false);
        ASSERT_TRUE(menuShows());
        DBUtil::getInstance()->setStatementHook(
            [&c](const std::string& sql) { return sql.find(c.refused) != std::string::npos ? c.code : 0; });
        menu()->chooseRow(1);
        refuseNothing();
        EXPECT_EQ(menu()->getNotice(), std::string(MenuLayer::kLoadFailed) + "\n" + c.reason);
        EXPECT_TRUE(menuShows()) << "the menu stays open";
        EXPECT_EQ(game->currentMapName, "map16.tmx");
        EXPECT_EQ(game->player->getPosition(), at);
        EXPECT_TRUE(isSet("test_played_after")) << "the story as it was played";
        openItems(); // closes the menu
    }
    // And then it loads whole.
    ASSERT_TRUE(game->restart(2));
    frames(2);
    EXPECT_EQ(game->currentMapName, "map02.tmx");
    EXPECT_FALSE(isSet("test_played_after"));
    EXPECT_EQ(game->loadFailure(), "");
}

} // namespace
