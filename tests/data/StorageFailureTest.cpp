// Failures that used to look like an empty game or a done save: each is now refused or
// recorded where the game can see it. Real files in real folders.
#include "DbFixture.h"

#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BuildSettings.h"
#include "Child.h"
#include "Files.h"
#include "data/Dao.h"
#include "data/FileOption.h"
#include "data/StorageNotice.h"

namespace fs = std::filesystem;

// Breaks the real file, its folder, its lock or the owning instance under the game's storage code,
// then checks that the failure shows up. Three places can show it: the return value of a call, the
// code and write flag in lastFailure(), and the storage notices that lead to a message for the
// player. Most tests close the connection before touching the file, so the next Dao call has to
// open what is really on disk. Two tests guard the other side: an ordinary first save and a short
// wait for a lock must record no failure.
class StorageFailureTest : public DbTest {
protected:
    // The notices and the last failure are cleared after the base set-up, so a test sees only what
    // it caused itself. The first test also calls this by hand between its cases.
    void SetUp() override {
        DbTest::SetUp();
        storage::resetNotices();
        db()->clearLastFailure();
    }
};

TEST_F(StorageFailureTest, AnUnreadableDatabaseIsAFailedReadNotAnEmptyGame) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
    };
    const Case cases[] = {
        {"garbage pages", [](const std::string& path) { writeFile(path, std::string(4096, 'x')); }},
        {"another key",
         [](const std::string& path) {
             // The old file has to go first: opened with a different key it could not be read, and
             // the create below would fail.
             fs::remove(path);
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             // The key is given before any statement touches the file; 14 is its length in bytes.
             sqlite3_key(other, "not the game's", 14);
             // This file does hold the flag 'set', so the 0 expected below can only come from the
             // failed read, not from a missing row.
             sqlite3_exec(other, "create table itemstatus (mid text); insert into itemstatus values ('set');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dao::saveItemStatus("set");
        // With the connection still open, reads could be answered from pages already in memory
        // instead of the spoiled file.
        db()->closeDB_finlally();
        c.spoil(databasePath());
        storage::resetNotices();
        db()->clearLastFailure();

        // 0 is also the answer for a flag that was never set, so the result alone cannot tell the
        // two apart; the failure record and the notice checked below can.
        EXPECT_EQ(Dao::getItemStatusByMid("set"), 0);
        EXPECT_EQ(Dao::getSaveDataByMid(-1).size(), 0u);
        EXPECT_EQ(db()->lastFailure().code, SQLITE_NOTADB);
        EXPECT_FALSE(db()->lastFailure().write);
        EXPECT_TRUE(storage::readFailed()) << "the story must not go on as if it had been reset";
        EXPECT_EQ(storage::pendingNotice(), storage::Notice::CannotRead);
        storage::markTold(storage::Notice::CannotRead);
        EXPECT_EQ(storage::pendingNotice(), storage::Notice::None) << "told once";
        db()->closeDB_finlally();
        fs::remove(databasePath());
        // The next case sets its flag before spoiling the file, so it needs a readable database
        // again.
        SetUp();
    }
}

TEST_F(StorageFailureTest, WritesThatReturnNothingStillSayTheyFailed) {
    // A read-only folder: the journal cannot be made, so every write fails; reads go on.
    Dao::saveItemStatus("before");
    db()->closeDB_finlally();
    const std::string saved = readFile(databasePath());
    // 0555 keeps reading and entering the folder but forbids creating files in it. Root is not
    // bound by these bits.
    ASSERT_EQ(::chmod(folder().path().c_str(), 0555), 0);
    ChildReport child = runAsUser([] {
        storage::resetNotices();
        std::string out;
        Dao::saveItemStatus("lost");
        out += std::string(storage::writeFailed() ? "set:failed " : "set:done ");
        // Cleared between the writes so each word reports its own write; otherwise the item write
        // could pass on the flag write's failure.
        DBUtil::getInstance()->clearLastFailure();
        Dao::saveThingByMid("knife", "x", 1);
        out += std::string(DBUtil::getInstance()->lastFailure().write ? "item:failed " : "item:done ");
        DBUtil::getInstance()->clearLastFailure();
        Dao::deleteItemStatusByMid("before");
        out += std::string(DBUtil::getInstance()->lastFailure().code != 0 ? "clear:failed " : "clear:done ");
        out += Dao::getItemStatusByMid("before") == 1 ? "kept " : "gone ";
        out += storage::readFailed() ? "read:failed " : "read:fine ";
        out += std::string(storage::noticeText(storage::pendingNotice()));
        return out;
    });
    ::chmod(folder().path().c_str(), 0700);
    ASSERT_TRUE(child.exited) << child.text;
    EXPECT_EQ(child.text, std::string("set:failed item:failed clear:failed kept read:fine ") +
                              storage::noticeText(storage::Notice::CannotSave));
    // Compared byte for byte, so even a partly applied write would show.
    EXPECT_EQ(readFile(databasePath()), saved);
}

// A slot never saved has no snapshot tables yet, so an error about a missing table is expected
// inside the save and must reach neither the log nor the failure record.
TEST_F(StorageFailureTest, AFirstSaveIntoASlotIsNoFailure) {
    SaveData data(3, "t", "map02.tmx", 1, 2, 1, "");
    ASSERT_TRUE(Dao::saveGame(&data));
    EXPECT_FALSE(logged("失败") || logged("no such table") || logged("error")) << allLogs();
    EXPECT_EQ(db()->lastFailure().code, 0) << db()->lastFailure().sql;
    EXPECT_FALSE(storage::writeFailed());
    EXPECT_EQ(storage::pendingNotice(), storage::Notice::None);
}

TEST_F(StorageFailureTest, ASaveIntoASlotWithoutItsRowIsRefused) {
    const std::string before = dump("select type, name from sqlite_master order by name") +
                               dump("select * from savedata order by mid");
    // One past the last slot, then two numbers below the first.
    for (int slot : {schema::kSaveSlotCount + 1, 0, -1}) {
        SCOPED_TRACE(slot);
        SaveData data(slot, "t", "map02.tmx", 1, 2, 1, "");
        EXPECT_FALSE(Dao::saveGame(&data));
        EXPECT_EQ(dump("select type, name from sqlite_master order by name") +
                      dump("select * from savedata order by mid"),
                  before)
            << "no snapshot tables, no slot row";
    }
    // The highest valid slot still saves, so the refusal above starts exactly one past it.
    SaveData real(schema::kSaveSlotCount, "t", "map02.tmx", 1, 2, 1, "");
    EXPECT_TRUE(Dao::saveGame(&real));
}

TEST_F(StorageFailureTest, ASecondConnectionHoldingTheFileIsWaitedFor) {
    // Another process takes the write lock for a moment, as a second copy would.
    db()->closeDB_finlally();
    // The child writes a byte once it has tried for the lock, and the parent blocks on reading it,
    // so the write below starts while the lock is held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* other = nullptr;
        sqlite3_open(databasePath().c_str(), &other);
        sqlite3_key(other, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
        // An exclusive begin takes the lock at once; a plain one would wait until the first
        // statement that needs it.
        int rc = sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr);
        char c = rc == SQLITE_OK ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        ::usleep(300 * 1000);
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    // This must outlast the rest of the child's 300 ms; giving up at the first busy answer would
    // lose the flag and record a failure.
    Dao::saveItemStatus("waited");
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(db()->lastFailure().code, 0) << db()->lastFailure().text;
    EXPECT_EQ(Dao::getItemStatusByMid("waited"), 1);
}

TEST_F(StorageFailureTest, ANewInstanceCanUseTheFileAfterTheOldOneIsDestroyed) {
    // The old instance holds the file's exclusive lock once it has read.
    EXPECT_EQ(Dao::getItemStatusByMid("x"), 0);
    // The next Dao call needs a new instance, which can read and write only if the old one let go
    // of its lock.
    DBUtil::destoryInstance();
    Dao::saveItemStatus("after");
    EXPECT_EQ(Dao::getItemStatusByMid("after"), 1);
    EXPECT_EQ(db()->lastFailure().code, 0) << db()->lastFailure().text;
    // And from outside: another connection reads it once the game's is closed.
    db()->closeDB_finlally();
    sqlite3* other = nullptr;
    sqlite3_open(databasePath().c_str(), &other);
    sqlite3_key(other, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
    // Opening and keying do not read the file yet, so this first query is what tests both the key
    // and the released lock.
    EXPECT_EQ(sqlite3_exec(other, "select count(1) from itemstatus", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST_F(StorageFailureTest, FilesThatCannotBeWrittenOrSizedAreRefused) {
    // A full device fails the write or only the close; a folder cannot be sized.
    ASSERT_TRUE(fs::exists("/dev/full"));
    // The link gives the device a plain name inside the folder, which is where saveFile looks.
    fs::create_symlink("/dev/full", folder().file("full.txt"));
    fs::create_directory(folder().file("a_folder"));
    EXPECT_FALSE(FileOption::saveFile("some text that does not fit", "full.txt"));
    EXPECT_TRUE(FileOption::saveFile("fits", "plain.txt"));
    EXPECT_EQ(readFile(folder().file("plain.txt")), "fits");
    EXPECT_EQ(FileOption::getFileByName("a_folder"), "");
    // An empty string is also what an empty file would give, so the log line is what marks the
    // refusal.
    EXPECT_TRUE(logged("open file error.")) << allLogs();
    EXPECT_EQ(FileOption::getFileByName("plain.txt"), "fits");
}
