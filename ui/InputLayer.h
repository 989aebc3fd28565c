// The touch controls over the map: a stick in the lower left and the action button in the lower
// right.
//
// The setting `controller_state` picks the stick when the controls are built: 0 the kit's fixed
// joystick, anything else our floating `HRocker`. Every frame the layer reports the stick's
// direction (zero at rest) and turns each press of the action button into one `actionHit`. On
// the desktop the arrow keys, WASD and a gamepad's left stick steer through the same report when
// the touch stick is at rest, and Space, Enter or the gamepad's A press the same button.
//
// The layer never decides whether the player may move or act; the receivers ignore the reports
// while the layer is hidden.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class HRocker;
namespace qe {
class Sprite;
}
namespace kit {
class VirtualButton;
class VirtualJoystick;
} // namespace kit

// The value of `controller_state` read when the controls were last built; the frame update reads
// this, so a changed setting takes effect with the next game scene.
extern int controller_state_t;

class InputLayerDelegate {
public:
    virtual void updatingPosition(qe::Vec2 direction) {}
    virtual void actionHit(qe::RefString* code) {}

protected:
    // Never deleted through the interface: the game scene is its only implementer.
    ~InputLayerDelegate() = default;
};

class InputLayer : public qe::Layer {
public:
    static InputLayer* create();

    void setDelegate(InputLayerDelegate* receiver) { delegate = receiver; }
    // Builds the controls; the layer does it itself once its enter transition is over. Building
    // twice does nothing.
    void initUI();
    void update(float dt) override;
    // Removes every control.
    void disableButtons();
    // The eye button's lit picture: something in front of the player would answer a press.
    void setLit(bool lit);
    bool isLit() const;

    // The controls are drawn once the player has touched the screen (on a phone from the start);
    // before that they take touches all the same, so the first touch already steers, and only
    // the lit eye is drawn.
    bool areControlsShown() const;
    void visit(qe::Renderer& renderer, const qe::Affine& parent, uint8_t opacity,
               const qe::Color3B& color) override;
    void dumpFields(qe::JsonWriter& writer) const override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    const char* getTypeName() const override { return "InputLayer"; }

    kit::VirtualButton* actionButton = nullptr;
    kit::VirtualJoystick* joystick = nullptr; // mode 0 only
    HRocker* rocker = nullptr;                // other modes only
    qe::Sprite* litButton = nullptr;          // over the button, shown while lit
    InputLayerDelegate* delegate = nullptr;

protected:
    InputLayer() = default;
};
