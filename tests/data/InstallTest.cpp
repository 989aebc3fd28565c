// The install never overwrites a database that is there: a usable one is left alone, one that
// cannot be used is kept aside with the time in its name and replaced, an empty one is replaced,
// and every copy is checked and retried. Real files in real folders.
#include "DbFixture.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "BuildSettings.h"
#include "Child.h"
#include "DyingVfs.h"
#include "Files.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/DatabaseInstall.h"

namespace fs = std::filesystem;

namespace {

// The files of the folder whose names begin with the database's, each with its bytes.
std::map<std::string, std::string> databaseFiles(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 is a test for a prefix, so journals, partial copies and files
        // moved aside are listed along with the database.
        if (name.rfind(schema::kDatabaseName, 0) == 0)
            out[name] = entry.is_regular_file() ? readFile(entry.path().string()) : "<folder>";
    }
    return out;
}

// A database under another pass phrase: the game's key reads it as "not a database".
void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The length counts the characters without the closing NUL: 7 + 1 + 6 + 1 + 3 = 18. The key
    // has to be set before the first statement, because that statement already writes pages.
    sqlite3_key(db, "someone else's key", 18);
    sqlite3_exec(db, "create table dialogs (mid text); insert into dialogs values ('x');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// Runs `work` on the database in a child that dies at its database write number `writes` + 1 of
// the commit that ends it, as a kill in the middle of a save would; the journal stays beside it.
void dieMidCommit(const std::string& path, const std::string& work, int writes) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // Registered in the child alone, so the parent's SQLite never sees this layer.
        dying_vfs::install();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, dying_vfs::kName);
        sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
        // The work runs while writes are still unlimited, so pages written early do not use up the
        // allowance. Exit code 2 tells a failed statement apart from the planned death, which
        // exits with 0.
        if (sqlite3_exec(db, ("begin; " + work).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(2);
        // With writes = 1, the first write finds 1, goes through and leaves 0; the second finds 0
        // and ends the process before it reaches the file.
        dying_vfs::writesLeft() = writes;
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        ::_exit(3); // it should have died in the commit
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Three things must hold: the child exited by itself, not through a signal, its SQL ran, and
    // the commit did not get to its end.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not die in its commit";
}

// Uses a connection of its own, not the game's, and closes it again, so the file is complete on
// disk when this returns. A failing statement is reported but does not stop the test.
void commit(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A file that is not there gives time 0, as the struct starts zeroed and the result of stat is not
// looked at. The time includes nanoseconds, so setting it on another file makes the two equal.
timespec mtimeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mtim;
}

// The two entries are access time and modification time, in that order; both get the same value.
void setMtime(const std::string& path, timespec when) {
    timespec times[2] = {when, when};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Journal headers store their numbers with the highest byte first. 4096 is 0x1000 and is written
// as 00 00 10 00. The four bytes from `at` on must already exist, as the string is not made
// longer.
void putBe32(std::string& bytes, size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

unsigned be32At(const std::string& bytes, size_t at) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    // The cast to unsigned char matters: a plain char of 0x80 or more may be negative, and its
    // sign bits would overwrite the bytes already collected.
    return v;
}

} // namespace

// Starts from the state before a first launch: an asset to install from and no database where the
// game expects one. `asset` is the path of that file and `shipped` its bytes, against which tests
// compare what was installed.
class InstallTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The shipped asset, and an empty slot in the writable folder where the game's copy goes.
        asset = folder().file("asset.sqlite3");
        fs::copy_file(databasePath(), asset);
        shipped = readFile(asset);
        // Closed before the file goes, or the game's connection could stay on a file that no
        // longer has a name.
        db()->closeDB_finlally();
        fs::remove(databasePath());
    }
    std::string asset, shipped;
};

// The check's keyed connection goes to the game, which then opens nothing itself.
TEST_F(InstallTest, TheLaunchsCheckHandsItsConnectionToTheGame) {
    db()->closeDB_finlally();
    install::Result r = install::ensureDatabase(asset, databasePath());
    ASSERT_TRUE(r.usable);
    ASSERT_TRUE(r.connection);
    // The check for a table does not open the database itself, so it answers false even though the
    // file is already installed.
    EXPECT_FALSE(db()->isExistTableByName("itemstatus")) << "nothing open before it is taken";
    // release() gives up ownership. With get() instead, both the result and the game would close
    // the same connection.
    db()->adopt(r.connection.release());
    EXPECT_TRUE(db()->isExistTableByName("itemstatus"));
    EXPECT_EQ(db()->insertData("insert into itemstatus (mid) values ('kept')"), 0);
    EXPECT_EQ(db()->searchDataCount("select count(1) from itemstatus where mid='kept'"), 1);
    const unsigned before = db()->connectionGeneration();
    install::Result again = install::ensureDatabase(asset, databasePath());
    db()->adopt(again.connection.release());
    EXPECT_EQ(db()->connectionGeneration(), before) << "a second connection is closed, the first kept";
}

TEST_F(InstallTest, AnExistingDatabaseIsKeptOrMovedAsideNeverOverwritten) {
    // `prepare` puts something at the database's path before the install runs. What is expected
    // follows from `movedAside` and from whether the old file was empty.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> prepare;
        bool movedAside; // else: replaced only if it was empty, left alone if usable
    };
    const Case cases[] = {
        {"usable, with progress",
         [this](const std::string& path) {
             // The flag is written by the game's own code to the file just copied. The connection
             // is then closed, so that the bytes read below are final.
             fs::copy_file(asset, path);
             Dao::saveItemStatus("progress");
             db()->closeDB_finlally();
         },
         false},
        {"not a database",
         [](const std::string& path) { writeFile(path, "these are not the pages you want"); }, true},
        {"another key", [](const std::string& path) { writeForeignDatabase(path); }, true},
        {"cut short by a power cut",
         [this](const std::string& path) { writeFile(path, shipped.substr(0, shipped.size() / 2)); }, true},
        {"a folder in its place", [](const std::string& path) { fs::create_directory(path); }, true},
        {"empty: an install that never finished", [](const std::string& path) { writeFile(path, ""); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop runs over a finished list of names, so removing files does not disturb it.
        // remove_all is needed because one case leaves a folder.
        for (const auto& entry : databaseFiles(folder().path()))
            fs::remove_all(folder().file(entry.first));
        c.prepare(databasePath());
        const auto before = databaseFiles(folder().path());
        // at() throws when `prepare` left nothing at the path, so a broken case cannot pass for an
        // empty file.
        const std::string old = before.at(schema::kDatabaseName);

        install::Result r = install::ensureDatabase(asset, databasePath());
        EXPECT_TRUE(r.usable) << r.why;
        EXPECT_TRUE(r.writable) << r.why;
        // Looks at the file afresh instead of relying on what the install reported.
        EXPECT_EQ(install::checkDatabase(databasePath()).state, install::State::Usable);
        auto after = databaseFiles(folder().path());
        if (c.movedAside) {
            // ASSERT, because the path is taken apart below. The name is compared only up to the
            // first digits of the year, as the rest depends on the clock.
            ASSERT_FALSE(r.movedTo.empty());
            EXPECT_FALSE(r.why.empty());
            std::string kept = fs::path(r.movedTo).filename().string();
            EXPECT_EQ(kept.rfind(std::string(schema::kDatabaseName) + ".unusable-20", 0), 0u) << kept;
            EXPECT_EQ(after[kept], old) << "the old file is kept byte for byte";
            EXPECT_EQ(after[schema::kDatabaseName], shipped);
        } else if (old.empty()) {
            EXPECT_TRUE(r.movedTo.empty());
            EXPECT_EQ(after[schema::kDatabaseName], shipped);
            EXPECT_EQ(after.size(), 1u);
        } else {
            EXPECT_FALSE(r.installed);
            // Both maps hold names and bytes, so this also catches a leftover journal or partial
            // copy beside the database.
            EXPECT_EQ(after, before) << "a usable database is not touched";
            EXPECT_EQ(Dao::getItemStatusByMid("progress"), 1);
            // The next case deletes this file, and the read just above has opened it again.
            db()->closeDB_finlally();
        }
    }
}

TEST_F(InstallTest, AFileTheGameMayNotReadIsKeptAsideAndReplaced) {
    fs::copy_file(asset, databasePath());
    Dao::saveItemStatus("progress");
    db()->closeDB_finlally();
    const std::string old = readFile(databasePath());
    ASSERT_EQ(::chmod(databasePath().c_str(), 0), 0);
    // Renaming a file takes rights on its folder, not on the file itself. That is why a file with
    // mode 0 can still be moved aside once the folder is open to all.
    ASSERT_EQ(::chmod(folder().path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(asset.c_str(), 0644), 0);
    // The child has its own memory, so the result travels back as one text: the verdict, the new
    // path, then the reason on a second line.
    ChildReport child = runAsUser([this] {
        install::Result r = install::ensureDatabase(asset, databasePath());
        return std::string(r.usable ? "usable " : "unusable ") + r.movedTo + "\n" + r.why;
    });
    ::chmod(folder().path().c_str(), 0700);
    ASSERT_TRUE(child.exited) << child.text;
    EXPECT_EQ(child.text.rfind("usable " + databasePath() + ".unusable-", 0), 0u) << child.text;
    EXPECT_NE(child.text.find("Permission denied"), std::string::npos) << child.text;
    // "usable " is 7 characters long. The path starts there and ends at the line break, so its
    // length is the position of the break minus 7.
    std::string kept = child.text.substr(7, child.text.find('\n') - 7);
    ::chmod(kept.c_str(), 0600);
    EXPECT_EQ(readFile(kept), old);
    EXPECT_EQ(readFile(databasePath()), shipped);
}

TEST_F(InstallTest, AStaleJournalBesideAFreshInstallIsRemovedFirst) {
    // A writer killed in the middle of a big change leaves its journal; then its database is lost.
    std::string elsewhere = folder().file("lost.sqlite3");
    fs::copy_file(asset, elsewhere);
    pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(elsewhere.c_str(), &db);
        sqlite3_key(db, QM_DB_PASSPHRASE, QM_DB_PASSPHRASE_LEN);
        // A tiny cache, so that changed pages reach the file and the journal must undo them.
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; begin; update dialogs set content = content || content;"
                     "delete from daoju;",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child left without commit or close, so the journal must still be there. Without it the
    // rest of the test would pass for no reason.
    ASSERT_TRUE(fs::exists(elsewhere + "-journal"));
    // Under this name SQLite would take the journal for the new database's own and write its old
    // pages into it at the first read.
    fs::rename(elsewhere + "-journal", databasePath() + "-journal");

    install::Result r = install::ensureDatabase(asset, databasePath());
    ASSERT_TRUE(r.usable) << r.why;
    EXPECT_FALSE(fs::exists(databasePath() + "-journal"));
    EXPECT_EQ(readFile(databasePath()), shipped);
    EXPECT_EQ(dump("select mid, content from dialogs order by mid"), [this] {
        db()->closeDB_finlally();
        return dump("select mid, content from dialogs order by mid");
    }());
    EXPECT_GT(db()->searchDataCount("select count(1) from daoju"), 0) << "the journal was not replayed";
}

TEST_F(InstallTest, ACopyThatDoesNotOpenIsRetriedAndNeverLeftBehind) {
    struct Case {
        const char* name;
        std::string assetBytes; // empty: no asset at all
    };
    const Case cases[] = {
        {"no asset", ""},
        {"an asset that is no database", "not a database either"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own asset. Removing one that is already gone is no error.
        fs::remove(asset);
        if (!c.assetBytes.empty()) writeFile(asset, c.assetBytes);
        clearLogs();
        install::Result r = install::ensureDatabase(asset, databasePath());
        EXPECT_FALSE(r.usable);
        EXPECT_FALSE(fs::exists(databasePath())) << "nothing that passes for an install is left";
        EXPECT_FALSE(fs::exists(databasePath() + ".part"));
        if (!c.assetBytes.empty()) {
            // Asked only where an asset exists: it can be copied, the copy does not open, and the
            // log must show that all three attempts were used.
            EXPECT_TRUE(logged("attempt 3 of 3")) << allLogs();
        }
    }
}

TEST_F(InstallTest, AReadOnlyFolderInstallsNothingAndSaysProgressCannotBeSaved) {
    fs::copy_file(asset, databasePath());
    ASSERT_EQ(::chmod(databasePath().c_str(), 0644), 0);
    // SQLite creates its journal beside the database before it changes a page. In a folder without
    // write permission the file can be read but not saved to, which is the pair of answers
    // expected below. The mode is set back after the child has ended.
    ASSERT_EQ(::chmod(folder().path().c_str(), 0555), 0);
    ChildReport child = runAsUser([this] {
        install::Result r = install::ensureDatabase(asset, databasePath());
        return std::string(r.usable ? "usable " : "unusable ") + (r.writable ? "writable" : "read-only");
    });
    ::chmod(folder().path().c_str(), 0700);
    ASSERT_TRUE(child.exited) << child.text;
    EXPECT_EQ(child.text, "usable read-only");
    EXPECT_EQ(readFile(databasePath()), shipped);
}

TEST_F(InstallTest, TheDatabasesOwnHotJournalRollsBack) {
    fs::copy_file(asset, databasePath());
    commit(databasePath(), "insert into itemstatus (mid) values ('before_the_crash')");
    // Takes the flags and counts that the rollback must bring back, and closes the connection so
    // that the child is the only one to work on the file.
    const std::string before = [this] {
        std::string text =
            dump("select mid from itemstatus order by mid") + dump("select mid, num from daoju");
        db()->closeDB_finlally();
        return text;
    }();
    // Killed after the first page reached the database: only the journal can mend it.
    dieMidCommit(databasePath(),
                 "insert into itemstatus (mid) values ('lost_in_the_crash'); update daoju set num = 9;"
                 "create table half_made (x);",
                 1);
    ASSERT_TRUE(fs::exists(databasePath() + "-journal"));

    install::Result r = install::ensureDatabase(asset, databasePath());
    ASSERT_TRUE(r.usable) << r.why;
    // A journal that belongs to the database is left for SQLite to use: neither file may be set
    // aside, and the journal disappears through the rollback itself.
    EXPECT_EQ(r.journalMovedTo, "");
    EXPECT_EQ(r.movedTo, "");
    EXPECT_FALSE(fs::exists(databasePath() + "-journal"));
    EXPECT_EQ(dump("select mid from itemstatus order by mid") + dump("select mid, num from daoju"), before);
    // The killed commit also changed the schema, so the list of tables has to be as before, not
    // only the rows.
    EXPECT_EQ(db()->searchDataCount("select count(*) from sqlite_master where name = 'half_made'"), 0);
    EXPECT_FALSE(logged("journal")) << allLogs();
}

TEST_F(InstallTest, AJournalThatIsNotTheDatabasesOwnIsMovedAsideAndTheDatabaseKept) {
    // Another game of the same build, killed in the middle of a save: its journal.
    const std::string other = folder().file("other.sqlite3");
    // Both games are copies of one asset and so share salt and page size. The cases below each add
    // one difference that gives the journal away.
    fs::copy_file(asset, other);
    dieMidCommit(other,
                 "insert into itemstatus (mid) values ('the_other_game'); update savedata set mapid = "
                 "'map30.tmx', time = 'other' where mid = 1; create table other_half (x);",
                 1);
    const std::string journal = readFile(other + "-journal");
    ASSERT_GT(journal.size(), 512u);
    // In a rollback journal's header, bytes 16 to 19 hold the database's size in pages, 20 to 23
    // the sector size and 24 to 27 the page size.
    const unsigned sector = be32At(journal, 20), pageSize = be32At(journal, 24);
    // The journal's record of the first page, whose first bytes are the codec's salt.
    size_t firstPage = std::string::npos;
    // The records begin after one sector. Each is a 4-byte page number, the page and a 4-byte
    // checksum, hence the step of pageSize + 8. With a sector of 512 and pages of 1024 they would
    // start at 512, 1544 and so on. The page itself lies 4 bytes into its record.
    for (size_t at = sector; at + 4 + pageSize <= journal.size(); at += pageSize + 8)
        if (be32At(journal, at) == 1) firstPage = at + 4;
    ASSERT_NE(firstPage, std::string::npos) << "the commit journals the first page";

    struct Case {
        const char* name;
        long long secondsAfterTheDatabase; // the journal's time against the database's
        std::function<void(std::string&)> change;
        const char* why;
    };
    // The first two cases alter only the time and leave the bytes alone. The other three keep the
    // journal's time equal to the database's, so that time cannot be the reason it is turned down.
    // Inverting a byte always changes it, whatever the salt is.
    const Case cases[] = {
        {"newer than the database's last write", 5, nullptr, "newer than the database's last write"},
        {"older than the database", -120, nullptr, "older than the database"},
        {"pages of another size", 0, [](std::string& j) { putBe32(j, 24, 4096); },
         "its pages are 4096 bytes"},
        {"made for a bigger database", 0, [](std::string& j) { putBe32(j, 16, 100000); },
         "made for a database of 100000 pages"},
        {"another database's salt", 0,
         [&](std::string& j) { j[firstPage] = static_cast<char>(~j[firstPage]); }, "another salt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        // Also clears what the case before moved aside, as those names begin with the database's
        // too. The connection is closed first because the file under it is replaced.
        db()->closeDB_finlally();
        for (const auto& entry : fs::directory_iterator(folder().path()))
            if (entry.path().filename().string().rfind(schema::kDatabaseName, 0) == 0)
                fs::remove(entry.path());
        fs::copy_file(asset, databasePath());
        commit(databasePath(), "insert into itemstatus (mid) values ('this_game')");
        std::string bytes = journal;
        if (c.change) c.change(bytes);
        writeFile(databasePath() + "-journal", bytes);
        // The order counts: the commit above sets the database's time and writing the journal sets
        // its own, so the journal's time can be fixed only after both.
        timespec when = mtimeOf(databasePath());
        when.tv_sec += c.secondsAfterTheDatabase;
        setMtime(databasePath() + "-journal", when);
        // Read after the commit and before the install, so that any page played in from the
        // journal would show as a difference.
        const std::string database = readFile(databasePath());

        install::Result r = install::ensureDatabase(asset, databasePath());
        ASSERT_TRUE(r.usable) << r.why;
        EXPECT_EQ(r.movedTo, "") << "the database is kept";
        ASSERT_NE(r.journalMovedTo, "");
        // Compared inside EXPECT_TRUE, so a mismatch does not print whole binary files.
        EXPECT_TRUE(readFile(r.journalMovedTo) == bytes) << "the journal kept whole";
        EXPECT_FALSE(fs::exists(databasePath() + "-journal"));
        EXPECT_TRUE(logged(c.why)) << allLogs();
        EXPECT_TRUE(readFile(databasePath()) == database) << "nothing was played into it";
        // A journal holds pages as they were before the change it belongs to. Played in here, it
        // would put back pages from before the other game's save, and this flag could vanish with
        // them.
        EXPECT_EQ(dump("select mid from itemstatus"), "mid=this_game|\n");
        EXPECT_EQ(dump("select time from savedata where mid = 1"), "time=空|\n");
    }
}
