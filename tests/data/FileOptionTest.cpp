/*
 * Checks FileOption against real files in a temporary folder, judging each call by its return
 * value, the bytes left on disk and the lines it logs. The fixture makes that folder the writable
 * path and gathers the log lines tagged "file" for the tests to compare. Two ways of naming files
 * meet here: getFileByName, saveFile and deleteFile are given names relative to the writable path,
 * while the other calls get full paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "Files.h"
#include "TempFolder.h"
#include "data/FileOption.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Asks the system directly, so the tests do not lean on FileOption::isFileExist, which has a test
// of its own. Any stat failure counts as absent.
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Collects what the file functions log.
class FileOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        qe::FileUtils::getInstance()->setWritablePath(dir.path());
        qe::setLogSink([this](const std::string& tag, const std::string& m) {
            if (tag == "file") lines.push_back(m);
        });
    }
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { qe::setLogSink(nullptr); }
    TempFolder dir;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(FileOptionTest, IsFileExist) {
    writeFile(dir.file("a.txt"), "x");
    EXPECT_TRUE(FileOption::isFileExist(dir.file("a.txt")));
    EXPECT_TRUE(FileOption::isFileExist(dir.path())) << "a folder opens for reading";
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(FileOption::isFileExist(dir.file("missing")));
    // Comparing the whole list also shows that the miss logged exactly one line.
    EXPECT_EQ(lines, (std::vector<std::string>{"file is not exist"}));
}

TEST_F(FileOptionTest, CopyDataCopiesBytesUnchanged) {
    // The length is passed because a plain literal would end at the zero byte: 6 letters plus 5
    // single bytes make 11.
    const std::string bytes("SQLite\0\xff\n\r\x01", 11);
    writeFile(dir.file("src.bin"), bytes);
    FileOption::copyData(dir.file("src.bin"), dir.file("dst.bin"));
    EXPECT_EQ(readFile(dir.file("dst.bin")), bytes);
    // Over an older copy too.
    writeFile(dir.file("src.bin"), "new");
    FileOption::copyData(dir.file("src.bin"), dir.file("dst.bin"));
    // Three bytes replace eleven, so any tail of the older copy would show up here.
    EXPECT_EQ(readFile(dir.file("dst.bin")), "new");
    EXPECT_FALSE(exists(dir.file("dst.bin.part")));
}

TEST_F(FileOptionTest, CopyDataOfAnUnreadableSourceCreatesNothing) {
    FileOption::copyData(dir.file("missing.sqlite3"), dir.file("quillmoth.sqlite3"));
    EXPECT_FALSE(exists(dir.file("quillmoth.sqlite3")))
        << "an empty file would pass for an installed database";
    // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("missing.sqlite3"), std::string::npos) << lines.back();
    // An existing destination is left as it was.
    writeFile(dir.file("quillmoth.sqlite3"), "installed");
    FileOption::copyData(dir.file("missing.sqlite3"), dir.file("quillmoth.sqlite3"));
    EXPECT_EQ(readFile(dir.file("quillmoth.sqlite3")), "installed");
}

TEST_F(FileOptionTest, CopyDataIntoAFolderThatCannotBeWrittenLeavesNoPart) {
    ASSERT_TRUE(FileOption::createDirectory(dir.file("ro")));
    writeFile(dir.file("src.bin"), "db");
    ::chmod(dir.file("ro").c_str(), 0555);
    if (::geteuid() == 0) {
        ::chmod(dir.file("ro").c_str(), 0755);
        // As root the folder stays writable; aim at a folder that does not exist instead.
        FileOption::copyData(dir.file("src.bin"), dir.file("nowhere/dst.bin"));
        EXPECT_FALSE(exists(dir.file("nowhere/dst.bin")));
        return;
    }
    // Mode 0555 still lets the folder be searched, so the checks below can look inside it, but no
    // file can be created there.
    FileOption::copyData(dir.file("src.bin"), dir.file("ro/dst.bin"));
    EXPECT_FALSE(exists(dir.file("ro/dst.bin")));
    EXPECT_FALSE(exists(dir.file("ro/dst.bin.part")));
}

TEST_F(FileOptionTest, GetFileByName) {
    struct Case {
        const char* title;
        std::string content;
        std::string want;
        const char* lengthLine;
    };
    // The logged length counts bytes, not characters: "hello " is 6 and the two Chinese characters
    // take 3 each in UTF-8, giving 12. In the second case all 5 bytes are counted though only "ab"
    // is returned.
    const std::vector<Case> cases = {
        {"plain text", "hello 你好", "hello 你好", "count the file content len = 12"},
        {"stops at a zero byte", std::string("ab\0cd", 5), "ab", "count the file content len = 5"},
        {"empty file", "", "", "count the file content len = 0"},
    };
    for (const auto& c : cases) {
        // Without this, front() below would still be the line of the first case.
        lines.clear();
        writeFile(dir.file("t.txt"), c.content);
        EXPECT_EQ(FileOption::getFileByName("t.txt"), c.want) << c.title;
        ASSERT_FALSE(lines.empty()) << c.title;
        EXPECT_EQ(lines.front(), c.lengthLine) << c.title;
    }
    lines.clear();
    EXPECT_EQ(FileOption::getFileByName("missing.txt"), "");
    EXPECT_EQ(lines, (std::vector<std::string>{"open file error."}));
}

TEST_F(FileOptionTest, SaveCreateAndDelete) {
    EXPECT_TRUE(FileOption::saveFile("存档", "save.txt"));
    EXPECT_EQ(readFile(dir.file("save.txt")), "存档");
    EXPECT_EQ(lines.front(), "wanna save file path = " + dir.file("save.txt"));
    // Missing parent folders are not created; the save fails instead.
    EXPECT_FALSE(FileOption::saveFile("x", "no/such/folder.txt"));
    EXPECT_EQ(lines.back(), "save file error.");

    writeFile(dir.file("c.txt"), "old");
    EXPECT_TRUE(FileOption::createFile(dir.file("c.txt")));
    EXPECT_EQ(readFile(dir.file("c.txt")), "") << "an existing file is emptied";
    EXPECT_FALSE(FileOption::createFile(dir.file("no/such/c.txt")));

    EXPECT_TRUE(FileOption::createDirectory(dir.file("d")));
    EXPECT_TRUE(FileOption::createDirectory(dir.file("d"))) << "already there counts";
    EXPECT_FALSE(FileOption::createDirectory(dir.file("no/such/d")));

    EXPECT_TRUE(FileOption::deleteFile("save.txt"));
    EXPECT_FALSE(exists(dir.file("save.txt")));
    EXPECT_FALSE(FileOption::deleteFile("save.txt")) << "nothing left to remove";
}
