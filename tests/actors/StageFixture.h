// A running scene on the headless clock, over the built asset root, for the actors and the
// widgets: the shared atlases in the frame cache, the silent sound backend keeping a record
// stamped with the frame clock, settings and writable files in a fresh folder per test.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/TempFolder.h"
#include "engine/EngineFixture.h"
#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"

namespace stage {

using qetest::kFrame;

// The engine tests' clean director and frame stepper, with the game's assets and sound on top.
class StageTest : public qetest::EngineTest {
public:
    // Seconds on the headless clock.
    static double now() {
        return static_cast<double>(qe::Director::getInstance()->getTotalFrames()) * kFrame;
    }

protected:
    void SetUp() override {
        qe::setLogToStderr(false);
        qe::setLogSink([this](const std::string& tag, const std::string& message) {
            logs.push_back(tag + ": " + message);
        });
        qetest::EngineTest::SetUp();

        qe::FileUtils* files = qe::FileUtils::getInstance();
        files->setAssetRoot(QM_TEST_ASSET_ROOT);
        files->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
        files->setWritablePath(folder.path());
        qe::UserDefault::getInstance()->setFilePath(folder.file("settings.txt"));
        qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        qe::SpriteFrameCache* frames = qe::SpriteFrameCache::getInstance();
        for (const char* atlas : {"player.plist", "balloon.plist", "gamesheet1.plist"})
            ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas)) << atlas << " is not in the asset root";

        auto silent = std::make_unique<qe::SilentAudioBackend>([] { return now(); });
        audio = silent.get();
        qe::AudioEngine::getInstance()->useBackend(std::move(silent));

        scene = runScene();
    }

    void TearDown() override {
        qe::TouchDispatcher::getInstance()->dropClaims();
        qetest::EngineTest::TearDown();
        qe::AudioEngine::end();
        qe::InputState::getInstance()->reset();
        qe::setLogSink(nullptr);
        qe::setLogToStderr(true);
    }

    // Runs frames until the clock has reached `seconds` since the start of the test.
    void until(double seconds) {
        while (now() + 1e-9 < seconds)
            frames(1);
    }
    void runFor(double seconds) { until(now() + seconds); }

    // A touch through the real input path, as the backends deliver it.
    void touchDown(int id, qe::Vec2 p) { qe::TouchDispatcher::getInstance()->touchBegan(id, p); }
    void touchMove(int id, qe::Vec2 p) { qe::TouchDispatcher::getInstance()->touchMoved(id, p); }
    void touchUp(int id, qe::Vec2 p) { qe::TouchDispatcher::getInstance()->touchEnded(id, p); }
    void tap(qe::Vec2 p, int id = 1) {
        touchDown(id, p);
        touchUp(id, p);
    }

    // What the silent backend heard, as "what file" lines with their times.
    std::vector<qe::AudioEvent> heard(const std::string& what) const {
        std::vector<qe::AudioEvent> out;
        for (const auto& e : audio->getEvents())
            if (e.what == what) out.push_back(e);
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    TempFolder folder;
    qe::Scene* scene = nullptr;
    qe::SilentAudioBackend* audio = nullptr;
    std::vector<std::string> logs;
};

} // namespace stage
