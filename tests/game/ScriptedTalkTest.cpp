// The cut-scenes through the real scene: the 3.5 s rhythm and the end of a chain on each kind of
// map, "delay", the scripted walk before a talk goes on, the three scenes of map 10, the endings
// the story's exits lead to, a chain that names no line, and the menu's way into a conversation.
#include <utility>

#include "StoryFixture.h"
#include "ui/MenuLayer.h"

namespace {

using story_test::StoryTest;

// These tests play talks in the real scene and time them on the game's clock. Most take the clock
// as start, begin a talk, then let watch() sample the scene once a frame, so a moment is known to
// about one frame; hence the 0.02 s tolerances. The longer scenes use runUntil() instead, whose
// seconds are a ceiling for the wait and not a time that is checked.
class TalkTest : public StoryTest {
protected:
    // The clock of every change of the line on the box while the clock runs for `seconds`, with
    // the moment the box went away.
    struct Timeline {
        // Each entry pairs the new value of mid with the seconds since start. The line already
        // there when watching begins gets no entry, so a chain of three lines gives two.
        std::vector<std::pair<std::string, double>> lines;
        // -1 stands for a moment that did not come while watching, which fails any EXPECT_NEAR on
        // it.
        double hidden = -1.0, over = -1.0;
    };
    // The start is the caller's, read before the talk began, so the times count from the talk's
    // first line and not from this call. The clock runs for all the seconds asked, even past a
    // game over, so late changes are caught too.
    Timeline watch(double seconds, double start) {
        Timeline t;
        std::string shown = mid;
        bool wasVisible = game->dialogSprite->isVisible();
        for (int n = framesIn(seconds); n > 0; --n) {
            frames(1);
            // Only a change of mid counts: the same line shown twice in a row leaves no entry.
            if (mid != shown) {
                shown = mid;
                t.lines.push_back({shown, now() - start});
            }
            bool visible = game->dialogSprite->isVisible();
            // What counts is the step from visible to hidden, and just the first one. A box that
            // was hidden from the beginning leaves -1, and a second closing later does not move
            // the time.
            if (wasVisible && !visible && t.hidden < 0) t.hidden = now() - start;
            wasVisible = visible;
            if (isGameOver && t.over < 0) t.over = now() - start;
        }
        return t;
    }
    // Through an exit whose map name is `target`, entering at `door`.
    void leaveFor(const std::string& target, const std::string& door) {
        // switchMap() takes no arguments, so the destination has to be in these fields before the
        // call. The target need not be a map file: "end_1" is an ending's name, and the scene puts
        // map10.tmx in its place.
        game->currentMapName = target;
        game->entryPointName = door;
        game->transitionSound = 0;
        game->switchMap();
        runFor(0.55); // to black: the next map is set up
    }
};

// Traced: t_chain_a shows at 0, t_chain_b at 3.5, t_chain_c at 7.0, the box goes at 10.5 and the
// game ends at 13.5. Watching for 14 s leaves half a second to spare.
TEST_F(TalkTest, AChainOnTheLakeShowsALineEvery35SecondsAndEndsTheGame3SecondsAfter) {
    play("map38.tmx", "d27");
    double start = now();
    game->showAutoTalkWithStyle(0.0f, "t_chain_a");
    EXPECT_EQ(mid, "t_chain_a");
    Timeline t = watch(14.0, start);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[0].first, "t_chain_b");
    EXPECT_NEAR(t.lines[0].second, 3.5, 0.02);
    EXPECT_EQ(t.lines[1].first, "t_chain_c");
    EXPECT_NEAR(t.lines[1].second, 7.0, 0.02);
    EXPECT_NEAR(t.hidden, 10.5, 0.02) << "its \"0\" hides the box";
    EXPECT_NEAR(t.over, 13.5, 0.02);
    EXPECT_EQ(gameOverKind(), 7);
}

// The same chain as on the lake with the same times, but kind 5 instead of 7: the map decides the
// ending, not the chain.
TEST_F(TalkTest, AChainOnAnOrdinaryMapKeepsItsMapAndEndsInTheForest) {
    play("map02.tmx");
    // Kept to compare pointers afterwards: a map of the same name built anew would fail the test.
    qe::TileMap* map = game->tileMap;
    game->player->setPosition(qe::Vec2(300.0f, 200.0f));
    double start = now();
    game->showAutoTalkWithStyle(0.0f, "t_chain_a");
    Timeline t = watch(14.0, start);
    EXPECT_NEAR(t.hidden, 10.5, 0.02);
    EXPECT_NEAR(t.over, 13.5, 0.02);
    EXPECT_EQ(gameOverKind(), 5);
    // The map on screen stays, alone, and the player where he stood.
    EXPECT_EQ(game->tileMap, map);
    EXPECT_EQ(game->gameLayer->getChildrenCount(), 1u);
    EXPECT_EQ(game->player->getParent(), map);
    EXPECT_EQ(game->player->getPosition(), qe::Vec2(300.0f, 200.0f));
}

// Traced: t_delay shows at 0, the box hides at 3.5, and end4_8 comes at 3.5 + 3.0 = 6.5. The watch
// stops at 7.0, before another 3.5 s could bring the next line.
TEST_F(TalkTest, DelayHidesTheBoxAndGoesOnWithTheEndingsTalk3SecondsLater) {
    play("map02.tmx");
    double start = now();
    game->showAutoTalkWithStyle(0.0f, "t_delay");
    Timeline t = watch(7.0, start);
    EXPECT_NEAR(t.hidden, 3.5, 0.02);
    ASSERT_FALSE(t.lines.empty());
    EXPECT_EQ(t.lines[0].first, "end4_8");
    EXPECT_NEAR(t.lines[0].second, 6.5, 0.02);
    // Still on after the pause, so the talk goes on by itself without a tap.
    EXPECT_TRUE(game->dialogSprite->isAutoPlaying);
}

// Traced for t_forward: the box hides at 3.5, he walks 20 up in 0.5 s, and t_after shows at 4.0.
// Watching stops at 5.0, before t_after could give way to another line.
TEST_F(TalkTest, APlayerForwardCodeWalksHimUpThenGoesOnWithTheTalkItNames) {
    struct Case {
        const char* first;
        const char* after; // the talk that follows, "" when the code names none
    } cases[] = {{"t_forward", "t_after"}, {"t_odd_action", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        again();
        play("map02.tmx");
        qe::Vec2 from = game->player->getPosition();
        double start = now();
        game->showAutoTalkWithStyle(0.0f, c.first);
        Timeline t = watch(5.0, start);
        EXPECT_NEAR(t.hidden, 3.5, 0.02);
        // Checked for both rows: he walks the same 20 up even when the code names no talk to
        // follow. The distance is compared with a small tolerance because a moved position carries
        // float rounding.
        EXPECT_LT(game->player->getPosition().distance(from + qe::Vec2(0.0f, 20.0f)), 0.01f);
        if (*c.after) {
            ASSERT_EQ(t.lines.size(), 1u) << "a code with \"#\" is never shown as a line";
            EXPECT_EQ(t.lines[0].first, c.after);
            EXPECT_NEAR(t.lines[0].second, 4.0, 0.02) << "when he arrives, 0.5 s later";
        } else {
            EXPECT_TRUE(t.lines.empty()) << "database text is only a key: it names no line here";
        }
    }
}

// The first line shows for its usual 3.5 s, then the missing one ends the chain, and the lake's 3
// s make 6.5. The watch runs on to 20 s so that a repeated attempt would be seen.
TEST_F(TalkTest, AChainToALineThatIsNotThereEndsOnceAsItsMapEndsAChain) {
    play("map38.tmx", "d27");
    double start = now();
    game->showAutoTalkWithStyle(0.0f, "t_broken");
    Timeline t = watch(20.0, start);
    EXPECT_NEAR(t.hidden, 3.5, 0.02);
    EXPECT_NEAR(t.over, 6.5, 0.02) << "the lake's end of a chain";
    EXPECT_EQ(gameOverKind(), 7);
    EXPECT_FALSE(game->dialogSprite->isAutoPlaying);
    // Counts the log lines that name the missing line. A retry every 3.5 s would have left about
    // five of them in 20 s.
    int told = 0;
    for (const std::string& line : logs)
        told += line.find("t_nowhere") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1) << "logged once, not every 3.5 s";
}

// One playthrough in stages, each picking up where the one before stopped, so their order cannot
// change. Between them the talk plays on by itself, and the codes "0", "-1" and "-2" are
// recognised by what they do to the scene.
TEST_F(TalkTest, TheLanesThreeCodesLeadToThreeScenes) {
    play("map01.tmx");
    leaveFor("end_1", "gate"); // with fewer than 12 pages
    EXPECT_EQ(game->currentMapName, "map10.tmx");
    EXPECT_EQ(game->tileMap, nullptr) << "a black screen while the first talk plays";
    EXPECT_FALSE(game->player->isVisible());
    EXPECT_FALSE(game->inputLayer->isVisible());
    EXPECT_EQ(mid, "map10_t1");

    // "0": the lane is built, and its villagers speak 3 s later.
    ASSERT_TRUE(runUntil([&] { return game->tileMap != nullptr; }, 30.0));
    double built = now();
    EXPECT_TRUE(game->player->isVisible());
    EXPECT_FALSE(game->dialogSprite->isVisible());
    ItemSprite* villager = game->itemSprites.at("map10_npc1");
    ASSERT_NE(villager, nullptr);
    ASSERT_TRUE(runUntil([&] { return mid == std::string("npca_1"); }, 5.0));
    EXPECT_NEAR(now() - built, 3.0, 0.02);
    EXPECT_FALSE(game->player->isShhowingIcon()) << "without the balloon";

    // "-1": they walk off down the lane, and 6 s later the talk goes on with the balloon.
    qe::Vec2 stood = villager->pictureSprite->getPosition();
    // The first frame in which the villager has left his place marks the "-1". The walk is noticed
    // only once he has moved, so the 6 s check below allows 0.05 instead of 0.02.
    ASSERT_TRUE(runUntil([&] { return villager->pictureSprite->getPosition() != stood; }, 30.0));
    double walked = now();
    ASSERT_TRUE(runUntil([&] { return mid == std::string("map10_bqtk1"); }, 8.0));
    EXPECT_NEAR(now() - walked, 6.0, 0.05);
    EXPECT_TRUE(game->player->isShhowingIcon());

    // "-2": the game ends at once.
    ASSERT_TRUE(runUntil([&] { return isGameOver; }, 30.0));
    EXPECT_EQ(gameOverKind(), 3);
}

// (-1, -1) means that no position is remembered, and the player then stands at the entry point;
// any other value here wins over the entry.
TEST_F(TalkTest, TheSetUpAfterTheTalkPutsThePlayerWhereTheSceneRemembersHim) {
    struct Case {
        qe::Vec2 remembered;
        bool atEntry;
    } cases[] = {{qe::Vec2(-1.0f, -1.0f), true}, {qe::Vec2(200.0f, 150.0f), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atEntry);
        again();
        play("map01.tmx");
        leaveFor("end_1", "gate");
        EXPECT_EQ(mPlayerPosition, qe::Vec2(-1.0f, -1.0f)) << "a switch remembers no position";
        // Set between the switch and the end of the first talk: earlier, the switch would put it
        // back to (-1, -1); later, the map would already be built without it.
        mPlayerPosition = c.remembered; // as a load would have
        ASSERT_TRUE(runUntil([&] { return game->tileMap != nullptr; }, 30.0));
        // The entry's 252 counts from the top of the map, while positions count from the bottom,
        // so it is taken from the height in pixels at 32 a tile. A map 20 tiles high would give
        // 640 - 252 = 388.
        qe::Vec2 gate(336.0f, game->tileMap->getMapSize().height * 32 - 252.0f);
        EXPECT_EQ(game->player->getPosition(), c.atEntry ? gate : c.remembered);
    }
}

// The two "end_2" rows share exit and door and differ in the story alone: with the heart and 30
// pages the way leads to kind 4, with neither to kind 5.
TEST_F(TalkTest, EachEndingTheExitsLeadToEndsTheGameWithItsKind) {
    struct Case {
        const char* target;
        const char* door;
        std::vector<std::string> flags;
        int notes;
        const char* firstLine;
        int kind;
        const char* sound; // heard on the way, "" for none
    } cases[] = {
        {"end_1", "gate", {}, 0, "map10_t1", 3, ""},
        {"end_2", "e2", {"body_heart"}, 30, "map17_1", 4, "break.mp3"},
        {"end_2", "e2", {}, 0, "end3_1", 5, ""},
        {"map31.tmx", "d32", {}, 0, "end4_1", 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        again();
        // The flags and the count go in before the map is left, since the story as it stands at
        // the exit picks the ending.
        for (const std::string& f : c.flags)
            setFlag(f);
        setCount("note", c.notes);
        play("map01.tmx");
        leaveFor(c.target, c.door);
        EXPECT_EQ(mid, c.firstLine);
        ASSERT_TRUE(runUntil([&] { return isGameOver; }, 90.0));
        EXPECT_EQ(gameOverKind(), c.kind);
        if (*c.sound) {
            EXPECT_EQ(timesHeard(c.sound), 1);
        }
    }
}

// Traced from the frame the map appears: 3.0 s of walking and a 0.5 s jump take him 190 up, the
// ice breaks at 3.5, and the game ends 4 s after that.
TEST_F(TalkTest, ThePondsTalkEndsWithTheWalkOntoTheIceAndTheFall) {
    setFlag("body_heart");
    play("map01.tmx");
    leaveFor("end_2", "e2");
    ASSERT_TRUE(runUntil([&] { return game->tileMap != nullptr; }, 30.0));
    double built = now();
    qe::Vec2 from = game->player->getPosition();
    ASSERT_TRUE(runUntil([&] { return timesHeard("break.mp3") == 1; }, 5.0));
    EXPECT_NEAR(now() - built, 3.5, 0.05) << "3.0 s up, then the jump";
    EXPECT_LT(game->player->getPosition().distance(from + qe::Vec2(0.0f, 190.0f)), 0.01f);
    EXPECT_FALSE(game->player->isVisible());
    EXPECT_EQ(mid, "map17_13");
    double fell = now();
    ASSERT_TRUE(runUntil([&] { return isGameOver; }, 6.0));
    EXPECT_NEAR(now() - fell, 4.0, 0.05);
    EXPECT_EQ(gameOverKind(), 4);
}

// With no text the line named by next decides: without tsw_qiaogun the box stays shut, with it the
// line shows. With a text and "0" the box shows though no line is named. In all three the menu
// closes and the input layer returns.
TEST_F(TalkTest, TheMenusWayIntoAConversation) {
    struct Case {
        const char* text;
        const char* next;
        std::vector<std::string> flags;
        bool boxShows;
        const char* onBox; // the line the box holds then
    } cases[] = {
        {"", "tsw_masheng_use_1", {}, false, ""},
        {"", "tsw_masheng_use_1", {"tsw_qiaogun"}, true, "tsw_masheng_use_1"},
        {"……这样好像没有用。", "0", {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.next) + " " + std::to_string(c.flags.size()));
        again();
        for (const std::string& f : c.flags)
            setFlag(f);
        play("map01.tmx");
        game->menuSetCallback(game->headButton, MENU_TAG_ITEMS, false);
        ASSERT_TRUE(game->getChildByTag(game->inGameMenuTag)->isVisible());
        // Emptied so that a line left over from the start of the map cannot pass for the one this
        // call puts on the box.
        mid.clear();
        game->dialogSpriteCallback(c.text, c.next);
        frames(5);
        EXPECT_FALSE(game->getChildByTag(game->inGameMenuTag)->isVisible()) << "the menu closes";
        EXPECT_TRUE(game->inputLayer->isVisible());
        EXPECT_EQ(game->dialogSprite->isVisible(), c.boxShows);
        if (*c.onBox) {
            EXPECT_EQ(mid, c.onBox);
        }
    }
}

} // namespace
