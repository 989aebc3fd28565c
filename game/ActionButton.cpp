// The action button: every press (and every tap while the box is up) finishes the line being
// typed, moves the open conversation on, or starts the talk of the object in front of the player
// by the start rules. A few lines read under `nextDialogMid` are rewritten first: the doll's
// question names the part it lacks, and the girl's part and the doll's part follow the story.
#include <memory>

#include "data/Dao.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/BodyParts.h"
#include "rules/Conversations.h"
#include "rules/StoryKeys.h"
#include "rules/TileRules.h"

namespace sk = storykeys;

void GameScene::actionHit(qe::RefString* target) {
    // The controls are away during cut-scenes, with the code pad and with the menu.
    if (inputLayer && !inputLayer->isVisible()) return;
    if (dialogSprite->isTyping) {
        dialogSprite->setText(nullptr, false); // the whole line at once
        return;
    }
    if (dialogSprite->isVisible()) {
        continueConversation();
        return;
    }
    if (!target) return;
    startConversation(target->getString());
}

void GameScene::continueConversation() {
    std::unique_ptr<DialogsBean> line = theStory().line(nextDialogMid);
    if (line && nextDialogMid != "0") {
        reFactDialogsBean(line.get());
        if (!showDialogOrNot(line.get())) {
            dialogSprite->setVisible(false);
            return;
        }
        // After the line's command: a command that marks the line as heard keeps its item.
        if (line->thingid != "0") getAndSaveDaoju(line->thingid, line->mid, line->content, line->state);
        return;
    }
    if (line) return; // a line stored under "0" is never shown
    dialogSprite->setVisible(false);
    if (takeAnsweredExit()) return;
    // A screen-fixed object goes away with the talk held in front of it.
    std::string inFront = getBestValue();
    ItemSprite* sprite = itemSprites.at(inFront);
    if (!sprite) return;
    std::unique_ptr<NPCInfo> info = theStory().npc(inFront);
    if (info && info->pos_y != 0) sprite->setVisible(false);
}

bool GameScene::takeAnsweredExit() {
    AskingExitStep exit = std::move(askingExit_);
    askingExit_ = {};
    if (exit.map.empty() || !theStory().isSet(exit.goFlag)) return false;
    currentMapName = exit.map;
    entryPointName = exit.door;
    transitionSound = exit.doorType;
    switchMap();
    return true;
}

void GameScene::startConversation(std::string target) {
    // A talk of its own forgets the question of an exit the player walked away from.
    if (!rules::isAskingExitLine(target)) askingExit_ = {};
    if (!rules::namesItsOwnTalk(target)) {
        target = getBestValue();
        targetObjectName = target;
    }
    rules::StartFacts facts;
    if (ItemSprite* sprite = itemSprites.at(target); sprite && !sprite->isVisible()) {
        std::unique_ptr<NPCInfo> info = theStory().npc(target);
        facts.hiddenOnMap = info && info->pos_y == 0;
    }
    if (target == sk::kMap15Girl) facts.holdsBodyItem = !Dao::getTBListByLike(rules::kBodyItemPrefix).empty();

    rules::Start start = rules::conversationStart(target, theStory(), facts);
    for (const std::string& flag : start.setFlags)
        theStory().set(flag);
    if (start.line.empty()) return;
    std::unique_ptr<DialogsBean> line = theStory().line(start.line);
    if (!line || rules::silencedByOwnFlag(start.line, line->mid, theStory())) return;
    // The first line's item is not given: an object's line gives only when reached by the talk.
    if (!showDialogOrNot(line.get())) {
        dialogSprite->setVisible(false);
        return;
    }
    if (rules::animatesWhenExamined(start.line)) playAnim(start.line);
}

DialogsBean* GameScene::reFactDialogsBean(DialogsBean* bean) {
    if (!bean) return bean;
    rules::LineRewrite rewrite = rules::rewriteFor(nextDialogMid, theStory());
    if (rewrite.fillsPartWord)
        bean->content = rules::withPartWord(bean->content, rules::missingPartWord(theStory()));
    if (ItemSprite* girl = itemSprites.at(sk::kMap15Girl)) {
        for (int row : rewrite.girlStills)
            girl->playAction(static_cast<ItemSpriteActionType>(row), 0, "");
    }
    if (!rewrite.thingid.empty()) bean->thingid = rewrite.thingid;
    if (rewrite.takesPart) {
        Dao::saveThingByMid(bean->thingid, "", 0);
        theStory().set(bean->thingid);
        qe::AudioEngine::getInstance()->playEffect(rules::kPartTakenSound);
    }
    return bean;
}
