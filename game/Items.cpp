// The player's belongings and the story's branches: an item gained or lost with its line in the
// box and the flags that go with it, an object taken off the map for good, and the answers to
// the questions (the option buttons of the box), by the option tables of rules/Choices.h.
#include <algorithm>
#include <memory>

#include "data/Dao.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/Choices.h"
#include "rules/ItemGains.h"
#include "rules/StoryKeys.h"

namespace sk = storykeys;

namespace {

constexpr const char* kTag = "items";
constexpr const char* kOptionSound = "cursor02.mp3";
constexpr const char* kPageSound = "book.mp3";

// The girl's way out of her room, and the player stepping aside for her.
constexpr float kStepAsideIconSeconds = 5.0f;
constexpr float kStepAsideSeconds = 1.0f;
const qe::Vec2 kStepAside(0.0f, -64.0f);
struct Leg {
    float seconds;
    qe::Vec2 by;
};
const Leg kGirlsWayOut[] = {
    {1.0f, qe::Vec2(0.0f, -30.0f)}, {2.5f, qe::Vec2(210.0f, 0.0f)}, {0.6f, qe::Vec2(0.0f, 20.0f)}};

constexpr float kModelIconSeconds = 1.0f;

void playEffect(const char* file) {
    qe::AudioEngine::getInstance()->playEffect(file);
}

int32_t* bearStates[4] = {&state_bear_1, &state_bear_2, &state_bear_3, &state_bear_4};

} // namespace

void GameScene::getAndSaveDaoju(std::string itemMid, std::string statusKey, std::string verb,
                                std::string stateKey) {
    // A line heard again gives nothing twice.
    if (theStory().isSet(statusKey)) return;
    std::unique_ptr<ThingsBean> thing(Dao::getTBByMid(itemMid));
    if (!thing) {
        QE_LOG(kTag, "line %s gives or takes \"%s\", which is no item", statusKey.c_str(), itemMid.c_str());
        return;
    }
    // Built as text: the verb and the name come from the database and are never a format.
    dialogSprite->setText("0", "0", verb + thing->name, false);

    int count = thing->num;
    if (verb == sk::kGained) {
        ++count;
        if (itemMid == sk::kNote) playEffect(kPageSound);
        std::unique_ptr<NPCInfo> info = theStory().npc(itemMid);
        ItemSprite* onMap = itemSprites.at(itemMid);
        if (info && info->isremove_on_get > 0 && onMap) {
            onMap->removeAllChildren(); // the picture leaves the map
            itemSprites.erase(itemMid);
            theStory().set(itemMid);
        }
        if (rules::flaggedOnGain(itemMid)) theStory().set(itemMid);
        // Her last part but the heart in my hands, the girl is gone from her room.
        if (rules::gainSendsTheGirlAway(itemMid, theStory())) deleteItemAndSaveStatus(sk::kMap15Girl);
        if (rules::isBodyItem(itemMid)) theStory().set(rules::gotFlagOf(itemMid));
    } else {
        // Never below none: the doll's line empties the part first, and a count of -1 would
        // make the next gain leave the item not held.
        count = std::max(0, count - 1);
        reLoadMapObjs();
    }
    Dao::saveThingByMid(itemMid, statusKey, count);
    if (stateKey == sk::kDeleteKey) theStory().clear(itemMid);
}

void GameScene::deleteItemAndSaveStatus(std::string name) {
    ItemSprite* sprite = itemSprites.at(name);
    if (!sprite) return;
    sprite->setVisible(false);
    sprite->removeFromParentAndCleanup(true);
    itemSprites.erase(name);
    theStory().set(name);
}

void GameScene::continueWith(const std::string& lineMid) {
    nextDialogMid = lineMid;
    actionHit(nullptr);
}

void GameScene::popButtonCallback(qe::Node* button) {
    playEffect(kOptionSound);
    if (!button) return;
    const std::string asked = button->getName(); // the question's mid
    const int option = button->getTag();
    const std::string examined = targetObjectName;
    if (option != 1 && option != 2) {
        if (option == 3) dialogSprite->setVisible(false);
        return;
    }
    std::unique_ptr<ThingsBean> asItem(Dao::getTBByMid(examined));
    rules::OptionOutcome outcome =
        rules::chooseOption(option, asked, examined, asItem != nullptr, theStory());

    using E = rules::OptionEffect;
    struct Handler {
        E effect;
        void (*run)(GameScene& g, const rules::OptionOutcome& out, const std::string& question);
    };
    static const Handler kHandlers[] = {
        {E::Close, [](GameScene& g, const rules::OptionOutcome&,
                      const std::string&) { g.dialogSprite->setVisible(false); }},
        {E::Save,
         [](GameScene& g, const rules::OptionOutcome&, const std::string&) {
             g.saveData();
             g.targetObjectName = "";
         }},
        {E::Die, [](GameScene& g, const rules::OptionOutcome&, const std::string&) { g.gameOver(0.0f, 0); }},
        {E::ContinueWith,
         [](GameScene& g, const rules::OptionOutcome& out, const std::string&) { g.continueWith(out.line); }},
        {E::PickUp,
         [](GameScene& g, const rules::OptionOutcome&, const std::string&) {
             g.getAndSaveDaoju(g.targetObjectName, g.targetObjectName, sk::kGained, "0");
         }},
        {E::TurnBear,
         [](GameScene& g, const rules::OptionOutcome& out, const std::string& question) {
             if (out.bear >= 0) {
                 int32_t& state = *bearStates[out.bear];
                 state = rules::nextBearState(state);
                 if (ItemSprite* bear = g.itemSprites.at(question.substr(0, 12)))
                     bear->playAction(static_cast<ItemSpriteActionType>(state), 1, "");
             }
             const int states[4] = {state_bear_1, state_bear_2, state_bear_3, state_bear_4};
             if (!rules::bearsStandRight(states)) {
                 g.dialogSprite->setVisible(false);
                 return;
             }
             g.continueWith(sk::kMap33OpenLock);
             theStory().clear(sk::kMap33BearStateRight);
         }},
        {E::ModelScene,
         [](GameScene& g, const rules::OptionOutcome& out, const std::string&) {
             g.player->showIcon(ITEM_ACTION_ROW1, kModelIconSeconds, 1, sk::kPlayerMap08Move);
             // The line says what the dummy does while it comes; without one the box closes.
             if (out.line.empty())
                 g.dialogSprite->setVisible(false);
             else
                 g.continueWith(out.line);
         }},
        {E::GirlWalks,
         [](GameScene& g, const rules::OptionOutcome&, const std::string&) {
             ItemSprite* girl = g.itemSprites.at(sk::kMap15Girl);
             isNeedUpdatePosition = true;
             g.player->showIcon(ITEM_ACTION_ROW1, kStepAsideIconSeconds, 1, "0");
             g.player->moveAction(kStepAsideSeconds, kStepAside, PLAYER_MOVE_STAND, "");
             if (girl) {
                 std::vector<qe::FiniteTimeAction*> steps;
                 for (const Leg& leg : kGirlsWayOut)
                     steps.push_back(qe::MoveBy::create(leg.seconds, leg.by));
                 // She leaves whatever the player examines meanwhile: the name is hers, not the
                 // object last examined when her walk ends.
                 GameScene* scene = &g;
                 steps.push_back(qe::CallFunc::create([scene] {
                     isNeedUpdatePosition = false;
                     scene->deleteItemAndSaveStatus(sk::kMap15Girl);
                 }));
                 girl->runAction(qe::Sequence::create(steps));
             }
             theStory().set(sk::kMap15GirlMove);
             g.dialogSprite->setVisible(false);
         }},
    };
    for (const Handler& h : kHandlers) {
        if (h.effect != outcome.effect) continue;
        h.run(*this, outcome, asked);
        return;
    }
}
