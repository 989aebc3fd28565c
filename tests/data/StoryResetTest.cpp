// A new game's reset of the live story: the installed story's progress tables over whatever a game
// or a loaded slot left, with their keys and indexes, the slots untouched; all of it or none.
#include "DbFixture.h"

#include <fstream>
#include <sqlite3.h>

#include "data/Dao.h"
#include "data/StoryReset.h"

namespace {

constexpr int kSlot = 2;

std::string liveStory() {
    return "flags:" + DbTest::dump("select mid from itemstatus order by mid") +
           "items:" + DbTest::dump("select * from daoju order by mid");
}

// Every table and index with the SQL that made it, the slots, their snapshots and the live story.
std::string wholeState() {
    return DbTest::dump("select type, name, sql from sqlite_master order by name") +
           "slots:" + DbTest::dump("select * from savedata order by mid") +
           "flag snapshot:" + DbTest::dump("select mid from itemstatus_2 order by mid") +
           "item snapshot:" + DbTest::dump("select * from daoju_2 order by mid") + liveStory();
}

class StoryResetTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The database as installed, before anything was played.
        shipped_ = databasePath() + ".installed";
        std::filesystem::copy_file(databasePath(), shipped_);
        installed_ = wholeState();
        installedStory_ = liveStory();
    }

    // A game saved in slot 2, played on, then slot 2 loaded (its copies have no keys), played on.
    void playSaveAndLoad() {
        Dao::saveItemStatus("gate_open");
        Dao::saveItemStatus("gate_open");
        Dao::saveThingByMid("knife", "x", 1);
        SaveData slot(kSlot, "saved", "map03.tmx", 10, 20, 1, "a.mp3");
        ASSERT_TRUE(Dao::saveGame(&slot));
        Dao::saveItemStatus("later");
        ASSERT_FALSE(Dao::resumeFilesByID(kSlot));
        Dao::saveThingByMid("rope", "x", 4);
    }

    std::string shipped_, installed_, installedStory_;
};

} // namespace

TEST_F(StoryResetTest, PutsTheInstalledStoryBackWithItsKeysAndLeavesTheSlots) {
    playSaveAndLoad();
    const std::string slots =
        dump("select * from savedata") + dump("select * from itemstatus_2") + dump("select * from daoju_2");
    ASSERT_NE(liveStory(), installedStory_);

    EXPECT_EQ(storyreset::resetToShipped(shipped_), storyreset::Outcome::Done);
    EXPECT_EQ(liveStory(), installedStory_);
    EXPECT_EQ(dump("select * from savedata") + dump("select * from itemstatus_2") +
                  dump("select * from daoju_2"),
              slots);
    // The live tables are made again as installed, not left as a slot's key-less copies.
    const std::string tables = "select type, name, sql from sqlite_master where tbl_name in "
                               "('itemstatus', 'daoju') order by name";
    const std::string now = dump(tables);
    EXPECT_NE(now.find("PRIMARY KEY NOT NULL"), std::string::npos) << now;
    EXPECT_NE(now.find("itemstatus_by_mid"), std::string::npos) << now;
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(StoryResetTest, AResetFailingAtAnyStatementChangesNothing) {
    playSaveAndLoad();
    db()->closeDB_finlally();
    const std::string played = databasePath() + ".played";
    std::filesystem::copy_file(databasePath(), played);
    for (int n = 1;; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        db()->closeDB_finlally();
        std::filesystem::copy_file(played, databasePath(), std::filesystem::copy_options::overwrite_existing);
        const std::string before = wholeState();
        int seen = 0;
        bool fired = false;
        db()->setStatementHook([&](const std::string&) {
            if (++seen != n) return 0;
            fired = true;
            return SQLITE_IOERR;
        });
        const storyreset::Outcome outcome = storyreset::resetToShipped(shipped_);
        db()->setStatementHook(nullptr);
        EXPECT_EQ(db()->transactionDepth(), 0);
        if (!fired) {
            EXPECT_EQ(outcome, storyreset::Outcome::Done);
            EXPECT_EQ(liveStory(), installedStory_);
            EXPECT_GE(n, 6) << "begin, two drops, two creates, an index, the rows, commit";
            break;
        }
        // A write whose own savepoint failed may still run in the reset's transaction: the answer
        // tells the truth either way.
        if (outcome == storyreset::Outcome::Done)
            EXPECT_EQ(liveStory(), installedStory_);
        else
            EXPECT_EQ(wholeState(), before);
        ASSERT_LT(n, 500) << "the reset never finished";
    }
}

TEST_F(StoryResetTest, AnInstalledStoryThatCannotBeReadChangesNothing) {
    playSaveAndLoad();
    const std::string before = wholeState();
    const std::string garbage = folder().file("garbage.sqlite3");
    { std::ofstream(garbage) << "not a database at all, just some bytes of text"; }
    for (const std::string& path : {folder().file("missing.sqlite3"), garbage}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(storyreset::resetToShipped(path), storyreset::Outcome::ShippedUnreadable);
        EXPECT_EQ(wholeState(), before);
        EXPECT_TRUE(logged("新游戏失败")) << allLogs();
    }
}
