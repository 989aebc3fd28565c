#include "platform/android/native/AndroidEvents.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace qm {
namespace android {

namespace {

constexpr const char* kTag = "android";

qe::Vec2 locate(const qe::GLView* view, const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as fractions of the window, y down.
    qe::Size frame = view->getFrameSize();
    return view->convertPixelToWorld(finger.x * frame.width, finger.y * frame.height);
}

} // namespace

AndroidEvents::AndroidEvents(qe::GLView* view) : view_(view) {}

bool AndroidEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
        fingerDown(event.tfinger);
        break;
    case SDL_FINGERMOTION:
        fingerMoved(event.tfinger);
        break;
    case SDL_FINGERUP:
        fingerUp(event.tfinger);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 &&
            event.window.data2 > 0)
            view_->setFrameSize(static_cast<float>(event.window.data1),
                                static_cast<float>(event.window.data2));
        break;
    case SDL_APP_LOWMEMORY:
        QE_LOG(kTag, "the system is low on memory");
        break;
    case SDL_RENDER_DEVICE_RESET:
        // Only when the system took the GL context away; SDL keeps it across pauses otherwise.
        // The textures kept their pixels (see SDL_main): drop the dead handles, the next draw
        // of each uploads it again.
        QE_LOG(kTag, "the GL context was lost; textures are uploaded again");
        if (view_->getSDLRenderer()) qe::Texture2D::releaseHandlesFor(view_->getSDLRenderer());
        if (qe::Renderer* renderer = qe::Director::getInstance()->getRenderer()) renderer->releaseOffscreen();
        break;
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
        return false;
    default:
        break;
    }
    return true;
}

void AndroidEvents::fingerDown(const SDL_TouchFingerEvent& finger) {
    if (background_ || fingers_.count(finger.fingerId)) return;
    std::set<int> used;
    for (const auto& kv : fingers_)
        used.insert(kv.second);
    int id = 0;
    while (used.count(id))
        ++id;
    fingers_[finger.fingerId] = id;
    qe::TouchDispatcher::getInstance()->touchBegan(id, locate(view_, finger));
}

void AndroidEvents::fingerMoved(const SDL_TouchFingerEvent& finger) {
    auto it = fingers_.find(finger.fingerId);
    if (it == fingers_.end()) return;
    qe::TouchDispatcher::getInstance()->touchMoved(it->second, locate(view_, finger));
}

void AndroidEvents::fingerUp(const SDL_TouchFingerEvent& finger) {
    auto it = fingers_.find(finger.fingerId);
    if (it == fingers_.end()) return;
    int id = it->second;
    fingers_.erase(it);
    qe::TouchDispatcher::getInstance()->touchEnded(id, locate(view_, finger));
}

void AndroidEvents::enterBackground() {
    if (background_) return;
    background_ = true;
    // A finger that is down now never reports its lift once the activity is paused; left
    // alone, the joystick would keep walking when the game comes back.
    fingers_.clear();
    qe::TouchDispatcher::getInstance()->cancelAll();
    if (qe::Application* app = qe::Application::getInstance()) app->applicationDidEnterBackground();
}

void AndroidEvents::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (qe::Application* app = qe::Application::getInstance()) app->applicationWillEnterForeground();
}

} // namespace android
} // namespace qm
