// Shared helpers of the resource tests: a log catcher and the fixture folder as asset root.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "support/OffscreenCanvas.h"

namespace qe_test {

inline std::string fixture(const std::string& name) {
    return std::string(QM_ROOM_FIXTURES) + "/" + name;
}

// Writes the bytes to a file of this name in the test's temporary folder; gives its path.
inline std::string writeTemp(const std::string& name, const std::string& bytes) {
    std::string path = testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}
inline std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    return writeTemp(name, std::string(bytes.begin(), bytes.end()));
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

inline std::string str(const qe::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace qe_test
