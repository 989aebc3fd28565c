// A save that stops anywhere leaves the previous slot, its snapshots and the live tables as they
// were: a failing statement, or the whole process killed.
#include "DbFixture.h"

#include <chrono>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "data/Dao.h"

namespace {

constexpr int kSlot = 2;

// Slot 2 with its snapshots, the live tables, and which tables and indexes exist.
std::string wholeState() {
    return DbTest::dump("select type, name from sqlite_master order by name") +
           "slot:" + DbTest::dump("select * from savedata order by mid") +
           "flags:" + DbTest::dump("select mid from itemstatus order by mid") +
           "items:" + DbTest::dump("select * from daoju order by mid") +
           "flag snapshot:" + DbTest::dump("select mid from itemstatus_2 order by mid") +
           "item snapshot:" + DbTest::dump("select * from daoju_2 order by mid");
}

// Slot 2 saved once (with a flag set twice), then play went on.
void playSaveAndPlayOn() {
    Dao::saveItemStatus("gate_open");
    Dao::saveItemStatus("gate_open");
    Dao::saveThingByMid("knife", "x", 1);
    SaveData first(kSlot, "first", "map03.tmx", 10, 20, 1, "a.mp3");
    ASSERT_TRUE(Dao::saveGame(&first));
    Dao::saveItemStatus("later");
    Dao::saveThingByMid("rope", "x", 4);
}

SaveData secondSave() {
    return SaveData(kSlot, "second", "map09.tmx", 30, 40, 2, "b.mp3");
}

// Fails (or stops at) the n-th statement from the moment it is installed.
struct StatementCounter {
    int target;
    int seen = 0;
    bool fired = false;
    std::string statement;
};

} // namespace

TEST_F(DbTest, ASaveFailingAtAnyStatementChangesNothing) {
    // A plain error is what a missing table gives and is let through by the copy; an I/O error is not.
    const int codes[] = {SQLITE_ERROR, SQLITE_IOERR};
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    const std::string pristine = databasePath() + ".pristine";
    const std::string fresh = databasePath() + ".fresh";
    std::filesystem::copy_file(databasePath(), pristine);

    // The same save runs once per statement, for both a slot saved before and a first save.
    for (bool savedBefore : {true, false}) {
        db()->closeDB_finlally();
        std::filesystem::copy_file(pristine, databasePath(), overwrite);
        if (savedBefore) playSaveAndPlayOn();
        db()->closeDB_finlally();
        std::filesystem::copy_file(databasePath(), fresh, overwrite);
        // What a save without faults leaves behind.
        SaveData clean = secondSave();
        ASSERT_TRUE(Dao::saveGame(&clean));
        const std::string saved = wholeState();

        for (int code : codes) {
            int statements = 0;
            for (int n = 1;; ++n) {
                SCOPED_TRACE("saved before " + std::to_string(savedBefore) + ", code " +
                             std::to_string(code) + ", statement " + std::to_string(n));
                db()->closeDB_finlally();
                std::filesystem::copy_file(fresh, databasePath(), overwrite);
                std::string before = wholeState();

                StatementCounter counter{n, 0, false, ""};
                db()->setStatementHook([&counter, code](const std::string& sql) {
                    if (++counter.seen != counter.target) return 0;
                    counter.fired = true;
                    counter.statement = sql;
                    return code;
                });
                SaveData data = secondSave();
                bool done = Dao::saveGame(&data);
                db()->setStatementHook(nullptr);
                EXPECT_EQ(db()->transactionDepth(), 0);

                if (!counter.fired) {
                    EXPECT_TRUE(done) << "with no fault the save goes through";
                    statements = n - 1;
                    break;
                }
                std::string after = wholeState();
                SCOPED_TRACE("failed: " + counter.statement);
                // Some faults are survivable (a write whose own savepoint failed runs in the save's
                // transaction; a failed drop on a first save is the expected missing table), but the
                // answer must always tell the truth: all of the save, or none of it.
                EXPECT_EQ(after, done ? saved : before);
                ASSERT_LT(n, 200) << "the save never finished";
            }
            EXPECT_GE(statements, 10) << "begin, count, update, two copies of drop and create, commit";
        }
    }
}

TEST_F(DbTest, ARestoreFailingAtAnyStatementChangesNothing) {
    playSaveAndPlayOn();
    db()->closeDB_finlally();
    const std::string fresh = databasePath() + ".fresh";
    std::filesystem::copy_file(databasePath(), fresh);
    ASSERT_FALSE(Dao::resumeFilesByID(kSlot));
    const std::string restored = wholeState();
    EXPECT_NE(restored.find("name=itemstatus_by_mid|type=index|"), std::string::npos)
        << "the live flags keep their index";

    for (int n = 1;; ++n) {
        SCOPED_TRACE("statement " + std::to_string(n));
        db()->closeDB_finlally();
        std::filesystem::copy_file(fresh, databasePath(), std::filesystem::copy_options::overwrite_existing);
        std::string before = wholeState();
        StatementCounter counter{n, 0, false, ""};
        db()->setStatementHook([&counter](const std::string& sql) {
            if (++counter.seen != counter.target) return 0;
            counter.fired = true;
            counter.statement = sql;
            return SQLITE_IOERR;
        });
        bool failed = Dao::resumeFilesByID(kSlot);
        db()->setStatementHook(nullptr);
        if (!counter.fired) {
            EXPECT_FALSE(failed);
            EXPECT_GE(n, 10);
            break;
        }
        SCOPED_TRACE("failed: " + counter.statement);
        EXPECT_EQ(wholeState(), failed ? before : restored);
        ASSERT_LT(n, 200);
    }
}

TEST_F(DbTest, ASaveKilledAtAnyStatementLeavesTheLastSave) {
    playSaveAndPlayOn();
    db()->closeDB_finlally();
    std::string before = wholeState();
    db()->closeDB_finlally(); // never carry a connection across fork

    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before statement " + std::to_string(n));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            int seen = 0;
            int out = pipeFds[1];
            db()->setStatementHook([&seen, n, out](const std::string&) {
                if (++seen == n) {
                    ssize_t w = ::write(out, "k", 1);
                    (void)w;
                    for (;;)
                        ::pause(); // waits here for the kill
                }
                return 0;
            });
            SaveData data = secondSave();
            bool saved = Dao::saveGame(&data);
            ssize_t w = ::write(out, saved ? "s" : "f", 1);
            (void)w;
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char what = 0;
        ssize_t got = ::read(pipeFds[0], &what, 1);
        ::close(pipeFds[0]);
        if (got == 1 && what == 'k') ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_EQ(got, 1) << "the child said nothing";

        if (what != 'k') {
            EXPECT_EQ(what, 's') << "with no kill the save goes through";
            EXPECT_NE(wholeState().find("second"), std::string::npos);
            EXPECT_GE(n, 10);
            break;
        }
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(wholeState(), before);
        EXPECT_EQ(dump("PRAGMA integrity_check"), "integrity_check=ok|\n");
        db()->closeDB_finlally();
        ASSERT_LT(n, 200);
    }
}

// Kills at a random moment of a stream of saves, commits included: whatever survives must be one
// whole save, its slot row and both snapshots from the same moment.
TEST_F(DbTest, ASaveKilledAtARandomMomentIsWholeOrAbsent) {
    db()->closeDB_finlally();
    std::srand(12345);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            db()->deleteData("delete from itemstatus");
            for (int i = 1;; ++i) {
                Dao::deleteItemStatusByMid("generation_" + std::to_string(i - 1));
                Dao::saveItemStatus("generation_" + std::to_string(i));
                Dao::saveThingByMid("rope", "x", i);
                SaveData data(kSlot, "save_" + std::to_string(i), "map01.tmx", i, i, 1, "");
                if (!Dao::saveGame(&data)) ::_exit(1);
            }
        }
        // The child needs a moment for the key derivation before its first save.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + std::rand() % 80));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saves stopped on their own";

        auto slot = Dao::getSaveDataByMid(kSlot);
        ASSERT_EQ(slot.size(), 1u);
        const std::string& time = slot[0].at("time");
        if (time == schema::kEmptySlotTime) {
            EXPECT_FALSE(db()->isExistTableByName("daoju_2"));
        } else {
            ASSERT_EQ(time.rfind("save_", 0), 0u) << time;
            std::string i = time.substr(5);
            EXPECT_EQ(slot[0].at("px"), i);
            EXPECT_EQ(dump("select mid from itemstatus_2"), "mid=generation_" + i + "|\n");
            EXPECT_EQ(db()->searchDataCount("select num from daoju_2 where mid = 'rope'"), std::stoi(i));
        }
        EXPECT_EQ(dump("PRAGMA integrity_check"), "integrity_check=ok|\n");
        db()->closeDB_finlally();
    }
}
