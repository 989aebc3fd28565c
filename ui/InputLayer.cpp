#include "ui/InputLayer.h"

#include "engine/base/JsonWriter.h"
#include "engine/director/Director.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/menu/FocusGroup.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "ui/HRocker.h"
#include "ui/kit/VirtualButton.h"
#include "ui/kit/VirtualJoystick.h"
#include "util/SettingKeys.h"

int controller_state_t = 0;

namespace {

const char* const kButtonPicture = "actionbtn_normal.png";
const char* const kButtonHeldPicture = "actionbtn_pressed.png";
const char* const kButtonLitPicture = "actionbtn_lit.png";
const char* const kStickRing = "yaogan_bg.png";
const char* const kStickKnob = "yaogan_fg.png";
constexpr float kRockerRadius = 60.0f;

} // namespace

InputLayer* InputLayer::create() {
    auto* layer = new InputLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void InputLayer::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    initUI();
    scheduleUpdate();
}

void InputLayer::onExit() {
    unscheduleUpdate();
    qe::Layer::onExit();
}

void InputLayer::initUI() {
    if (actionButton) return;
    const float width = qe::Director::getInstance()->getWinSize().width;

    qe::Sprite* pressed = qe::Sprite::create(kButtonPicture);
    pressed->setColor(qe::Color3B(255, 0, 0));
    auto* buttonSkin = kit::VirtualButtonSkin::create(qe::Sprite::create(kButtonPicture),
                                                      qe::Sprite::create(kButtonHeldPicture), pressed);
    const qe::Size button = buttonSkin->getContentSize();
    // Flush with the right edge, one button height up.
    const qe::Vec2 buttonAt(width - button.width / 2.0f, button.height);
    buttonSkin->setPosition(buttonAt);
    actionButton = kit::VirtualButton::create(qe::Rect());
    actionButton->setIsToggleable(false);
    actionButton->setIsHoldable(false);
    buttonSkin->setButton(actionButton);
    addChild(buttonSkin);

    // Over the button (and over the fixed stick's cover, added below at the same z).
    litButton = qe::Sprite::create(kButtonLitPicture);
    litButton->setPosition(buttonAt);
    litButton->setVisible(false);
    addChild(litButton, 1);

    controller_state_t = qe::UserDefault::getInstance()->getIntegerForKey(settings::kControllerState);
    // Keys pressed before the controls existed (on the title screen) are not a press here.
    qe::InputState* keys = qe::InputState::getInstance();
    while (keys->consumeActionPress()) {
    }

    if (controller_state_t == 0) {
        // A plain copy of the button's picture on top: with the fixed stick the button does not
        // change its look when pressed.
        qe::Sprite* cover = qe::Sprite::create(kButtonPicture);
        cover->setPosition(buttonAt);
        addChild(cover);

        qe::Sprite* ring = qe::Sprite::create(kStickRing);
        qe::Sprite* knob = qe::Sprite::create(kStickKnob);
        const float knobWidth = knob->getContentSize().width;
        auto* stickSkin = kit::VirtualJoystickSkin::create(ring, knob);
        stickSkin->setPosition(knobWidth, stickSkin->getContentSize().height);
        joystick = kit::VirtualJoystick::create(qe::Rect());
        joystick->setIsDPad(false);
        joystick->setHasDeadzone(false);
        joystick->setAutoCenter(true);
        stickSkin->setJoystick(joystick);
        addChild(stickSkin);
    } else {
        rocker = HRocker::HRockerWithCenter(qe::Vec2::ZERO, kRockerRadius, qe::Sprite::create(kStickKnob),
                                            qe::Sprite::create(kStickRing), true);
        addChild(rocker);
    }
}

void InputLayer::update(float dt) {
    qe::InputState* keys = qe::InputState::getInstance();
    // Every press since the last frame, from the finger or the keys, is one hit: the button's
    // flag is a single bit. Without a receiver the presses wait.
    bool hit = false;
    if (delegate) {
        if (actionButton && actionButton->active) {
            actionButton->active = false;
            hit = true;
        }
        while (keys->consumeActionPress())
            hit = true;
    }
    if (hit) delegate->actionHit(qe::RefString::create("0"));

    qe::Vec2 direction;
    if (controller_state_t == 0) {
        if (joystick) direction = joystick->getVelocity();
    } else if (rocker) {
        direction = rocker->getDirection();
    }
    // Touch comes first; the keys and the gamepad steer while the stick is at rest, and not
    // while a box or pad on the screen has the keys' focus.
    const qe::FocusGroup* keysGoTo = qe::FocusGroup::getActive();
    if (direction == qe::Vec2::ZERO && (!keysGoTo || keysGoTo->letsKeysSteer()))
        direction = keys->direction();
    if (delegate) delegate->updatingPosition(direction);
}

void InputLayer::disableButtons() {
    removeAllChildrenWithCleanup(true);
    actionButton = nullptr;
    joystick = nullptr;
    rocker = nullptr;
    litButton = nullptr;
}

void InputLayer::setLit(bool lit) {
    if (litButton) litButton->setVisible(lit);
}

bool InputLayer::isLit() const {
    return litButton && litButton->isVisible();
}

bool InputLayer::areControlsShown() const {
    return qe::TouchDispatcher::getInstance()->hasSeenTouch();
}

void InputLayer::visit(qe::Renderer& renderer, const qe::Affine& parent, uint8_t opacity,
                       const qe::Color3B& color) {
    if (!areControlsShown()) {
        // Until a touch the controls keep out of the way, but the lit eye still tells a keyboard
        // player that what stands in front would answer.
        if (isVisible() && isLit())
            litButton->visit(renderer, parent.compose(getNodeToParentTransform()), opacity, color);
        return;
    }
    qe::Layer::visit(renderer, parent, opacity, color);
}

void InputLayer::dumpFields(qe::JsonWriter& writer) const {
    qe::Layer::dumpFields(writer);
    writer.field("controlsShown", areControlsShown());
}
