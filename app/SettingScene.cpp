#include "app/SettingScene.h"

#include "app/BrightnessScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "ui/kit/Create.h"
#include "util/SettingKeys.h"

namespace {

constexpr float kFontSize = 30.0f;
constexpr float kPressedFontSize = 35.0f;
constexpr float kFadeSeconds = 1.0f;
// One press of left or right moves a volume by a tenth.
constexpr float kVolumeStep = 0.1f;
constexpr int kFocusZ = 10;

qe::Label* makeLabel(const char* text, float size = kFontSize) {
    return qe::Label::createWithSystemFont(text, "", size, qe::Size::ZERO, qe::TextHAlignment::LEFT,
                                           qe::TextVAlignment::TOP);
}

qe::Slider* makeVolumeSlider(float value) {
    qe::Slider* slider = qe::Slider::create("sliderTrack.png", "sliderProgress.png", "sliderThumb.png");
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(1.0f);
    slider->setValue(value);
    return slider;
}

// The box's state and the stored joystick kind: 0 is the fixed joystick (ticked); the
// controls take any other value for the floating one, so the box does too.
unsigned int joystickState() {
    return qe::UserDefault::getInstance()->getIntegerForKey(settings::kControllerState) == 0 ? 0u : 1u;
}

} // namespace

SettingScene* SettingScene::create() {
    auto* layer = new SettingScene();
    return kit::finishCreate(layer, layer->init());
}

qe::Scene* SettingScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    if (SettingScene* layer = SettingScene::create()) scene->addChild(layer);
    return scene;
}

bool SettingScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();
    qe::UserDefault* store = qe::UserDefault::getInstance();
    const float centreX = origin.x + visible.width / 2;

    // The backdrop: the house's wall, a panel behind the controls, the heading down the left.
    if (qe::Sprite* backdrop = qe::Sprite::create("settings_bg.png")) {
        backdrop->setPosition(centreX, origin.y + visible.height / 2);
        addChild(backdrop, -1);
    }

    // Top to bottom, each control hangs below the one above it.
    qe::Label* musicCaption = makeLabel("音  乐");
    musicCaption->setPosition(centreX, visible.height - 50);
    addChild(musicCaption);

    qe::Slider* music = makeVolumeSlider(store->getFloatForKey(settings::kMusicVolume));
    music->setPosition(centreX, musicCaption->getPositionY() - musicCaption->getContentSize().height);
    music->setValueChangedCallback(
        [this](qe::Ref* sender, qe::Slider::EventType event) { sliderMusicChange(sender, event); });
    addChild(music);

    qe::Label* effectCaption = makeLabel("音  效");
    effectCaption->setPosition(centreX, music->getPositionY() - 50);
    addChild(effectCaption);

    qe::Slider* effect = makeVolumeSlider(store->getFloatForKey(settings::kEffectVolume));
    effect->setPosition(centreX, effectCaption->getPositionY() - effectCaption->getContentSize().height);
    effect->setValueChangedCallback(
        [this](qe::Ref* sender, qe::Slider::EventType event) { sliderEffectChange(sender, event); });
    addChild(effect);

    const float rowY = effect->getPositionY() - 50;
    qe::Label* joystickCaption = makeLabel("固定摇杆位置");
    joystickCaption->setPosition(centreX - 100, rowY);
    addChild(joystickCaption);

    auto callback = [this](qe::Ref* sender) { menuStartCallback(sender); };
    auto* ticked = qe::MenuItemImage::create("checkbox_checked.png", "checkbox_checked.png");
    auto* unticked = qe::MenuItemImage::create("checkbox_normal.png", "checkbox_normal.png");
    auto* box = qe::MenuItemToggle::createWithCallback(callback, {ticked, unticked});
    box->setSelectedIndex(joystickState());
    box->setTag(kTagJoystickBox);
    box->setPosition(centreX + 100, rowY);
    qe::Menu* boxMenu = qe::Menu::create({box});
    boxMenu->setPosition(origin);
    addChild(boxMenu);

    // The brightness has a page of its own, for its calibration picture.
    auto* light =
        qe::MenuItemSprite::create(makeLabel("亮  度"), makeLabel("亮  度", kPressedFontSize), callback);
    light->setTag(kTagBrightness);
    light->setPosition(centreX, box->getPositionY() - 48);

    auto* back =
        qe::MenuItemSprite::create(makeLabel("返   回"), makeLabel("返   回", kPressedFontSize), callback);
    back->setTag(kTagBack);
    back->setPosition(centreX, light->getPositionY() - 48);
    qe::Menu* backMenu = qe::Menu::create({light, back});
    backMenu->setPosition(origin);
    addChild(backMenu);

    // Top to bottom as on the screen; Escape is the back button.
    qe::FocusGroup* focus = qe::FocusGroup::create();
    focus->addSlider(music, kVolumeStep);
    focus->addSlider(effect, kVolumeStep);
    focus->addItem(box);
    focus->addItem(light);
    focus->addItem(back);
    focus->setBackAction([back] { back->activate(); });
    addChild(focus, kFocusZ);
    return true;
}

void SettingScene::sliderMusicChange(qe::Ref* sender, qe::Slider::EventType) {
    auto* slider = dynamic_cast<qe::Slider*>(sender);
    if (!slider) return;
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setFloatForKey(settings::kMusicVolume, slider->getValue());
    qe::AudioEngine::getInstance()->setBackgroundMusicVolume(store->getFloatForKey(settings::kMusicVolume));
}

void SettingScene::sliderEffectChange(qe::Ref* sender, qe::Slider::EventType) {
    auto* slider = dynamic_cast<qe::Slider*>(sender);
    if (!slider) return;
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setFloatForKey(settings::kEffectVolume, slider->getValue());
    qe::AudioEngine::getInstance()->setEffectsVolume(store->getFloatForKey(settings::kEffectVolume));
}

void SettingScene::menuStartCallback(qe::Ref* sender) {
    auto* item = dynamic_cast<qe::Node*>(sender);
    if (!item) return;
    if (item->getTag() == kTagJoystickBox) {
        // The box has already moved to its new picture; the stored kind follows it. A stray
        // stored value counts as the floating joystick, as it does for the controls.
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kControllerState,
                                                         joystickState() == 0 ? 1 : 0);
        return;
    }
    if (item->getTag() == kTagBrightness) {
        if (qe::Scene* page = BrightnessScene::createScene())
            qe::Director::getInstance()->pushScene(page, 0.5f);
        return;
    }
    qe::Director::getInstance()->popScene(kFadeSeconds);
}
