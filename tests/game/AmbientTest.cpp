// The objects' own life on the shipped maps: the patrols' walks and turns, the poses by the
// flags, and the reactions to the player coming near (each once, recorded in its flag, never
// during a conversation or a balloon).
#include <cmath>
#include <map>
#include <string>

#include "WorldFixture.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/Sprite.h"
#include "rules/ObjectLife.h"

namespace {

using world_test::WorldTest;

// Plays the shipped maps frame by frame and checks what their objects do against the tables in
// rules::patrols() and rules::reactions(). A test with several cases removes the last game, plays
// the next map, takes the sprite from game->itemSprites, places the player by hand and lets the
// clock run. Positions are read from the sprite's picture, since that is what walks and flies. The
// sprite must be fetched before the player comes near, because several reactions take the object
// out of that table. Flags outlive a game, so cases that depend on one clear it themselves.
class AmbientTest : public WorldTest {
protected:
    // Where a figure's picture stands now.
    static qe::Vec2 at(ItemSprite* sprite) { return sprite->pictureSprite->getPosition(); }
    // Runs frames until the sprite asks for another row; the seconds that took, or -1 past `limit`.
    double untilTurn(ItemSprite* sprite, double limit) {
        // A turn is seen only as a change of row, checked once a frame, so the time returned can
        // be up to a frame late. A walk whose two directions shared one row would run into the
        // limit and give -1.
        const ItemSpriteActionType was = sprite->currentAction;
        const double from = now();
        while (sprite->currentAction == was) {
            if (now() - from > limit) return -1.0;
            frames(1);
        }
        return now() - from;
    }
    // Puts the player where the picture stands plus an offset, and lets one frame run.
    void stand(const std::string& object, qe::Vec2 offset) {
        // ASSERT_NE leaves only this helper and not the test that called it, so callers look the
        // sprite up and assert it themselves first.
        ItemSprite* sprite = game->itemSprites.at(object);
        ASSERT_NE(sprite, nullptr) << object;
        game->player->setPosition(at(sprite) + offset);
        frames(1);
    }
    // Gives the first rule whose object has this name, or null when there is none, which callers
    // assert against before they read its fields.
    static const rules::Reaction* reactionOf(const std::string& object) {
        for (const rules::Reaction& r : rules::reactions())
            if (object == r.object) return &r;
        return nullptr;
    }
    // Counts whole names that are equal; a name that merely contains `what` does not count.
    static int times(const std::vector<std::string>& list, const std::string& what) {
        int n = 0;
        for (const std::string& e : list)
            n += e == what ? 1 : 0;
        return n;
    }
};

TEST_F(AmbientTest, PatrolsTurnExactlyWhereTheirWalksEndForEver) {
    // Where to enter each map that has a patrol. The lookup below uses at(), which throws for an
    // absent key, so a patrol on a further map needs its entry here.
    const std::map<std::string, std::string> entry = {{"map19.tmx", "a"},   {"map21.tmx", "d20"},
                                                      {"map22.tmx", "d20"}, {"map23.tmx", "d20"},
                                                      {"map24.tmx", "b"},   {"map35.tmx", "b"}};
    for (const rules::Patrol& p : rules::patrols()) {
        SCOPED_TRACE(p.object);
        if (game) game->removeFromParentAndCleanup(true);
        // Read before the map is played, so any frames that play() itself runs count as part of
        // the first walk.
        const double begin = now();
        play(p.map, entry.at(p.map));
        ItemSprite* figure = game->itemSprites.at(p.object);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(game->tileMap->getChildByTag(p.tag), figure);
        EXPECT_EQ(figure->currentAction, p.startRow);
        // Far from every walk, so that nothing touches.
        game->player->setPosition(qe::Vec2(-2000.0f, -2000.0f));
        // The picture starts 16 below the centre of the object's box.
        qe::ValueMap box = game->tileMap->getObjectGroup("objects")->getObject(p.object);
        const qe::Vec2 start(box.get("x").asFloat() + box.get("width").asFloat() / 2.0f,
                             box.get("y").asFloat() + box.get("height").asFloat() / 2.0f - 16.0f);
        const qe::Vec2 walk(p.dx, p.dy);
        // What a frame of walking covers: at a turn the next walk has taken what is left of it.
        const float step = walk.length() / p.seconds * stage::kFrame + 0.01f;

        // Half the time must give half the way, which holds only for a walk at constant speed.
        until(begin + p.seconds / 2.0);
        EXPECT_LE(at(figure).distance(start + walk * 0.5f), step) << "half way out";
        EXPECT_EQ(figure->currentAction, p.startRow);

        // Half of the walk is still to come, so a limit of a full p.seconds leaves room to spare.
        // A figure that never turns gives -1 and fails here.
        ASSERT_GT(untilTurn(figure, p.seconds), 0.0);
        EXPECT_NEAR(now() - begin, p.seconds, 2.0 * stage::kFrame) << "the walk out ends on time";
        EXPECT_EQ(figure->currentAction, p.rowBack);
        EXPECT_LE(at(figure).distance(start + walk), step) << "it turns where the walk ends";

        // The wait starts at the first turn, so a whole walk back lies ahead; the extra second is
        // slack.
        ASSERT_GT(untilTurn(figure, p.seconds + 1.0), 0.0);
        EXPECT_NEAR(now() - begin, 2.0 * p.seconds, 2.0 * stage::kFrame);
        // From the second walk out the row is rowOut, a field apart from the startRow checked at
        // the beginning.
        EXPECT_EQ(figure->currentAction, p.rowOut);
        EXPECT_LE(at(figure).distance(start), step) << "and back where it began";

        // Two whole walks and half of the third: the figure is again half way out, which shows
        // that the round repeats.
        until(begin + 2.5 * p.seconds);
        EXPECT_LE(at(figure).distance(start + walk * 0.5f), step) << "and out again";
    }
}

// With both flags set the row is the one for tsw_masheng, so that flag wins over tsw_qiaogun.
TEST_F(AmbientTest, TheWellShowsWhatWasDoneToIt) {
    struct Case {
        std::vector<const char*> flags;
        ItemSpriteActionType row;
    } cases[] = {
        {{}, ITEM_ACTION_NONE},
        {{"tsw_qiaogun"}, ITEM_ACTION_ROW2},
        {{"tsw_masheng"}, ITEM_ACTION_ROW3},
        {{"tsw_qiaogun", "tsw_masheng"}, ITEM_ACTION_ROW3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags.size());
        // Both flags go first, or those of the case before would still count; the case's own are
        // set before the map is played, as the row is checked straight after.
        for (const char* f : {"tsw_qiaogun", "tsw_masheng"})
            Dao::deleteItemStatusByMid(f);
        for (const char* f : c.flags)
            setFlag(f);
        if (game) game->removeFromParentAndCleanup(true);
        play("map01.tmx", "a");
        ItemSprite* well = game->itemSprites.at("map01_tsw");
        ASSERT_NE(well, nullptr);
        EXPECT_EQ(well->currentAction, c.row);
    }
}

// The pairs pin the limit from both sides, and the limit itself still reacts. For the bird, (36,
// 48) is exactly 60 away, while (36, 49) is about 60.8 and leaves it waiting. The fridge looks at
// x alone: 0.5 to the right sets it off, level with it does not.
TEST_F(AmbientTest, EachReactionHappensOnceAtItsDistance) {
    struct Case {
        const char* map;
        const char* entry;
        const char* object;
        qe::Vec2 offset; // from the picture
        bool reacts;
        ItemSpriteActionType row;
        // Reacting does not always take an object out of the table: map5_flower2 reacts and stays.
        bool staysInTable;
    } cases[] = {
        {"map02.tmx", "a", "tv", qe::Vec2(120.0f, 0.0f), true, ITEM_ACTION_ROW1, false},
        {"map02.tmx", "a", "tv", qe::Vec2(0.0f, 120.5f), false, ITEM_ACTION_NONE, true},
        {"map13.tmx", "d12", "bird", qe::Vec2(36.0f, 48.0f), true, ITEM_ACTION_MOVE, false},
        {"map13.tmx", "d12", "bird", qe::Vec2(36.0f, 49.0f), false, ITEM_ACTION_ROW1, true},
        {"map03.tmx", "d02", "map03_jiuping", qe::Vec2(-60.0f, 0.0f), true, ITEM_ACTION_ROW1, false},
        {"map07.tmx", "a", "mouse", qe::Vec2(0.0f, -60.0f), true, ITEM_ACTION_MOVE, false},
        {"map05.tmx", "d04", "map5_flower2", qe::Vec2(30.0f, 0.0f), true, ITEM_ACTION_ROW1, true},
        {"map05.tmx", "d04", "map5_flower2", qe::Vec2(30.5f, 0.0f), false, ITEM_ACTION_NONE, true},
        // The fridge falls once the player is past it, however far below.
        {"map03.tmx", "d02", "bingxiang", qe::Vec2(0.5f, -600.0f), true, ITEM_ACTION_MOVE, false},
        {"map03.tmx", "d02", "bingxiang", qe::Vec2(0.0f, -600.0f), false, ITEM_ACTION_NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + (c.reacts ? " reacts" : " waits"));
        if (game) game->removeFromParentAndCleanup(true);
        audio->clearEvents();
        const rules::Reaction* rule = reactionOf(c.object);
        ASSERT_NE(rule, nullptr);
        // The same object comes up in a reacting and a waiting case, so the flag set by the first
        // must be gone before the second.
        Dao::deleteItemStatusByMid(rule->sets);
        play(c.map, c.entry);
        ItemSprite* sprite = game->itemSprites.at(c.object);
        ASSERT_NE(sprite, nullptr);
        stand(c.object, c.offset);
        EXPECT_EQ(isSet(rule->sets), c.reacts) << "recorded in the frame it happens";
        EXPECT_EQ(game->itemSprites.contains(c.object), c.staysInTable);
        EXPECT_EQ(sprite->currentAction, c.row);
        // A rule may have no sound, and a std::string must not be built from a null pointer.
        const std::string sound = rule->sound ? rule->sound : "";
        EXPECT_EQ(times(effects(), sound), c.reacts && rule->sound ? 1 : 0);
        EXPECT_EQ(game->player->isShhowingIcon(), c.reacts && rule->balloon.row > 0);

        // Walking away and back again changes nothing more.
        game->player->setPosition(qe::Vec2(-2000.0f, -2000.0f));
        // One frame far away lets the scene see the player gone, so that the return is a new
        // approach.
        frames(1);
        game->player->setPosition(at(sprite) + c.offset);
        runFor(2.5);
        EXPECT_EQ(times(effects(), sound), c.reacts && rule->sound ? 1 : 0) << "heard once at most";
    }
}

TEST_F(AmbientTest, ThingsThatFlyOffVanishWhereTheirFlightEnds) {
    struct Case {
        const char* map;
        const char* entry;
        const char* object;
    } cases[] = {
        {"map13.tmx", "d12", "bird"}, {"map07.tmx", "a", "mouse"}, {"map03.tmx", "d02", "bingxiang"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        if (game) game->removeFromParentAndCleanup(true);
        play(c.map, c.entry);
        ItemSprite* sprite = game->itemSprites.at(c.object);
        ASSERT_NE(sprite, nullptr);
        const rules::Reaction* rule = reactionOf(c.object);
        ASSERT_NE(rule, nullptr);
        qe::Sprite* picture = sprite->pictureSprite;
        const qe::Vec2 from = at(sprite);
        // Near enough (past the fridge, above where it falls).
        const bool passes = rule->approach == rules::Approach::PassesRight;
        // The others are approached at exactly their reach, which still counts. The fridge needs
        // the player to its right, and 300 above keeps him out of its fall, so that the game is
        // not over at the end.
        game->player->setPosition(from + (passes ? qe::Vec2(1.0f, 300.0f) : qe::Vec2(-rule->reach, 0.0f)));
        frames(1);
        ASSERT_FALSE(game->itemSprites.contains(c.object)) << "it set off";
        const double flight = rule->flight.seconds;
        // Stops two frames short of the end; the three frames run next go one frame past it. The
        // pair thus brackets the moment the picture is removed.
        runFor(flight - 2.0 * stage::kFrame);
        EXPECT_EQ(picture->getParent(), sprite) << "still on its way";
        runFor(3.0 * stage::kFrame);
        EXPECT_EQ(picture->getParent(), nullptr) << "gone at the end of its flight";
        EXPECT_NEAR(picture->getPosition().distance(from + qe::Vec2(rule->flight.dx, rule->flight.dy)), 0.0f,
                    0.01f);
        EXPECT_FALSE(isGameOver);
    }
}

TEST_F(AmbientTest, UnderTheFallingFridgeWhenItLandsIsDeath) {
    play("map03.tmx", "d02");
    ItemSprite* fridge = game->itemSprites.at("bingxiang");
    ASSERT_NE(fridge, nullptr);
    // Just right of it, where it lands.
    game->player->setPosition(at(fridge) + qe::Vec2(1.0f, -240.0f));
    frames(1);
    EXPECT_TRUE(isSet("map03_bingxiang_move"));
    EXPECT_FALSE(isGameOver) << "not while it is still high above";
    // The end is checked here at about 0.75 s and again some 2.7 s later, so the line must come up
    // in between, without the game ending at the landing.
    runFor(0.75);
    // It lands: what fell on me is told first, and the end follows once it has been up a while.
    EXPECT_FALSE(isGameOver);
    runFor(0.2);
    EXPECT_TRUE(game->dialogSprite->isVisible());
    EXPECT_EQ(game->dialogSprite->currentNemid, "0");
    EXPECT_FALSE(game->inputLayer->isVisible()) << "nothing more to do";
    runFor(2.5);
    EXPECT_TRUE(isGameOver);
    EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kGameOverFlag), 0);
}

TEST_F(AmbientTest, NothingReactsDuringATalkOrABalloon) {
    struct Case {
        const char* what;
        bool talking;
        bool balloon;
        bool reacts;
    } cases[] = {
        {"a talk", true, false, false},
        {"a balloon", false, true, false},
        {"neither", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (game) game->removeFromParentAndCleanup(true);
        play("map02.tmx", "a");
        ItemSprite* tv = game->itemSprites.at("tv");
        ASSERT_NE(tv, nullptr);
        // Cleared once the map is up and before the player is moved, so a flag found at the end
        // was set by this approach.
        Dao::deleteItemStatusByMid("tv");
        if (c.talking) game->dialogSprite->setVisible(true);
        // Five seconds outlast the half second of waiting below, so the balloon is up for the
        // whole check.
        if (c.balloon) game->player->showIcon(ITEM_ACTION_ROW1, 5.0f, 1, "");
        // 10 is well within the television's reach of 120, and the last case proves that this spot
        // sets it off when nothing holds it back.
        stand("tv", qe::Vec2(10.0f, 0.0f));
        runFor(0.5);
        EXPECT_EQ(isSet("tv"), c.reacts);
    }
}

} // namespace
