#include "platform/desktop/Runner.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/codec/Png.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"
#include "platform/desktop/Bench.h"
#include "platform/desktop/DemoSheet.h"
#include "platform/desktop/FolderLock.h"
#include "platform/desktop/KeyOverlay.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/SceneLook.h"
#include "platform/desktop/ScratchFolder.h"
#include "platform/desktop/Script.h"
#include "platform/desktop/Views.h"
#include "platform/desktop/WindowFit.h"

namespace qe {
namespace desktop {

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr float kStickDeadZone = 0.2f;

// ---- the one input path: real events and script lines both end here ------------------------------

void touchEvent(ScriptEvent::Kind kind, int id, const Vec2& world) {
    auto* d = TouchDispatcher::getInstance();
    switch (kind) {
    case ScriptEvent::Kind::TouchDown:
        d->touchBegan(id, world);
        break;
    case ScriptEvent::Kind::TouchMove:
        d->touchMoved(id, world);
        break;
    case ScriptEvent::Kind::TouchUp:
        d->touchEnded(id, world);
        break;
    case ScriptEvent::Kind::TouchCancel:
        d->touchCancelled(id, world);
        break;
    default:
        break;
    }
}

void keyEvent(const std::string& name, bool down, bool repeat = false) {
    InputState::getInstance()->setKey(name, down, repeat);
}

void stickEvent(float x, float y) {
    InputState::getInstance()->setStick(x, y);
}

// ---- outputs -----------------------------------------------------------------------------------

bool writeScreenshot(const std::string& path) {
    GLView* view = Director::getInstance()->getOpenGLView();
    // A run that skips drawing draws just this picture.
    if (!Director::getInstance()->isDrawingEnabled()) Director::getInstance()->drawNow();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!view || !view->readPixels(rgba, w, h)) {
        QE_LOG("screenshot", "nothing to read back for %s", path.c_str());
        return false;
    }
    if (!codec::pngWriteFile(path, w, h, rgba.data())) {
        QE_LOG("screenshot", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

// The window's whole-multiple frame before it is scaled to the window; a headless frame is
// its own.
bool writeFrameShot(const std::string& path) {
    GLView* view = Director::getInstance()->getOpenGLView();
    auto* window = dynamic_cast<WindowView*>(view);
    if (!window) return writeScreenshot(path);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!window->readFramePixels(rgba, w, h) || !codec::pngWriteFile(path, w, h, rgba.data())) {
        QE_LOG("screenshot", "cannot write the frame to %s", path.c_str());
        return false;
    }
    return true;
}

// JSON to a file, or to stdout for "-"; a file that cannot be written is logged under `tag`.
bool writeJson(const std::string& path, const std::string& json, const char* tag) {
    if (path == "-") {
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out << json;
    if (!out) {
        QE_LOG(tag, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool writeDump(const std::string& path) {
    return writeJson(path, Director::getInstance()->dumpSceneJson() + "\n", "dump");
}

// The silent backend's record; a real device keeps none, which the file then says as [].
bool writeAudioLog(const std::string& path) {
    SilentAudioBackend* silent = AudioEngine::getInstance()->getSilentBackend();
    if (!silent) QE_LOG("audio", "sound went to the device; the audio log stays empty");
    return writeJson(path, (silent ? silent->toJson() : std::string("[]")) + "\n", "audio");
}

// The scene after the frame at hand, dumped at most once however many outputs read it.
class FrameScene {
public:
    // The scene may have changed (a frame stepped, a screenshot drew one): dump it again.
    void forget() { pretty_.reset(); }
    // Indented, as a dump file holds it.
    const std::string& pretty() {
        if (!pretty_) pretty_ = Director::getInstance()->dumpSceneJson();
        return *pretty_;
    }

private:
    std::optional<std::string> pretty_;
};

// What happens after a frame was drawn: the options' and the script's screenshots and dumps, all
// of one frame's dumps from one look at the scene. `stepped` goes right after each frame.
struct AfterFrame {
    std::multimap<long, std::string> shots, dumps, frameShots;
    bool ok = true;
    FrameScene scene;
    SceneLook look;

    void stepped() { scene.forget(); }
    bool shot(const std::string& path) {
        const bool written = writeScreenshot(path);
        scene.forget();
        return written;
    }
    bool dump(const std::string& path) { return writeJson(path, scene.pretty() + "\n", "dump"); }
    void run(long frame) {
        for (auto r = shots.equal_range(frame); r.first != r.second; ++r.first)
            ok = shot(r.first->second) && ok;
        for (auto r = dumps.equal_range(frame); r.first != r.second; ++r.first)
            ok = dump(r.first->second) && ok;
        for (auto r = frameShots.equal_range(frame); r.first != r.second; ++r.first)
            ok = writeFrameShot(r.first->second) && ok;
    }
};

std::string keyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_KP_ENTER:
        return "enter";
    default:
        break;
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// The game controller's buttons under the names the script uses; none for the rest.
const char* padButtonName(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "gamepad_a";
    case SDL_CONTROLLER_BUTTON_B:
        return "gamepad_b";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "dpad_up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "dpad_down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "dpad_left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "dpad_right";
    default:
        return nullptr;
    }
}

// The window's size out of full screen and whether it is in full screen, for the next start.
void rememberWindow(const WindowView* view, int windowedW, int windowedH) {
    UserDefault* store = UserDefault::getInstance();
    if (windowedW > 0 && windowedH > 0) {
        if (store->getIntegerForKey(kWindowWidthKey) != windowedW)
            store->setIntegerForKey(kWindowWidthKey, windowedW);
        if (store->getIntegerForKey(kWindowHeightKey) != windowedH)
            store->setIntegerForKey(kWindowHeightKey, windowedH);
    }
    const int full = view->isFullscreen() ? 1 : 0;
    if (store->getIntegerForKey(kWindowFullscreenKey) != full)
        store->setIntegerForKey(kWindowFullscreenKey, full);
}

// The script's inputs take the one input path; its outputs and its waits read the frame as the
// options' outputs do.
ScriptPlayer::Hooks scriptHooks(AfterFrame& after) {
    ScriptPlayer::Hooks hooks;
    hooks.input = [](const ScriptEvent& e) {
        switch (e.kind) {
        case ScriptEvent::Kind::KeyDown:
            keyEvent(e.text, true);
            break;
        case ScriptEvent::Kind::KeyUp:
            keyEvent(e.text, false);
            break;
        case ScriptEvent::Kind::Stick:
            stickEvent(e.x, e.y);
            break;
        default:
            touchEvent(e.kind, e.id, Vec2(e.x, e.y));
            break;
        }
    };
    hooks.output = [&after](const ScriptEvent& e) {
        return e.kind == ScriptEvent::Kind::Dump ? after.dump(e.text) : after.shot(e.text);
    };
    hooks.holds = [&after](const std::string& text) { return after.look.holds(text); };
    return hooks;
}

// ---- the window loop -----------------------------------------------------------------------------

// With a script the window plays it at play speed on the fixed clock of the headless runs, so
// that it plays the same game, and shows the keys it presses.
int runWindow(const Options& options, const std::vector<ScriptEvent>& script, AfterFrame& after) {
    Director* director = Director::getInstance();
    std::unique_ptr<ScriptPlayer> player;
    KeyOverlay* keys = nullptr;
    if (!script.empty()) {
        srand48(1);
        player = std::make_unique<ScriptPlayer>(script, scriptHooks(after));
        keys = KeyOverlay::create();
        director->setOverlay(keys);
    }
    auto* view = dynamic_cast<WindowView*>(director->getOpenGLView());
    SDL_GameController* pad = nullptr;
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;
    bool mouseDown = false;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool minimized = false;
    long frame = 0;
    // The size the window had out of full screen: what the next start opens with. A size given
    // on the command line is a one-off and is not kept.
    const bool remember = !options.sizeGiven;
    int windowedW = 0, windowedH = 0;
    if (view && !view->isFullscreen()) view->getWindowSize(windowedW, windowedH);
    while (!director->isEnded() && !(player && (player->quit() || player->timedOut()))) {
        if (options.frames >= 0 && frame >= options.frames) break;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
            case SDL_QUIT:
                director->end();
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && view) {
                    view->syncFrameSize();
                    if (!view->isFullscreen()) view->getWindowSize(windowedW, windowedH);
                }
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized) {
                    minimized = true;
                    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
                }
                if ((ev.window.event == SDL_WINDOWEVENT_RESTORED ||
                     ev.window.event == SDL_WINDOWEVENT_SHOWN) &&
                    minimized) {
                    minimized = false;
                    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // F11 and Alt+Enter switch full screen; neither reaches the game.
                if (ev.key.keysym.sym == SDLK_F11 ||
                    ((ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) &&
                     (ev.key.keysym.mod & KMOD_ALT) != 0)) {
                    if (ev.type == SDL_KEYDOWN && !ev.key.repeat && view) {
                        if (!view->isFullscreen()) view->getWindowSize(windowedW, windowedH);
                        view->toggleFullscreen();
                        if (remember) rememberWindow(view, windowedW, windowedH);
                    }
                    break;
                }
                keyEvent(keyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN, ev.key.repeat != 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (ev.type == SDL_MOUSEMOTION ? ev.motion.which == SDL_TOUCH_MOUSEID
                                               : ev.button.which == SDL_TOUCH_MOUSEID)
                    break;
                if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
                if (!view) break;
                // Mouse coordinates are in window points; the frame is scaled into its box.
                int mx = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
                int my = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
                Vec2 at = view->windowPointToFrame(static_cast<float>(mx), static_cast<float>(my));
                Vec2 world = view->convertPixelToWorld(at.x, at.y);
                if (ev.type == SDL_MOUSEBUTTONDOWN) {
                    mouseDown = true;
                    touchEvent(ScriptEvent::Kind::TouchDown, 0, world);
                } else if (ev.type == SDL_MOUSEBUTTONUP) {
                    if (mouseDown) touchEvent(ScriptEvent::Kind::TouchUp, 0, world);
                    mouseDown = false;
                } else if (mouseDown) {
                    touchEvent(ScriptEvent::Kind::TouchMove, 0, world);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!view) break;
                int ww = 1, wh = 1;
                view->getWindowSize(ww, wh);
                Vec2 at = view->windowPointToFrame(ev.tfinger.x * static_cast<float>(ww),
                                                   ev.tfinger.y * static_cast<float>(wh));
                Vec2 world = view->convertPixelToWorld(at.x, at.y);
                if (ev.type == SDL_FINGERDOWN) {
                    int id = nextFinger++;
                    fingers[ev.tfinger.fingerId] = id;
                    touchEvent(ScriptEvent::Kind::TouchDown, id, world);
                    break;
                }
                auto it = fingers.find(ev.tfinger.fingerId);
                if (it == fingers.end()) break;
                if (ev.type == SDL_FINGERMOTION) {
                    touchEvent(ScriptEvent::Kind::TouchMove, it->second, world);
                } else {
                    touchEvent(ScriptEvent::Kind::TouchUp, it->second, world);
                    fingers.erase(it);
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (!pad) pad = SDL_GameControllerOpen(ev.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad && SDL_GameControllerGetAttached(pad) == SDL_FALSE) {
                    SDL_GameControllerClose(pad);
                    pad = nullptr;
                    stickEvent(0, 0);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const char* name = padButtonName(ev.cbutton.button))
                    keyEvent(name, ev.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (pad && (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                            ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
                    float x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
                    float y = -SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
                    if (x * x + y * y < kStickDeadZone * kStickDeadZone) x = y = 0.0f;
                    stickEvent(x, y);
                }
                break;
            default:
                break;
            }
        }
        if (view && !view->isOpen()) break;
        // Whole multiples only takes effect as soon as the setting changes.
        if (view)
            view->setWholeMultiplesOnly(UserDefault::getInstance()->getIntegerForKey(kWindowWholePixelsKey) ==
                                        1);

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        // A long stall (a drag of the window) must not fast-forward the story.
        dt = std::min(dt, 0.25f);
        if (!director->isAnimating()) {
            SDL_Delay(50);
            continue;
        }
        ++frame;
        if (player) {
            dt = kHeadlessStep;
            player->beforeFrame(frame);
        }
        if (keys) keys->refresh(dt);
        director->mainLoop(dt);
        after.stepped();
        if (player) player->afterFrame(frame);
        after.run(frame);
        // Without vsync, sleep out the rest of the frame interval.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
        double rest = director->getAnimationInterval() - spent;
        if (rest > 0.002) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
    if (pad) SDL_GameControllerClose(pad);
    if (view && remember) rememberWindow(view, windowedW, windowedH);
    if (!player) return 0;
    after.ok = player->outputsOk() && after.ok;
    return player->timedOut() ? 1 : 0;
}

// ---- the headless loop ---------------------------------------------------------------------------

// `sheet`, when given, takes a picture of each moment `moment` names.
int runHeadless(const Options& options, const std::vector<ScriptEvent>& script, AfterFrame& after,
                DemoSheet* sheet, const std::function<std::string()>& moment) {
    Director* director = Director::getInstance();
    // The same random rolls on every run, whatever the game leaves unseeded.
    srand48(1);
    long frame = 0;
    ScriptPlayer::Hooks hooks = scriptHooks(after);
    // A run against a wait log meets its waits where that run met them, reading nothing.
    std::vector<long> metAt;
    size_t nextMet = 0;
    if (!options.waitsFrom.empty()) {
        std::ifstream in(options.waitsFrom);
        if (!in) {
            QE_LOG("script", "cannot read %s", options.waitsFrom.c_str());
            return 2;
        }
        std::string where;
        long at = 0;
        while (in >> where >> at)
            metAt.push_back(at);
        hooks.holds = [&](const std::string&) {
            if (nextMet >= metAt.size() || metAt[nextMet] != frame) return false;
            ++nextMet;
            return true;
        };
    }
    ScriptPlayer player(script, std::move(hooks));
    std::string times;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point loopStart = Clock::now();
    double inFrames = 0;
    while (!player.quit() && !player.timedOut() && !director->isEnded()) {
        if (options.frames >= 0 && frame >= options.frames) break;
        ++frame;
        player.beforeFrame(frame);
        const Clock::time_point start = Clock::now();
        director->mainLoop(kHeadlessStep);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        inFrames += ms;
        if (!options.frameTimes.empty()) {
            char line[64];
            std::snprintf(line, sizeof line, "%ld %.3f ", frame, ms);
            times += line + (moment ? moment() : std::string()) + "\n";
        }
        after.stepped();
        player.afterFrame(frame);
        after.run(frame);
        if (sheet && moment) sheet->afterFrame(moment());
    }
    QE_LOG("main", "%ld frames in %.3f s, %.3f s of them inside the frames", frame,
           std::chrono::duration<double>(Clock::now() - loopStart).count(), inFrames / 1000.0);
    if (!options.frameTimes.empty()) after.ok = writeJson(options.frameTimes, times, "headless") && after.ok;
    after.ok = player.outputsOk() && after.ok;
    if (!options.waitLog.empty()) {
        std::string lines;
        for (const auto& met : player.metWaits())
            lines += met.first + " " + std::to_string(met.second) + "\n";
        after.ok = writeJson(options.waitLog, lines, "script") && after.ok;
    }
    return player.timedOut() ? 1 : 0;
}

} // namespace

int run(int argc, char** argv, const std::function<void(const Options&)>& beforeLaunch,
        const std::function<std::string()>& moment) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "quillmoth: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.bench) return runBench(options);
    // A desktop player may never touch the screen: the touch controls and words wait for a touch.
    TouchDispatcher::getInstance()->setTouchSeen(false);

    // The demo plays from a fresh install and saves in every slot, which must never touch the
    // player's own games: a folder of its own, gone at the end.
    ScratchFolder scratch;
    if (options.demo && options.writable.empty()) {
        if (!scratch.make("quillmoth-demo-")) {
            std::fprintf(stderr, "quillmoth: no folder for the demo to play in\n");
            return 1;
        }
        options.writable = scratch.path();
    }

    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(options.assets.empty() ? std::string(QM_DEFAULT_ASSET_ROOT) : options.assets);
    if (!options.writable.empty()) files->setWritablePath(options.writable);
    setLogFile(files->getWritablePath() + "quillmoth.log");
    FolderLock folderLock;
    if (!folderLock.take(files->getWritablePath(), error)) {
        QE_LOG("main", "%s; this copy stops", error.c_str());
        setLogFile("");
        return 1;
    }

    // The demo plays the route the build put beside the assets.
    if (options.demo && options.script.empty())
        options.script = files->getAssetRoot() + "/demo/true-end.script";
    if (options.demo && options.headless) options.noDraw = true;

    std::vector<ScriptEvent> script;
    if (!options.script.empty()) {
        if (!loadScript(options.script, script, error)) {
            QE_LOG("script", "%s: %s", options.script.c_str(), error.c_str());
            return 2;
        }
    }

    bool sdlUp = false;
    if (options.headless) {
        // No SDL_Init at all: the software renderer on a surface needs no video or audio device.
        int w = options.width, h = options.height;
        GLView::setFactory(
            [w, h](const std::string& title) -> GLView* { return HeadlessView::create(w, h, title); });
    } else {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            QE_LOG("window", "cannot start SDL video: %s", SDL_GetError());
            return 1;
        }
        sdlUp = true;
        if (options.sizeGiven) {
            int w = options.width, h = options.height;
            GLView::setFactory(
                [w, h](const std::string& title) -> GLView* { return WindowView::create(w, h, title); });
        } else {
            // As large as the display allows at the art's shape, or as the player left it.
            UserDefault* store = UserDefault::getInstance();
            int w = store->getIntegerForKey(kWindowWidthKey), h = store->getIntegerForKey(kWindowHeightKey);
            bool full = store->getIntegerForKey(kWindowFullscreenKey) == 1;
            bool whole = store->getIntegerForKey(kWindowWholePixelsKey) == 1;
            int dw = options.width, dh = options.height;
            GLView::setFactory([=](const std::string& title) -> GLView* {
                return WindowView::createFitted(dw, dh, w, h, full, whole, title);
            });
        }
    }

    // Audio: the mixer on a real device for the window; headless runs never touch a device and
    // stamp what they play with the frame clock, so runs compare exactly.
    if (options.headless) {
        AudioEngine::getInstance()->selectBackend(AudioEngine::BackendKind::Silent);
        AudioEngine::getInstance()->setClock(
            [] { return static_cast<double>(Director::getInstance()->getTotalFrames()) * kHeadlessStep; });
        // Background loads complete one per frame in request order whatever the machine's speed,
        // so that two runs compare exactly.
        TextureCache::getInstance()->setWaitForDecodes(true);
    } else {
        AudioEngine::getInstance()->selectBackend(AudioEngine::BackendKind::Auto);
    }

    Application* app = Application::getInstance();
    if (!app) {
        QE_LOG("main", "no application was created");
        return 1;
    }
    if (beforeLaunch) beforeLaunch(options);
    int code = 0;
    if (!app->applicationDidFinishLaunching()) {
        QE_LOG("main", "the application did not finish launching");
        code = 1;
    } else if (!Director::getInstance()->getOpenGLView() ||
               !Director::getInstance()->getOpenGLView()->getSDLRenderer()) {
        QE_LOG("main", "no view to show the game in");
        code = 1;
    } else {
        AfterFrame after;
        for (const auto& s : options.shotsAt)
            after.shots.emplace(std::max(1L, s.first), s.second);
        for (const auto& s : options.frameShotsAt)
            after.frameShots.emplace(std::max(1L, s.first), s.second);
        // A dump at frame 0 shows the first scene as the launch left it, before any frame ran.
        for (const auto& d : options.dumpsAt)
            after.dumps.emplace(d.first, d.second);
        if (options.headless && options.noDraw) Director::getInstance()->setDrawingEnabled(false);
        after.run(0);
        std::unique_ptr<DemoSheet> sheet;
        if (options.demo && options.headless) sheet = std::make_unique<DemoSheet>();
        code = options.headless ? runHeadless(options, script, after, sheet.get(), moment)
                                : runWindow(options, script, after);
        if (sheet) {
            const std::string path =
                options.screenshot.empty() ? std::string("demo-sheet.png") : options.screenshot;
            if (!sheet->write(path) && code == 0) code = 1;
            QE_LOG("demo", "%s: %zu map%s", path.c_str(), sheet->count(), sheet->count() == 1 ? "" : "s");
        } else if (!options.screenshot.empty()) {
            after.ok = writeScreenshot(options.screenshot) && after.ok;
        }
        if (options.dumpScene) after.ok = writeDump("-") && after.ok;
        if (!after.ok && code == 0) code = 1;
    }

    Director* director = Director::getInstance();
    director->reset();
    // After the reset, so the sounds the scenes stop as they go are in the record too.
    if (!options.audioLog.empty() && !writeAudioLog(options.audioLog) && code == 0) code = 1;
    AudioEngine::end();
    director->setOpenGLView(nullptr);
    AutoreleasePool::getInstance()->clear();
    GLView::setFactory(nullptr);
    setLogFile("");
    if (sdlUp) SDL_Quit();
    return code;
}

} // namespace desktop
} // namespace qe
