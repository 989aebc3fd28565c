// The characters' and objects' reports: a balloon that went away, a scripted walk that arrived, a
// one-shot turn that ended, a closing shadow, an object's animation or deadly touch. Each report
// carries a tag, and the tag starts the next step: the whole choreography of the last morning,
// the sister at the lake, the dummy in the cellar, the falling stone and the forest's changes.
//
// Every table is tested top to bottom and its first matching row runs.
#include <memory>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/ChainCodes.h"
#include "rules/ObjectLife.h"
#include "rules/StoryKeys.h"
#include "rules/StoryMachine.h"

namespace sk = storykeys;

namespace {

enum class Match { Equals, Contains, Any };

struct Reaction {
    Match match;
    const char* tag;
    void (*run)(GameScene& g, const std::string& tag);
};

void react(const Reaction* rows, size_t count, GameScene& g, const std::string& tag) {
    for (size_t i = 0; i < count; ++i) {
        const Reaction& r = rows[i];
        bool hit = r.match == Match::Any || (r.match == Match::Equals && tag == r.tag) ||
                   (r.match == Match::Contains && tag.find(r.tag) != std::string::npos);
        if (!hit) continue;
        r.run(g, tag);
        return;
    }
}

// A character that walks that way (looping) and moves by `by` in `seconds`, then reports `then`.
void walk(Player* who, PlayerActionType facing, qe::Vec2 by, float seconds, const char* then) {
    if (!who) return;
    who->playAction(facing, true, "");
    who->moveAction(seconds, by, PLAYER_MOVE_STAND_NOTIFY, then);
}

constexpr float kModelSlideSeconds = 0.5f;
const qe::Vec2 kModelSlide(0.0f, -30.0f);

// The steps of the scenes a balloon's end starts; the story's own ends of a balloon (the stone,
// the frights, the monologue) are the story machine's.
const Reaction kIconGone[] = {
    {Match::Equals, sk::kMap38Sister,
     [](GameScene& g, const std::string&) {
         isNeedUpdatePosition = true; // the view follows the walk to the water
         walk(g.player, PLAYER_ACTION_UP, qe::Vec2(0.0f, 150.0f), 2.0f, rules::sisterTalk(theStory()));
     }},
    {Match::Equals, sk::kTurnright,
     [](GameScene& g, const std::string&) {
         g.player->showIcon(ITEM_ACTION_ROW3, 2.0f, 2, sk::kTurnleft);
         if (father) father->playAction(PLAYER_ACTION_RIGHT, false, "0");
     }},
    {Match::Equals, sk::kTurnleft,
     [](GameScene& g, const std::string&) {
         g.player->playAction(PLAYER_ACTION_LEFT, false, sk::kShowdialogPlayer);
     }},
    {Match::Equals, sk::kFatherleave,
     [](GameScene&, const std::string&) {
         walk(father, PLAYER_ACTION_UP, qe::Vec2(0.0f, 200.0f), 4.0f, sk::kFatherdisappear);
     }},
    {Match::Equals, sk::kShowdialogFather,
     [](GameScene&, const std::string&) {
         if (father) father->showIcon(ITEM_ACTION_ROW8, 3.0f, 3, sk::kFatherleave);
     }},
    {Match::Equals, sk::kGoback,
     [](GameScene& g, const std::string&) {
         walk(g.player, PLAYER_ACTION_LEFT, qe::Vec2(-50.0f, 0.0f), 1.2f, sk::kMoveup);
     }},
    // The player steps back from the dummy, without a walk.
    {Match::Equals, sk::kPlayerMap08Move,
     [](GameScene& g, const std::string&) {
         g.player->moveAction(kModelSlideSeconds, kModelSlide, PLAYER_MOVE_STAND_NOTIFY, sk::kMoxingMove);
     }},
};

const Reaction kArrived[] = {
    {Match::Equals, sk::kFatherdisappear,
     [](GameScene& g, const std::string&) {
         if (father) father->removeFromParentAndCleanup(true);
         walk(g.player, PLAYER_ACTION_RIGHT, qe::Vec2(80.0f, 0.0f), 2.0f, sk::kMovedown);
     }},
    {Match::Equals, sk::kMovedown,
     [](GameScene& g, const std::string&) {
         walk(g.player, PLAYER_ACTION_DOWN, qe::Vec2(0.0f, -80.0f), 2.0f, sk::kMoveright);
     }},
    {Match::Equals, sk::kMoveright,
     [](GameScene& g, const std::string&) {
         walk(g.player, PLAYER_ACTION_RIGHT, qe::Vec2(50.0f, 0.0f), 1.2f, sk::kShowmusic);
     }},
    {Match::Equals, sk::kShowmusic,
     [](GameScene& g, const std::string&) {
         g.player->playAction(PLAYER_ACTION_STAND, false, "");
         g.player->showIcon(ITEM_ACTION_ROW3, 5.0f, 3, sk::kGoback);
     }},
    {Match::Equals, sk::kMoveup,
     [](GameScene& g, const std::string&) {
         walk(g.player, PLAYER_ACTION_UP, qe::Vec2(0.0f, 80.0f), 2.0f, sk::kMoveleft);
     }},
    {Match::Equals, sk::kMoveleft,
     [](GameScene& g, const std::string&) {
         walk(g.player, PLAYER_ACTION_LEFT, qe::Vec2(-80.0f, 0.0f), 2.0f, sk::kShowdialog);
     }},
    {Match::Equals, sk::kShowdialog,
     [](GameScene& g, const std::string&) {
         g.player->playAction(PLAYER_ACTION_DOWN, false, ""); // he turns to face the house
         g.showAutoTalkWithStyle(0.0f, rules::kLastTalk);
     }},
    {Match::Equals, sk::kMoxingMove,
     [](GameScene& g, const std::string&) {
         ItemSprite* model = g.itemSprites.at(sk::kMap7Moxing);
         if (!model) return;
         GameScene* scene = &g;
         model->runAction(
             qe::Sequence::create({qe::MoveBy::create(kModelSlideSeconds, kModelSlide),
                                   qe::CallFunc::create([scene] { scene->gameOver(0.0f, 0); })}));
     }},
    // The walks that end in a talk carry the talk's key.
    {Match::Any, nullptr, [](GameScene& g, const std::string& tag) { g.showAutoTalkWithStyle(0.0f, tag); }},
};

// The lamp's page and the deadly touches are the story machine's.
const Reaction kObjectDone[] = {
    {Match::Equals, sk::kChangeQuillmoth,
     [](GameScene& g, const std::string&) {
         if (ItemSprite* sister = g.itemSprites.at(sk::kMap38Sister))
             sister->playAction(ITEM_ACTION_ROW2, 1, "");
         ItemSprite* light = g.itemSprites.at(sk::kMap38Light);
         if (!light) return;
         light->removeFromParentAndCleanup(true);
         g.showAutoTalkWithStyle(0.0f, rules::kTalkAfterLight);
     }},
    {Match::Any, nullptr, [](GameScene&, const std::string&) {}},
};

} // namespace

void GameScene::onIconDisapper(std::string tag) {
    if (machine_->balloonGone(tag) == rules::BalloonEnd::Scene)
        react(kIconGone, sizeof kIconGone / sizeof kIconGone[0], *this, tag);
}

void GameScene::onStandWithAction(std::string tag) {
    react(kArrived, sizeof kArrived / sizeof kArrived[0], *this, tag);
}

void GameScene::onActionFinish(std::string tag) {
    // The player has turned to his father; the father's own turn reports "0" and changes nothing.
    if (tag == sk::kShowdialogPlayer) player->showIcon(ITEM_ACTION_ROW8, 3.0f, 3, sk::kShowdialogFather);
}

void GameScene::onShadowScaleFinish(std::string tag) {
    machine_->shadowClosed(tag);
}

void GameScene::onFinishPlayAction(std::string name) {
    // A touch that kills says what touched me first; the game ends once the line has been up a
    // while, whatever else touches me meanwhile.
    if (name == sk::kGameover && !isGameOver) {
        if (touchDeathTold_) return;
        const char* told = rules::touchDeathLine(currentMapName);
        if (std::unique_ptr<DialogsBean> line = told ? theStory().line(told) : nullptr) {
            touchDeathTold_ = true;
            inputLayer->setVisible(false);
            player->stopAllActions();
            dialogSprite->setText(line.get(), false);
            nextDialogMid = "0";
            scheduleOnce([this](float) { machine_->objectDone(sk::kGameover); }, rules::kTouchDeathSeconds,
                         "touch_death");
            return;
        }
    }
    if (!machine_->objectDone(name))
        react(kObjectDone, sizeof kObjectDone / sizeof kObjectDone[0], *this, name);
}
