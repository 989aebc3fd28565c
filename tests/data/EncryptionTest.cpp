// The database on disk: really encrypted, and broken files or folders fail with a log line, not a
// crash.
#include "DbFixture.h"
#include "Files.h"
#include "Program.h"

#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BuildSettings.h"
#include "data/Dao.h"

namespace {

std::string keyPragma(const std::string& phrase) {
    std::string quoted;
    for (char c : phrase)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return "PRAGMA key='" + quoted + "';";
}

} // namespace

TEST_F(DbTest, PlainShellCannotReadTheFile) {
    std::string bytes = readFile(databasePath());
    // A tiny or missing file would pass the next two checks without proving anything, so the size
    // is checked first.
    ASSERT_GT(bytes.size(), 1024u);
    EXPECT_NE(bytes.compare(0, 15, "SQLite format 3"), 0) << "no plain header";
    EXPECT_EQ(bytes.find("老槐树"), std::string::npos) << "no story text in the clear";

    ProgramResult plain = runProgram({"sqlite3", databasePath(), "select count(*) from sqlite_master;"});
    EXPECT_NE(plain.exitCode, 0);
    EXPECT_NE(plain.output.find("file is not a database"), std::string::npos) << plain.output;
}

TEST_F(DbTest, CipherShellWithThePassPhraseReadsEveryTable) {
    Dao::saveItemStatus("seen_it");
    SaveData data(2, "t", "map01.tmx", 1, 1, 1, "");
    ASSERT_TRUE(Dao::saveGame(&data));
    // The connection is closed before another program opens the file, and again below, because
    // counting the rows reopens it.
    db()->closeDB_finlally();

    std::vector<std::string> names;
    for (const auto& table : schema::tables())
        names.push_back(table.name);
    names.push_back(schema::flagSnapshotName(2));
    names.push_back(schema::itemSnapshotName(2));
    // The query and its expected output grow together, one statement and one line per table. The
    // shell prints columns with a bar between them, so a table with three rows gives "dialogs|3".
    std::string query, expected;
    for (const auto& name : names) {
        query += "select '" + name + "', count(*) from " + name + ";";
        expected += name + "|" + std::to_string(db()->searchDataCount("select count(*) from " + name)) + "\n";
    }
    db()->closeDB_finlally();
    ProgramResult shell =
        runProgram({"sqlcipher", "-cmd", keyPragma(QM_DB_PASSPHRASE), databasePath(), query});
    EXPECT_EQ(shell.exitCode, 0) << shell.output;
    EXPECT_EQ(shell.output, expected);

    // For the wrong phrase only the message is checked, not the exit code.
    ProgramResult wrong =
        runProgram({"sqlcipher", "-cmd", keyPragma("not the phrase"), databasePath(), query});
    EXPECT_NE(wrong.output.find("not a database"), std::string::npos) << wrong.output;
}

TEST_F(DbTest, WrongKeyOrPlainFileFailsAtTheFirstStatement) {
    struct Case {
        const char* name;
        std::vector<std::string> make; // shell command that writes the database file
    };
    std::string path = databasePath();
    const Case cases[] = {
        {"another pass phrase",
         {"sqlcipher", "-cmd", keyPragma("another phrase"), path, "create table t (a);"}},
        {"a plain database", {"sqlite3", path, "create table t (a);"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db()->closeDB_finlally();
        // The fixture's copy has to go first, or the shell would open that file instead of
        // creating a new one with its own key.
        std::remove(path.c_str());
        ASSERT_EQ(runProgram(c.make).exitCode, 0);
        clearLogs();

        // Setting a key does not test it, so the mismatch appears only when a statement first
        // reads the file. Code 26 is SQLite's "not a database", and reads then give 0 or null
        // while writes log and leave no transaction open.
        EXPECT_EQ(Dao::getItemStatusByMid("x"), 0);
        EXPECT_TRUE(logged("查询记录条数失败，错误码:26，错误原因:file is encrypted or is not a database"))
            << allLogs();
        EXPECT_EQ(Dao::getTTBByMid("yard_tree"), nullptr);
        EXPECT_TRUE(logged("查询失败，错误码:26，")) << allLogs();
        Dao::saveItemStatus("x");
        EXPECT_TRUE(logged("插入记录失败，错误码:26，")) << allLogs();
        SaveData data(1, "t", "map01.tmx", 0, 0, 1, "");
        EXPECT_FALSE(Dao::saveGame(&data));
        EXPECT_EQ(db()->transactionDepth(), 0);
    }
}

TEST_F(DbTest, DamagedFilesFailWithALogLine) {
    // The dialogs' own page, so the damage sits where the game reads.
    int dialogsPage = db()->searchDataCount("select rootpage from sqlite_master where name = 'dialogs'");
    int pageSize = db()->searchDataCount("PRAGMA cipher_page_size");
    // Page 1 is damaged in a case of its own, so the dialogs must start on a later page for the
    // cases to differ.
    ASSERT_GT(dialogsPage, 1);
    ASSERT_GT(pageSize, 0);
    db()->closeDB_finlally();
    std::string good = readFile(databasePath());
    ASSERT_GT(good.size(), static_cast<size_t>(dialogsPage * pageSize));
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string firstPage = good, middlePage = good;
    // Flipping bits with a nonzero mask changes every byte in the range, whatever it held before.
    for (size_t i = 100; i < 900; ++i)
        firstPage[i] = static_cast<char>(firstPage[i] ^ 0x5a);
    // Pages are numbered from 1, so page 5 of 4096 bytes would start at byte 16384.
    size_t page = static_cast<size_t>((dialogsPage - 1) * pageSize);
    for (size_t i = page + 16; i < page + 200; ++i)
        middlePage[i] = static_cast<char>(i * 7);
    // The damaged copies all come from the same good bytes, so no case builds on another. SQLite
    // takes a zero-length file for a new database, so in the last case the failures come from
    // tables that do not exist.
    const Case cases[] = {
        {"first page scrambled", firstPage},
        {"the dialogs page scrambled", middlePage},
        {"cut in the middle of a page", good.substr(0, page + pageSize / 2)},
        {"cut to a few bytes", good.substr(0, 10)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is replaced only while it is closed, so pages cached by the old connection
        // cannot hide the damage.
        db()->closeDB_finlally();
        writeFile(databasePath(), c.bytes);
        clearLogs();
        // Walk every table the game reads, then write: nothing may crash, something must log.
        for (const auto& table : schema::tables())
            db()->searchData(std::string("select * from ") + table.name);
        Dao::getTTBByMid("yard_tree");
        Dao::getItemStatusByMid("x");
        Dao::saveItemStatus("x");
        EXPECT_TRUE(logged("失败，错误码:")) << allLogs();
        EXPECT_EQ(db()->transactionDepth(), 0);
    }
}

TEST_F(DbTest, AFolderThatCannotHoldTheFileIsLoggedAndRetried) {
    // A path that runs through a regular file cannot be opened even by root, so this case needs no
    // child process. Code 14 is SQLite's "cannot open".
    std::string notAFolder = folder().file("plain_file");
    writeFile(notAFolder, "x");
    qe::FileUtils::getInstance()->setWritablePath(notAFolder + "/inside");
    EXPECT_EQ(Dao::getItemStatusByMid("x"), 0);
    EXPECT_TRUE(logged("打开数据库失败，错误码:14，")) << allLogs();
    EXPECT_TRUE(logged("plain_file/inside/quillmoth.sqlite3")) << "names the file\n" << allLogs();
    EXPECT_TRUE(logged("查询记录条数失败，错误码:14，")) << "the query reports its own failure\n"
                                                         << allLogs();
    Dao::saveItemStatus("x");
    EXPECT_TRUE(logged("插入记录失败，错误码:14，")) << allLogs();

    // No reset call is needed after a failed open, because the next operation tries again with the
    // path set at that moment.
    qe::FileUtils::getInstance()->setWritablePath(folder().path());
    EXPECT_EQ(db()->searchDataCount("select count(1) from dialogs"), 3) << "the next operation opens again";
}

// Runs in a child so that, when the tests run as root, the child can give the rights up: a
// read-only folder means nothing to root.
TEST_F(DbTest, AReadOnlyFolderStillReadsAndLogsEveryWrite) {
    Dao::saveItemStatus("kept");
    // SQLite connections must not be used across a fork, so the child has to open its own.
    db()->closeDB_finlally();
    std::string before = readFile(databasePath());
    // Others may read the file but not write it, and the folder lets nobody add the journal file
    // that SQLite needs beside it for a write.
    ASSERT_EQ(::chmod(databasePath().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder().path().c_str(), 0555), 0);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The group goes first, since a process that has given up root can no longer change it.
        // Exit code 3 means the rights could not be dropped and 4 that the report was not fully
        // written. The child leaves through _exit so that it never runs the rest of the test
        // program.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        clearLogs();
        bool read = Dao::getItemStatusByMid("kept") == 1;
        Dao::saveItemStatus("lost");
        SaveData data(1, "t", "map01.tmx", 0, 0, 1, "");
        bool saved = Dao::saveGame(&data);
        // The first line sums up the two results, and the child's log lines follow, since the
        // parent cannot see the child's memory.
        std::string report =
            std::string(read ? "read " : "noread ") + (saved ? "saved\n" : "unsaved\n") + allLogs();
        ssize_t w = ::write(pipeFds[1], report.data(), report.size());
        ::_exit(w == static_cast<ssize_t>(report.size()) ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buf[4096];
    ssize_t n;
    // The pipe is emptied before waiting, because a report larger than its buffer would block the
    // child in write while the parent waited for it. The loop ends once the child's end closes,
    // which needs the parent's own write end closed too.
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
        report.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    // The folder gets its rights back before the first ASSERT, which returns at once on failure
    // and would leave it read-only.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(folder().path().c_str(), 0700);

    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed\n" << report;
    ASSERT_EQ(WEXITSTATUS(status), 0) << report;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // report begins with the line.
    EXPECT_EQ(report.rfind("read unsaved\n", 0), 0u) << report;
    EXPECT_NE(report.find("插入记录失败，错误码:"), std::string::npos) << report;
    EXPECT_EQ(readFile(databasePath()), before) << "nothing already saved was touched";
}
