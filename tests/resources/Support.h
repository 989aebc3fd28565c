// Shared helpers of the resource tests: a log catcher and the fixture folder as asset root.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

namespace qe_test {

inline std::string fixture(const std::string& name) {
    return std::string(QM_ROOM_FIXTURES) + "/" + name;
}

// Collects every log line while alive; quiet on stderr so test output stays readable.
class LogCapture {
public:
    LogCapture() {
        qe::setLogToStderr(false);
        qe::setLogSink([this](const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    ~LogCapture() {
        qe::setLogSink(nullptr);
        qe::setLogToStderr(true);
    }
    bool contains(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string all() const {
        std::string out;
        for (const auto& l : lines)
            out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;
};

// Every test starts with the fixtures as the asset root and an empty autorelease pool, and
// drains the pool at the end, as a frame would.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qe::FileUtils::getInstance()->setAssetRoot(QM_ROOM_FIXTURES);
        qe::FileUtils::getInstance()->setSearchPaths({});
        qe::AutoreleasePool::getInstance()->clear();
    }
    void TearDown() override { qe::AutoreleasePool::getInstance()->clear(); }
    void endFrame() { qe::AutoreleasePool::getInstance()->clear(); }
};

} // namespace qe_test
