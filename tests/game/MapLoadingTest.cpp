// A map file into the playing field: the entry point's facing, shadow and music, the objects'
// sprites by their database rows, the board over the cellar's pit, the opening monologue.
#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/sprite/SpriteFrame.h"

namespace {

using game_test::GameTest;
using game_test::TestMap;

// A room of free ground with one entry point per case at the top, and the objects below.
TestMap room() {
    TestMap m;
    m.rows = std::vector<std::string>(8, "..............");
    return m;
}

TEST_F(GameTest, TheEntryPointTurnsThePlayerSizesHisShadowAndPicksTheMusic) {
    struct Case {
        const char* point;
        std::map<std::string, std::string> properties;
        bool shadow;
        float scale;
        const char* music; // playing afterwards; "" for silence
        int facing;        // the walk the player is put in; 0 leaves it
    } cases[] = {
        {"plain", {}, true, 12.0f, "", 0},
        {"unseen", {{"Scale", "-1"}}, false, 12.0f, "", 0},
        {"narrow", {{"Scale", "0.5"}}, true, 0.5f, "", 0},
        {"facing_right", {{"Direction", "3"}}, true, 12.0f, "", 3},
        {"with_music", {{"BGM", "bgm_forest.mp3"}}, true, 12.0f, "bgm_forest.mp3", 0},
    };
    TestMap m = room();
    int column = 1;
    for (const Case& c : cases)
        m.things.push_back(TestMap::point(c.point, column++, 1, c.properties));
    writeMap("map08.tmx", m);
    play("map08.tmx", "plain");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        game->player->setShadowScale(3.0f); // something the entry must put right
        game->playOrStopBGM("bgm_house.mp3");
        game->currentMapName = "map08.tmx";
        game->entryPointName = c.point;
        game->resetGameLayer();
        EXPECT_EQ(game->player->shadowSprite->isVisible(), c.shadow);
        if (c.shadow) {
            EXPECT_FLOAT_EQ(game->player->shadowSprite->getScale(), c.scale);
        }
        EXPECT_EQ(game->currentBgmName, c.music);
        if (c.facing) {
            EXPECT_EQ(game->player->currentAction, c.facing);
        }
        EXPECT_FALSE(game->isSwitchingMap);
    }
    // The same music on the next map goes on; a map without any stops it.
    audio->clearEvents();
    game->playOrStopBGM("bgm_forest.mp3");
    game->entryPointName = "with_music";
    game->resetGameLayer();
    EXPECT_TRUE(heard("playMusic").empty());
    EXPECT_TRUE(heard("stopMusic").empty());
    game->entryPointName = "plain";
    game->resetGameLayer();
    EXPECT_EQ(heard("stopMusic").size(), 1u);
}

TEST_F(GameTest, ObjectsGetTheirSpritesAsTheirRowsSay) {
    TestMap m = room();
    m.things = {TestMap::point("a", 1, 1),
                TestMap::object("SavePoint", 2, 4),
                TestMap::object("test_once", 4, 4),
                TestMap::object("test_taken", 6, 4),
                TestMap::object("test_top", 8, 4),
                TestMap::object("test_hidden", 10, 4),
                TestMap::object("no_row_at_all", 12, 4),
                TestMap::object("test_plain", 2, 6),
                TestMap::object("test_plain_again", 2, 6)};
    writeMap("map08.tmx", m);
    setFlag("test_once");
    setFlag("test_taken");
    play("map08.tmx", "a");
    ASSERT_NE(game->tileMap, nullptr);

    struct Case {
        const char* name;
        const char* tile;
        bool sprite;
        bool onMap; // else fixed to the screen
        bool visible;
        const char* frame;
    } cases[] = {
        // A row without a resource name draws from the object's own name.
        {"SavePoint", "2_4", true, true, true, "SavePoint_0_0.png"},
        {"test_once", "4_4", false, false, false, ""},
        {"test_taken", "6_4", false, false, false, ""},
        {"test_top", "8_4", true, false, true, "SavePoint_0_0.png"},
        {"test_hidden", "10_4", true, true, false, "SavePoint_0_0.png"},
        {"no_row_at_all", "12_4", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::RefString* indexed = game->tileObjectNames.at(c.tile);
        ASSERT_NE(indexed, nullptr);
        EXPECT_EQ(indexed->getString(), c.name);
        ItemSprite* sprite = game->itemSprites.at(c.name);
        ASSERT_EQ(sprite != nullptr, c.sprite);
        if (!sprite) continue;
        EXPECT_EQ(sprite->getParent(), c.onMap ? static_cast<qe::Node*>(game->tileMap) : game->uiLayer);
        EXPECT_EQ(sprite->getLocalZOrder(), c.onMap ? 4 : 1);
        EXPECT_EQ(sprite->isVisible(), c.visible);
        ASSERT_NE(sprite->pictureSprite->getSpriteFrame(), nullptr);
        EXPECT_EQ(sprite->pictureSprite->getSpriteFrame()->getName(), c.frame);
        EXPECT_EQ(sprite->itemSpriteDelegate, static_cast<ItemSpriteDelegate*>(game));
    }
    // Objects stand 16 below the middle of their box; one fixed to the screen stands in the middle
    // of the screen at its own height.
    float mapHeight = 8 * 32.0f;
    EXPECT_EQ(game->itemSprites.at("SavePoint")->pictureSprite->getPosition(),
              qe::Vec2(2 * 32 + 16, mapHeight - 4 * 32 - 16 - 16));
    qe::Size visible = qe::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(game->itemSprites.at("test_top")->pictureSprite->getPosition(),
              qe::Vec2(visible.width / 2, 200.0f - 16.0f));
    // A later object on the same tile takes the index.
    EXPECT_EQ(game->tileObjectNames.at("2_6")->getString(), "test_plain_again");
}

TEST_F(GameTest, OnceTheBoardIsLaidThePitStaysOffTheCellarsMap) {
    setFlag("muban");
    play("map07.tmx", "d04");
    ItemSprite* pit = game->itemSprites.at("map7_dong");
    ASSERT_NE(pit, nullptr) << "the pit keeps its entry";
    EXPECT_EQ(pit->getParent(), nullptr);
    EXPECT_FALSE(pit->isVisible());
}

TEST_F(GameTest, TheMonologueIsOfferedOnEachVisitUntilItIsHeard) {
    Dao::deleteItemStatusByMid("map05.tmx_zibai");
    play("map05.tmx", "d04");
    EXPECT_TRUE(game->player->isShhowingIcon());
    EXPECT_EQ(game->player->callbackTag, "map05.tmx");
    // Built again before it was heard, the map offers it again.
    game->currentMapName = "map05.tmx";
    game->entryPointName = "d06";
    game->resetGameLayer();
    EXPECT_TRUE(game->player->isShhowingIcon());
    EXPECT_EQ(game->player->callbackTag, "map05.tmx");
    runFor(1.2);
    EXPECT_TRUE(theStory().isSet("map05.tmx_zibai"));
    EXPECT_EQ(game->nextDialogMid, theStory().line("map05.tmx")->nemid);
    runFor(3.0);
    game->dialogSprite->setVisible(false);
    game->entryPointName = "d04";
    game->resetGameLayer();
    EXPECT_FALSE(game->player->isShhowingIcon());

    // A map without a line of its own offers nothing.
    game_test::TestMap silent = room();
    silent.things = {TestMap::point("a", 1, 1)};
    writeMap("map40.tmx", silent);
    Dao::deleteItemStatusByMid("map40.tmx_zibai");
    game->currentMapName = "map40.tmx";
    game->entryPointName = "a";
    game->resetGameLayer();
    EXPECT_EQ(game->currentMapName, "map40.tmx");
    EXPECT_FALSE(game->player->isShhowingIcon());
}

} // namespace
