// The install never overwrites a database that is there: a usable one is left alone, one that
// cannot be used is kept aside with the time in its name and replaced, an empty one is replaced,
// and every copy is checked and retried. Real files in real folders.
#include "DbFixture.h"

#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>

#include "BuildSettings.h"
#include "Child.h"
#include "Files.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/DatabaseInstall.h"

namespace fs = std::filesystem;

namespace {

// The files of the folder whose names begin with the database's, each with its bytes.
std::map<std::string, std::string> databaseFiles(const std::string& folder) {
    // The prefix match also picks up files such as a journal, a ".part" copy or a database moved
    // aside. Being a sorted map, two snapshots can be compared with a single ==, which covers
    // names and bytes alike.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(schema::kDatabaseName, 0) == 0)
            out[name] = entry.is_regular_file() ? readFile(entry.path().string()) : "<folder>";
    }
    return out;
}

// A database under another pass phrase: the game's key reads it as "not a database".
void writeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The key has to be set before the first statement, because the create table writes the first
    // pages and they must be encrypted under this key. 18 is the length of the phrase.
    sqlite3_key(db, "someone else's key", 18);
    sqlite3_exec(db, "create table dialogs (mid text); insert into dialogs values ('x');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

} // namespace

class InstallTest : public DbTest {
protected:
    // Turns the fixture's ready database into the asset, then empties its place, so each test
    // decides what the install finds there.
    void SetUp() override {
        DbTest::SetUp();
        // The shipped asset, and an empty slot in the writable folder where the game's copy goes.
        asset = folder().file("asset.sqlite3");
        fs::copy_file(databasePath(), asset);
        shipped = readFile(asset);
        // Closed before the file is removed; an open connection would go on using the deleted file
        // instead of the one installed later.
        db()->closeDB_finlally();
        fs::remove(databasePath());
    }
    std::string asset, shipped;
};

TEST_F(InstallTest, AnExistingDatabaseIsKeptOrMovedAsideNeverOverwritten) {
    struct Case {
        const char* name;
        // Puts the starting state at the database path; the loop has cleared that path beforehand.
        std::function<void(const std::string& path)> prepare;
        bool movedAside; // else: replaced only if it was empty, left alone if usable
    };
    const Case cases[] = {
        {"usable, with progress",
         [this](const std::string& path) {
             // The progress is written through Dao into a copy of the asset, so its bytes differ
             // from the shipped ones and a silent reinstall would be noticed. Closing the
             // connection leaves the file at rest before the snapshot is taken.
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
        // The loop walks a finished map, not the live directory, so removing entries is harmless
        // to it. remove_all is needed because one case leaves a folder behind under its
        // moved-aside name.
        for (const auto& entry : databaseFiles(folder().path()))
            fs::remove_all(folder().file(entry.first));
        c.prepare(databasePath());
        const auto before = databaseFiles(folder().path());
        // at() throws if prepare left nothing at the path. For the folder case the value is the
        // marker "<folder>", so the later comparison shows only that a folder was kept.
        const std::string old = before.at(schema::kDatabaseName);

        install::Result r = install::ensureDatabase(asset, databasePath());
        EXPECT_TRUE(r.usable) << r.why;
        EXPECT_TRUE(r.writable) << r.why;
        EXPECT_EQ(install::checkDatabase(databasePath()).state, install::State::Usable);
        auto after = databaseFiles(folder().path());
        if (c.movedAside) {
            ASSERT_FALSE(r.movedTo.empty());
            EXPECT_FALSE(r.why.empty());
            std::string kept = fs::path(r.movedTo).filename().string();
            // Only the start of the name is fixed, as the rest depends on when the test runs.
            EXPECT_EQ(kept.rfind(std::string(schema::kDatabaseName) + ".unusable-20", 0), 0u) << kept;
            EXPECT_EQ(after[kept], old) << "the old file is kept byte for byte";
            EXPECT_EQ(after[schema::kDatabaseName], shipped);
        } else if (old.empty()) {
            // An empty file holds nothing worth keeping, so it is replaced without a moved-aside
            // copy, and the single entry below shows that no journal or partial copy stays either.
            EXPECT_TRUE(r.movedTo.empty());
            EXPECT_EQ(after[schema::kDatabaseName], shipped);
            EXPECT_EQ(after.size(), 1u);
        } else {
            EXPECT_FALSE(r.installed);
            // Compared before Dao opens the database again, so the bytes seen are those the
            // install left.
            EXPECT_EQ(after, before) << "a usable database is not touched";
            EXPECT_EQ(Dao::getItemStatusByMid("progress"), 1);
            db()->closeDB_finlally();
        }
    }
}

TEST_F(InstallTest, AFileTheGameMayNotReadIsKeptAsideAndReplaced) {
    fs::copy_file(asset, databasePath());
    Dao::saveItemStatus("progress");
    db()->closeDB_finlally();
    const std::string old = readFile(databasePath());
    // Mode 0 denies reading even to the owner, but root would ignore it, which is why the install
    // runs through runAsUser. The folder is opened to everyone so that user can rename and create
    // files in it, and the asset is made readable for the copy.
    ASSERT_EQ(::chmod(databasePath().c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder().path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(asset.c_str(), 0644), 0);
    ChildReport child = runAsUser([this] {
        install::Result r = install::ensureDatabase(asset, databasePath());
        // The outcome is packed into one string: the verdict, the moved-aside path, a newline,
        // then the reason. The checks below take it apart again.
        return std::string(r.usable ? "usable " : "unusable ") + r.movedTo + "\n" + r.why;
    });
    ::chmod(folder().path().c_str(), 0700);
    ASSERT_TRUE(child.exited) << child.text;
    EXPECT_EQ(child.text.rfind("usable " + databasePath() + ".unusable-", 0), 0u) << child.text;
    EXPECT_NE(child.text.find("Permission denied"), std::string::npos) << child.text;
    // "usable " is 7 characters long, so the path starts at index 7 and runs up to the newline.
    // The kept file still has mode 0, hence the chmod before reading it.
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
        // The child opens its own connection and leaves through _exit with the transaction still
        // open. Neither commit, rollback nor close runs, so the journal stays on disk.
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
    // Guards the setup: without a journal left over, the rest of the test would prove nothing.
    ASSERT_TRUE(fs::exists(elsewhere + "-journal"));
    // SQLite looks for a journal under the database's name plus "-journal". Under this name it
    // could be rolled back into the fresh copy on first opening, putting another file's pages into
    // it.
    fs::rename(elsewhere + "-journal", databasePath() + "-journal");

    install::Result r = install::ensureDatabase(asset, databasePath());
    ASSERT_TRUE(r.usable) << r.why;
    EXPECT_FALSE(fs::exists(databasePath() + "-journal"));
    EXPECT_EQ(readFile(databasePath()), shipped);
    // The lambda closes the connection before its dump, so the rows are read through a newly
    // opened one and must be the same.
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
        // Removing a file that is not there is no error, so this also works in the second case,
        // where the first has left no asset.
        fs::remove(asset);
        if (!c.assetBytes.empty()) writeFile(asset, c.assetBytes);
        // Keeps the retry check below from matching a line logged earlier.
        clearLogs();
        install::Result r = install::ensureDatabase(asset, databasePath());
        EXPECT_FALSE(r.usable);
        EXPECT_FALSE(fs::exists(databasePath())) << "nothing that passes for an install is left";
        EXPECT_FALSE(fs::exists(databasePath() + ".part"));
        if (!c.assetBytes.empty()) {
            // Reaching the third attempt means the two before it were given up as well. The case
            // with no asset is not held to this.
            EXPECT_TRUE(logged("attempt 3 of 3")) << allLogs();
        }
    }
}

TEST_F(InstallTest, AReadOnlyFolderInstallsNothingAndSaysProgressCannotBeSaved) {
    fs::copy_file(asset, databasePath());
    ASSERT_EQ(::chmod(databasePath().c_str(), 0644), 0);
    // Set last, since the copy above needs a writable folder. Without write permission here,
    // nothing can be created or renamed beside the database, including the journal SQLite needs
    // for a change.
    ASSERT_EQ(::chmod(folder().path().c_str(), 0555), 0);
    ChildReport child = runAsUser([this] {
        install::Result r = install::ensureDatabase(asset, databasePath());
        return std::string(r.usable ? "usable " : "unusable ") + (r.writable ? "writable" : "read-only");
    });
    ::chmod(folder().path().c_str(), 0700);
    ASSERT_TRUE(child.exited) << child.text;
    // Being readable is enough for usable; the writable flag separately reports that saving will
    // not work.
    EXPECT_EQ(child.text, "usable read-only");
    EXPECT_EQ(readFile(databasePath()), shipped);
}
