// The settings screen over the title: music and effect volumes, the joystick kind, the page of
// the brightness, and back.
// Every change goes to the settings store at once; the volumes also sound at once.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/widget/Slider.h"

namespace qe {
class Scene;
} // namespace qe

class SettingScene : public qe::Layer {
public:
    static constexpr int kTagJoystickBox = 3000;
    static constexpr int kTagBack = 3001;
    static constexpr int kTagBrightness = 3002;

    static SettingScene* create();
    // A new scene whose only child is a new settings layer.
    static qe::Scene* createScene();

    bool init() override;
    void sliderMusicChange(qe::Ref* sender, qe::Slider::EventType event);
    void sliderEffectChange(qe::Ref* sender, qe::Slider::EventType event);
    // The joystick box and the back button.
    void menuStartCallback(qe::Ref* sender);

    const char* getTypeName() const override { return "SettingScene"; }

protected:
    SettingScene() = default;
};
