/*
 * Carries out the story's steps on the game scene, which it reaches through g_. Lines travel as
 * rules::Line: line() copies one out of a database record, and presentLine builds a record again
 * for the dialog box. The place in a conversation is the scene's own nextDialogMid, shared by
 * next, setNext and goOn, while examineInFront and openSaveList change its targetObjectName.
 * Objects are looked up by name in itemSprites, and a step on an object that is not there is
 * mostly skipped.
 */
#include "game/TalkStage.h"

#include <memory>
#include <vector>

#include "actors/Shake.h"
#include "data/Dao.h"
#include "data/DialogsBean.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"

namespace {

// The number is cast as it stands, so row must be a value ItemSpriteActionType has.
ItemSpriteActionType rowOf(int row) {
    return static_cast<ItemSpriteActionType>(row);
}

// Pointers to the globals, so a bear counted from 0 finds its own: k = 2 is state_bear_3.
int32_t* const kBears[4] = {&state_bear_1, &state_bear_2, &state_bear_3, &state_bear_4};

// The stone's fall onto the path.
constexpr float kStoneFallSeconds = 0.7f;
const qe::Vec2 kStoneFall(0.0f, -90.0f);

// The girl's way out of her room, and the player stepping aside for her.
constexpr float kStepAsideIconSeconds = 5.0f;
constexpr float kStepAsideSeconds = 1.0f;
const qe::Vec2 kStepAside(0.0f, -64.0f);
struct Leg {
    float seconds;
    qe::Vec2 by;
};
// Walked in order: 1.0 + 2.5 + 0.6 = 4.1 s, ending 210 to the right and 10 below where she stood.
const Leg kGirlsWayOut[] = {
    {1.0f, qe::Vec2(0.0f, -30.0f)}, {2.5f, qe::Vec2(210.0f, 0.0f)}, {0.6f, qe::Vec2(0.0f, 20.0f)}};

constexpr int kShadowSwitchSound = 2; // the magic sound of a map switch

} // namespace

bool TalkStage::holds(const std::string& object) const {
    return g_.itemSprites.at(object) != nullptr;
}

// When the item is unknown, name keeps what the caller had in it.
bool TalkStage::itemName(const std::string& item, std::string& name) const {
    std::unique_ptr<ThingsBean> thing(Dao::getTBByMid(item));
    if (!thing) return false;
    name = thing->name;
    return true;
}

// An object without a record does not leave.
bool TalkStage::leavesWhenPicked(const std::string& object) const {
    std::unique_ptr<NPCInfo> info = theStory().npc(object);
    return info && info->isremove_on_get > 0;
}

// A k outside 0 to 3 reads as 0, and setBear ignores it.
int TalkStage::bear(int k) const {
    return k >= 0 && k < 4 ? *kBears[k] : 0;
}

void TalkStage::setBear(int k, int state) {
    if (k >= 0 && k < 4) *kBears[k] = state;
}

void TalkStage::showObject(const std::string& object) {
    if (ItemSprite* sprite = g_.itemSprites.at(object)) sprite->setVisible(true);
}

// The glow is a child of the tile map, not of the sprite, so it is removed separately and before
// the sprite is looked up. PictureGone and ForGood also erase the name, after which holds()
// answers false; Unseen and Hidden leave the entry in itemSprites.
void TalkStage::leaveMap(const std::string& object, rules::Leave how) {
    if (g_.tileMap) g_.tileMap->removeChildByName(GameScene::glowNameOf(object), true);
    ItemSprite* sprite = g_.itemSprites.at(object);
    if (!sprite) return;
    switch (how) {
    case rules::Leave::PictureGone:
        sprite->removeAllChildren(); // the picture leaves the map, the sprite stays on it
        g_.itemSprites.erase(object);
        return;
    case rules::Leave::Unseen:
        sprite->removeFromParentAndCleanup(true);
        return;
    case rules::Leave::Hidden:
    case rules::Leave::ForGood:
        sprite->setVisible(false);
        sprite->removeFromParentAndCleanup(true);
        if (how == rules::Leave::ForGood) g_.itemSprites.erase(object);
        return;
    }
}

void TalkStage::poseObject(const std::string& object, int row, int times, const std::string& whenDone) {
    if (ItemSprite* sprite = g_.itemSprites.at(object)) sprite->playAction(rowOf(row), times, whenDone);
}

void TalkStage::dropStone(const std::string& stone) {
    ItemSprite* sprite = g_.itemSprites.at(stone);
    if (!sprite) return;
    sprite->setVisible(true);
    sprite->moveAction(kStoneFallSeconds, kStoneFall, true); // its landing reports the death
    // Only the name goes. The sprite is not taken off its parent here, so the fall can go on while
    // holds() already answers false.
    g_.itemSprites.erase(stone);
}

void TalkStage::shake(float seconds, float strength) {
    g_.runAction(Shake::create(seconds, strength, &g_));
}

void TalkStage::balloon(int row, float seconds, int times, const std::string& tag) {
    g_.player->showIcon(rowOf(row), seconds, times, tag);
}

void TalkStage::closeShadow(const std::string& tag) {
    g_.player->shadowScaleAnim(tag); // reports onShadowScaleFinish at once
}

// Two walks start together: the player's step aside takes 1.0 s, the girl's way out 4.1 s.
// isNeedUpdatePosition is raised before either starts and lowered at the end of hers, not of the
// player's.
void TalkStage::girlWalksOut(const std::string& name) {
    ItemSprite* girl = g_.itemSprites.at(name);
    isNeedUpdatePosition = true;
    g_.player->showIcon(ITEM_ACTION_ROW1, kStepAsideIconSeconds, 1, "0");
    g_.player->moveAction(kStepAsideSeconds, kStepAside, PLAYER_MOVE_STAND, "");
    if (!girl) return;
    std::vector<qe::FiniteTimeAction*> steps;
    for (const Leg& leg : kGirlsWayOut)
        steps.push_back(qe::MoveBy::create(leg.seconds, leg.by));
    // She leaves whatever the player examines meanwhile: the name is hers, not the object last
    // examined when her walk ends.
    GameScene* scene = &g_;
    // Runs after the last leg, long after this method has returned, so it holds its own copy of
    // the name and the scene's pointer instead of this.
    steps.push_back(qe::CallFunc::create([scene, name] {
        isNeedUpdatePosition = false;
        scene->deleteItemAndSaveStatus(name);
    }));
    girl->runAction(qe::Sequence::create(steps));
}

void TalkStage::playSound(const std::string& file) {
    qe::AudioEngine::getInstance()->playEffect(file);
}

void TalkStage::hideControls() {
    g_.inputLayer->setVisible(false);
}

void TalkStage::showControls() {
    g_.inputLayer->setVisible(true);
}

// Pairs with presentLine and lineRefused, which call openPendingPad when there is no text to wait
// for.
void TalkStage::openLock(int lock) {
    // Asked for as its line is set up: the pad waits until the line has been read.
    g_.settingUpLine_ = true;
    g_.showInputSprite(lock);
    g_.settingUpLine_ = false;
}

void TalkStage::gameOver(int kind) {
    g_.gameOver(0.0f, kind);
}

// With an empty map the scene keeps the map, entry and sound it already has, and the entry given
// here is ignored.
void TalkStage::switchMap(const std::string& map, const std::string& entry) {
    if (!map.empty()) {
        g_.transitionSound = kShadowSwitchSound;
        g_.currentMapName = map;
        g_.entryPointName = entry;
    }
    g_.switchMap();
}

void TalkStage::reloadObjects() {
    g_.reLoadMapObjs();
}

// The text has no line of its own: both keys are "0", the value that ends a chain.
void TalkStage::announce(const std::string& text) {
    g_.dialogSprite->setText("0", "0", text, false);
}

void TalkStage::closeBox() {
    g_.dialogSprite->setVisible(false);
}

// The key must be in place before actionHit, which gets no target here and goes on from
// nextDialogMid.
void TalkStage::goOn(const std::string& line) {
    g_.dialogSprite->setVisible(true);
    g_.nextDialogMid = line;
    g_.actionHit(nullptr);
}

void TalkStage::startTalk(const std::string& target) {
    g_.actionHit(qe::RefString::create(target));
}

// The target is cleared even when saveData declines because the map is changing or the game is
// over.
void TalkStage::openSaveList() {
    g_.saveData();
    g_.targetObjectName = "";
}

std::string TalkStage::currentMap() const {
    return g_.currentMapName;
}

bool TalkStage::autoTalk(const std::string& mid) {
    return g_.tellInAutoMode(mid);
}

void TalkStage::chainBroken(const std::string& mid) {
    g_.endBrokenChain(mid);
}

// The timer holds its own copy of then, so the caller's need not outlive this call.
void TalkStage::after(float seconds, const std::string& key, std::function<void()> then) {
    g_.scheduleOnce([then](float) { then(); }, seconds, key);
}

void TalkStage::chainAction(const std::string& code) {
    g_.doActionWhenAutoTalk(code);
}

void TalkStage::setUpMapAfterTalk() {
    g_.setUpMapAfterTalk();
}

void TalkStage::villagersLeave() {
    g_.villagersLeave();
}

void TalkStage::walkOntoIce(std::function<void()> fallen) {
    g_.walkOntoIce(std::move(fallen));
}

void TalkStage::trueEnd(float seconds) {
    g_.beginTrueEnd(seconds);
}

// Filled by position: the order must match the fields of rules::Line, and presentLine hands them
// back in the same order. Two neighbours of one type, if swapped, would still compile.
rules::Line TalkStage::lineOf(const DialogsBean& b) {
    return {b.mid, b.content, b.nemid, b.thingid, b.talker, b.condition, b.sound, b.state};
}

// On false, out is left as it was.
bool TalkStage::line(const std::string& mid, rules::Line& out) const {
    std::unique_ptr<DialogsBean> bean = theStory().line(mid);
    if (!bean) return false;
    out = lineOf(*bean);
    return true;
}

std::string TalkStage::next() const {
    return g_.nextDialogMid;
}

void TalkStage::setNext(const std::string& mid) {
    g_.nextDialogMid = mid;
}

// More than a question: the answer also becomes the scene's target object.
std::string TalkStage::examineInFront() {
    g_.targetObjectName = g_.getBestValue();
    return g_.targetObjectName;
}

rules::StartFacts TalkStage::startFacts(const std::string& name) {
    return g_.startFactsFor(name);
}

// The box gets a pointer to a local record, valid only until this method returns.
void TalkStage::presentLine(const rules::Line& l) {
    DialogsBean bean(l.mid, l.content, l.nemid, l.thingid, l.talker, l.condition, l.sound, l.state);
    g_.dialogSprite->setText(&bean, false);
    // A line that shows nothing has been read at once.
    if (!g_.dialogSprite->isVisible() && !g_.dialogSprite->isTyping) g_.openPendingPad();
}

void TalkStage::lineRefused() {
    g_.openPendingPad(); // no line to read first
}

void TalkStage::playAnim(const std::string& name) {
    g_.playAnim(name);
}

void TalkStage::talkEnded() {
    g_.endOfTalk();
}
