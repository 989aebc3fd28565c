// Map objects: rows as animations, repeat counts, the shared completion name, the move that
// refuses a second move, the deadly touch of the fridge and the ghosts, the falling stone.
#include <string>
#include <vector>

#include "StageFixture.h"
#include "actors/ItemSprite.h"
#include "actors/SharedTags.h"
#include "engine/sprite/SpriteFrame.h"

namespace {

// Keeps each reported name with the clock time at the same index, so a case can check what came
// and when. One recorder serves all objects of a test, so their reports share one list in order of
// arrival.
struct Names final : ItemSpriteDelegate {
    std::vector<std::string> calls;
    std::vector<double> times;
    void onFinishPlayAction(std::string name) override {
        calls.push_back(name);
        times.push_back(stage::StageTest::now());
    }
};

// The ghost sheet of the shared atlas: 4 rows of 3 frames of 32 x 32.
constexpr const char* kSheet = "guih_%i_%i.png";

class ItemSpriteTest : public stage::StageTest {
protected:
    // The base goes first because the player is added to the scene it provides.
    void SetUp() override {
        stage::StageTest::SetUp();
        player = qe::Node::create();
        scene->addChild(player);
        // The tests stand a plain node in for the game scene's player.
        ItemSprite::setPlayerFinder([](GameScene* s) { return reinterpret_cast<qe::Node*>(s); });
        // The shared completion name lives outside the fixture, so a name left by an earlier test
        // could otherwise satisfy a check on it.
        flag.clear();
    }
    // Objects are let go before the base takes the stage down. The finder is static and would stay
    // in force for later tests if it were not reset.
    void TearDown() override {
        table.clear();
        ItemSprite::setPlayerFinder(nullptr);
        stage::StageTest::TearDown();
    }
    ItemSprite* makeItem(const std::string& name, qe::Vec2 at = qe::Vec2(200.0f, 100.0f),
                         const char* sheet = kSheet, int rows = 4, int columns = 3) {
        // The player node travels under the type of a game scene, and the finder from SetUp casts
        // it back. The pointer must not be used as a real GameScene.
        ItemSprite* item =
            ItemSprite::create(name, at, rows, columns, sheet, reinterpret_cast<GameScene*>(player));
        EXPECT_NE(item, nullptr);
        item->setItemSpriteDelegate(&names);
        scene->addChild(item);
        // Some checks read an object after it has left the scene, such as the parent of a ghost
        // that touched the player. This hold keeps it alive for them.
        table.pushBack(item);
        return item;
    }
    // A picture without a frame gives "", so a comparison fails with a readable message instead of
    // following a null pointer.
    static std::string shownFrame(ItemSprite* item) {
        qe::SpriteFrame* f = item->pictureSprite->getSpriteFrame();
        return f ? f->getName() : "";
    }
    qe::Node* player = nullptr;
    Names names;
    // Holds every object, as the scene's object table does, also once it has left the map.
    qe::Vector<ItemSprite*> table;
};

TEST_F(ItemSpriteTest, CutsTheSheetIntoRowsAndStandsThePictureOnItsBottomMiddle) {
    ItemSprite* item = makeItem("doll", qe::Vec2(48.0f, 80.0f));
    ASSERT_EQ(item->animations.size(), 4u);
    // Rows are keyed from 1 like the action types, while the sheet's file names count from 0: key
    // 4 holds guih_3_0.png to guih_3_2.png.
    for (int row = 1; row <= 4; ++row) {
        qe::Animation* a = item->animations.at(row);
        ASSERT_EQ(a->getFrames().size(), 3u);
        EXPECT_FLOAT_EQ(a->getDelayPerUnit(), 0.15f);
        EXPECT_EQ(a->getFrames().at(2)->getName(), "guih_" + std::to_string(row - 1) + "_2.png");
    }
    // The object's own node stays at the origin without a size. The place it was given goes to the
    // picture, so positions in these tests are read from pictureSprite.
    EXPECT_EQ(item->getPosition(), qe::Vec2::ZERO);
    EXPECT_EQ(item->getContentSize(), qe::Size::ZERO);
    EXPECT_EQ(item->pictureSprite->getPosition(), qe::Vec2(48.0f, 80.0f));
    EXPECT_EQ(item->pictureSprite->getAnchorPoint(), qe::Vec2(0.5f, 0.0f));
    EXPECT_EQ(shownFrame(item), "guih_0_0.png");
    EXPECT_EQ(item->currentAction, ITEM_ACTION_NONE);
    // A doll is not deadly, so no per-frame contact test is scheduled for it.
    EXPECT_FALSE(item->isUpdateScheduled());
}

TEST_F(ItemSpriteTest, RepeatCountsChooseHowLongARowPlaysAndWhenItReports) {
    struct Case {
        const char* what;
        int repeat;
        double reportAt; // < 0: never
        const char* lastFrame;
    };
    // A row of three frames lasts 0.45 s.
    const Case cases[] = {
        {"a still reports at once", 0, 0.0, "guih_1_0.png"},
        {"once", 1, 0.45, "guih_1_2.png"},
        {"twice", 2, 0.90, "guih_1_2.png"},
        {"forever never reports", -1, -1.0, nullptr},
    };
    // Each case needs a new object: a second request for row 2 on the same one would be ignored as
    // a repeat of the current type.
    for (const Case& c : cases) {
        names.calls.clear();
        names.times.clear();
        // The clock runs on from case to case, so report times are measured from here. Two repeats
        // give 2 x 3 x 0.15 = 0.90 s.
        double start = now();
        ItemSprite* item = makeItem("tv");
        item->playAction(ITEM_ACTION_ROW2, c.repeat, "tv_done");
        runFor(2.0);
        if (c.reportAt < 0) {
            EXPECT_TRUE(names.calls.empty()) << c.what;
            // Silence alone could also mean that the row had stopped; a running action shows that
            // it still plays.
            EXPECT_NE(item->pictureSprite->getNumberOfRunningActions(), 0u) << c.what;
        } else {
            ASSERT_EQ(names.calls, std::vector<std::string>{"tv_done"}) << c.what;
            EXPECT_NEAR(names.times[0] - start, c.reportAt, 0.02) << c.what;
            EXPECT_EQ(shownFrame(item), c.lastFrame) << c.what;
        }
        item->removeFromParent();
    }
}

// A finished run leaves its type in place, and a request for that same type is dropped whole, its
// name included. That is why the shared name is still "first" at the end.
TEST_F(ItemSpriteTest, SameTypeTwiceDoesNothingEvenAfterAFiniteRunEnded) {
    ItemSprite* item = makeItem("bird");
    item->playAction(ITEM_ACTION_ROW1, 1, "first");
    runFor(0.6);
    item->playAction(ITEM_ACTION_ROW1, 1, "second");
    runFor(0.6);
    EXPECT_EQ(names.calls, std::vector<std::string>{"first"});
    EXPECT_EQ(flag, "first");
}

TEST_F(ItemSpriteTest, NoneStopsAForeverRowOnItsFrameAndTheNextRowStartsCleanly) {
    ItemSprite* item = makeItem("bird");
    item->playAction(ITEM_ACTION_ROW3, -1, "");
    // At 0.2 s the second frame is showing (0.15 to 0.30 s), so a stop that jumped back to the
    // first frame would be noticed.
    runFor(0.2);
    std::string frame = shownFrame(item);
    item->playAction(ITEM_ACTION_NONE, 0, "");
    EXPECT_EQ(item->pictureSprite->getNumberOfRunningActions(), 0u);
    runFor(0.5);
    EXPECT_EQ(shownFrame(item), frame);
    item->playAction(ITEM_ACTION_ROW4, 1, "landed");
    runFor(0.5);
    EXPECT_EQ(names.calls, std::vector<std::string>{"landed"});
    EXPECT_EQ(shownFrame(item), "guih_3_2.png");
}

// The named run lasts 0.9 s and is interrupted at 0.3 s, yet its report must arrive. The second
// row repeats forever and has no report of its own, so exactly one name is expected.
TEST_F(ItemSpriteTest, FiniteRunWithANameIsNotStoppedByALaterPlayAction) {
    ItemSprite* item = makeItem("doll");
    item->playAction(ITEM_ACTION_ROW1, 2, "doll_done");
    runFor(0.3);
    item->playAction(ITEM_ACTION_ROW2, -1, "");
    runFor(1.0);
    EXPECT_EQ(names.calls, std::vector<std::string>{"doll_done"});
    // Without a name the run carries the tag and the next request does cut it off.
    names.calls.clear();
    ItemSprite* other = makeItem("cat");
    other->playAction(ITEM_ACTION_ROW1, 2, "");
    runFor(0.3);
    other->playAction(ITEM_ACTION_NONE, 0, "");
    EXPECT_EQ(other->pictureSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ItemSpriteTest, AStillShowsOverAnOlderNamedRunWhichStillReportsOnTime) {
    // Row 1 twice, three frames of 0.15 s each: 0.9 s. Stills are asked for on the way, as the
    // map set-up poses the girl by the flags.
    struct Case {
        const char* name;
        double stillAt;
        ItemSpriteActionType still;
        const char* shown;
    } cases[] = {
        {"a still at once", 0.0, ITEM_ACTION_ROW4, "guih_3_0.png"},
        {"a still midway", 0.4, ITEM_ACTION_ROW2, "guih_1_0.png"},
        {"a still just before the end", 0.85, ITEM_ACTION_ROW3, "guih_2_0.png"},
    };
    for (const Case& c : cases) {
        names.calls.clear();
        names.times.clear();
        ItemSprite* item = makeItem(std::string("doll_") + c.name);
        double start = now();
        item->playAction(ITEM_ACTION_ROW1, 2, "doll_done");
        // This waits for an absolute clock time, unlike runFor, which takes a duration; hence the
        // start added to each offset.
        until(start + c.stillAt);
        item->playAction(c.still, 0, "");
        until(start + 1.5);
        // The older run may keep its timing but must not draw over the still. If it did, its last
        // frame, guih_0_2.png, would be showing here.
        EXPECT_EQ(shownFrame(item), c.shown) << c.name;
        ASSERT_EQ(names.calls, std::vector<std::string>{"doll_done"}) << c.name;
        EXPECT_NEAR(names.times[0] - start, 0.9, 1.5 * stage::kFrame) << c.name;
    }
}

TEST_F(ItemSpriteTest, ADeadlyObjectWithoutAFinderSaysSoOnce) {
    // The finder has to go before the clock runs, since SetUp installed one and the ghost would
    // otherwise reach the player standing on its spot.
    ItemSprite::setPlayerFinder(nullptr);
    ItemSprite* ghost = makeItem("map19_guih_1", qe::Vec2(100.0f, 100.0f));
    player->setPosition(100.0f, 100.0f);
    runFor(0.5);
    EXPECT_TRUE(names.calls.empty());
    int said = 0;
    for (const std::string& line : logs)
        said += line.find("map19_guih_1 cannot touch the player") != std::string::npos ? 1 : 0;
    // The contact test has run on many frames by now; one line in the log means that the complaint
    // is not repeated on each of them.
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(ghost->isUpdateScheduled());
}

// The name is looked up when a run ends, not when it starts. crow_b ends at 0.1 + 0.45 = 0.55 s
// and crow_a at 0.9 s, and by then the shared name is crow_b_done for both. Overlapping runs
// therefore cannot be told apart by name.
TEST_F(ItemSpriteTest, CompletionNamesAreSharedSoBothReportTheNameGivenLast) {
    ItemSprite* a = makeItem("crow_a");
    ItemSprite* b = makeItem("crow_b");
    a->playAction(ITEM_ACTION_ROW1, 2, "crow_a_done");
    runFor(0.1);
    b->playAction(ITEM_ACTION_ROW1, 1, "crow_b_done");
    runFor(1.0);
    EXPECT_EQ(names.calls, (std::vector<std::string>{"crow_b_done", "crow_b_done"}));
}

// The sheet has four rows, so row 8 has nothing to play. The request still changes the current
// type but never reports, so a caller waiting for the name would get no call.
TEST_F(ItemSpriteTest, RowTheSheetLacksOnlyRecordsTheType) {
    ItemSprite* item = makeItem("bird");
    item->playAction(ITEM_ACTION_ROW8, 1, "never");
    EXPECT_EQ(item->currentAction, ITEM_ACTION_ROW8);
    runFor(1.0);
    EXPECT_TRUE(names.calls.empty());
}

// The refusal rests on the current type, which stays ITEM_ACTION_MOVE after arrival, not on
// whether a move is still running. A caller that chains moves has to play another type in between
// and check for null.
TEST_F(ItemSpriteTest, SecondMoveIsRefusedUntilAnotherTypeIsPlayed) {
    ItemSprite* item = makeItem("bird", qe::Vec2(100.0f, 100.0f));
    item->playAction(ITEM_ACTION_ROW2, -1, "");
    EXPECT_NE(item->moveAction(0.5f, qe::Vec2(50.0f, 0.0f), false), nullptr);
    EXPECT_EQ(item->currentAction, ITEM_ACTION_MOVE);
    EXPECT_EQ(item->moveAction(0.5f, qe::Vec2(0.0f, 50.0f), false), nullptr);
    runFor(1.0);
    // Offsets are relative: 100 + 50 in x. The refused move left no trace, or y would be 150
    // already.
    EXPECT_EQ(item->pictureSprite->getPosition(), qe::Vec2(150.0f, 100.0f));
    // Still refused after the move ended; a new row frees it.
    EXPECT_EQ(item->moveAction(0.5f, qe::Vec2(0.0f, 50.0f), false), nullptr);
    item->playAction(ITEM_ACTION_ROW1, -1, "");
    EXPECT_NE(item->moveAction(0.5f, qe::Vec2(0.0f, 50.0f), false), nullptr);
    runFor(1.0);
    EXPECT_EQ(item->pictureSprite->getPosition(), qe::Vec2(150.0f, 150.0f));
    // The row kept playing during the moves.
    EXPECT_NE(item->pictureSprite->getActionByTag(ITEM_ACTION_ROW1), nullptr);
}

// With notify set, the picture leaves its parent at the end of the move, whatever the object's
// name; the name only decides whether "gameover" is reported. A stone moved without notify stays
// in place and harms nobody.
TEST_F(ItemSpriteTest, NotifyingMoveMakesTheObjectVanishAndOnlyTheStoneKills) {
    struct Case {
        const char* name;
        bool notify;
        bool vanishes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"stone", true, true, {"gameover"}},
        {"bird", true, true, {}},
        {"stone", false, false, {}},
    };
    for (const Case& c : cases) {
        names.calls.clear();
        ItemSprite* item = makeItem(c.name);
        item->moveAction(0.4f, qe::Vec2(0.0f, -80.0f), c.notify);
        runFor(0.5);
        EXPECT_EQ(item->pictureSprite->getParent() == nullptr, c.vanishes)
            << c.name << " notify " << c.notify;
        EXPECT_EQ(names.calls, c.expected) << c.name << " notify " << c.notify;
        item->removeFromParent();
    }
}

TEST_F(ItemSpriteTest, TheFridgeAndTheGhostsTouchThePlayerOnlyPastTheirMargins) {
    // The picture is 40 x 80; the player node has no size, so the margins are taken off the
    // picture alone: the fridge needs |dx| < 40 and |dy| < 30, a ghost |dx| < 30 and |dy| < 70.
    struct Case {
        const char* name;
        float dx, dy;
        bool touches;
    };
    const Case cases[] = {
        {"bingxiang", 39.0f, 29.0f, true},      {"bingxiang", 40.0f, 0.0f, false},
        {"bingxiang", 0.0f, 30.0f, false},      {"bingxiang", -39.5f, -29.5f, true},
        {"map21_guih", 29.0f, 69.0f, true},     {"map21_guih", 30.0f, 0.0f, false},
        {"guih_2", 0.0f, 70.0f, false},         {"guih_2", -29.9f, -69.9f, true},
        {"bingxiang_small", 0.0f, 0.0f, false}, // only the exact name is the fridge
    };
    for (const Case& c : cases) {
        names.calls.clear();
        ItemSprite* item = makeItem(c.name, qe::Vec2(300.0f, 200.0f));
        // The size is set by hand so that the limits do not depend on the 32 x 32 frame. From 40 x
        // 80 the fridge's limits take off 0 and 50, a ghost's 10 and 10. Both comparisons are
        // strict: a distance equal to the limit does not touch.
        item->pictureSprite->setContentSize(qe::Size(40.0f, 80.0f));
        player->setPosition(300.0f + c.dx, 200.0f + c.dy);
        frames(2);
        std::string label = std::string(c.name) + " at " + std::to_string(c.dx) + "," + std::to_string(c.dy);
        if (c.touches) {
            EXPECT_EQ(names.calls, std::vector<std::string>{"gameover"}) << label;
            // A touch takes the object itself out of the scene and ends its contact test, so one
            // meeting gives one report.
            EXPECT_EQ(item->getParent(), nullptr) << label;
            EXPECT_FALSE(item->isUpdateScheduled()) << label;
        } else {
            EXPECT_TRUE(names.calls.empty()) << label;
            // An untouched object must go before the next case, as all stand on the same spot: the
            // fridge left from the second case would be touched by the player of the fourth.
            item->removeFromParent();
        }
    }
}

TEST_F(ItemSpriteTest, AGhostReportsOnceAndTheMoveEndStopsTheTest) {
    ItemSprite* ghost = makeItem("guih", qe::Vec2(100.0f, 100.0f));
    EXPECT_TRUE(ghost->isUpdateScheduled());
    player->setPosition(400.0f, 100.0f);
    ghost->playAction(ITEM_ACTION_ROW3, -1, "");
    // The picture travels from x = 100 to 400, where the player stands, and the node stays put.
    // The touch thus shows that the contact test follows the picture. It comes on the way, before
    // the move ends.
    ghost->moveAction(1.0f, qe::Vec2(300.0f, 0.0f), false);
    runFor(1.5);
    EXPECT_EQ(names.calls, std::vector<std::string>{"gameover"});
    // The touch also writes its name into the shared completion name, replacing the empty one
    // given with the row.
    EXPECT_EQ(flag, "gameover");

    // A ghost that flies off on a notifying move is no longer deadly where it vanished.
    names.calls.clear();
    ItemSprite* leaving = makeItem("guih_b", qe::Vec2(500.0f, 300.0f));
    leaving->moveAction(0.2f, qe::Vec2(10.0f, 0.0f), true);
    runFor(0.3);
    EXPECT_FALSE(leaving->isUpdateScheduled());
    // The picture vanished at 500 + 10 = 510, so the player now stands exactly where it was last
    // seen.
    player->setPosition(510.0f, 300.0f);
    runFor(0.2);
    EXPECT_TRUE(names.calls.empty());
}

TEST_F(ItemSpriteTest, BalloonSheetHasTenRowsAndNoContactTest) {
    // The balloon is made without makeItem because it has no scene to pass; with a null scene it
    // must neither schedule a contact test nor log a complaint.
    ItemSprite* balloon =
        ItemSprite::create("Balloon", qe::Vec2(0.0f, 30.0f), 10, 8, "Balloon_%i_%i.png", nullptr);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->animations.size(), 10u);
    EXPECT_EQ(balloon->animations.at(ITEM_ACTION_ROW10)->getFrames().size(), 8u);
    EXPECT_FALSE(balloon->isUpdateScheduled());
    EXPECT_FALSE(logged("Balloon"));
}

} // namespace
