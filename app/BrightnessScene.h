// The brightness page of the settings: a slider that lifts the whole frame out of black at once,
// over a picture of five moths in greys a step apart on black, to be set so that the faintest is
// only just seen; and back.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/widget/Slider.h"

namespace qe {
class Scene;
} // namespace qe

class BrightnessScene : public qe::Layer {
public:
    static constexpr int kTagSlider = 3100;
    static constexpr int kTagBack = 3101;
    // One press of left or right.
    static constexpr float kStep = 0.05f;

    static BrightnessScene* create();
    static qe::Scene* createScene();

    bool init() override;
    void sliderBrightnessChange(qe::Ref* sender, qe::Slider::EventType event);

    const char* getTypeName() const override { return "BrightnessScene"; }

protected:
    BrightnessScene() = default;
};
