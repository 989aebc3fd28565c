#include "app/MainMenuLayer.h"

#include <vector>

#include "app/EndingsScene.h"
#include "app/SettingScene.h"
#include "data/StorageNotice.h"
#include "engine/action/Actions.h"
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

constexpr const char* kMothPicture = "title_moth.png";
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
// Higher than kFocusZ, so the question is drawn over the focus group too.
constexpr int kPopupZ = 20;
constexpr int kQuitYes = 0;
constexpr int kQuitNo = 1;

constexpr int kNewGameYes = 0;
constexpr int kNewGameNo = 1;
// The entries stand 20 apart as long as they fit above this line; more entries close up.
constexpr float kLowestEntryY = 32.0f;

struct Entry {
    int tag;
    const char* text;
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

// Null only when the scene itself cannot be made; a layer that fails to build leaves an empty
// scene.
qe::Scene* MainMenuLayer::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    if (MainMenuLayer* layer = MainMenuLayer::create()) scene->addChild(layer);
    return scene;
}

void MainMenuLayer::addMoths(qe::Node* picture) {
    // Moths drawn to the house's one lit window: each wanders its own small loop about it and
    // beats its wings, at paces that never fall into step.
    struct Moth {
        float x, y;   // on the picture, from its lower left
        float dx, dy; // the first leg of its loop
        float seconds;
    };
    const Moth moths[] = {
        {338.0f, 214.0f, 26.0f, 14.0f, 1.7f},
        {362.0f, 196.0f, -20.0f, 22.0f, 2.3f},
        {318.0f, 186.0f, 14.0f, -18.0f, 1.3f},
    };
    for (const Moth& m : moths) {
        qe::Sprite* moth = qe::Sprite::create(kMothPicture);
        moth->setPosition(m.x, m.y);
        picture->addChild(moth);
        qe::Vec2 leg(m.dx, m.dy), across(-m.dy * 0.5f, m.dx * 0.5f);
        moth->runAction(qe::RepeatForever::create(qe::Sequence::create(
            {qe::MoveBy::create(m.seconds, leg), qe::MoveBy::create(m.seconds * 0.7f, across),
             qe::MoveBy::create(m.seconds, -leg), qe::MoveBy::create(m.seconds * 0.7f, -across)})));
        moth->runAction(qe::RepeatForever::create(
            qe::Sequence::create({qe::ScaleTo::create(0.12f, 0.6f), qe::ScaleTo::create(0.12f, 1.0f)})));
    }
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
    addMoths(bgSprite);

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
    // A game started over the title (--map) drops the frames nothing shows at its first switch,
    // this one among them: the splash atlas comes back for it.
    qe::SpriteFrameCache* frames = qe::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName("splash2.png")) frames->addSpriteFramesWithFile("splash.plist");
    bgSprite->setSpriteFrame("splash2.png");
    playOnce("break.mp3");

    buildEntries();
}

void MainMenuLayer::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    // Only once the splash has given way to the entries; before, changeBg builds them.
    if (menu_) buildEntries();
}

void MainMenuLayer::buildEntries() {
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();

    const bool canContinue = GameScene::slotToContinue() > 0;
    std::vector<Entry> entries = {{kTagStart, canContinue ? "继   续" : "开   始"}};
    if (canContinue) entries.push_back({kTagNewGame, "新 游 戏"});
    entries.push_back({kTagEndings, "结   局"});
    entries.push_back({kTagSettings, "设   置"});
    entries.push_back({kTagQuit, "退   出"});

    // The entries stand one above the other near the right edge, all on the line the first one
    // sets, which stays where it is whatever follows it.
    qe::Vector<qe::MenuItem*> items;
    float x = 0.0f, y = kStartY;
    for (const Entry& e : entries) {
        qe::Label* normal = makeLabel(e.text, kNormalSize);
        qe::Label* selected = makeLabel(e.text, kSelectedSize);
        selected->setPositionY(kSelectedRise);
        auto* item = qe::MenuItemSprite::create(normal, selected, nullptr,
                                                [this](qe::Ref* sender) { menuStartCallback(sender); });
        item->setTag(e.tag);
        if (items.empty()) x = origin.x + visible.width - normal->getContentSize().width - kRightMargin;
        items.pushBack(item);
    }
    const float height = items.front()->getContentSize().height;
    const float rows = static_cast<float>(items.size() - 1);
    float gap = kGap;
    if (rows > 0 && kStartY - rows * (height + gap) < kLowestEntryY)
        gap = (kStartY - kLowestEntryY) / rows - height;
    for (qe::MenuItem* item : items) {
        item->setPosition(x, y);
        y -= item->getContentSize().height + gap;
    }

    // Back from a page, the entry that opened it keeps the focus if it is still there.
    qe::Node* before = focus->getFocused();
    const int focusedTag = before ? before->getTag() : kTagStart;
    if (menu_) removeChild(menu_, true);
    qe::Menu* menu = qe::Menu::createWithArray(items);
    menu->setPosition(origin);
    addChild(menu, 1);
    menu_ = menu;
    focus->removeAllEntries();
    for (qe::MenuItem* item : items)
        focus->addItem(item);
    focus->focus(menu->getChildByTag(focusedTag));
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
    // askToQuit looks for this name first, so without it every further press of Escape would stack
    // another popup.
    popup->setName("quit?");
    addChild(popup, kPopupZ);
}

// Only the yes tag ends the game; a null button or the other answer leaves the director running.
void MainMenuLayer::quitAnswer(qe::Node* button) {
    if (button && button->getTag() == kQuitYes) qe::Director::getInstance()->end();
}

void MainMenuLayer::askForNewGame() {
    if (getChildByName("new game?")) return;
    PopupLayer* popup = PopupLayer::create("popwindow_bg.png", qe::Size(300.0f, 248.0f));
    if (!popup) return;
    popup->setTitle("新游戏", 20);
    popup->setContentText("开始新的游戏？已有的存档不会被删除。", 20, 50, 140);
    popup->setCallbackFunc(this, QE_CALLFUNCN(MainMenuLayer::newGameAnswer));
    popup->addButton("button_bg_normal.png", "button_bg_normal.png", "确定", kNewGameYes);
    popup->addButton("button_bg_normal.png", "button_bg_normal.png", "取消", kNewGameNo);
    popup->setName("new game?");
    addChild(popup, kPopupZ);
}

void MainMenuLayer::newGameAnswer(qe::Node* button) {
    if (button && button->getTag() == kNewGameYes) pushGame(true);
}

void MainMenuLayer::pushGame(bool newGame) {
    qe::Scene* game = GameScene::createScene();
    if (!game) return;
    if (newGame) GameScene::requestNewGame();
    qe::Director::getInstance()->pushScene(game, kFadeSeconds);
}

void MainMenuLayer::menuStartCallback(qe::Ref* sender) {
    playOnce("cursor.mp3");
    auto* item = dynamic_cast<qe::Node*>(sender);
    if (!item) return;
    qe::Director* director = qe::Director::getInstance();
    switch (item->getTag()) {
    case kTagStart:
        // With nothing to continue the game that starts is a new one, which asks over saved slots.
        if (GameScene::slotToContinue() > 0)
            pushGame(false);
        else if (GameScene::anySavedGame())
            askForNewGame();
        else
            pushGame(false);
        break;
    case kTagNewGame:
        if (GameScene::anySavedGame())
            askForNewGame();
        else
            pushGame(true);
        break;
    case kTagEndings:
        if (qe::Scene* endings = EndingsScene::createScene()) director->pushScene(endings, kFadeSeconds);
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
