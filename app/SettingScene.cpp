#include "app/SettingScene.h"

#include <iterator>
#include <memory>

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
#include "util/ReadingSettings.h"
#include "util/SettingKeys.h"

namespace {

constexpr float kFontSize = 30.0f;
constexpr float kPressedFontSize = 35.0f;
constexpr float kFadeSeconds = 1.0f;
// One press of left or right moves a volume by a tenth.
constexpr float kVolumeStep = 0.1f;
constexpr int kFocusZ = 10;
// The gaps leave the panel's frame clear with the desktop's extra row; Android keeps them too.
constexpr float kTopMargin = 34.0f;
constexpr float kSliderGap = 40.0f;
constexpr float kFirstRowGap = 42.0f;
constexpr float kRowGap = 34.0f;
constexpr float kBackGap = 36.0f;
constexpr float kRowFontSize = 26.0f;
// Boxes a little smaller than their picture, so two box rows in a row do not touch.
constexpr float kBoxScale = 0.8f;
// Captions stand left of the middle, their controls right of it.
constexpr float kColumnOffset = 100.0f;
// The auto-forward row holds its box and its delay side by side.
constexpr float kDelayOffset = 45.0f;
constexpr float kBrightnessOffset = 140.0f;

qe::Label* makeLabel(const char* text, float size = kFontSize) {
    return qe::Label::createWithSystemFont(text, "", size, qe::Size::ZERO, qe::TextHAlignment::LEFT,
                                           qe::TextVAlignment::TOP);
}

qe::Slider* makeVolumeSlider(float value) {
    qe::Slider* slider = qe::Slider::create("sliderTrack.png", "sliderProgress.png", "sliderThumb.png");
    // The range goes in before the value, so that a stored volume is placed on 0 to 1 and not on
    // whatever range a new slider starts with.
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(1.0f);
    slider->setValue(value);
    return slider;
}

// The box's state and the stored joystick kind: 0 is the fixed joystick (ticked); the
// controls take any other value for the floating one, so the box does too.
unsigned int joystickState() {
    // A stored 0 gives index 0; a stored 1, 2 or -1 gives index 1.
    return qe::UserDefault::getInstance()->getIntegerForKey(settings::kControllerState) == 0 ? 0u : 1u;
}

// A two-state box: state 0 shows the tick.
qe::MenuItemToggle* makeCheckBox(const qe::MenuCallback& callback, unsigned int state) {
    auto* ticked = qe::MenuItemImage::create("checkbox_checked.png", "checkbox_checked.png");
    auto* unticked = qe::MenuItemImage::create("checkbox_normal.png", "checkbox_normal.png");
    auto* box = qe::MenuItemToggle::createWithCallback(callback, {ticked, unticked});
    box->setSelectedIndex(state);
    box->setScale(kBoxScale);
    return box;
}

} // namespace

SettingScene* SettingScene::create(bool windowRow) {
    auto* layer = new SettingScene(windowRow);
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

    // Top to bottom, each control hangs below the one above it: the two volumes, then one row for
    // each of the other settings, a caption on the left and its control on the right.
    qe::Label* musicCaption = makeLabel("音  乐");
    musicCaption->setPosition(centreX, visible.height - kTopMargin);
    addChild(musicCaption);

    qe::Slider* music = makeVolumeSlider(store->getFloatForKey(settings::kMusicVolume));
    music->setPosition(centreX, musicCaption->getPositionY() - musicCaption->getContentSize().height);
    music->setValueChangedCallback(
        [this](qe::Ref* sender, qe::Slider::EventType event) { sliderMusicChange(sender, event); });
    addChild(music);

    qe::Label* effectCaption = makeLabel("音  效");
    effectCaption->setPosition(centreX, music->getPositionY() - kSliderGap);
    addChild(effectCaption);

    qe::Slider* effect = makeVolumeSlider(store->getFloatForKey(settings::kEffectVolume));
    effect->setPosition(centreX, effectCaption->getPositionY() - effectCaption->getContentSize().height);
    effect->setValueChangedCallback(
        [this](qe::Ref* sender, qe::Slider::EventType event) { sliderEffectChange(sender, event); });
    addChild(effect);

    auto callback = [this](qe::Ref* sender) { menuStartCallback(sender); };
    float rowY = effect->getPositionY() - kFirstRowGap;
    auto caption = [&](const char* text) {
        qe::Label* label = makeLabel(text, kRowFontSize);
        label->setPosition(centreX - kColumnOffset, rowY);
        addChild(label);
    };
    qe::Menu* rows = qe::Menu::create();
    rows->setPosition(origin);
    addChild(rows);

    caption("固定摇杆位置");
    qe::MenuItemToggle* box = makeCheckBox(callback, joystickState());
    box->setTag(kTagJoystickBox);
    box->setPosition(centreX + kColumnOffset, rowY);
    rows->addChild(box);

    rowY -= kRowGap;
    caption("文字速度");
    qe::MenuItem* speed =
        makeChoice(kTagTextSpeed, reading::kTypingChoices, std::size(reading::kTypingChoices),
                   settings::kTextInterval, reading::typingInterval());
    speed->setPosition(centreX + kColumnOffset, rowY);
    rows->addChild(speed);

    rowY -= kRowGap;
    caption("自动播放");
    qe::MenuItemToggle* autoBox = makeCheckBox(callback, reading::autoForward() ? 0u : 1u);
    autoBox->setTag(kTagAutoForward);
    autoBox->setPosition(centreX + kColumnOffset - kDelayOffset, rowY);
    rows->addChild(autoBox);
    qe::MenuItem* delay =
        makeChoice(kTagAutoForwardDelay, reading::kDelayChoices, std::size(reading::kDelayChoices),
                   settings::kAutoForwardDelay, reading::autoForwardDelay());
    delay->setPosition(centreX + kColumnOffset + kDelayOffset, rowY);
    rows->addChild(delay);

    // The window loop reads the stored key every frame, so a change shows at once.
    qe::MenuItemToggle* wholeBox = nullptr;
    if (windowRow_) {
        rowY -= kRowGap;
        caption("像素整倍缩放");
        wholeBox =
            makeCheckBox(callback, store->getIntegerForKey(settings::kWindowWholePixels) == 1 ? 0u : 1u);
        wholeBox->setTag(kTagWholePixels);
        wholeBox->setPosition(centreX + kColumnOffset, rowY);
        rows->addChild(wholeBox);
    }

    auto* back =
        qe::MenuItemSprite::create(makeLabel("返   回"), makeLabel("返   回", kPressedFontSize), callback);
    back->setTag(kTagBack);
    back->setPosition(centreX, rowY - kBackGap);
    // The brightness has a page of its own, for its calibration picture: left of back, where the
    // rows leave room.
    auto* light = qe::MenuItemSprite::create(makeLabel("亮  度", kRowFontSize),
                                             makeLabel("亮  度", kRowFontSize + 4.0f), callback);
    light->setTag(kTagBrightness);
    light->setPosition(centreX - kBrightnessOffset, back->getPositionY());
    rows->addChild(light);
    qe::Menu* backMenu = qe::Menu::create({back});
    backMenu->setPosition(origin);
    addChild(backMenu);

    // Top to bottom as on the screen; Escape is the back button.
    qe::FocusGroup* focus = qe::FocusGroup::create();
    focus->addSlider(music, kVolumeStep);
    focus->addSlider(effect, kVolumeStep);
    focus->addItem(box);
    addChoiceEntry(focus, speed);
    focus->addItem(autoBox);
    addChoiceEntry(focus, delay);
    if (wholeBox) focus->addItem(wholeBox);
    focus->addItem(light);
    focus->addItem(back);
    focus->setBackAction([back] { back->activate(); });
    addChild(focus, kFocusZ);
    return true;
}

qe::MenuItem* SettingScene::makeChoice(int tag, const reading::Choice* choices, size_t count, const char* key,
                                       float current) {
    auto* item = qe::MenuItemLabel::create(makeLabel("", kRowFontSize));
    item->setTag(tag);
    auto index = std::make_shared<size_t>(reading::nearestChoice(choices, count, current));
    // A touch moves to the next choice, round the end; the keys go either way.
    auto step = [item, choices, count, key, index](int way) {
        *index = (*index + count + static_cast<size_t>(way + static_cast<int>(count))) % count;
        qe::UserDefault::getInstance()->setFloatForKey(key, choices[*index].value);
        item->setString(choices[*index].name);
    };
    item->setCallback([step](qe::Ref*) { step(1); });
    item->setString(choices[*index].name);
    choiceSteps_[item] = step;
    return item;
}

void SettingScene::addChoiceEntry(qe::FocusGroup* focus, qe::MenuItem* item) {
    auto step = choiceSteps_[item];
    focus->addEntry(
        item, [step] { step(1); }, step);
}

// The event type is ignored, so every callback from the slider stores and applies the value,
// whatever stage of a move it reports.
void SettingScene::sliderMusicChange(qe::Ref* sender, qe::Slider::EventType) {
    auto* slider = dynamic_cast<qe::Slider*>(sender);
    if (!slider) return;
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setFloatForKey(settings::kMusicVolume, slider->getValue());
    // Read back from the store, so that the engine plays at what was stored and not at a separate
    // copy.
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
    if (item->getTag() == kTagAutoForward) {
        // Ticked (state 0) is on, as the joystick's box draws its tick.
        auto* toggle = dynamic_cast<qe::MenuItemToggle*>(item);
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kAutoForward,
                                                         toggle && toggle->getSelectedIndex() == 0 ? 1 : 0);
        return;
    }
    if (item->getTag() == kTagWholePixels) {
        auto* toggle = dynamic_cast<qe::MenuItemToggle*>(item);
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kWindowWholePixels,
                                                         toggle && toggle->getSelectedIndex() == 0 ? 1 : 0);
        return;
    }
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
