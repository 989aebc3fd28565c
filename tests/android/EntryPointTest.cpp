#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ads/JavaVm.h"
#include "ads/MOGOAd.h"
#include "app/GameApplication.h"
#include "data/TempFolder.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/Jni.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/UserDefault.h"
#include "platform/android/native/AndroidView.h"

using qmtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

// What the VM does when the activity loads the game's library.
JavaVM* loadLibrary(JNIEnv* env, jint& version) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    version = JNI_OnLoad(vm, nullptr);
    return vm;
}

} // namespace

TEST(AndroidEntryPoint, LoadingTheLibraryLogsOnceMakesTheApplicationAndReachesJava) {
    qmtest::inFreshProcess([] {
        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_COUNTING, /*handToEngine=*/false);
        ASSERT_NE(env, nullptr);
        ASSERT_EQ(qe::jni::getJavaVM(), nullptr);
        ASSERT_EQ(qe::Application::getInstance(), nullptr);

        LogCapture log;
        jint version = 0;
        JavaVM* vm = loadLibrary(env, version);
        EXPECT_EQ(version, JNI_VERSION_1_6);
        Lines lines = log.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("main: ", 0), 0u) << lines[0];
        EXPECT_NE(dynamic_cast<GameApplication*>(qe::Application::getInstance()), nullptr);
        EXPECT_EQ(qe::jni::getJavaVM(), vm);

        // From now on the ad bridge reaches the Java side.
        MOGOAd::showBanner();
        EXPECT_EQ(qmtest::staticInt(env, QM_AD_JAVA_CLASS, "showBannerStaticCalls"), 1);
    });
}

TEST(AndroidEntryPoint, TheWholeAndroidPathLaunchesTheGameOnItsOwnView) {
    // Library load, then SDL's call of the main loop, over SDL's dummy video and audio: the
    // game launches on the Android view, fits the design size to it, installs its database
    // into the writable folder, and leaves the loop when the system asks it to quit.
    qmtest::inFreshProcess([] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        TempFolder folder("qm-android-");
        ASSERT_FALSE(folder.path().empty());
        const std::string writable = folder.path() + "/";

        JNIEnv* env = qmtest::startJavaVm(QM_TEST_JAVA_COUNTING, /*handToEngine=*/false);
        ASSERT_NE(env, nullptr);
        jint version = 0;
        loadLibrary(env, version);

        // A timer outside the game's scenes watches the frames and quits after a few.
        qe::Node* watcher = qe::Node::create();
        watcher->retain();
        int frames = 0;
        bool onAndroidView = false;
        qe::Size design;
        qe::Director::getInstance()->getScheduler()->schedule(
            [&](float) {
                qe::Director* director = qe::Director::getInstance();
                onAndroidView = dynamic_cast<qm::android::AndroidView*>(director->getOpenGLView()) != nullptr;
                design = director->getWinSize();
                if (++frames == 30) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
            },
            watcher, "watch", 0.0f, qe::kRepeatForever, 0.0f, false);

        std::string assets = QM_TEST_ASSET_ROOT;
        std::string w = writable;
        char program[] = "quillmoth";
        char assetsFlag[] = "--assets";
        char writableFlag[] = "--writable";
        char* argv[] = {program, assetsFlag, assets.data(), writableFlag, w.data(), nullptr};
        EXPECT_EQ(SDL_main(5, argv), 0);

        EXPECT_GE(frames, 30);
        EXPECT_TRUE(onAndroidView);
        // SDL's dummy screen is 1024 x 768, a 4:3 screen.
        EXPECT_FLOAT_EQ(design.width, 665.0f);
        EXPECT_FLOAT_EQ(design.height, 498.75f);
        EXPECT_TRUE(std::filesystem::is_regular_file(writable + GameApplication::kDatabaseName));
        EXPECT_FLOAT_EQ(qe::UserDefault::getInstance()->getFloatForKey("music_volum"), 0.4f);

        watcher->release();
    });
}
