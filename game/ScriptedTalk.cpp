// The cut-scenes: lines told in auto mode, the box reporting the next line's key every 3.5 s, and
// the scene's side of what the reserved codes that end a chain lead to (a scripted walk, the lamp
// at the lake, the last map, the deferred set-up of an ending's map, the villagers, the ice, the
// true end). Which code leads where is the story machine's (rules/StoryMachine::chainCode).
// Besides: an object's one-time animation when it is examined, and the in-game menu's way back
// into a conversation.
#include <functional>
#include <memory>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/tilemap/TileMap.h"
#include "game/EndingsFound.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/ChainCodes.h"
#include "rules/Conversations.h"
#include "rules/Endings.h"
#include "rules/StoryKeys.h"
#include "rules/StoryMachine.h"
#include "ui/MenuLayer.h"

namespace sk = storykeys;

namespace {

constexpr const char* kTag = "talk";
const qe::Vec2 kNoPosition(-1.0f, -1.0f);

// The villagers walk off down the lane as the last of them speaks.
struct Walker {
    const char* name;
    ItemSpriteActionType row;
    float seconds;
    qe::Vec2 by;
};
const Walker kVillagers[] = {
    {sk::kMap10Npc1, ITEM_ACTION_ROW1, 5.5f, qe::Vec2(450.0f, 0.0f)},
    {sk::kMap10Npc2, ITEM_ACTION_ROW2, 5.0f, qe::Vec2(400.0f, 0.0f)},
};

// The walk onto the frozen pond, the jump, and the ice that gives way.
constexpr float kIceWalkSeconds = 3.0f;
const qe::Vec2 kIceWalk(0.0f, 130.0f);
constexpr float kIceJumpSeconds = 0.5f;
const qe::Vec2 kIceJump(0.0f, 60.0f);
constexpr float kIceJumpHeight = 20.0f;
constexpr const char* kIceBreaks = "break.mp3";

constexpr float kForwardSeconds = 0.5f;
const qe::Vec2 kForward(0.0f, 20.0f);
constexpr float kBackwardSeconds = 1.0f;
const qe::Vec2 kBackward(0.0f, 20.0f);
constexpr int kLightTimes = 2;

constexpr float kTalkIconSeconds = 2.0f;
constexpr float kGoHomeEvery = 5.0f;
constexpr float kHomeFadeSeconds = 1.0f;
constexpr const char* kFinalLayer = "final";
constexpr const char* kTrueEndKey = "showTrueEnd";
constexpr const char* kGoHomeKey = "goToHomePage";

} // namespace

void GameScene::onDialogFinish(std::string code) {
    machine_->chainCode(code);
}

bool GameScene::tellInAutoMode(const std::string& lineMid) {
    std::unique_ptr<DialogsBean> line = theStory().line(lineMid);
    if (!line) return false;
    dialogSprite->setText(line.get(), true);
    return true;
}

void GameScene::endBrokenChain(const std::string& lineMid) {
    // A broken chain would be reported every 3.5 s for ever: it ends here, once, as its last
    // line had said "0".
    QE_LOG(kTag, "the cut-scene goes on with \"%s\", which is no line: it ends there", lineMid.c_str());
    dialogSprite->unschedule(QE_SCHEDULE(DialogSprite::scheduleCallBack));
    dialogSprite->isAutoPlaying = false;
}

void GameScene::villagersLeave() {
    for (const Walker& w : kVillagers) {
        ItemSprite* villager = itemSprites.at(w.name);
        if (!villager) continue;
        villager->playAction(w.row, -1, "");
        villager->moveAction(w.seconds, w.by, true);
    }
}

void GameScene::walkOntoIce(std::function<void()> fallen) {
    player->playAction(PLAYER_ACTION_UP, true, "");
    player->runAction(qe::Sequence::create({qe::MoveBy::create(kIceWalkSeconds, kIceWalk),
                                            qe::JumpBy::create(kIceJumpSeconds, kIceJump, kIceJumpHeight, 1),
                                            qe::CallFunc::create([this, fallen] {
                                                fallThroughIce();
                                                fallen();
                                            })}));
}

void GameScene::beginTrueEnd(float every) {
    schedule([this](float dt) { showTrueEnd(dt); }, every, kTrueEndKey);
}

void GameScene::fallThroughIce() {
    qe::AudioEngine::getInstance()->playEffect(kIceBreaks);
    player->setVisible(false);
    if (std::unique_ptr<DialogsBean> line = theStory().line(sk::kMap17_13))
        dialogSprite->setText(line.get(), false);
}

void GameScene::setUpMapAfterTalk() {
    player->hideOrShowShadow(false);
    player->setVisible(true);
    // Only an ending's black screen waits for its talk to be built; a map already on screen
    // stays as it is rather than getting a second one laid over it.
    if (!tileMap) {
        qe::Vec2 entry = initTMXMap(currentMapName, entryPointName);
        if (!tileMap) return; // refused, and said why
        shownMap_ = currentMapName;
        player->setPosition(mPlayerPosition == kNoPosition ? entry : mPlayerPosition);
    }
    setViewpointCenter(player->getPosition());
    player->playAction(PLAYER_ACTION_STAND, false, "");
    player->stopAllActions();
}

void GameScene::showAutoTalkWithStyle(float style, std::string lineMid) {
    tellInAutoMode(lineMid);
}

void GameScene::scheduleCallBack(float dt, std::string lineMid, bool withIcon) {
    if (withIcon) player->showIcon(ITEM_ACTION_ROW4, kTalkIconSeconds, 1, "0");
    showAutoTalkWithStyle(0.0f, lineMid);
}

void GameScene::doActionWhenAutoTalk(std::string code) {
    isNeedUpdatePosition = false;
    // The text after the "#" is the key of a talk, read from the database: it is only ever
    // looked up as a line, never used as a format or a file.
    const std::string next = rules::talkAfterAction(code);
    using A = rules::ChainAction;
    struct Handler {
        A action;
        void (*run)(GameScene& g, const std::string& talk);
    };
    static const Handler kHandlers[] = {
        {A::PlayerForward,
         [](GameScene& g, const std::string& talk) {
             g.player->playAction(PLAYER_ACTION_UP, true, "");
             g.player->moveAction(kForwardSeconds, kForward, PLAYER_MOVE_STAND_NOTIFY, talk);
         }},
        {A::SisterBackward,
         [](GameScene& g, const std::string& talk) {
             ItemSprite* sister = g.itemSprites.at(sk::kMap38Sister);
             if (!sister) {
                 g.showAutoTalkWithStyle(0.0f, talk); // no one to step back: the talk goes on
                 return;
             }
             sister->playAction(ITEM_ACTION_ROW1, -1, "");
             GameScene* scene = &g;
             sister->runAction(qe::Sequence::create({qe::MoveBy::create(kBackwardSeconds, kBackward),
                                                     qe::CallFunc::create([scene, sister, talk] {
                                                         sister->playAction(ITEM_ACTION_NONE, 0, "");
                                                         scene->showAutoTalkWithStyle(0.0f, talk);
                                                     })}));
         }},
        {A::Light,
         [](GameScene& g, const std::string&) {
             ItemSprite* light = g.itemSprites.at(sk::kMap38Light);
             if (!light) return;
             g.inputLayer->setVisible(false);
             light->setVisible(true);
             light->playAction(ITEM_ACTION_ROW1, kLightTimes, sk::kChangeQuillmoth);
         }},
        {A::ChangeMap39,
         [](GameScene& g, const std::string&) {
             g.transitionSound = 2;
             g.currentMapName = sk::kMap39Tmx;
             g.entryPointName = "a";
             g.switchMap();
         }},
    };
    const A action = rules::actionOf(code);
    for (const Handler& h : kHandlers) {
        if (h.action != action) continue;
        h.run(*this, next);
        return;
    }
    // An action code that names no action ends the scene with nothing more.
}

void GameScene::showTrueEnd(float dt) {
    dialogSprite->setVisible(false);
    endings::record(rules::trueEnd());
    if (tileMap) {
        if (qe::TileLayer* morning = tileMap->findLayer(kFinalLayer)) morning->setVisible(true);
    }
    // Asked again every 2 s: the timer that runs stands, so the title still comes 5 s after the first.
    schedule([this](float t) { goToHomePage(t); }, kGoHomeEvery, kGoHomeKey);
}

void GameScene::goToHomePage(float dt) {
    // Once: a second pop would leave the title too and end the program.
    unschedule(kGoHomeKey);
    unschedule(kTrueEndKey);
    qe::Director::getInstance()->popScene(kHomeFadeSeconds);
}

void GameScene::playAnim(std::string name) {
    std::unique_ptr<NPCInfo> info = theStory().npc(name);
    ItemSprite* sprite = itemSprites.at(name);
    if (!info || info->playanim_flag != 2 || !sprite) return;
    sprite->playAction(ITEM_ACTION_ROW1, 1, "");
    if (!theStory().isSet(name)) theStory().set(name);
}

void GameScene::dialogSpriteCallback(std::string text, std::string nextMid) {
    menuSetCallback(this, MENU_TAG_ITEMS, false); // the menu closes, the controls come back
    if (rules::useWaits(nextMid, theStory())) return;
    dialogSprite->setVisible(true);
    dialogSprite->setText(nextDialogMid, "0", text, false);
    nextDialogMid = nextMid;
    // A message shows whole at once; an empty one lets the talk at nextMid begin.
    if (nextMid != "0") actionHit(nullptr);
}
