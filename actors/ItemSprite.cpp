#include "actors/ItemSprite.h"

#include <algorithm>
#include <vector>

#include "actors/FrameNames.h"
#include "actors/SharedTags.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Animate.h"
#include "util/Utils.h"

std::string flag;

namespace {

constexpr float kFrameDelay = 0.15f;

// How deep a picture must reach into the player before it counts: the fridge only bites when
// it is well over him, a ghost as soon as it brushes him.
constexpr int kFridgeMarginX = 0;
constexpr int kFridgeMarginY = 50;
constexpr int kGhostMarginX = 10;
constexpr int kGhostMarginY = 10;

// The named runs (finite ones that report a name) carry a tag that no row and no move uses, so
// that playAction never cuts one short but a still can take its pictures away (holdNamedRuns).
constexpr int kNamedRunTag = 100;
constexpr int kHeldRunTag = 101;

ItemSprite::PlayerFinder playerFinder = nullptr;

// Time passing, showing nothing: what is left of a named run whose pictures a still replaced.
class Pause : public qe::IntervalAction {
public:
    static Pause* create(float duration) {
        auto* pause = new Pause();
        pause->initWithDuration(duration);
        pause->autorelease();
        return pause;
    }
};

} // namespace

void ItemSprite::setPlayerFinder(PlayerFinder finder) {
    playerFinder = finder;
}

ItemSprite* ItemSprite::create(std::string name, qe::Vec2 position, int rows, int columns, std::string format,
                               GameScene* scene) {
    auto* sprite = new ItemSprite();
    if (!sprite->init(name, position, rows, columns, format, scene)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

ItemSprite::~ItemSprite() {
    if (pictureSprite) pictureSprite->release();
}

bool ItemSprite::init(std::string name, qe::Vec2 position, int rows, int columns, std::string format,
                      GameScene* scene) {
    if (!qe::Sprite::init()) return false;
    itemName = name;
    gameScene = scene;
    ghost_ = Utils::isContainStr(itemName, "guih");

    // A row that lost frames (or all of them) is still stored, so that its completion name is
    // still reported and the story goes on.
    std::vector<std::string> missing;
    actors::addRowAnimations(animations, format, rows, columns, kFrameDelay, missing);
    if (!missing.empty())
        QE_LOG("item", "%s: frame %s is not in the frame cache", itemName.c_str(), missing.front().c_str());

    pictureSprite = qe::Sprite::createWithSpriteFrameName(actors::frameName(format, 0, 0));
    if (!pictureSprite) pictureSprite = qe::Sprite::create();
    if (!pictureSprite) return false;
    pictureSprite->retain();
    pictureSprite->setAnchorPoint(qe::Vec2(0.5f, 0.0f));
    pictureSprite->setPosition(position);
    addChild(pictureSprite);

    if (isDeadlyToTouch()) scheduleUpdate();
    return true;
}

bool ItemSprite::isDeadlyToTouch() const {
    return Utils::isEqual(itemName, "bingxiang") || ghost_;
}

void ItemSprite::playAction(ItemSpriteActionType type, int repeat, std::string name) {
    if (type == currentAction) return;
    if (currentAction != ITEM_ACTION_NONE) pictureSprite->stopActionByTag(currentAction);
    currentAction = type;

    qe::Animation* animation = animations.at(type);
    if (!animation) return;
    // A still is a pose the story asks for now (the doll's girl by the flags): it shows, and an
    // older run that reports a name still reports it when it would have ended.
    if (repeat == 0) holdNamedRuns();
    qe::Animate* animate = qe::Animate::create(animation);

    // Any negative count is taken as forever; only -1 is ever asked for.
    if (repeat < 0) {
        qe::Action* forever = qe::RepeatForever::create(animate);
        forever->setTag(type);
        pictureSprite->runAction(forever);
        return;
    }
    qe::Repeat* passes = qe::Repeat::create(animate, static_cast<unsigned int>(repeat));
    passes->setTag(type);
    if (name.empty()) {
        pictureSprite->runAction(passes);
        return;
    }
    flag = name;
    // The run carries no row's tag, so no later playAction can cut it short: it always reaches its
    // end and reports.
    qe::Action* run = qe::Sequence::create(
        {passes, qe::CallFuncN::create(this, QE_CALLFUNCN(ItemSprite::playActionCallBack))});
    run->setTag(kNamedRunTag);
    pictureSprite->runAction(run);
}

void ItemSprite::holdNamedRuns() {
    while (qe::Action* run = pictureSprite->getActionByTag(kNamedRunTag)) {
        auto* timed = dynamic_cast<qe::IntervalAction*>(run);
        float left = timed ? std::max(0.0f, timed->getDuration() - timed->getElapsed()) : 0.0f;
        pictureSprite->stopAction(run);
        qe::Action* held = qe::Sequence::create(
            {Pause::create(left), qe::CallFuncN::create(this, QE_CALLFUNCN(ItemSprite::playActionCallBack))});
        held->setTag(kHeldRunTag);
        pictureSprite->runAction(held);
    }
}

void ItemSprite::playActionCallBack(qe::Node* node) {
    report();
}

void ItemSprite::report() {
    if (!itemSpriteDelegate) return;
    itemSpriteDelegate->onFinishPlayAction(std::string(flag));
}

qe::Action* ItemSprite::moveAction(float duration, qe::Vec2 delta, bool notify) {
    if (currentAction == ITEM_ACTION_MOVE) return nullptr;
    qe::MoveBy* move = qe::MoveBy::create(duration, delta);
    if (!move) return nullptr;
    if (notify) {
        pictureSprite->runAction(qe::Sequence::create(
            {move, qe::CallFuncN::create(this, QE_CALLFUNCN(ItemSprite::spriteMoveFinished))}));
    } else {
        pictureSprite->runAction(move);
    }
    currentAction = ITEM_ACTION_MOVE;
    return move;
}

void ItemSprite::update(float dt) {
    if (!playerFinder || !gameScene) {
        if (!finderMissingSaid_)
            QE_LOG("item", "%s cannot touch the player: %s", itemName.c_str(),
                   gameScene ? "no player finder was installed" : "it belongs to no game scene");
        finderMissingSaid_ = true;
        return;
    }
    qe::Node* player = playerFinder(gameScene);
    if (!player) return;
    int marginX = ghost_ ? kGhostMarginX : kFridgeMarginX;
    int marginY = ghost_ ? kGhostMarginY : kFridgeMarginY;
    if (!Utils::isCollision(player->getPosition(), pictureSprite->getPosition(), player->getContentSize(),
                            pictureSprite->getContentSize(), marginX, marginY))
        return;
    flag = "gameover";
    report();
    // Leaving the map also ends this test; the scene's table still holds the object.
    removeFromParentAndCleanup(true);
}

void ItemSprite::spriteMoveFinished(qe::Node* node) {
    unscheduleUpdate();
    if (node) node->removeFromParentAndCleanup(true);
    if (Utils::isEqual(itemName, "stone")) {
        flag = "gameover";
        report();
    }
}
