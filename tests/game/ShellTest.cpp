// The game scene's shell: how a game starts or resumes, the taps that reach the scene, the music
// switch, the head button while the box is open, the code pad's outside tap.
#include "GameFixture.h"
#include "data/SaveData.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "ui/MenuLayer.h"

namespace {

using game_test::GameTest;

// Where the map's own data puts a named point, to compare with the player's place. The map must
// have a group named "objects", and the numbers are cut to whole ones, 96.7 to 96, so an exact
// comparison holds only for a player placed on whole coordinates.
qe::Vec2 pointOf(qe::TileMap* map, const std::string& name) {
    qe::ValueMap p = map->findObjectGroup("objects")->getObject(name);
    return qe::Vec2(static_cast<float>(p.get("x").asInt()), static_cast<float>(p.get("y").asInt()));
}

// The order of the rows matters: "never written" and "a saved slot" both use slot 2, and the last
// row writes it. Moved up, it would leave a saved game for the row that expects none.
TEST_F(GameTest, AGameStartsOnTheFirstMapOrResumesItsSlot) {
    struct Case {
        const char* name;
        // 0 means that nothing was ever saved, so a new game starts without a word; 2 or 3 without
        // a saved game starts one too, but logs why.
        int lastSave;
        bool saved; // slot 2 holds a game on map02, which has a save point
        const char* map;
        bool saysWhy;
    } cases[] = {
        {"the first game ever", 0, false, "map01.tmx", false},
        {"a slot without a saved game", 3, false, "map01.tmx", true},
        {"a slot that was never written", 2, false, "map01.tmx", true},
        {"a saved slot", 2, true, "map02.tmx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved) {
            SaveData slot(2, "3月1日", "map02.tmx", 120, 140, 3, "bgm_house.mp3");
            ASSERT_TRUE(Dao::saveGame(&slot));
        }
        // Written before play(), because the start of the game reads it to choose between a new
        // game and a slot.
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kLastSaveId, c.lastSave);
        // Emptied for each row, so the count below covers this start alone and not the complaints
        // of the rows before.
        logs.clear();
        play();
        ASSERT_NE(game->tileMap, nullptr);
        EXPECT_EQ(game->currentMapName, c.map);
        qe::Vec2 expected = c.saved ? qe::Vec2(120.0f, 140.0f) : pointOf(game->tileMap, "a");
        EXPECT_EQ(game->player->getPosition(), expected);
        EXPECT_EQ(countLogged("holds no saved game"), c.saysWhy ? 1 : 0);
        EXPECT_TRUE(game->uiLayer->isVisible());
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
}

TEST_F(GameTest, TheSceneHoldsItsLayersAsLaidOut) {
    play();
    const qe::Vector<qe::Node*>& children = game->getChildren();
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children.at(0), game->gameLayer);
    EXPECT_EQ(children.at(1), game->uiLayer);
    EXPECT_EQ(game->gameLayer->getChildByTag(game->tileMapTag), game->tileMap);
    // The player is a child of the map and not of the layer, so his position is in the map's
    // coordinates.
    EXPECT_EQ(game->player->getParent(), game->tileMap);
    EXPECT_EQ(game->player->getLocalZOrder(), 5);
    EXPECT_EQ(game->dialogSprite->getParent(), game->uiLayer);
    EXPECT_EQ(game->inputSprite->getParent(), game->uiLayer);
    EXPECT_EQ(game->inputLayer->getParent(), game->uiLayer);
    EXPECT_FALSE(game->dialogSprite->isVisible());
    EXPECT_FALSE(game->inputSprite->isVisible());
    // The head button: one button width in from the left, one height down from the top.
    qe::Size button = game->headButton->getBoundingBox().size;
    // 380 is the top edge the menu hangs from: a button of 60 by 50 would put it at (60, 330).
    EXPECT_EQ(game->headMenu->getPosition(), qe::Vec2(button.width, 380.0f - button.height));
    EXPECT_EQ(game->headMenu->getLocalZOrder(), 1);
}

// The line lies between 345 and 346: a tap at 345 leaves the menu open, one at 346 closes it and
// gives the input layer back.
TEST_F(GameTest, ATapRightOfTheLineClosesTheOpenMenu) {
    struct Case {
        float x;
        bool stillOpen;
    } cases[] = {{345.0f, true}, {346.0f, false}};
    play();
    for (const Case& c : cases) {
        game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false);
        auto* menu = dynamic_cast<MenuLayer*>(game->getChildByTag(game->inGameMenuTag));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_FALSE(game->inputLayer->isVisible());
        tap(qe::Vec2(c.x, 250.0f));
        frames(1);
        EXPECT_EQ(menu->isVisible(), c.stillOpen) << c.x;
        EXPECT_EQ(game->inputLayer->isVisible(), !c.stillOpen) << c.x;
        // The tap at 345 left the menu open, so it is closed here by the callback. That lets the
        // next row open it afresh, and lets the checks below run on a closed menu in both rows.
        if (menu->isVisible()) game->menuSetCallback(game->headButton, MENU_TAG_EXIT, true);
        // Closed from the scene's side, the menu keeps what it was told.
        EXPECT_EQ(menu->currentTag, MENU_TAG_EXIT) << c.x;
        // The menu was opened with the items tag and false, so the exit tag and true can only come
        // from the closing. A tap beside the menu must leave the same two values as the callback
        // does.
        EXPECT_TRUE(menu->isSaveMode) << c.x;
    }
}

TEST_F(GameTest, TheSameMusicTwiceGoesOnAndSilenceStopsIt) {
    play();
    // Drops the sounds of the start, so that the map's own music is not counted.
    audio->clearEvents();
    game->playOrStopBGM("bgm2.mp3");
    game->playOrStopBGM("bgm2.mp3");
    EXPECT_EQ(heard("playMusic").size(), 1u);
    audio->clearEvents();
    game->playOrStopBGM("");
    EXPECT_EQ(heard("stopMusic").size(), 1u);
    // The name has to be emptied with the music: if it stayed, asking for bgm2.mp3 again would
    // look like the same music going on, and nothing would play.
    EXPECT_EQ(game->currentBgmName, "");
    game->playOrStopBGM("bgm2.mp3");
    ASSERT_EQ(heard("playMusic").size(), 1u);
    EXPECT_EQ(heard("playMusic").back().file, "bgm2.mp3");
    EXPECT_TRUE(heard("playMusic").back().loop);
}

TEST_F(GameTest, WhileTheBoxIsOpenTheHeadButtonWaitsAndATapMovesTheTalkOn) {
    // Takes away the record that the opening monologue was played, so that it plays in this game.
    Dao::deleteItemStatusByMid("map01.tmx_zibai");
    play();
    runFor(1.2); // the monologue's balloon, then its first line
    ASSERT_TRUE(game->dialogSprite->isVisible());
    game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false);
    // Not merely hidden: while the box is open the button does not even create the menu.
    EXPECT_EQ(game->getChildByTag(game->inGameMenuTag), nullptr);
    // Tells the two taps apart. The first falls while the line is still being typed and must leave
    // this unchanged; the second must move it on. The 1.2 s above therefore have to end before the
    // line is fully typed.
    std::string first = game->nextDialogMid;
    tap(qe::Vec2(330.0f, 300.0f)); // the line shows whole
    frames(1);
    EXPECT_FALSE(game->dialogSprite->isTyping);
    EXPECT_EQ(game->nextDialogMid, first);
    tap(qe::Vec2(330.0f, 300.0f)); // the next line
    frames(1);
    EXPECT_NE(game->nextDialogMid, first);
    EXPECT_TRUE(game->dialogSprite->isVisible());
}

TEST_F(GameTest, ATapOutsideTheOpenCodePadClosesIt) {
    play();
    runFor(0.5); // the pad's pop-in has played
    // Sets by hand the state of an open pad, with the input layer and the head button hidden, so
    // that their return shows that the tap closed it.
    game->inputSprite->setVisible(true);
    game->inputLayer->setVisible(false);
    game->headButton->setVisible(false);
    qe::Rect pad = game->inputSprite->getRect();
    // 4 inside the pad's lower left corner, and further down 10 outside it: for a corner at (100,
    // 80) the taps fall on (104, 84) and (90, 70).
    tap(qe::Vec2(pad.origin.x + 4.0f, pad.origin.y + 4.0f));
    frames(1);
    EXPECT_TRUE(game->inputSprite->isVisible());
    EXPECT_FALSE(game->inputLayer->isVisible());
    tap(qe::Vec2(pad.origin.x - 10.0f, pad.origin.y - 10.0f));
    frames(1);
    EXPECT_FALSE(game->inputSprite->isVisible());
    EXPECT_TRUE(game->inputLayer->isVisible());
    EXPECT_TRUE(game->headButton->isVisible());
}

} // namespace
