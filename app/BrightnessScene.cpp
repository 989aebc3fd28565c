/*
 * Builds the brightness page as a layer in a scene of its own: caption, slider, calibration
 * picture, hint and back item, stacked downwards. The slider starts at the stored setting, and
 * each change it reports is stored and lifts the frame at once, so leaving the page has nothing
 * left to save. Back only pops the scene. A focus group is given the same slider and back item, so
 * it works on the controls the page already shows.
 */
#include "app/BrightnessScene.h"

#include "app/Brightness.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "ui/kit/Create.h"

namespace {

constexpr float kFontSize = 30.0f;
constexpr float kPressedFontSize = 35.0f;
constexpr float kHintSize = 22.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr int kFocusZ = 10;

qe::Label* makeLabel(const char* text, float size = kFontSize) {
    return qe::Label::createWithSystemFont(text, "", size, qe::Size::ZERO, qe::TextHAlignment::LEFT,
                                           qe::TextVAlignment::TOP);
}

} // namespace

BrightnessScene* BrightnessScene::create() {
    auto* layer = new BrightnessScene();
    return kit::finishCreate(layer, layer->init());
}

qe::Scene* BrightnessScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    // If the layer cannot be made, the caller still gets a scene, but an empty one.
    if (BrightnessScene* layer = BrightnessScene::create()) scene->addChild(layer);
    return scene;
}

bool BrightnessScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();
    const float centreX = origin.x + visible.width / 2;

    // Without the picture the page still works, just with no backdrop; -1 puts it behind the
    // children added without an order.
    if (qe::Sprite* backdrop = qe::Sprite::create("brightness_bg.png")) {
        backdrop->setPosition(centreX, origin.y + visible.height / 2);
        addChild(backdrop, -1);
    }

    qe::Label* caption = makeLabel("亮  度");
    caption->setPosition(centreX, visible.height - 50);
    addChild(caption);

    qe::Slider* slider = qe::Slider::create("sliderTrack.png", "sliderProgress.png", "sliderThumb.png");
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(1.0f);
    // Set before the callback is attached, so showing the stored value cannot itself write the
    // setting.
    slider->setValue(brightness::stored());
    slider->setTag(kTagSlider);
    // From here down each piece is placed from the one above, so moving the caption shifts them
    // all; back ends 80 + 50 + 60 = 190 below the slider.
    slider->setPosition(centreX, caption->getPositionY() - caption->getContentSize().height);
    slider->setValueChangedCallback(
        [this](qe::Ref* sender, qe::Slider::EventType event) { sliderBrightnessChange(sender, event); });
    addChild(slider);

    // The moths, and what to do with them.
    qe::Sprite* calibration = qe::Sprite::create("brightness_calib.png");
    calibration->setPosition(centreX, slider->getPositionY() - 80);
    addChild(calibration);
    qe::Label* hint = makeLabel("调到刚好能看见", kHintSize);
    hint->setPosition(centreX, calibration->getPositionY() - 50);
    addChild(hint);

    auto* back =
        qe::MenuItemSprite::create(makeLabel("返   回"), makeLabel("返   回", kPressedFontSize),
                                   [](qe::Ref*) { qe::Director::getInstance()->popScene(kFadeSeconds); });
    back->setTag(kTagBack);
    back->setPosition(centreX, hint->getPositionY() - 60);
    qe::Menu* menu = qe::Menu::create({back});
    menu->setPosition(origin);
    addChild(menu);

    qe::FocusGroup* focus = qe::FocusGroup::create();
    focus->addSlider(slider, kStep);
    focus->addItem(back);
    // Goes through the item's own activation, so both ways out run the same callback and fade.
    focus->setBackAction([back] { back->activate(); });
    addChild(focus, kFocusZ);
    return true;
}

void BrightnessScene::sliderBrightnessChange(qe::Ref* sender, qe::Slider::EventType) {
    // The kind of event is ignored: whatever the slider reports, its current value is stored and
    // applied. A sender that is no slider changes nothing.
    if (auto* slider = dynamic_cast<qe::Slider*>(sender)) brightness::set(slider->getValue());
}
