// The shell of the game scene: creation and destruction, the set-up once the scene is on
// screen, the touches that reach it, the music switch, the in-game menu toggle, and the two
// small factories of characters and dialog widgets.
#include "game/GameScene.h"

#include "ads/MOGOAd.h"
#include "data/Dao.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/Story.h"
#include "game/TalkStage.h"
#include "rules/MapRules.h"
#include "rules/StoryKeys.h"
#include "rules/StoryMachine.h"
#include "ui/MenuLayer.h"
#include "ui/kit/Create.h"
#include "ui/kit/VirtualButton.h"
#include "util/SettingKeys.h"
#include "util/Utils.h"

bool isGameOver = false;
bool isNeedUpdatePosition = false;
Player* father = nullptr;
int showADNum = 0;
qe::Vec2 mPlayerPosition(0.0f, 0.0f);
int32_t state_bear_1 = 1;
int32_t state_bear_2 = 1;
int32_t state_bear_3 = 1;
int32_t state_bear_4 = 1;

namespace {

constexpr const char* kTag = "game";
constexpr float kMenuCloseX = 345.0f; // a tap right of this closes the open menu
constexpr float kMenuGap = 20.0f;
constexpr int kHeadMenuZ = 1;
constexpr float kStorageCheckSeconds = 0.5f;

bool startRequested = false;
std::string startMap, startPoint;

// How the objects' contact test finds the player: the character node, whose position is the
// point between his feet.
qe::Node* playerOf(GameScene* scene) {
    return scene ? scene->player : nullptr;
}

} // namespace

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    return kit::finishCreate(scene, scene->init());
}

qe::Scene* GameScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    if (!scene) return nullptr;
    scene->setName("game");
    if (GameScene* layer = GameScene::create()) scene->addChild(layer);
    return scene;
}

void GameScene::requestStart(const std::string& map, const std::string& point) {
    startRequested = true;
    startMap = map;
    startPoint = point;
}

bool GameScene::hasStartRequest() {
    return startRequested;
}

GameScene::GameScene()
    : talkStage_(std::make_unique<TalkStage>(*this)),
      machine_(std::make_unique<rules::StoryMachine>(theStory(), theStory(), *talkStage_)) {
    isGameOver = false;
    ItemSprite::setPlayerFinder(playerOf);
    MOGOAd::showBanner();
}

GameScene::~GameScene() {
    unscheduleUpdate();
    if (qe::AudioEngine* audio = qe::AudioEngine::getInstance()) {
        audio->stopBackgroundMusic(false);
        audio->stopAllEffects();
    }
    if (pendingMap_) pendingMap_->release();
    if (player) player->release();
    // The father goes with the game he belongs to.
    if (father) {
        father->release();
        father = nullptr;
    }
}

void GameScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    if (uiBuilt_) return;
    uiBuilt_ = true;
    initUI();
    qe::TouchListener* listener = qe::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](qe::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [](qe::Touch*) {};
    listener->onTouchEnded = [](qe::Touch*) {};
    qe::TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, this);
}

bool GameScene::onTouchBegan(qe::Touch* touch) {
    qe::Vec2 p = touch->getLocation();
    // One owner takes the tap, or nobody: a tap that closes the pad does not move the talk on.
    switch (inputOwner()) {
    case InputOwner::Menu:
        if (p.x > kMenuCloseX) menuSetCallback(headButton, MENU_TAG_EXIT, true);
        break;
    case InputOwner::Dialog:
        // A tap anywhere moves the dialog on, just as the action button does.
        actionHit(nullptr);
        break;
    case InputOwner::CodePad:
        if (!inputSprite->getRect().containsPoint(p)) {
            inputSprite->setVisible(false);
            inputLayer->setVisible(true);
            headButton->setVisible(true);
        }
        break;
    default:
        break;
    }
    return true;
}

void GameScene::playOrStopBGM(std::string name) {
    qe::AudioEngine* audio = qe::AudioEngine::getInstance();
    if (name.empty()) {
        if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic(false);
    } else if (currentBgmName.empty() || !Utils::isEqual(currentBgmName, name)) {
        if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic(false);
        audio->playBackgroundMusic(name, true);
    }
    currentBgmName = name;
}

void GameScene::initUI() {
    qe::Size window = qe::Director::getInstance()->getWinSize();

    float scale = qe::UserDefault::getInstance()->getFloatForKey(settings::kMapScale);
    if (scale <= 0.0f) {
        QE_LOG(kTag, "the setting %s is %g, which shows no map: the map is drawn at 1", settings::kMapScale,
               static_cast<double>(scale));
        scale = 1.0f;
    }
    gameLayer = qe::Layer::create();
    gameLayer->setScale(scale);
    addChild(gameLayer);

    player = createPlayerWithFormat("player_%i_%i.png");
    player->retain();

    uiLayer = qe::Layer::create();
    inputLayer = InputLayer::create();
    inputLayer->setDelegate(this);
    uiLayer->addChild(inputLayer);
    crateDialogSprite();
    uiLayer->setPosition(qe::Vec2::ZERO);
    addChild(uiLayer);

    headButton = qe::MenuItemImage::create("Head.png", "Head.png",
                                           [this](qe::Ref* sender) { pressHeadButton(sender); });
    headMenu = qe::Menu::create({headButton});
    qe::Size button = headButton->getBoundingBox().size;
    headMenu->setPosition(button.width, window.height - button.height);
    uiLayer->addChild(headMenu, kHeadMenuZ);
    schedule([this](float) { tellStorageTrouble(); }, kStorageCheckSeconds, "storage_check");
    installOwnerKeys();

    if (startRequested) {
        startRequested = false;
        // As an exit would: the map and the point asked for are the current ones while it is built.
        currentMapName = startMap;
        entryPointName = startPoint;
        if (!rules::buildsOnArrival(startMap)) {
            // An ending's map is built by its talk, or never: shown here without the ending.
            QE_LOG(kTag, "%s is an ending's map: built to be looked at, without its ending",
                   startMap.c_str());
            loadItemAtlas(startMap);
            qe::Vec2 entry = initTMXMap(startMap, startPoint);
            if (!tileMap) return;
            shownMap_ = startMap;
            player->setPosition(entry);
            setViewpointCenter(entry);
            return;
        }
        loadResourceAndMap(startMap, qe::Vec2(-1.0f, -1.0f), startPoint);
        return;
    }
    if (takeNewGameRequest()) {
        startNewGame();
        return;
    }
    const int slot = qe::UserDefault::getInstance()->getIntegerForKey(settings::kLastSaveId);
    if (slot >= 1) {
        if (loadGameFromSavePoint(slot)) return;
        if (!loadFailure_.empty()) {
            // A slot that cannot be loaded is no empty slot: a new game over it would go on as if
            // the story had never been played, and its place with the last story would be another.
            QE_LOG(kTag, "slot %d cannot be loaded (%s): no game starts", slot, loadFailure_.c_str());
            cannotLoad();
            return;
        }
        QE_LOG(kTag, "%s names slot %d, which holds no saved game: a new game starts", settings::kLastSaveId,
               slot);
    }
    startNewGame();
}

void GameScene::menuSetCallback(qe::Ref* sender, int tag, bool flag) {
    if (dialogSprite && dialogSprite->isVisible()) return;
    std::string inFront = getBestValue();
    auto* menu = dynamic_cast<MenuLayer*>(getChildByTag(inGameMenuTag));
    if (!menu) {
        qe::Size window = qe::Director::getInstance()->getWinSize();
        menu = MenuLayer::create(window.width, window.height, this);
        if (!menu) return;
        auto* node = dynamic_cast<qe::Node*>(sender);
        float width = node ? node->getBoundingBox().size.width : 0.0f;
        menu->setAnchorPoint(qe::Vec2::ZERO);
        menu->setPosition(width + kMenuGap, 0.0f);
        menu->setTag(inGameMenuTag);
        menu->setVisible(false);
        addChild(menu);
        inputLayer->setVisible(false);
    }
    menu->currentTag = static_cast<MenuLayerTag>(tag);
    menu->isSaveMode = flag;
    menu->setThingMid(inFront);
    bool open = !menu->isVisible();
    menu->setVisible(open);
    inputLayer->setVisible(!open);
}

Player* GameScene::createPlayerWithFormat(std::string format) {
    Player* character = Player::create(format);
    if (!character) return nullptr;
    character->setPlayerDelegate(this);
    character->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    return character;
}

void GameScene::crateDialogSprite() {
    dialogSprite = DialogSprite::create();
    dialogSprite->isTyping = false;
    dialogSprite->setSurroundings([this] { return dialogSurroundings(); });
    dialogSprite->setDialogSpriteDelegate(this);
    dialogSprite->setCallbackFunc(this, QE_CALLFUNCN(GameScene::popButtonCallback));
    uiLayer->addChild(dialogSprite);
    dialogSprite->setVisible(false);

    inputSprite = InputSprite::create();
    inputSprite->setInputSpriteDelegate(this);
    inputSprite->setVisible(false);
    uiLayer->addChild(inputSprite);
}

DialogSprite::Surroundings GameScene::dialogSurroundings() const {
    DialogSprite::Surroundings around;
    if (player && player->getParent() && gameLayer) {
        // The player's tile and the one they face, as the screen shows them.
        const float tile = 32.0f * gameLayer->getScale();
        const qe::Vec2 at = player->getParent()->convertToWorldSpace(player->getPosition());
        qe::Rect r(at.x - tile / 2.0f, at.y - tile / 2.0f, tile, tile);
        switch (player->direction) {
        case PLAYER_ACTION_DOWN:
            r.origin.y -= tile;
            r.size.height += tile;
            break;
        case PLAYER_ACTION_LEFT:
            r.origin.x -= tile;
            r.size.width += tile;
            break;
        case PLAYER_ACTION_RIGHT:
            r.size.width += tile;
            break;
        case PLAYER_ACTION_UP:
            r.size.height += tile;
            break;
        default:
            break;
        }
        around.watched = r;
    }
    // The action button only where it is drawn; the head button wherever it shows.
    if (inputLayer && inputLayer->isVisible() && inputLayer->areControlsShown() && inputLayer->actionButton &&
        inputLayer->actionButton->getParent()) {
        qe::Node* skin = inputLayer->actionButton->getParent();
        const qe::Size size = skin->getContentSize();
        // The skin's pictures are centred on its origin.
        around.bottomButton = qe::Rect(skin->getPositionX() - size.width / 2.0f,
                                       skin->getPositionY() - size.height / 2.0f, size.width, size.height);
    }
    if (headButton && headMenu && headButton->isVisible()) {
        qe::Rect box = headButton->getBoundingBox();
        box.origin = box.origin + headMenu->getPosition();
        around.topButton = box;
    }
    return around;
}
