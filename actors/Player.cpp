#include "actors/Player.h"

#include <vector>

#include "actors/FrameNames.h"
#include "actors/SharedTags.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Animate.h"
#include "engine/texture/TextureCache.h"
#include "rules/SceneLayout.h"
#include "util/Utils.h"

std::string flag_whenaction_finish;

namespace {

// Four walks (down, left, right, up) of three frames each.
constexpr int kWalkRows = 4;
constexpr int kWalkColumns = 3;
constexpr float kWalkFrameDelay = 0.16f;
constexpr float kShadowScale = rules::kSightShadowScale;
constexpr float kShadowClosedScale = 5.0f;
constexpr float kShadowCloseSeconds = 2.0f;
const char* const kShadowTexture = rules::kSightShadowPicture;

// The balloon floats this far above the feet, on a sheet of ten icon rows of eight frames.
constexpr float kBalloonHeight = 30.0f;
constexpr int kBalloonRows = 10;
constexpr int kBalloonColumns = 8;

} // namespace

Player* Player::create(const std::string& format) {
    auto* player = new Player();
    if (!player->init(format)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool Player::init(const std::string& format) {
    if (!qe::Sprite::init()) return false;

    std::vector<std::string> missing;
    actors::addRowAnimations(animations, format, kWalkRows, kWalkColumns, kWalkFrameDelay, missing);
    for (const std::string& name : missing)
        QE_LOG("player", "frame %s is not in the frame cache", name.c_str());

    pictureSprite = qe::Sprite::createWithSpriteFrameName(actors::frameName(format, 0, 0));
    if (!pictureSprite) pictureSprite = qe::Sprite::create();
    if (!pictureSprite) return false;
    pictureSprite->setAnchorPoint(qe::Vec2(0.5f, 0.0f));
    addChild(pictureSprite);

    // The loading screen put the shadow in the texture cache; a run that skipped it (a test, a
    // tool) still gets the picture from disk, and without one the shadow is simply not drawn.
    qe::TextureCache* textures = qe::TextureCache::getInstance();
    qe::Texture2D* shadow = textures->getTextureForKey(kShadowTexture);
    if (!shadow) shadow = textures->addImage(kShadowTexture);
    shadowSprite = shadow ? qe::Sprite::createWithTexture(shadow) : qe::Sprite::create();
    if (!shadowSprite) return false;
    shadowSprite->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    shadowSprite->setScale(kShadowScale);
    addChild(shadowSprite);

    balloon = ItemSprite::create("Balloon", qe::Vec2(0.0f, kBalloonHeight), kBalloonRows, kBalloonColumns,
                                 "Balloon_%i_%i.png", nullptr);
    if (!balloon) return false;
    balloon->setAnchorPoint(qe::Vec2(0.5f, 1.0f));
    addChild(balloon);

    // callbackTag is still "0", so this hides the balloon without a report.
    hideIcon(0.0f);
    return true;
}

void Player::playAction(PlayerActionType type, bool loop, std::string tag) {
    flag_whenaction_finish = tag;
    if (type == currentAction) return;
    if (currentAction != PLAYER_ACTION_NONE) pictureSprite->stopActionByTag(currentAction);
    currentAction = type;

    qe::Animation* animation = animations.at(type);
    if (!animation) return;
    qe::Animate* animate = qe::Animate::create(animation);
    if (loop) {
        qe::Action* forever = qe::RepeatForever::create(animate);
        forever->setTag(type);
        pictureSprite->runAction(forever);
        return;
    }
    // The tag sits on the step inside the sequence, out of reach of stopActionByTag: a one-shot
    // always plays to its last frame and then reports.
    animate->setTag(type);
    pictureSprite->runAction(qe::Sequence::create(
        {animate, qe::CallFuncN::create(this, QE_CALLFUNCN(Player::spriteActionFinished))}));
}

void Player::spriteActionFinished(qe::Node* node) {
    if (playerDelegate) playerDelegate->onActionFinish(flag_whenaction_finish);
}

void Player::moveAction(float duration, qe::Vec2 delta, PlayerMoveType type, std::string tag) {
    moveType = type;
    callbackTag = tag;
    qe::MoveBy* move = qe::MoveBy::create(duration, delta);
    if (!move) return;
    runAction(
        qe::Sequence::create({move, qe::CallFuncN::create(this, QE_CALLFUNCN(Player::spriteMoveFinished))}));
}

void Player::spriteMoveFinished(qe::Node* node) {
    if (moveType == PLAYER_MOVE_NONE) return;
    bool notify = moveType == PLAYER_MOVE_STAND_NOTIFY;
    moveType = PLAYER_MOVE_NONE;
    playAction(PLAYER_ACTION_STAND, false, "");
    if (notify && playerDelegate) playerDelegate->onStandWithAction(callbackTag);
}

void Player::showIcon(ItemSpriteActionType icon, float duration, int repeat, std::string tag) {
    callbackTag = tag;
    balloon->setVisible(true);
    // A walk cut off here never reports; the character keeps the frame it shows.
    pictureSprite->stopAllActions();
    currentAction = PLAYER_ACTION_NONE;
    balloon->playAction(icon, repeat, "");
    // One hide timer per character: a second icon takes the first one's hide time.
    if (!isScheduled(QE_SCHEDULE(Player::hideIcon))) scheduleOnce(QE_SCHEDULE(Player::hideIcon), duration);
}

void Player::hideIcon(float dt) {
    balloon->setVisible(false);
    balloon->playAction(ITEM_ACTION_NONE, 0, "");
    // Same type as now: only clears flag_whenaction_finish.
    playAction(currentAction, false, "");
    unschedule(QE_SCHEDULE(Player::hideIcon));
    if (!Utils::isEqual(callbackTag, "0") && playerDelegate) playerDelegate->onIconDisapper(callbackTag);
}

bool Player::isShhowingIcon() const {
    return balloon && balloon->isVisible();
}

void Player::shadowScaleAnim(std::string tag) {
    shadowSprite->setVisible(true);
    shadowSprite->runAction(qe::ScaleTo::create(kShadowCloseSeconds, kShadowClosedScale));
    // Reported now, not in two seconds: the map change starts while the shadow closes in.
    if (playerDelegate) playerDelegate->onShadowScaleFinish(tag);
}

void Player::setShadowScale(float scale) {
    shadowSprite->setScale(scale);
}

void Player::hideOrShowShadow(bool visible) {
    shadowSprite->setVisible(visible);
}
