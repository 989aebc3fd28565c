// A real encrypted game database in a fresh writable folder for each test.
//
// The database is built once per run from the small story sources under fixtures/story and copied
// into each test's folder, so every test starts from the shipped shape: content rows, every item at
// count 0, no flags, six empty slots. Log lines are captured for the tests to read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "data/DBUtil.h"
#include "data/Schema.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tools/dbbuild/DatabaseBuilder.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        ASSERT_FALSE(templateFile().empty()) << "the fixture database could not be built";
        std::filesystem::copy_file(templateFile(), databasePath());
        qe::setLogToStderr(false);
        qe::setLogSink([this](const std::string& tag, const std::string& message) {
            logs_.push_back(tag + ": " + message);
        });
        qe::FileUtils::getInstance()->setWritablePath(temp_.path());
        db()->closeDB_finlally();
    }

    void TearDown() override {
        db()->setStatementHook(nullptr);
        db()->closeDB_finlally();
        qe::setLogSink(nullptr);
        qe::setLogToStderr(true);
    }

    static DBUtil* db() { return DBUtil::getInstance(); }
    std::string databasePath() const { return temp_.file(schema::kDatabaseName); }
    const TempFolder& folder() const { return temp_; }

    // True when a captured log line contains the text.
    bool logged(const std::string& part) const {
        for (const auto& line : logs_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string allLogs() const {
        std::string out;
        for (const auto& line : logs_)
            out += line + "\n";
        return out;
    }
    void clearLogs() { logs_.clear(); }

public:
    // The rows of a query joined as text, one "a|b|c" per row, for whole-state comparisons.
    static std::string dump(const std::string& sql) {
        std::string out;
        for (const auto& row : db()->searchData(sql)) {
            for (const auto& column : row)
                out += column.first + "=" + column.second + "|";
            out += "\n";
        }
        return out;
    }

private:
    static const std::string& templateFile() {
        static TempFolder folder;
        static std::string path = [] {
            story::StorySource source;
            if (!source.addFolder(std::string(QM_ROOM_FIXTURES) + "/story")) return std::string();
            std::string out = folder.file(schema::kDatabaseName);
            dbbuild::Summary summary;
            std::string error;
            if (!dbbuild::buildDatabase(source, out, summary, error)) return std::string();
            return out;
        }();
        return path;
    }

    TempFolder temp_;
    std::vector<std::string> logs_;
};
