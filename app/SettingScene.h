// The settings screen over the title: music and effect volumes, the joystick kind, the reader's
// text speed and auto-forward with its delay, on the desktop the window's whole-multiples-only picture,
// the page of the brightness, and back. Every change goes to the
// settings store at once; the volumes also sound at once, and the dialog box reads the rest at its next line.
#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "engine/scene/Layer.h"
#include "engine/widget/Slider.h"
#include "util/ReadingSettings.h"

namespace qe {
class FocusGroup;
class MenuItem;
class Scene;
} // namespace qe

class SettingScene : public qe::Layer {
public:
    static constexpr int kTagJoystickBox = 3000;
    static constexpr int kTagBack = 3001;
    static constexpr int kTagTextSpeed = 3002;
    static constexpr int kTagAutoForward = 3003;
    static constexpr int kTagAutoForwardDelay = 3004;
    static constexpr int kTagBrightness = 3005;
    static constexpr int kTagWholePixels = 3006;
    // Android has no window to size, so no row for it.
#if defined(__ANDROID__)
    static constexpr bool kHasWindow = false;
#else
    static constexpr bool kHasWindow = true;
#endif

    static SettingScene* create(bool windowRow = kHasWindow);
    // A new scene whose only child is a new settings layer.
    static qe::Scene* createScene();

    bool init() override;
    void sliderMusicChange(qe::Ref* sender, qe::Slider::EventType event);
    void sliderEffectChange(qe::Ref* sender, qe::Slider::EventType event);
    // The joystick box and the back button.
    void menuStartCallback(qe::Ref* sender);

    const char* getTypeName() const override {
        return "SettingScene";
    }

protected:
    explicit SettingScene(bool windowRow) : windowRow_(windowRow) {}

    // A setting with a few named values (a touch or Enter takes the next, left and right step
    // through them), stored under `key` at every change.
    qe::MenuItem* makeChoice(int tag, const reading::Choice* choices, size_t count, const char* key,
                             float current);
    void addChoiceEntry(qe::FocusGroup* focus, qe::MenuItem* item);

    bool windowRow_;
    std::map<qe::MenuItem*, std::function<void(int)>> choiceSteps_;
};
