// The game's main loop on Android, run by SDL's activity on the game's own thread once the
// surface exists. The native entry point (EntryPoint.cpp) has made the application by then.
//
// The activity passes "--assets DIR --writable DIR": where it unpacked the packaged assets and
// where the game may write.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "platform/android/native/AndroidEvents.h"
#include "platform/android/native/AndroidView.h"

namespace {

constexpr const char* kTag = "android";

// A game step that took longer than this (the system stalled us) counts as this long, so that
// timers do not leap ahead.
constexpr double kLongestStep = 0.25;

struct LaunchOptions {
    std::string assetRoot;
    std::string writablePath;
};

LaunchOptions readOptions(int argc, char* argv[]) {
    LaunchOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--assets") == 0) {
            options.assetRoot = argv[i + 1];
        } else if (std::strcmp(argv[i], "--writable") == 0) {
            options.writablePath = argv[i + 1];
        } else {
            QE_LOG(kTag, "unknown launch option %s ignored", argv[i]);
        }
    }
#if defined(__ANDROID__)
    // The activity always passes both; should it not, the app's internal storage is where the
    // activity would have put them.
    if (options.writablePath.empty()) {
        if (const char* internal = SDL_AndroidGetInternalStoragePath())
            options.writablePath = std::string(internal) + "/";
    }
#endif
    if (options.assetRoot.empty() && !options.writablePath.empty())
        options.assetRoot = options.writablePath + "assets/";
    return options;
}

// Paces the game at the director's frame interval, whatever the screen's refresh rate, and
// idles while the frame loop is stopped (the app is in the background).
void runLoop(qe::Director* director, qm::android::AndroidView* view, qm::android::AndroidEvents& events) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!director->isEnded() && view->isOpen()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!events.handle(event)) view->close();
        }
        if (!view->isOpen()) break;
        if (!director->isAnimating()) {
            SDL_WaitEventTimeout(nullptr, 100); // leaves the event for the next poll
            last = SDL_GetPerformanceCounter();
            continue;
        }
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
        double interval = director->getAnimationInterval();
        if (elapsed < interval) {
            double wait = interval - elapsed;
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
            continue;
        }
        last = SDL_GetPerformanceCounter();
        director->mainLoop(static_cast<float>(std::min(elapsed, kLongestStep)));
    }
}

} // namespace

extern "C" int SDL_main(int argc, char* argv[]) {
    // Launch runs once per process: the activity ends the process when the game is finished.
    static bool launched = false;
    if (launched) {
        QE_LOG(kTag, "the game was started twice in one process; not starting again");
        return 1;
    }
    launched = true;

    qe::Application* application = qe::Application::getInstance();
    if (!application) {
        QE_LOG(kTag, "no application: the native entry point did not run");
        return 1;
    }

    LaunchOptions options = readOptions(argc, argv);
    qe::FileUtils* files = qe::FileUtils::getInstance();
    if (!options.assetRoot.empty()) files->setAssetRoot(options.assetRoot);
    if (!options.writablePath.empty()) files->setWritablePath(options.writablePath);

    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Fingers are the only input; SDL's mouse made from them would be a second copy.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keep handling events while paused, so that background and foreground reach the game
    // in order and when they happen, instead of all at once after the resume.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        QE_LOG(kTag, "cannot start SDL: %s", SDL_GetError());
        return 1;
    }

    // The system may take the GL context away, and the textures with it: each keeps its pixels
    // to be uploaded again.
    qe::Texture2D::setKeepPixels(true);
    qm::android::AndroidView* view = qm::android::AndroidView::create(QM_DISPLAY_TITLE);
    if (!view) {
        SDL_Quit();
        return 1;
    }
    // Installed before the launch, so the launch finds a view and makes none of its own.
    qe::Director* director = qe::Director::getInstance();
    director->setOpenGLView(view);

    int status = 0;
    if (application->applicationDidFinishLaunching()) {
        qm::android::AndroidEvents events(view);
        runLoop(director, view, events);
    } else {
        QE_LOG(kTag, "the launch failed");
        status = 1;
    }

    director->reset();
    director->setOpenGLView(nullptr);
    SDL_Quit();
    return status;
}
