/*
 * Drives the Android main function from command line to exit code over SDL's dummy video, with a
 * small application object in place of the real game. Launching changes process-wide state, and a
 * second launch is refused, so each test body runs through inFreshProcess. Where a test needs an
 * application it constructs one before runMain; the launch callback then records the view and
 * paths it finds, and the test compares that record with the returned code.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ads/JavaVm.h"
#include "data/TempFolder.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "platform/android/native/AndroidView.h"

namespace {

// Stands in for the game: notes what the launch found, then runs a scene that ends the
// program after a few frames.
class ProbeApplication : public qe::Application {
public:
    explicit ProbeApplication(bool launches) : launches_(launches) {}

    // Copies what it finds into members because the director no longer has the view once runMain
    // returns.
    bool applicationDidFinishLaunching() override {
        qe::Director* director = qe::Director::getInstance();
        viewWasAndroid = dynamic_cast<qm::android::AndroidView*>(director->getOpenGLView()) != nullptr;
        if (director->getOpenGLView()) frame = director->getOpenGLView()->getFrameSize();
        assetRoot = qe::FileUtils::getInstance()->getAssetRoot();
        writablePath = qe::FileUtils::getInstance()->getWritablePath();
        // Recording comes before this exit, so the failed launch can still be checked for its
        // view.
        if (!launches_) return false;
        qe::Scene* scene = qe::Scene::create();
        scene->schedule(
            [this](float) {
                // The third call ends the loop. The test expects exactly 3, so a frame run after
                // end() would show up as a larger count.
                if (++frames == 3) qe::Director::getInstance()->end();
            },
            0.0f, "count");
        director->runWithScene(scene);
        return true;
    }

    bool viewWasAndroid = false;
    qe::Size frame;
    std::string assetRoot, writablePath;
    int frames = 0;

private:
    bool launches_;
};

// SDL_main takes non-const char pointers, hence the string copies and the char arrays. The count
// of 5 leaves out the closing nullptr.
int runMain(const std::string& assets, const std::string& writable) {
    std::string a = assets, w = writable;
    char program[] = "quillmoth";
    char assetsFlag[] = "--assets";
    char writableFlag[] = "--writable";
    char* argv[] = {program, assetsFlag, a.data(), writableFlag, w.data(), nullptr};
    return SDL_main(5, argv);
}

} // namespace

TEST(AndroidMain, LaunchesOverItsOwnViewAndRunsPacedFramesUntilTheGameEnds) {
    qmtest::inFreshProcess([] {
        // SDL's dummy video stands in for the activity's surface.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        TempFolder folder("qm-android-");
        ASSERT_FALSE(folder.path().empty());
        std::string writable = folder.path() + "/files/";

        ProbeApplication app(true);
        Uint64 start = SDL_GetPerformanceCounter();
        EXPECT_EQ(runMain(folder.path() + "/files/assets", writable), 0);
        // The cast comes before the division, which keeps the fraction. Three frames last 50 ms;
        // the limit of 2.5 / 60 s is about 41.7 ms, half a frame less.
        double seconds =
            static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();

        EXPECT_TRUE(app.viewWasAndroid);
        EXPECT_GT(app.frame.width, 0.0f);
        EXPECT_GT(app.frame.height, 0.0f);
        // The folder went in without a trailing slash and must come out with one.
        EXPECT_EQ(app.assetRoot, folder.path() + "/files/assets/");
        EXPECT_EQ(app.writablePath, writable);
        EXPECT_EQ(app.frames, 3);
        // Three frames at 1/60 s each cannot come sooner than the pacing lets them.
        EXPECT_GE(seconds, 2.5 / 60.0);
        // Everything the loop made is gone again.
        EXPECT_EQ(qe::Director::getInstance()->getOpenGLView(), nullptr);

        // Launch runs once per process.
        EXPECT_EQ(runMain(folder.path() + "/files/assets", writable), 1);
    });
}

TEST(AndroidMain, AFailedLaunchEndsWithoutALoop) {
    qmtest::inFreshProcess([] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        TempFolder folder("qm-android-");
        ProbeApplication app(false);
        EXPECT_EQ(runMain(folder.path() + "/assets", folder.path() + "/"), 1);
        EXPECT_TRUE(app.viewWasAndroid);
        EXPECT_EQ(app.frames, 0);
    });
}

TEST(AndroidMain, WithoutAnApplicationNothingStarts) {
    qmtest::inFreshProcess([] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        TempFolder folder("qm-android-");
        ASSERT_EQ(qe::Application::getInstance(), nullptr);
        EXPECT_EQ(runMain(folder.path() + "/assets", folder.path() + "/"), 1);
        // SDL_WasInit returns the initialised subsystems among those asked for, so 0 means video
        // is not running after the refusal.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    });
}
