// Walking: the stick's four directions, the point ahead of the feet, the tiles a press looks
// at, the camera's clamps, and what each meta tile does to a step: walls, holes, barriers, the
// cellar's board, open and locked exits, the footsteps.
#include "game/Movement.h"
#include "GameFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "rules/Looking.h"

namespace {

using game_test::GameTest;
using game_test::TestMap;
using qe::Vec2;

// Directions are 1 down, 2 left, 3 right, 4 up, and y grows upwards. The probe is 8 to the side, 4
// up, or level with the feet when facing down: 100.7 facing left gives 92. Fractions are cut
// towards zero, so -3.5 gives -11 and not -12. An unknown direction such as 7 gives the feet
// themselves.
TEST(MovementMath, TheProbeStandsJustAheadOfTheFeet) {
    struct Case {
        Vec2 position;
        int direction;
        Vec2 probe;
    } cases[] = {
        {{100.7f, 50.9f}, 1, {100.0f, 50.0f}}, {{100.7f, 50.9f}, 2, {92.0f, 50.0f}},
        {{100.7f, 50.9f}, 3, {108.0f, 50.0f}}, {{100.7f, 50.9f}, 4, {100.0f, 54.0f}},
        {{-3.5f, 2.2f}, 2, {-11.0f, 2.0f}},    {{10.0f, 10.0f}, 7, {10.0f, 10.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movement::probePoint(c.position, c.direction), c.probe) << c.direction;
    // A step is 2 units along one axis, so 16 steps cross a tile of 32.
    EXPECT_EQ(movement::stepped(Vec2(10, 10), 1), Vec2(10, 8));
    EXPECT_EQ(movement::stepped(Vec2(10, 10), 2), Vec2(8, 10));
    EXPECT_EQ(movement::stepped(Vec2(10, 10), 3), Vec2(12, 10));
    EXPECT_EQ(movement::stepped(Vec2(10, 10), 4), Vec2(10, 12));
}

TEST(MovementMath, TilesCountRowsFromTheTop) {
    const qe::Size tiles(10, 8), size(32, 32); // 320 x 256
    struct Case {
        Vec2 point;
        Vec2 tile;
        bool inside;
    } cases[] = {
        {{0, 255}, {0, 0}, true},     {{0, 256}, {0, 0}, true},     {{31.9f, 224}, {0, 1}, true},
        {{32, 223.9f}, {1, 1}, true}, {{319, 1}, {9, 7}, true},     {{319, 0}, {9, 8}, false},
        {{320, 100}, {10, 4}, false}, {{-40, 100}, {-1, 4}, false}, {{100, 300}, {3, -1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(movement::tileOf(c.point, tiles, size), c.tile) << c.point.x << "," << c.point.y;
        EXPECT_EQ(movement::isInside(c.tile, tiles), c.inside) << c.point.x << "," << c.point.y;
    }
    // Column first, then row, and without decimals although Vec2 holds floats.
    EXPECT_EQ(movement::tileKey(Vec2(12, 3)), "12_3");
}

// The first tile is the one ahead; the other four lie across the facing at -2, -1, +1 and +2.
// Facing right from (5,5) it is (6,5), then rows 3, 4, 6 and 7 of column 6. Facing down the tile
// ahead is two rows below the body, facing up it is the body's own. Direction 0 has no sides, and
// its four places hold (0,0).
TEST(MovementMath, APressLooksAheadThenAsideTheSmallerSideFirst) {
    struct Case {
        int direction;
        Vec2 body;
        std::vector<Vec2> looked;
    } cases[] = {
        {1, {5, 5}, {{5, 7}, {3, 7}, {4, 7}, {6, 7}, {7, 7}}},
        {4, {5, 5}, {{5, 5}, {3, 5}, {4, 5}, {6, 5}, {7, 5}}},
        {2, {5, 5}, {{4, 5}, {4, 3}, {4, 4}, {4, 6}, {4, 7}}},
        {3, {5, 5}, {{6, 5}, {6, 3}, {6, 4}, {6, 6}, {6, 7}}},
        {0, {5, 5}, {{5, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movement::lookedAtTiles(movement::frontTile(c.body, c.direction), c.direction), c.looked)
            << c.direction;
}

// The tile ahead is reckoned from the body's row, two rows further down. With the feet in row 6
// that is the tile right below them; with the feet in row 5 it would skip row 6, so (5,6) is added
// in second place and the list grows from five to six.
TEST(MovementMath, FacingDownWithTheFeetLowAPressAlsoFindsTheTileRightBelowThem) {
    using rules::GridTile;
    struct Case {
        int direction;
        GridTile body, feet;
        std::vector<GridTile> looked;
    } cases[] = {
        // feet high: the body's row is above them, and the tile ahead is the one below the feet
        {1, {5, 5}, {5, 6}, {{5, 7}, {3, 7}, {4, 7}, {6, 7}, {7, 7}}},
        // feet low: two rows below them first, as ever, then the tile against them
        {1, {5, 5}, {5, 5}, {{5, 7}, {5, 6}, {3, 7}, {4, 7}, {6, 7}, {7, 7}}},
        // the other ways are untouched
        {4, {5, 5}, {5, 5}, {{5, 5}, {3, 5}, {4, 5}, {6, 5}, {7, 5}}},
        {2, {5, 5}, {5, 5}, {{4, 5}, {4, 3}, {4, 4}, {4, 6}, {4, 7}}},
    };
    for (const Case& c : cases) {
        std::vector<GridTile> looked = rules::examinedTiles(c.body, c.feet, c.direction);
        // The loop below indexes both lists by the length of the first, so lengths that differ
        // have to end the test here.
        ASSERT_EQ(looked.size(), c.looked.size()) << c.direction;
        for (size_t i = 0; i < looked.size(); ++i)
            EXPECT_TRUE(looked[i] == c.looked[i]) << c.direction << " tile " << i;
    }
}

// The slide is one step of 2 along the wall, given only if the exit is the wall tile's neighbour
// on that side and the probe is within half a tile of the edge they share. For the doorway below
// row 3 that edge is y 128: 140 is 12 away and 144 exactly 16, so both slide, while 150 is 22 away
// and does not.
TEST(MovementMath, AWalkIntoTheWallBesideADoorwaySlidesTowardsIt) {
    // A 10 x 8 map of 32-unit tiles: row r spans y from 224 - 32 r to 256 - 32 r.
    const qe::Size tiles(10, 8), size(32, 32);
    struct Case {
        const char* name;
        // The probe lies inside the wall tile: x 296 is column 9, as 296 / 32 = 9.25, and y 140 is
        // row 3, as (256 - 140) / 32 = 3.6.
        Vec2 probe, wall, exit;
        int direction;
        Vec2 step;
    } cases[] = {
        // walking right into (9,3), the doorway below it at (9,4): row 3 spans y 128..160
        {"just above the doorway", {296, 140}, {9, 3}, {9, 4}, 3, {0, -2}},
        {"half a tile above it", {296, 144}, {9, 3}, {9, 4}, 3, {0, -2}},
        {"too far above it", {296, 150}, {9, 3}, {9, 4}, 3, {0, 0}},
        {"the doorway above", {296, 150}, {9, 3}, {9, 2}, 3, {0, 2}},
        // walking up into (4,1), the door to the left at (3,1): column 4 spans x 128..160
        {"a door to the left", {130, 196}, {4, 1}, {3, 1}, 4, {-2, 0}},
        {"a door to the right", {158, 196}, {4, 1}, {5, 1}, 4, {2, 0}},
        {"past the middle of the wall tile", {150, 196}, {4, 1}, {3, 1}, 4, {0, 0}},
        // a tile that is no neighbour along the wall
        {"an exit ahead, not beside", {296, 140}, {9, 3}, {10, 3}, 3, {0, 0}},
        {"an exit across the way", {130, 196}, {4, 1}, {4, 2}, 4, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movement::slideTowardsExit(c.probe, c.wall, c.exit, c.direction, tiles, size), c.step)
            << c.name;
}

// The window's halves are 332.5 and 190, and the centre keeps that far from each side of the drawn
// part, cut to whole units: at the right of a 960-wide map 960 - 332.5 = 627.5 gives 627. On an
// axis where the drawn part is smaller than the window its middle is taken: a room from y 32, 320
// high, gives 32 + 160 = 192.
TEST(MovementMath, TheCameraKeepsTheDrawnPartOfTheMapOverTheWindow) {
    const qe::Size window(665, 380);
    struct Case {
        const char* name;
        Vec2 point;
        // Origin and size, so the limits count from the origin: the last room ends at 64 + 900 =
        // 964, and 964 - 332.5 gives 631.
        qe::Rect drawn;
        Vec2 centre;
    } cases[] = {
        {"in the middle of a big map", {500, 400}, {0, 0, 960, 800}, {500, 400}},
        {"by its lower left corner", {20, 30}, {0, 0, 960, 800}, {332, 190}},
        {"by its upper right corner", {950, 790}, {0, 0, 960, 800}, {627, 610}},
        // a room padded with black to the window's size: the camera stays over the room
        {"a room lower than the window sits in its middle", {400, 100}, {64, 32, 800, 320}, {400, 192}},
        {"a room narrower than the window too", {100, 100}, {96, 64, 512, 256}, {352, 192}},
        {"by the room's edge, the padding stays off the screen", {900, 300}, {64, 32, 900, 600}, {631, 300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movement::cameraCentreOver(c.point, window, c.drawn), c.centre) << c.name;
}

// Unlike the version for a drawn part, a map smaller than the window is not centred; the limit at
// the upper right wins. For 480 by 256 that is 480 - 332.5, cut to 147, and 256 - 190 = 66.
TEST(MovementMath, TheCameraKeepsTheMapOverTheWindow) {
    const qe::Size window(665, 380);
    struct Case {
        const char* name;
        Vec2 point;
        qe::Size map;
        Vec2 centre;
    } cases[] = {
        {"the middle of a large map", {600, 400}, {1600, 1000}, {600, 400}},
        {"near the lower left corner", {40, 30}, {1600, 1000}, {332, 190}},
        {"near the upper right corner", {1590, 990}, {1600, 1000}, {1267, 810}},
        {"a map narrower and lower than the window", {100, 100}, {480, 256}, {147, 66}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movement::cameraCentre(c.point, window, c.map), c.centre) << c.name;
    // The layer moves by the distance from the centre to the window's middle, times the scale:
    // (332.5 - 600) * 1.5 = -401.25 and (190 - 400) * 1.5 = -315.
    EXPECT_EQ(movement::gameLayerPosition(Vec2(332.5f, 190), window, 1.0f), Vec2(0, 0));
    EXPECT_EQ(movement::gameLayerPosition(Vec2(600, 400), window, 1.5f), Vec2(-401.25f, -315.0f));
}

// A walled room for the walks: `rows` as in TestMap, the player entering at "a".
TestMap walled(std::vector<std::string> rows, int column, int row) {
    TestMap m;
    m.rows = std::move(rows);
    m.things.push_back(TestMap::point("a", column, row));
    return m;
}

// Each test writes its own small map before play or resetGameLayer loads it by name, then holds
// the stick for a number of frames. A free step is 2 units a frame, so 30 frames reach 60 units at
// most, nearly two tiles.
class Walks : public GameTest {
protected:
    // The stick held for that many frames, through the controls' own report.
    void stick(Vec2 v, int count = 1) {
        qe::InputState::getInstance()->setStick(v.x, v.y);
        frames(count);
        // The stick's state is shared and would stay pushed, so it goes back to rest here;
        // otherwise the player would walk on through later calls of frames or runFor.
        qe::InputState::getInstance()->setStick(0.0f, 0.0f);
    }
    // What was played besides the footsteps.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const std::string& e : effects())
            if (e.rfind("footstep", 0) != 0) out.push_back(e);
        return out;
    }
    static Vec2 right() { return Vec2(1, 0); }
    static Vec2 left() { return Vec2(-1, 0); }
};

// The longer axis decides and the step is a full 2 units, even for a push of 0.01; with equal
// sides, as in (0.5, -0.5), up or down wins. At rest the last facing stays, so the final case
// relies on the one before it having turned the player to 4.
TEST_F(Walks, TheStickPicksOneOfFourDirectionsWhateverItsLength) {
    writeMap("map08.tmx", walled({"##########", "#........#", "#........#", "#........#", "#........#",
                                  "#........#", "##########"},
                                 4, 3));
    play("map08.tmx");
    struct Case {
        Vec2 stick;
        Vec2 moved;
        int facing;
    } cases[] = {
        {{0.5f, -0.5f}, {0, -2}, 1}, {{-0.01f, 0}, {-2, 0}, 2}, {{1, 0.2f}, {2, 0}, 3},
        {{0.3f, 0.9f}, {0, 2}, 4},   {{0, 0}, {0, 0}, 4},
    };
    for (const Case& c : cases) {
        // The player walks on from case to case, so the move is measured from here and not from
        // the entry point.
        Vec2 before = game->player->getPosition();
        stick(c.stick);
        EXPECT_EQ(game->player->getPosition() - before, c.moved) << c.stick.x << "," << c.stick.y;
        EXPECT_EQ(game->player->direction, c.facing) << c.stick.x << "," << c.stick.y;
    }
    EXPECT_EQ(game->player->currentAction, PLAYER_ACTION_STAND) << "the stick at rest";
    // Nothing moves while the controls are hidden, nor while the player shows a balloon.
    Vec2 before = game->player->getPosition();
    game->inputLayer->setVisible(false);
    stick(right(), 3);
    game->inputLayer->setVisible(true);
    // The controls are back by now, so the balloon alone has to hold the second walk. One
    // comparison at the end covers both.
    game->player->showIcon(ITEM_ACTION_ROW1, 0.2f, 1, "");
    stick(right(), 3);
    EXPECT_EQ(game->player->getPosition(), before);
}

TEST_F(Walks, AWallStopsTheStepButNotTheLegsAndCountsNoFootstep) {
    writeMap("map08.tmx", walled({"######", "#..#.#", "######"}, 1, 1));
    play("map08.tmx");
    stick(right(), 30); // up against the wall at column 3
    // The place where he stops is 96 - 8 - 2 = 86: one more step to 88 would put the probe at 96,
    // the first unit of the wall's tile.
    Vec2 against = game->player->getPosition();
    int steps = game->footstepCount;
    // He already stands against the wall, so these ten frames may change neither his place nor the
    // count, while the walking action goes on.
    qe::InputState::getInstance()->setStick(1.0f, 0.0f);
    frames(10);
    EXPECT_EQ(game->player->getPosition(), against);
    EXPECT_EQ(game->player->currentAction, PLAYER_ACTION_RIGHT) << "walking on the spot";
    EXPECT_EQ(game->footstepCount, steps);
    qe::InputState::getInstance()->setStick(0.0f, 0.0f);
    // The probe: 8 ahead of the feet, so he stops with his feet 8 short of the wall's tile.
    EXPECT_EQ(against.x, 3 * 32 - 8 - 2);
}

// Two holes of the same kind, and only the upper one has an object in front, the well. There the
// first push sets the flag, plays the sound, shows the balloon and shakes the scene; later pushes
// are only refused.
TEST_F(Walks, AHoleSwallowsTheObjectInFrontOnceAndIsGroundWithoutOne) {
    TestMap m = walled(
        {"##########", "#........#", "#...O....#", "#........#", "#........#", "#...O....#", "##########"}, 2,
        2);
    m.things.push_back(TestMap::object("test_well", 4, 2));
    m.things.push_back(TestMap::point("b", 2, 5)); // three rows down: too far to see the well
    writeMap("map08.tmx", m);
    play("map08.tmx");
    // Drops what was played while the map opened, so that the lists below hold the walk's own
    // sounds.
    audio->clearEvents();
    stick(right(), 30);
    Vec2 stopped = game->player->getPosition();
    EXPECT_LT(stopped.x, 4 * 32);
    EXPECT_TRUE(theStory().isSet("test_well"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"hole.mp3"});
    EXPECT_TRUE(game->player->isShhowingIcon());
    EXPECT_EQ(game->itemSprites.at("test_well")->currentAction, ITEM_ACTION_ROW1) << "its one-time row";
    EXPECT_GT(game->getNumberOfRunningActions(), 0u) << "the scene shakes";
    // Nothing moves under a balloon, so it has to be gone before the second push; otherwise he
    // would stand still for the wrong reason.
    runFor(1.1);
    stick(right(), 20);
    EXPECT_EQ(game->player->getPosition(), stopped) << "refused again";
    EXPECT_EQ(sounds(), std::vector<std::string>{"hole.mp3"}) << "silently";
    EXPECT_FALSE(game->player->isShhowingIcon());

    // The other hole has nothing before it: the player walks over it.
    game->entryPointName = "b";
    // Builds the map again with the player at "b". The lower hole covers x 128 to 160, so ending
    // beyond 160 means he crossed it.
    game->resetGameLayer();
    stick(right(), 60);
    EXPECT_GT(game->player->getPosition().x, 5 * 32);
}

// The flag is set while the map is open and the map is not loaded again, so the barrier must look
// at it when the step is made. It stands in column 3: he stays short of 96 first and ends beyond
// 128 afterwards.
TEST_F(Walks, ABarrierOpensWithItsFlag) {
    writeMap("map08.tmx", walled({"########", "#..B...#", "########"}, 1, 1));
    play("map08.tmx");
    stick(right(), 40);
    EXPECT_LT(game->player->getPosition().x, 3 * 32);
    setFlag("gate");
    stick(right(), 40);
    EXPECT_GT(game->player->getPosition().x, 4 * 32);
}

TEST_F(Walks, TheCellarsBoardGivesWayBeforeTheAcid) {
    TestMap m = walled({"########", "#..M...#", "########"}, 1, 1);
    m.things.push_back(TestMap::object("map7_dong", 3, 1));
    m.things.push_back(TestMap::object("SavePoint", 6, 1)); // a later object: the board covers the pit
    writeMap("map07.tmx", m);
    // Both flags go in before play, so that the map opens with the board still whole. Stepping on
    // it clears the two together.
    setFlag("muban");
    setFlag("map5_muban");
    play("map07.tmx");
    ItemSprite* pit = game->itemSprites.at("map7_dong");
    ASSERT_NE(pit, nullptr);
    // The pit's sprite exists from the start but hangs on no parent while the board covers it; the
    // step makes it a child of the map.
    ASSERT_EQ(pit->getParent(), nullptr);
    stick(right(), 30);
    // The step counts where the probe is, 8 ahead of the feet, so the board can give way with the
    // feet at 88, before they enter its tile at 96.
    EXPECT_GE(game->player->getPosition().x, 3 * 32 - 8) << "he stands on the broken board";
    EXPECT_EQ(pit->getParent(), game->tileMap);
    EXPECT_TRUE(pit->isVisible());
    EXPECT_FALSE(theStory().isSet("muban"));
    EXPECT_FALSE(theStory().isSet("map5_muban"));
    EXPECT_EQ(game->player->callbackTag, "map7_dong_muban");
    EXPECT_GT(game->getNumberOfRunningActions(), 0u) << "the scene shakes";
    // The fright ends the game.
    runFor(2.1);
    EXPECT_TRUE(isGameOver);
    // The end is kept among the settings as well as in the global flag, so it can be read without
    // the running game.
    EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kGameOverFlag), 1);
}

// The three exits stand in column 4 of rows 1, 3 and 5. The first half pushes against the locked
// one; the second enters the same room beside each of the others.
TEST_F(Walks, ALockedExitSaysSoOnceAndAnOpenOneSwitches) {
    writeMap("map08.tmx",
             walled({"#######", "#...L.#", "#.....#", "#...E.#", "#.....#", "#...S.#", "#######"}, 1, 1));
    setFlag("locked");
    play("map08.tmx");
    // Leaves only the sounds of the pushes, so the lists below can show that the lock is heard
    // once.
    audio->clearEvents();
    stick(right(), 40);
    EXPECT_LT(game->player->getPosition().x, 4 * 32);
    EXPECT_FALSE(game->isSwitchingMap);
    runFor(1.0); // the text types out
    ASSERT_TRUE(game->dialogSprite->isVisible());
    auto* text = dynamic_cast<qe::Label*>(
        game->dialogSprite->boxSprite->getChildByTag(game->dialogSprite->textLabelTag));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find("门锁着。"), std::string::npos);
    EXPECT_EQ(sounds(), std::vector<std::string>{"lock_door.mp3"});
    stick(right(), 10); // the box is open: nothing more
    EXPECT_EQ(sounds(), std::vector<std::string>{"lock_door.mp3"});
    game->dialogSprite->setVisible(false);

    struct Case {
        const char* point;
        int sound;
        const char* map;
    } cases[] = {{"open", 0, "map02.tmx"}, {"stairs", 1, "map05.tmx"}};
    TestMap exits =
        walled({"#######", "#...L.#", "#.....#", "#...E.#", "#.....#", "#...S.#", "#######"}, 1, 1);
    // The new list replaces the point "a" from walled; each case enters by its own point, in
    // column 1 of its exit's row.
    exits.things = {TestMap::point("open", 1, 3), TestMap::point("stairs", 1, 5)};
    writeMap("map08.tmx", exits);
    for (const Case& c : cases) {
        // The case before ended on another map, so both the map and the entry point are set again
        // before resetGameLayer builds the room.
        game->currentMapName = "map08.tmx";
        game->entryPointName = c.point;
        game->resetGameLayer();
        stick(right(), 40);
        // The switch is marked at once, but the map's name changes only when the transition has
        // run, hence the wait before the next check.
        EXPECT_TRUE(game->isSwitchingMap) << c.point;
        EXPECT_EQ(game->transitionSound, c.sound) << c.point;
        runFor(1.05);
        EXPECT_EQ(game->currentMapName, c.map) << c.point;
    }
}

// The same corridor is written under both names, so only the map's name can choose between wood
// and grass. 18 steps are silent, and the 19th sounds and sets the count back to 0, so the second
// sound comes after 38 steps. That is 76 units, well short of the far wall.
TEST_F(Walks, FootstepsSoundEveryNineteenStepsOnTheMapsOwnGround) {
    struct Case {
        const char* map;
        const char* sound;
    } cases[] = {{"map08.tmx", "footstep_wood.mp3"}, {"map37.tmx", "footstep_grass.mp3"}};
    for (const Case& c : cases) {
        writeMap(c.map, walled({"##############################", "#............................#",
                                "##############################"},
                               1, 1));
        play(c.map);
        audio->clearEvents();
        stick(right(), 18);
        EXPECT_TRUE(effects().empty()) << c.map;
        stick(right(), 1);
        EXPECT_EQ(effects(), std::vector<std::string>{c.sound}) << c.map;
        EXPECT_EQ(game->footstepCount, 0) << c.map;
        stick(right(), 19);
        EXPECT_EQ(effects().size(), 2u) << c.map;
        // Takes this game down before the next case plays its own map.
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
}

// There is no wall at the edge, and 40 frames would carry him 80 units to the left. A point less
// than one tile outside still counts as column 0, since the division is cut towards zero, so he
// may pass x 0 a little but not reach -32.
TEST_F(Walks, BeyondTheMapsEdgeThereIsNothingToStepOn) {
    writeMap("map08.tmx", walled({"......", "......", "......"}, 0, 1));
    play("map08.tmx");
    logs.clear();
    stick(left(), 40);
    EXPECT_GT(game->player->getPosition().x, -32.0f);
    // The message is built only if the check fails, that is with at least one entry, so front() is
    // not called on an empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

// The player stands at (4,2), so facing right the tile ahead is (5,2), and (5,0), (5,1), (5,3) and
// (5,4) are its sides. "-1" means that no object was found, as for the one behind him at (3,2).
TEST_F(Walks, APressFindsTheObjectAheadOrNothing) {
    TestMap m =
        walled({"##########", "#........#", "#........#", "#........#", "#........#", "##########"}, 4, 2);
    writeMap("map08.tmx", m);
    play("map08.tmx");
    EXPECT_EQ(game->getBestValue(), "-1");
    struct Case {
        std::vector<TestMap::Thing> objects;
        int facing;
        const char* found;
    } cases[] = {
        {{TestMap::object("SavePoint", 5, 2)}, 3, "SavePoint"},
        {{TestMap::object("SavePoint", 3, 2)}, 3, "-1"},
        // Beside the tile ahead the smaller row wins, the farther first: -2, -1, +1, +2.
        {{TestMap::object("test_plain", 5, 4), TestMap::object("SavePoint", 5, 1)}, 3, "SavePoint"},
        {{TestMap::object("test_plain", 5, 0), TestMap::object("SavePoint", 5, 3)}, 3, "test_plain"},
        {{TestMap::object("test_plain", 5, 0), TestMap::object("SavePoint", 5, 1)}, 3, "test_plain"},
        {{TestMap::object("test_plain", 4, 4)}, 1, "test_plain"},
    };
    for (const Case& c : cases) {
        // A copy for each case, so the objects of one do not stay for the next.
        TestMap with = m;
        with.things.insert(with.things.end(), c.objects.begin(), c.objects.end());
        writeMap("map08.tmx", with);
        game->entryPointName = "a";
        game->currentMapName = "map08.tmx";
        game->resetGameLayer();
        // Set after the layer has been built again and before the look, which depends on the
        // facing.
        game->player->direction = c.facing;
        EXPECT_EQ(game->getBestValue(), c.found) << c.found;
    }
}

// A map of 60 by 40 tiles is 1920 by 1280 units, so from tile (30,20) the window reaches no edge
// and the camera is free to keep the player in its middle.
TEST_F(Walks, TheCameraFollowsAtTheMapsScale) {
    struct Case {
        float scale;
        std::vector<std::string> rows;
        int column, row;
        Vec2 onScreen; // where the player's feet are drawn
    } cases[] = {
        // A large map: the player in the middle of the window, at either scale.
        {1.0f, std::vector<std::string>(40, std::string(60, '.')), 30, 20, {332.5f, 190.0f}},
        {1.5f, std::vector<std::string>(40, std::string(60, '.')), 30, 20, {332.5f, 190.0f}},
    };
    for (const Case& c : cases) {
        // Stored before play, so that the game opens with this scale already set.
        qe::UserDefault::getInstance()->setFloatForKey(settings::kMapScale, c.scale);
        writeMap("map08.tmx", walled(c.rows, c.column, c.row));
        play("map08.tmx");
        Vec2 feet = game->player->getPosition();
        Vec2 drawn = game->tileMap->convertToWorldSpace(feet);
        // The camera's centre is a whole number of units, so the feet can be a fraction off the
        // middle, and the scale enlarges that fraction on the screen.
        EXPECT_NEAR(drawn.x, c.onScreen.x, 0.75f * c.scale) << c.scale;
        EXPECT_NEAR(drawn.y, c.onScreen.y, 0.75f * c.scale) << c.scale;
        EXPECT_FLOAT_EQ(game->gameLayer->getScale(), c.scale);
        game->removeFromParentAndCleanup(true);
        frames(1);
    }
    // A small map is pinned with its right and top edges on the window's.
    qe::UserDefault::getInstance()->setFloatForKey(settings::kMapScale, 1.0f);
    writeMap("map08.tmx", walled(std::vector<std::string>(8, std::string(15, '.')), 2, 6));
    play("map08.tmx");
    // The map is 480 by 256, for which the camera's centre is (147, 66). Its right edge is then
    // drawn at 480 - 147 + 332.5 = 665.5, within the 1 allowed, and its top at 256 - 66 + 190 =
    // 380.
    Vec2 topRight = game->tileMap->convertToWorldSpace(Vec2(15 * 32, 8 * 32));
    EXPECT_NEAR(topRight.x, 665.0f, 1.0f);
    EXPECT_NEAR(topRight.y, 380.0f, 1.0f);
}

} // namespace
