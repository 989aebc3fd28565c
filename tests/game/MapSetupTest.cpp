// Map switches and the per-map set-up: the sounds and the advert of a switch, a second switch
// during the fade, where a name leads under the flags, the maps that set themselves up by the
// story, a map that cannot be used, what the loading screen loaded, and the player's own
// business across a switch or a load.
#include "GameFixture.h"
#include "app/LoadingLayer.h"
#include "data/SaveData.h"
#include "engine/action/Actions.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "game/GameGlobals.h"
#include "ui/MenuLayer.h"

namespace {

using game_test::GameTest;
using game_test::TestMap;

// Types 0, 1 and 2 have their own sounds, and 7 shows that an unknown type falls back to the door.
// The eight rows are also exactly the eight switches that bring the advert, after which the
// counter is back at 0.
TEST_F(GameTest, ASwitchSoundsByTheDoorAndEveryEighthShowsAnAdvert) {
    struct Case {
        int doorType;
        const char* sound;
    } cases[] = {{0, "door.mp3"}, {1, "louti.mp3"}, {2, "magic.mp3"}, {7, "door.mp3"},
                 {0, "door.mp3"}, {1, "louti.mp3"}, {2, "magic.mp3"}, {0, "door.mp3"}};
    play("map02.tmx", "a");
    // The counter is a global that other tests may have moved; starting elsewhere than 0 would
    // bring the advert at another switch.
    showADNum = 0;
    int switches = 0;
    for (const Case& c : cases) {
        audio->clearEvents();
        // The count before this switch picks the target: even goes to map03, odd to map02.
        // Starting from map02, each round thus really leaves the map it is on.
        switchTo(switches % 2 ? "map02.tmx" : "map03.tmx", "d02", c.doorType);
        ++switches;
        ASSERT_EQ(effects().size(), 1u) << switches;
        EXPECT_EQ(effects().front(), c.sound) << switches;
        // The log is not cleared between rounds, so the zeros say that no advert has come in any
        // switch so far.
        EXPECT_EQ(countLogged("jni:showInterstitial"), switches == 8 ? 1 : 0) << switches;
    }
    EXPECT_EQ(showADNum, 0);
}

// Time is stepped through the fade: at 0.25 seconds it is still darkening, at 0.55 the new map is
// built, and at 1.05 the fade layer is gone and the controls are back.
TEST_F(GameTest, ASwitchFadesOutAndInAndASecondOneMeanwhileIsIgnored) {
    play("map02.tmx", "a");
    audio->clearEvents();
    // A switch takes its request from these fields and not from arguments, so they must be filled
    // before switchMap() is called.
    game->currentMapName = "map03.tmx";
    game->entryPointName = "d02";
    game->transitionSound = 0;
    game->switchMap();
    EXPECT_TRUE(game->isSwitchingMap);
    EXPECT_FALSE(game->uiLayer->isVisible());
    qe::Node* fade = game->getChildByTag(game->fadeLayerTag);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getLocalZOrder(), 4);
    runFor(0.25);
    // The map is built from the name as it stands at the black, not as it stood when the switch
    // began. That is why map04 appears although the second call starts no fade and makes no sound.
    game->currentMapName = "map04.tmx";
    game->entryPointName = "d02";
    game->switchMap();
    EXPECT_EQ(effects().size(), 1u);
    runFor(0.3); // past the black: the map is built, which ends the switch
    EXPECT_FALSE(game->isSwitchingMap);
    EXPECT_EQ(game->currentMapName, "map04.tmx") << "the second request changed only the name";
    EXPECT_FALSE(game->uiLayer->isVisible()) << "still fading in";
    runFor(0.5);
    EXPECT_TRUE(game->uiLayer->isVisible());
    EXPECT_EQ(game->getChildByTag(game->fadeLayerTag), nullptr);
}

// Names such as end_1, end_2 and dream_judge are turned into a real map by the flags and the note
// count. Pairs of rows sit on both sides of a limit: 11 notes lead to map10 and 12 to map11, 23 to
// map18 and 24 to map19. The heart outweighs the notes, since 3 of them with body_heart give
// map17. A row with a scene ends in a talk without a map.
TEST_F(GameTest, ANameLeadsWhereTheFlagsAndTheNotesSay) {
    struct Case {
        const char* name;
        const char* asked;
        const char* door;
        std::vector<std::string> flags;
        int notes;
        const char* map;   // currentMapName after the set-up
        const char* scene; // the ending's talk on the box, or none
    } cases[] = {
        {"the west wood after its shadow", "map21.tmx", "d20", {"change_map24"}, 0, "map24.tmx", nullptr},
        {"the way to the forest once it changed",
         "end_2",
         "e2",
         {"change_map24", "change_map35", "change_map25"},
         30,
         "map37.tmx",
         nullptr},
        {"the lane with 11 notes", "end_1", "gate", {}, 11, "map10.tmx", "map10_t1"},
        {"the lane with 12 notes", "end_1", "gate", {}, 12, "map11.tmx", nullptr},
        {"the forest with 23 notes", "end_2", "e2", {}, 23, "map18.tmx", "end3_1"},
        {"the forest with 24 notes", "end_2", "e2", {}, 24, "map19.tmx", nullptr},
        {"the forest with her heart", "end_2", "e2", {"body_heart"}, 3, "map17.tmx", "map17_1"},
        {"the dream, dreamt", "dream_judge", "dj", {"dreame"}, 0, "map27.tmx", nullptr},
        {"the dream, not dreamt", "dream_judge", "dj", {}, 0, "map32.tmx", nullptr},
        {"staying", "map31.tmx", "d32", {}, 0, "map31.tmx", "end4_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& f : c.flags)
            setFlag(f);
        setCount("note", c.notes);
        play("map01.tmx", "a");
        // Inside this loop the name hides the fixture's heard() function and means the key of the
        // map's opening thought. Clearing that key lets the thought be offered on arrival, which
        // the callbackTag check below relies on.
        const std::string heard = std::string(c.map) + "_zibai";
        theStory().clear(heard);
        switchTo(c.asked, c.door);
        EXPECT_EQ(game->currentMapName, c.map);
        // An ending's talk has no map under it, so the map pointer is null and the player and his
        // controls are hidden together.
        EXPECT_EQ(game->tileMap != nullptr, c.scene == nullptr);
        EXPECT_EQ(game->player->isVisible(), c.scene == nullptr);
        EXPECT_EQ(game->inputLayer->isVisible(), c.scene == nullptr);
        EXPECT_EQ(game->headButton->isVisible(), c.scene == nullptr);
        if (c.scene) {
            EXPECT_TRUE(game->dialogSprite->isVisible());
            // The box holds the key of the line that comes after the one shown. Comparing it with
            // the scene line's own nemid proves that this line is on the box.
            EXPECT_EQ(game->dialogSprite->currentNemid, theStory().line(c.scene)->nemid);
        } else if (theStory().line(c.map)) {
            // The thought on arrival is the built map's, not the name the exit asked for.
            EXPECT_EQ(game->player->callbackTag, c.map);
        }
        theStory().set(heard);
        // The rows share one test and its story, so the old scene is taken down and the flags are
        // cleared by hand. Otherwise change_map24 would still be set for the rows after it. The
        // notes need no clearing because each round sets them anew.
        game->removeFromParentAndCleanup(true);
        frames(1);
        for (const std::string& f : c.flags)
            theStory().clear(f);
    }
}

// The flags pile up from row to row and the room is rebuilt after each. The first lifts the fog;
// the second brings the darkness and takes the player's own shadow away, and the third keeps both.
// The notes shown earlier stay, so the lists grow from one to two to four.
TEST_F(GameTest, TheDollsRoomAndTheGirlsRoomFollowTheParts) {
    play("map14.tmx", "d16");
    EXPECT_NE(game->getChildByTag(GameScene::fogTag), nullptr) << "the doll's room is misty";
    EXPECT_TRUE(game->player->shadowSprite->isVisible());

    struct Case {
        const char* flag;
        bool fog, ownShadow, darkness;
        std::vector<std::string> shown;
    } cases[] = {
        {"body_sizhi", false, true, false, {"map14_note4"}},
        {"body_qugan", false, false, true, {"map14_note4", "map14_note3"}},
        {"body_head", false, false, true, {"map14_note4", "map14_note3", "map14_yuepu", "map14_note2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        setFlag(c.flag);
        // The name and entry point are written again before the rebuild because resetGameLayer()
        // reads them. Calling it directly skips the fade of a real switch.
        game->currentMapName = "map14.tmx";
        game->entryPointName = "d16";
        game->resetGameLayer();
        // The fog hangs on the scene and the darkness on the tile map. Replacing the map would
        // take only the darkness with it, so the fog has to be removed on its own.
        EXPECT_EQ(game->getChildByTag(GameScene::fogTag) != nullptr, c.fog);
        EXPECT_EQ(game->player->shadowSprite->isVisible(), c.ownShadow);
        EXPECT_EQ(game->tileMap->getChildByTag(GameScene::map14DarknessTag) != nullptr, c.darkness);
        for (const std::string& name : c.shown) {
            ItemSprite* sprite = game->itemSprites.at(name);
            ASSERT_NE(sprite, nullptr) << name;
            EXPECT_TRUE(sprite->isVisible()) << name;
        }
    }

    // Her limbs and her head back: the girl stands in the fourth row's pose, in the dark.
    setFlag("body_sizhi_get");
    setFlag("body_head_get");
    game->currentMapName = "map15.tmx";
    game->entryPointName = "d16";
    game->resetGameLayer();
    ItemSprite* girl = game->itemSprites.at("map15_girl");
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->currentAction, ITEM_ACTION_ROW4);
    EXPECT_NE(game->tileMap->getChildByTag(GameScene::darknessTag), nullptr);
    EXPECT_EQ(game->getChildByTag(GameScene::fogTag), nullptr);
    // A faint glow over the darkness where she and her cloth animals sit; each goes with its object.
    for (const char* name : {"map15_girl", "map15_xiong1", "map15_tuzi"})
        EXPECT_NE(game->tileMap->getChildByName(GameScene::glowNameOf(name)), nullptr) << name;
    game->deleteItemAndSaveStatus("map15_tuzi");
    EXPECT_EQ(game->tileMap->getChildByName(GameScene::glowNameOf("map15_tuzi")), nullptr);
    EXPECT_NE(game->tileMap->getChildByName(GameScene::glowNameOf("map15_girl")), nullptr);
}

// The stone bears show the way they were last turned on every arrival, a load's included.
TEST_F(GameTest, TheStoneBearsShowTheirTurnsOnEveryArrival) {
    // The turns are globals read when the map is built, so they are set before play(). Bears 2 and
    // 4 are left alone and must show row 1.
    state_bear_1 = 3;
    state_bear_3 = 2;
    play("map33.tmx", "d36");
    const std::pair<const char*, int> bears[] = {
        {"map33_bear_1", 3}, {"map33_bear_2", 1}, {"map33_bear_3", 2}, {"map33_bear_4", 1}};
    for (const auto& [name, row] : bears) {
        ItemSprite* bear = game->itemSprites.at(name);
        ASSERT_NE(bear, nullptr) << name;
        EXPECT_EQ(bear->currentAction, row) << name;
    }
    // Put back to 1 because the globals outlast this test and a later one would start with turned
    // bears.
    state_bear_1 = state_bear_3 = 1;
}

// The same yard is built twice, before and after paint_line is set, and the bear must stand 50
// higher the second time. Measuring against the first visit keeps the test free of the map's own
// coordinates.
TEST_F(GameTest, ThePaintedLineRaisesTheBearOnTheDollMakersYard) {
    play("map13.tmx", "d12");
    ItemSprite* bear = game->itemSprites.at("map13_bear1");
    ASSERT_NE(bear, nullptr);
    float before = bear->getPositionY();
    setFlag("paint_line");
    game->currentMapName = "map13.tmx";
    game->entryPointName = "d12";
    game->resetGameLayer();
    // The rebuild makes new sprites, so the bear is looked up again; the old pointer must not be
    // used after it.
    bear = game->itemSprites.at("map13_bear1");
    EXPECT_FLOAT_EQ(bear->getPositionY(), before + 50.0f);
    EXPECT_EQ(bear->currentAction, ITEM_ACTION_ROW1);
}

// On this map nobody steers: the controls are hidden and the layer named final is out of sight.
// The father stands on the map with an icon up, and the tag it carries, turnright, names the step
// that begins his part.
TEST_F(GameTest, TheLastMapHidesTheControlsAndTheFatherBegins) {
    play("map39.tmx", "a");
    EXPECT_FALSE(game->inputLayer->isVisible());
    EXPECT_FALSE(game->headButton->isVisible());
    EXPECT_FALSE(game->tileMap->findLayer("final")->isVisible());
    // Checked first because back() on an empty list is undefined. The last track started is the
    // one that counts, whatever was played before.
    ASSERT_FALSE(heard("playMusic").empty());
    EXPECT_EQ(heard("playMusic").back().file, "bgm2.mp3");
    ASSERT_NE(father, nullptr);
    EXPECT_EQ(father->getParent(), game->tileMap);
    EXPECT_TRUE(father->isShhowingIcon());
    EXPECT_EQ(father->callbackTag, "turnright");
    EXPECT_FALSE(father->shadowSprite->isVisible());
}

// A failed switch must undo all it began: the name goes back to map02, the player keeps his map
// and place, and the fade and the switching flag are gone, so that the next switch can start.
TEST_F(GameTest, AMapThatCannotBeUsedLeavesThePlayerWhereHeStood) {
    // Each broken map is this good one with a single thing taken away, so the reason logged can
    // only be that thing.
    TestMap good;
    good.rows = std::vector<std::string>(6, "........");
    good.things = {TestMap::point("a", 2, 2)};
    TestMap noGroup = good;
    noGroup.objectGroup = false;
    TestMap noPoint = good;
    noPoint.things = {TestMap::point("b", 2, 2)};
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"no object group", game_test::tmxText(noGroup), "object group \"objects\" missing"},
        {"no entry point", game_test::tmxText(noPoint), "entry point \"a\" missing"},
        {"not a map at all", "<map version=\"1.8\" orientation=\"orth", "the file cannot be read as a map"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const char* layer : {"meta", "wall", "floor", "mesh"}) {
        TestMap lacking = good;
        // The layer must be in the list by this name, since erasing at the end position is
        // undefined.
        lacking.layers.erase(std::find(lacking.layers.begin(), lacking.layers.end(), layer));
        // A null reason means it is made from the name further down; meta becomes: layer "meta"
        // missing. The name may be kept as a bare pointer because it points to a literal.
        all.push_back({layer, game_test::tmxText(lacking), nullptr});
    }
    play("map02.tmx", "a");
    qe::Vec2 stood = game->player->getPosition();
    // Kept to compare pointers: the very same map object must still be shown, not a fresh copy of
    // map02.
    qe::TileMap* shown = game->tileMap;
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        writeMapText("map08.tmx", c.text);
        // Cleared so that the single message expected below belongs to this case.
        logs.clear();
        switchTo("map08.tmx", "a");
        std::string said = c.said ? c.said : std::string("layer \"") + c.name + "\" missing";
        EXPECT_EQ(countLogged("map08.tmx cannot be used: " + said), 1);
        EXPECT_EQ(game->currentMapName, "map02.tmx");
        EXPECT_EQ(game->tileMap, shown);
        EXPECT_EQ(game->player->getPosition(), stood);
        EXPECT_EQ(game->player->getParent(), shown);
        EXPECT_FALSE(game->isSwitchingMap);
        EXPECT_TRUE(game->uiLayer->isVisible());
        EXPECT_EQ(game->getChildByTag(game->fadeLayerTag), nullptr);
    }
    // And the game goes on: the next switch to a good map works.
    writeMap("map08.tmx", good);
    switchTo("map08.tmx", "a");
    EXPECT_EQ(game->currentMapName, "map08.tmx");
    EXPECT_NE(game->tileMap, nullptr);
}

// The broken map is the first of the run, so unlike the test above there is no earlier one to
// keep. The scene is left instead, which takes effect in the frames that follow.
TEST_F(GameTest, WithoutAMapToStayOnABrokenOneSendsTheGameBackToTheTitle) {
    writeMapText("map08.tmx", "<map");
    play("map08.tmx", "a");
    EXPECT_EQ(countLogged("map08.tmx cannot be used"), 1);
    EXPECT_EQ(countLogged("back to the title"), 1);
    frames(2);
    EXPECT_TRUE(director()->isEnded())
        << "the title is the scene below; here there is none, and the run ends";
}

// What the loading screen loaded stays for the whole run, however often the maps change.
TEST_F(GameTest, TheSharedSheetsOutliveThreeMapSwitches) {
    qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
    qe::TextureCache::getInstance()->removeAllTextures();
    // Waiting for the decoding keeps the loading steady, so that the fixed number of frames below
    // is enough.
    qe::TextureCache::getInstance()->setWaitForDecodes(true);
    // The map and entry are noted down before the loading screen starts, as that screen opens the
    // game by itself and is given neither.
    GameScene::requestStart("map19.tmx", "a");
    director()->replaceScene(LoadingLayer::createScene());
    frames(80); // the four pictures, then the fade to the game over the title
    qe::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The loading screen has made its own scene, so the fixture's pointer must be moved to it
    // before switchTo() is used.
    game = running->getChildren().empty() ? nullptr : dynamic_cast<GameScene*>(running->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->currentMapName, "map19.tmx");

    // A sprite can outlive its picture, so being there is not enough: it needs a frame, a texture
    // behind it and a width above zero.
    auto draws = [](qe::Sprite* s) {
        qe::SpriteFrame* f = s ? s->getSpriteFrame() : nullptr;
        return f && f->getTexture() && s->getContentSize().width > 0.0f;
    };
    // The maps between have neither a save candle nor a ghost nor the father.
    switchTo("map26.tmx", "d34");
    switchTo("map28.tmx", "d26");
    switchTo("map19.tmx", "d20");
    ASSERT_EQ(game->currentMapName, "map19.tmx");
    for (const char* name : {"SavePoint", "map19_guih_1"}) {
        ItemSprite* sprite = game->itemSprites.at(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(draws(sprite->pictureSprite)) << name;
    }
    switchTo("map39.tmx", "a");
    ASSERT_NE(father, nullptr);
    EXPECT_TRUE(draws(father->pictureSprite));
    EXPECT_TRUE(draws(game->player->pictureSprite));
    // The balloon has to draw only while an icon is showing.
    EXPECT_TRUE(draws(game->player->balloon->pictureSprite) || !game->player->isShhowingIcon());
}

// The player leaves a map without losing what he was doing: his balloon still goes, his
// scripted walk still arrives, his closing sight still closes.
TEST_F(GameTest, ThePlayerKeepsHisIconWalkAndShadowThroughASwitchAndALoad) {
    struct Case {
        const char* name;
        bool load; // else the shadow itself takes him to another map
    } cases[] = {{"a map switch", false}, {"a save loaded", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData slot(1, "3月1日", "map02.tmx", 200, 120, 1, "bgm_house.mp3");
        // Saved before the scene starts, so that restart(1) has a slot to load; the switch case
        // does not read it.
        ASSERT_TRUE(Dao::saveGame(&slot));
        play("map02.tmx", "a");
        Player* p = game->player;
        p->showIcon(ITEM_ACTION_ROW2, 1.5f, 1, "");
        p->moveAction(1.5f, qe::Vec2(0.0f, 30.0f), PLAYER_MOVE_STAND, "");
        if (c.load) {
            // The shadow's growth to 5 takes 2 seconds and the load comes after 0.3. The remaining
            // 1.7 must go on in the loaded game for the scale to arrive at 5.
            p->shadowSprite->runAction(qe::ScaleTo::create(2.0f, 5.0f));
            runFor(0.3);
            game->restart(1);
        } else {
            p->shadowScaleAnim("change_map25"); // the map changes at once, the sight closing
        }
        // Longer than the icon, the walk and the shadow need, so anything still unfinished
        // afterwards was lost in the change.
        runFor(2.5);
        EXPECT_EQ(game->currentMapName, c.load ? "map02.tmx" : "map25.tmx");
        EXPECT_FALSE(p->isShhowingIcon());
        EXPECT_EQ(p->moveType, PLAYER_MOVE_NONE);
        EXPECT_FLOAT_EQ(p->shadowSprite->getScale(), 5.0f);
        // The old map is gone, so he must have been hung on the new one.
        EXPECT_EQ(p->getParent(), game->tileMap);
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
}

} // namespace
