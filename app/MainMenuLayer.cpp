#include "app/MainMenuLayer.h"

#include "app/SettingScene.h"
#include "data/StorageNotice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/GameScene.h"
#include "ui/PopupLayer.h"
#include "ui/StorageNoticeLabel.h"
#include "ui/kit/Create.h"

namespace {

constexpr float kNormalSize = 30.0f;
constexpr float kSelectedSize = 35.0f;
// The pressed entry is drawn larger and a little raised.
constexpr float kSelectedRise = 5.0f;
constexpr float kRightMargin = 20.0f;
constexpr float kStartY = 200.0f;
constexpr float kGap = 20.0f;
constexpr float kFadeSeconds = 1.0f;
// Above the entries and anything the screen shows over them.
constexpr int kFocusZ = 10;
constexpr int kPopupZ = 20;
constexpr int kQuitYes = 0;
constexpr int kQuitNo = 1;

struct Entry {
    int tag;
    const char* text;
};

const Entry kEntries[] = {
    {MainMenuLayer::kTagStart, "开   始"},
    {MainMenuLayer::kTagSettings, "设   置"},
    {MainMenuLayer::kTagQuit, "退   出"},
};

qe::Label* makeLabel(const char* text, float size) {
    return qe::Label::createWithSystemFont(text, "", size, qe::Size::ZERO, qe::TextHAlignment::LEFT,
                                           qe::TextVAlignment::TOP);
}

void playOnce(const char* file) {
    qe::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

MainMenuLayer* MainMenuLayer::create() {
    auto* layer = new MainMenuLayer();
    return kit::finishCreate(layer, layer->init());
}

qe::Scene* MainMenuLayer::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    if (MainMenuLayer* layer = MainMenuLayer::create()) scene->addChild(layer);
    return scene;
}

bool MainMenuLayer::init() {
    if (!qe::Layer::init()) return false;
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();

    // The loading screen registered the splash frames; the title opens on the same picture.
    bgSprite = qe::Sprite::createWithSpriteFrameName("splash1.png");
    bgSprite->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(bgSprite);

    focus = qe::FocusGroup::create();
    focus->setBackAction([this] { askToQuit(); });
    addChild(focus, kFocusZ);
    // A saved game that was kept aside or cannot be saved is said here, before anyone plays.
    storage::Notice notice = storage::pendingNotice();
    if (qe::Node* line = StorageNoticeLabel::create(storage::noticeText(notice))) {
        addChild(line, 2);
        storage::markTold(notice);
    }

    scheduleOnce(QE_SCHEDULE(MainMenuLayer::changeBg), kSplashSeconds);
    return true;
}

void MainMenuLayer::changeBg(float) {
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();

    // A game started over the title (--map) drops the frames nothing shows at its first switch,
    // this one among them: the splash atlas comes back for it.
    qe::SpriteFrameCache* frames = qe::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName("splash2.png")) frames->addSpriteFramesWithFile("splash.plist");
    bgSprite->setSpriteFrame("splash2.png");
    playOnce("break.mp3");

    // The entries stand one above the other near the right edge, 20 units apart, all on the
    // line the first one sets.
    qe::Vector<qe::MenuItem*> items;
    float x = 0.0f, y = kStartY;
    for (const Entry& e : kEntries) {
        qe::Label* normal = makeLabel(e.text, kNormalSize);
        qe::Label* selected = makeLabel(e.text, kSelectedSize);
        selected->setPositionY(kSelectedRise);
        auto* item = qe::MenuItemSprite::create(normal, selected, nullptr,
                                                [this](qe::Ref* sender) { menuStartCallback(sender); });
        item->setTag(e.tag);
        if (items.empty())
            x = origin.x + visible.width - normal->getContentSize().width - kRightMargin;
        else
            y -= items.back()->getContentSize().height + kGap;
        item->setPosition(x, y);
        items.pushBack(item);
    }

    qe::Menu* menu = qe::Menu::createWithArray(items);
    menu->setPosition(origin);
    addChild(menu, 1);
    for (qe::MenuItem* item : items)
        focus->addItem(item);
}

void MainMenuLayer::askToQuit() {
    // One question at a time.
    if (getChildByName("quit?")) return;
    PopupLayer* popup = PopupLayer::create("popwindow_bg.png", qe::Size(300.0f, 248.0f));
    if (!popup) return;
    popup->setTitle("退出", 20);
    popup->setContentText("确定要退出吗？", 20, 50, 140);
    popup->setCallbackFunc(this, QE_CALLFUNCN(MainMenuLayer::quitAnswer));
    popup->addButton("button_bg_normal.png", "button_bg_normal.png", "确定", kQuitYes);
    popup->addButton("button_bg_normal.png", "button_bg_normal.png", "取消", kQuitNo);
    popup->setName("quit?");
    addChild(popup, kPopupZ);
}

void MainMenuLayer::quitAnswer(qe::Node* button) {
    if (button && button->getTag() == kQuitYes) qe::Director::getInstance()->end();
}

void MainMenuLayer::menuStartCallback(qe::Ref* sender) {
    playOnce("cursor.mp3");
    auto* item = dynamic_cast<qe::Node*>(sender);
    if (!item) return;
    qe::Director* director = qe::Director::getInstance();
    switch (item->getTag()) {
    case kTagStart:
        if (qe::Scene* game = GameScene::createScene()) director->pushScene(game, kFadeSeconds);
        break;
    case kTagSettings:
        if (qe::Scene* settings = SettingScene::createScene()) director->pushScene(settings, kFadeSeconds);
        break;
    case kTagQuit:
        director->end();
        break;
    default:
        break;
    }
}
