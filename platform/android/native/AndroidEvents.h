// Turns the SDL events of the Android build into engine calls: fingers into touches, the
// activity going to the background and coming back into the application's two hooks.
//
// NOTE: SDL is told not to block while the activity is paused (see AndroidMain.cpp), so the
// background and foreground events arrive here in order, on the game's thread, when they
// happen; the main loop then idles until the foreground event.
#pragma once

#include <map>

#include <SDL.h>

namespace qe {
class GLView;
}

namespace qm {
namespace android {

class AndroidEvents {
public:
    // Finger positions are mapped through this view's fit; it must outlive this object.
    explicit AndroidEvents(qe::GLView* view);

    // False once the app is to quit.
    bool handle(const SDL_Event& event);

    bool isInBackground() const { return background_; }
    // Fingers down right now.
    size_t getFingerCount() const { return fingers_.size(); }

private:
    void fingerDown(const SDL_TouchFingerEvent& finger);
    void fingerMoved(const SDL_TouchFingerEvent& finger);
    void fingerUp(const SDL_TouchFingerEvent& finger);
    void enterBackground();
    void enterForeground();

    qe::GLView* view_;
    // SDL numbers fingers with large, ever new numbers; the engine's touches want small ids,
    // the lowest free one for each new finger.
    std::map<SDL_FingerID, int> fingers_;
    bool background_ = false;
};

} // namespace android
} // namespace qm
