// What a manual line does as it shows: its sound, then its `state` command (the story's
// vocabulary: flags, frights, deaths, objects shown or taken away, the code pad, a closing
// shadow), then its `condition`: without that item the line is refused and the talk ends.
//
// Which rows a command runs, and in what order, is the rules' table (rules/StateCommands.h);
// what each kind of row does to the scene is the table below.
#include <cstddef>

#include "actors/Shake.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/StateCommands.h"
#include "rules/StoryKeys.h"

namespace sk = storykeys;

namespace {

constexpr const char* kBirdCall = "bird1.mp3";
constexpr const char* kLampSound = "note_fy.mp3";

void playEffect(const std::string& file) {
    qe::AudioEngine::getInstance()->playEffect(file);
}

} // namespace

bool GameScene::showDialogOrNot(DialogsBean* bean) {
    if (!bean) return false;
    if (bean->sound != "0") playEffect(bean->sound);
    settingUpLine_ = true;
    if (bean->state != "0") runStateCommand(bean->state);
    settingUpLine_ = false;
    // The command has run even for a line that is then refused.
    if (bean->condition != "0" && theStory().count(bean->condition) < 1) {
        nextDialogMid = "0";
        openPendingPad(); // no line to read first
        return false;
    }
    dialogSprite->setText(bean, false);
    nextDialogMid = bean->nemid;
    if (!dialogSprite->isVisible() && !dialogSprite->isTyping) openPendingPad();
    return true;
}

void GameScene::runStateCommand(const std::string& state) {
    using C = rules::StateCommand;
    using Row = rules::StateCommandRow;
    struct Handler {
        C command;
        void (*run)(GameScene& g, const Row& row, const std::string& state);
    };
    static const Handler kHandlers[] = {
        {C::SetFlag,
         [](GameScene& g, const Row&, const std::string& s) {
             std::string flag = rules::savestateFlag(s);
             theStory().set(flag);
             // The dummy leaves the cellar as its flag is set; its name stays in the table.
             if (flag == rules::kSavestateRemoves) {
                 if (ItemSprite* sprite = g.itemSprites.at(flag)) sprite->removeFromParentAndCleanup(true);
             }
         }},
        {C::GameOver, [](GameScene& g, const Row& row, const std::string&) { g.gameOver(0.0f, row.number); }},
        {C::Fright,
         [](GameScene& g, const Row& row, const std::string& s) {
             // The balloon reports the command itself when it goes: a plain fright only sounds,
             // the falling stone and the face in the mirror go on from there.
             g.runAction(Shake::create(row.shakeSeconds, rules::kFrightStrength, &g));
             g.player->showIcon(ITEM_ACTION_ROW1, row.iconSeconds, 1, s);
         }},
        {C::ClockSwings,
         [](GameScene& g, const Row& row, const std::string&) {
             if (ItemSprite* clock = g.itemSprites.at(row.object))
                 clock->playAction(static_cast<ItemSpriteActionType>(row.number), 1, "");
             theStory().set(row.object);
         }},
        {C::ShowTips,
         [](GameScene& g, const Row&, const std::string&) {
             for (const char* name : rules::kTipObjects)
                 if (ItemSprite* sprite = g.itemSprites.at(name)) sprite->setVisible(true);
         }},
        {C::RemoveObject,
         [](GameScene& g, const Row& row, const std::string&) { g.deleteItemAndSaveStatus(row.object); }},
        {C::OpenLock,
         [](GameScene& g, const Row& row, const std::string&) { g.showInputSprite(row.number); }},
        {C::BirdSound,
         [](GameScene& g, const Row& row, const std::string&) {
             g.deleteItemAndSaveStatus(row.object);
             theStory().clear(sk::kMap12BearCondition);
             playEffect(kBirdCall);
         }},
        {C::PourAcid,
         [](GameScene&, const Row&, const std::string&) {
             theStory().set(sk::kMap7DongUseLiusuan);
             theStory().set(sk::kMap7Dong);
         }},
        {C::BoardOverHole,
         [](GameScene& g, const Row& row, const std::string&) {
             ItemSprite* hole = g.itemSprites.at(row.object);
             if (!hole) return; // no pit, no board
             hole->setVisible(false);
             hole->removeFromParentAndCleanup(true);
             // Over the acid the board holds for good; over the bare pit it will still break.
             if (theStory().isSet(sk::kMap7DongUseLiusuan)) g.itemSprites.erase(row.object);
             theStory().set(sk::kMuban);
         }},
        {C::ShrinkShadow,
         [](GameScene& g, const Row&, const std::string& s) { g.player->shadowScaleAnim(s); }},
        {C::PoseObject,
         [](GameScene& g, const Row& row, const std::string&) {
             if (ItemSprite* sprite = g.itemSprites.at(row.object))
                 sprite->playAction(static_cast<ItemSpriteActionType>(row.number), 1, "");
         }},
        {C::ListenNote,
         [](GameScene& g, const Row& row, const std::string&) {
             ItemSprite* lamp = g.itemSprites.at(row.object);
             if (!lamp || !rules::lampLights(theStory())) return;
             // The controls wait until the lamp has shown its page.
             g.inputLayer->setVisible(false);
             lamp->setVisible(true);
             playEffect(kLampSound);
             lamp->playAction(ITEM_ACTION_ROW1, 1, sk::kJishiben2);
         }},
    };
    for (const Row* row : rules::commandsOf(state)) {
        for (const Handler& h : kHandlers) {
            if (h.command != row->command) continue;
            h.run(*this, *row, state);
            break;
        }
    }
}
