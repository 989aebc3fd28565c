// What the game tells the player when the database fails it: the reason of a failed save in the
// menu, a write lost while playing once at the bottom of the screen, a saved game that cannot be
// read (no new game over it), and a flag that cannot be read (no reaction as if it were unset).
#include <sqlite3.h>
#include <string>

#include "WorldFixture.h"
#include "engine/label/Label.h"
#include "ui/StorageNoticeLabel.h"

namespace {

using world_test::WorldTest;

// Each test lets the game run normally, makes the database or the settings file fail for one step,
// and lifts the failure before reading the results back. Where a trouble is told is checked in two
// places, the menu's notice and the line at the bottom.
class StorageTroubleTest : public WorldTest {
protected:
    // A label that is not there reads as "", so a check for "" holds both before the line appears
    // and after it has gone.
    std::string bottomLine() const {
        auto* label = dynamic_cast<qe::Label*>(game->getChildByName(StorageNoticeLabel::kName));
        return label ? label->getString() : "";
    }
};

TEST_F(StorageTroubleTest, EachTroubleIsToldOnceWhereThePlayerLooks) {
    struct Case {
        const char* what;
        const char* refused;
        bool throughTheMenu;
        storage::Notice told;
    } cases[] = {
        {"a save the disk refuses", "TABLE  itemstatus_1", true, storage::Notice::CannotSave},
        {"a flag the disk refuses while playing", "insert into itemstatus", false,
         storage::Notice::CannotSave},
        {"a read of the slots that fails", "from savedata", true, storage::Notice::CannotRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (game) game->removeFromParentAndCleanup(true);
        // A trouble is told once, and two rows tell the same one, CannotSave. Without the reset
        // the second of them would stay silent.
        storage::resetNotices();
        play("map02.tmx", "a");
        closeTalk();
        refuse(c.refused);
        if (c.throughTheMenu) {
            game->saveData();
            // The third row makes the read of the slots fail, so the menu is not taken for granted
            // there.
            if (menuShows()) menu()->chooseRow(0);
        } else {
            setFlag("test_lost");
        }
        refuseNothing();
        runFor(0.6);
        std::string reason = storage::noticeText(c.told);
        // The failed read also starts from the menu, but its reason belongs on the bottom line, so
        // that row goes to the other branch.
        if (c.throughTheMenu && std::string(c.refused) != "from savedata") {
            EXPECT_EQ(menu()->getNotice(), std::string(MenuLayer::kSaveFailed) + "\n" + reason);
            EXPECT_EQ(bottomLine(), "") << "the menu said it already";
        } else {
            EXPECT_EQ(bottomLine(), reason);
        }
        // Whichever place told the trouble has also taken it off the waiting list; left there, it
        // could be told a second time.
        EXPECT_EQ(storage::pendingNotice(), storage::Notice::None);
        runFor(6.5);
        EXPECT_EQ(bottomLine(), "") << "the line goes after a while";

        // Told once: the same trouble again says nothing more.
        refuse(c.refused);
        // Both ways into the database are tried, a flag and the menu, whichever of them the row
        // began with.
        setFlag("test_lost_again");
        game->saveData();
        refuseNothing();
        runFor(0.6);
        EXPECT_EQ(bottomLine(), "");
    }
}

TEST_F(StorageTroubleTest, ASavedGameThatCannotBeReadStartsNoGameOverIt) {
    play("map02.tmx", "a");
    saveIntoSlot(2);
    ASSERT_EQ(lastSaveId(), 2);
    game->removeFromParentAndCleanup(true);
    game = nullptr;
    // The title below, the game above.
    qe::Scene* title = scene;
    scene = qe::Scene::create();
    director()->pushScene(scene);
    frames(1);
    storage::resetNotices();

    // The refusal covers the start alone. It is lifted right after, so the slot can be read at the
    // end to show that it still holds its game.
    refuse("from savedata");
    play();
    refuseNothing();
    EXPECT_EQ(game->tileMap, nullptr) << "no new game on the first map";
    EXPECT_TRUE(logged("slot 2 cannot be loaded"));
    EXPECT_EQ(bottomLine(), storage::loadFailedLine(storage::reasonText(SQLITE_FULL)));
    // The setting keeps naming slot 2, so a later start tries the same game again.
    EXPECT_EQ(lastSaveId(), 2);
    runFor(5.5);
    EXPECT_EQ(director()->getRunningScene(), title) << "back to the title";
    EXPECT_EQ(slot(2).at("mapid"), "map02.tmx");
}

TEST_F(StorageTroubleTest, AFlagThatCannotBeReadIsNotAnUnsetOne) {
    play("map02.tmx", "a");
    ItemSprite* tv = game->itemSprites.at("tv");
    ASSERT_NE(tv, nullptr);
    refuse("where mid='tv'");
    // Close enough to the set to switch it on, were its flag known to be unset.
    game->player->setPosition(tv->pictureSprite->getPosition() + qe::Vec2(20.0f, 0.0f));
    runFor(0.5);
    EXPECT_FALSE(heardEffect("tvswitch.mp3")) << "an unknown flag waits";
    EXPECT_TRUE(game->itemSprites.contains("tv"));
    refuseNothing();
    // A single frame is enough, because the flag is asked for again while he stands there.
    frames(1);
    EXPECT_TRUE(heardEffect("tvswitch.mp3")) << "and is asked again";
    EXPECT_TRUE(isSet("tv"));
}

TEST_F(StorageTroubleTest, ASaveWhoseSettingsCannotBeWrittenIsStillTheOneToContinueAndSaysSo) {
    play("map02.tmx", "a");
    saveIntoSlot(1);
    ASSERT_EQ(lastSaveId(), 1);
    qe::UserDefault* store = qe::UserDefault::getInstance();
    const std::string settings = store->getFilePath();
    // Nowhere to write the settings: a folder that is not there.
    store->setFilePath(settings + ".missing/settings.txt");
    game->player->setPosition(qe::Vec2(600.0f, 250.0f));
    saveIntoSlot(3);
    EXPECT_TRUE(game->dialogSprite->isVisible()) << "the save itself is done: " << MenuLayer::kSaved;
    // The newest save is found from the database, so it is 3 although the settings could not take
    // the number.
    EXPECT_EQ(Dao::newestSave(), 3);
    EXPECT_EQ(slot(3).at("px"), "600");
    EXPECT_TRUE(logged("slot 3 is saved, but LAST_SAVE_ID could not be written"));
    runFor(0.6);
    EXPECT_EQ(bottomLine(), storage::noticeText(storage::Notice::SettingsNotSaved));
    // The store is shared by the whole process, so its path is put back; the next check then reads
    // the old file, which still says 1.
    store->setFilePath(settings);
    EXPECT_EQ(lastSaveId(), 1) << "the file still names the slot before";
}

} // namespace
