#include "ui/GameOverLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/menu/FocusGroup.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "ui/PopIn.h"
#include "ui/TouchHandlers.h"
#include "util/SettingKeys.h"

namespace {

const char* const kAtlas = "gameover.plist";
const char* const kAtlasTexture = "gameover.pvr.ccz";
const char* const kScream = "jianjiao.mp3";
const char* const kDeathMusic = "gameover.mp3";
const char* const kEndingMusic = "gameover_end2.mp3";
const char* const kBanner = "gameover.png";
constexpr float kDeathMusicDelay = 2.0f;
constexpr float kDeathBannerDelay = 4.0f;
constexpr float kEndingTipsDelay = 7.0f;
constexpr float kFadeBack = 1.0f;
// Its marker frames the second picture.
constexpr int kFocusZ = 10;

// Kinds 0..7 in order.
const char* const kFirstPictures[] = {"blood.png", "goast_face.png", "gameover_bear.png", "end1.png",
                                      "end2.png",  "end3.png",       "end4.png",          "end5.png"};
const char* const kTips[] = {"tips1.png", "tips2.png", "tips3.png", "tips4.png", "tips5.png"};

// Guards the index into kFirstPictures, which has one entry for each kind from 0 to 7.
bool isKnownKind(int kind) {
    return kind >= 0 && kind <= 7;
}

qe::Vec2 screenCentre() {
    qe::Size s = qe::Director::getInstance()->getWinSize();
    return qe::Vec2(s.width / 2.0f, s.height / 2.0f);
}

} // namespace

// A kind outside 0 to 7 falls back to the first picture, so the stored number never indexes past
// the table.
std::string GameOverLayer::firstPictureOf(int kind) {
    return isKnownKind(kind) ? kFirstPictures[kind] : kFirstPictures[0];
}

std::string GameOverLayer::tipsPictureOf(int kind) {
    // A kind the game never writes still ends on a picture rather than on an empty screen.
    if (isDeath(kind) || !isKnownKind(kind)) return kBanner;
    // Only 3 to 7 get here, since isDeath() also catches negative numbers, so the index runs from
    // 0 to 4: kind 5 gives kTips[2], tips3.png.
    return kTips[kind - 3];
}

GameOverLayer* GameOverLayer::create() {
    auto* layer = new GameOverLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameOverLayer::init() {
    if (!qe::ColorLayer::init()) return false;
    if (!qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas, kAtlasTexture))
        QE_LOG("gameover", "the pictures of %s did not load; the screen stays dark", kAtlas);

    gameOverKind = qe::UserDefault::getInstance()->getIntegerForKey(settings::kGameOverFlag);
    if (!isKnownKind(gameOverKind))
        QE_LOG("gameover", "setting \"%s\" holds %d, which names no screen", settings::kGameOverFlag,
               gameOverKind);
    tipsFrameName = tipsPictureOf(gameOverKind);
    // Where no one has touched the screen the way back says a key, in a picture of its own.
    if (!qe::TouchDispatcher::getInstance()->hasSeenTouch()) {
        const std::string keys = keysPictureOf(tipsFrameName);
        if (qe::SpriteFrameCache::getInstance()->getSpriteFrameByName(keys)) tipsFrameName = keys;
    }

    // Modal from the start: the hidden game must not hear the keys while the screen plays.
    focus_ = qe::FocusGroup::create();
    focus_->setModal(true);
    focus_->setBackAction([this] { leave(); });
    addChild(focus_, kFocusZ);

    qe::AudioEngine* audio = qe::AudioEngine::getInstance();
    if (isDeath(gameOverKind)) {
        audio->playEffect(kScream, false, 1.0f, 0.0f, 1.0f);
        scheduleOnce(QE_SCHEDULE(GameOverLayer::playGameOverMusic), kDeathMusicDelay);
        scheduleOnce(QE_SCHEDULE(GameOverLayer::showGameOverBg), kDeathBannerDelay);
    } else {
        audio->playBackgroundMusic(kEndingMusic, false);
        scheduleOnce(QE_SCHEDULE(GameOverLayer::showGameOverBg), kEndingTipsDelay);
    }

    pictureSprite = qe::Sprite::createWithSpriteFrameName(firstPictureOf(gameOverKind));
    if (!pictureSprite) return false;
    pictureSprite->setPosition(screenCentre());
    pictureSprite->runAction(popIn([this] { actionFinish(); }));
    addChild(pictureSprite);
    keysWereDown_ = qe::InputState::getInstance()->isAnyKeyDown();
    scheduleUpdate();
    return true;
}

std::string GameOverLayer::keysPictureOf(const std::string& frame) {
    const size_t dot = frame.rfind('.');
    if (dot == std::string::npos) return frame + "_keys";
    return frame.substr(0, dot) + "_keys" + frame.substr(dot);
}

void GameOverLayer::update(float dt) {
    // Any key, as the words say: a new press once the second picture shows (a key held since
    // the death is not one).
    const bool down = qe::InputState::getInstance()->isAnyKeyDown();
    if (down && !keysWereDown_) leave();
    keysWereDown_ = down;
}

void GameOverLayer::playGameOverMusic(float dt) {
    qe::AudioEngine::getInstance()->playBackgroundMusic(kDeathMusic, false);
}

// Runs when the pop-in ends. The change of pictures hangs on the timer, not on this call.
void GameOverLayer::actionFinish() {}

void GameOverLayer::showGameOverBg(float dt) {
    // Only from here on does a touch lead away.
    addTouchHandlers(this, &GameOverLayer::onTouchBegan, &GameOverLayer::onTouchMoved,
                     &GameOverLayer::onTouchEnded);

    // Clearing the pointer is as important as removing the child: leave() reads a null
    // pictureSprite as permission to go.
    if (pictureSprite) {
        removeChild(pictureSprite, true);
        pictureSprite = nullptr;
    }
    qe::Sprite* tips = qe::Sprite::createWithSpriteFrameName(tipsFrameName);
    // Without the second picture the screen can still be left, because the touch handlers are in
    // place and pictureSprite is already null; only the focus entry is not added.
    if (!tips) return;
    tips->setPosition(screenCentre());
    addChild(tips);
    focus_->addEntry(tips, [this] { leave(); });
}

// Claims the touch even when leave() refuses it.
bool GameOverLayer::onTouchBegan(qe::Touch* touch) {
    leave();
    return true;
}

void GameOverLayer::leave() {
    // Only once the second picture shows; a second finger or key while the fade has not begun
    // yet must not pop a second scene.
    if (leaving_ || pictureSprite || tipsFrameName.empty()) return;
    // Set before the scene is popped and not reset afterwards, so one layer leaves at most once.
    leaving_ = true;
    qe::AudioEngine::getInstance()->stopBackgroundMusic(false);
    qe::Director::getInstance()->popScene(kFadeBack);
}

void GameOverLayer::onTouchMoved(qe::Touch* touch) {}

void GameOverLayer::onTouchEnded(qe::Touch* touch) {}
