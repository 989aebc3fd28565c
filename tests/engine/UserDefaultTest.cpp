/*
 * Checks the settings store against a real file in a temporary folder, including what it does with
 * a file it cannot read. The store is one shared instance, so each test first points it at its own
 * path. A reload drops what is in memory, and the next read goes to the file, which is also when a
 * complaint is logged. Messages tagged "settings" are collected so the tests can count them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using qe::UserDefault;

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder_.path();
        ASSERT_FALSE(dir.empty());
        path = dir + "/settings.txt";
        UserDefault::getInstance()->setFilePath(path);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        qe::setLogSink([this](const std::string& tag, const std::string& m) {
            if (tag == "settings") lines.push_back(m);
        });
    }
    void TearDown() override { qe::setLogSink(nullptr); }
    // Replaces the whole file with exactly these bytes. The store notices only after a reload.
    void write(const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    TempFolder folder_{"qm-settings-"};
    std::string dir, path;
    std::vector<std::string> lines;
};

} // namespace

TEST_F(SettingsStore, AbsentKeysReadZeroAndSetsPersistAtOnce) {
    auto* s = UserDefault::getInstance();
    EXPECT_EQ(s->getIntegerForKey("LAST_SAVE_ID"), 0);
    EXPECT_FLOAT_EQ(s->getFloatForKey("music_volum"), 0.0f);
    s->setIntegerForKey("LAST_SAVE_ID", 3);
    s->setFloatForKey("music_volum", 0.4f);
    s->setFloatForKey("effect_volum", 0.6f);
    s->reload(); // as a new process would read it
    EXPECT_EQ(s->getIntegerForKey("LAST_SAVE_ID"), 3);
    EXPECT_FLOAT_EQ(s->getFloatForKey("music_volum"), 0.4f);
    EXPECT_FLOAT_EQ(s->getFloatForKey("effect_volum"), 0.6f);
    // A negative number has to survive the way through the text file as well.
    s->setIntegerForKey("LAST_SAVE_ID", -2);
    s->reload();
    EXPECT_EQ(s->getIntegerForKey("LAST_SAVE_ID"), -2);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SettingsStore, BrokenFilesLogOnceAndReadEmpty) {
    struct Case {
        const char* title;
        std::string text;
    };
    // The binary case passes its length, because it starts with a zero byte and would otherwise
    // become an empty string.
    const std::vector<Case> cases = {
        {"not ours", "<?xml version=\"1.0\"?><map/>"},
        {"garbage value", "# quillmoth settings 1\nmusic_volum\tloud\n"},
        {"line without a value", "# quillmoth settings 1\nLAST_SAVE_ID\n"},
        {"binary", std::string("\0\x01\x02\xff", 4)},
    };
    auto* s = UserDefault::getInstance();
    for (const auto& c : cases) {
        write(c.text);
        s->reload();
        // Cleared after the reload, so the one line expected below must come from the reads. Two
        // reads follow, and the second must not log again.
        lines.clear();
        EXPECT_EQ(s->getIntegerForKey("LAST_SAVE_ID"), 0) << c.title;
        EXPECT_FLOAT_EQ(s->getFloatForKey("music_volum"), 0.0f) << c.title;
        EXPECT_EQ(lines.size(), 1u) << c.title;
        // The next set replaces the broken file with a good one.
        s->setFloatForKey("music_volum", 0.5f);
        s->reload();
        EXPECT_FLOAT_EQ(s->getFloatForKey("music_volum"), 0.5f) << c.title;
    }
}

TEST_F(SettingsStore, EmptyFileIsBrokenButAMissingOneIsAFirstRun) {
    auto* s = UserDefault::getInstance();
    s->reload();
    EXPECT_EQ(s->getIntegerForKey("flag"), 0);
    EXPECT_TRUE(lines.empty()) << "nothing stored yet is no fault";
    // An empty file reads as 0 just like a missing one; only the logged line tells them apart.
    write("");
    s->reload();
    EXPECT_EQ(s->getIntegerForKey("flag"), 0);
    EXPECT_EQ(lines.size(), 1u);
}
