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

// A software-rendered surface of w x h pixels showing the world at one pixel per unit, with
// the origin at the bottom-left pixel.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<qe::Renderer>(sdl_);
        renderer_->setViewport(qe::Size(static_cast<float>(w), static_cast<float>(h)), w, h, 1.0f,
                               qe::Vec2());
    }
    ~Canvas() {
        renderer_.reset();
        qe::Texture2D::releaseHandlesFor(sdl_);
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    qe::Renderer& renderer() { return *renderer_; }
    // Clears to transparent and draws the node's tree.
    void draw(qe::Node* node) {
        renderer_->beginFrame();
        renderer_->clear(qe::Color4B(0, 0, 0, 0));
        node->visit(*renderer_, qe::Affine::IDENTITY, 255, qe::Color3B::WHITE);
    }
    // The pixel covering world point (x + 0.5, y + 0.5), y up.
    qe::Color4B at(int x, int y) const {
        const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + (h_ - 1 - y) * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return qe::Color4B(p[0], p[1], p[2], p[3]);
    }
    std::vector<uint8_t> pixels() const {
        std::vector<uint8_t> out;
        for (int y = 0; y < h_; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
            out.insert(out.end(), row, row + w_ * 4);
        }
        return out;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<qe::Renderer> renderer_;
};

inline std::string str(const qe::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace qe_test
