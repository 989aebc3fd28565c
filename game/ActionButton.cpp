// The action button: every press (and every tap while the box is up) finishes the line being
// typed, moves the open conversation on, or starts the talk of the object in front of the player
// by the start rules. A few lines read under `nextDialogMid` are rewritten first: the doll's
// question names the part it lacks, and the girl's part and the doll's part follow the story.
#include <memory>

#include "data/DBUtil.h"
#include "data/Dao.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/Conversations.h"
#include "rules/StoryKeys.h"
#include "rules/StoryMachine.h"
#include "rules/TileRules.h"

namespace sk = storykeys;

void GameScene::actionHit(qe::RefString* target) {
    // The controls are away during cut-scenes, with the code pad and with the menu.
    if (inputLayer && !inputLayer->isVisible()) return;
    // The player's own press (the button's "0") counts only while walking or talking: not during
    // a fade, nor while the menu or the pad has the input.
    const bool players = target && target->getString() == "0";
    if (players && inputOwner() != InputOwner::Walk && inputOwner() != InputOwner::Dialog) return;
    if (dialogSprite->isTyping) {
        dialogSprite->setText(nullptr, false); // the whole line at once
        return;
    }
    if (dialogSprite->isVisible()) {
        // The line that asked for the pad has been read: this press opens the pad, and only that.
        if (pendingPadLock_) {
            openPendingPad();
            return;
        }
        continueConversation();
        return;
    }
    if (!target) return;
    startConversation(target->getString());
}

void GameScene::continueConversation() {
    machine_->goOn();
}

void GameScene::endOfTalk() {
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
    machine_->start(target);
}

rules::StartFacts GameScene::startFactsFor(const std::string& target) {
    rules::StartFacts facts;
    if (ItemSprite* sprite = itemSprites.at(target); sprite && !sprite->isVisible()) {
        std::unique_ptr<NPCInfo> info = theStory().npc(target);
        facts.hiddenOnMap = info && info->pos_y == 0;
    }
    if (target == sk::kMap15Girl) facts.holdsBodyItem = !Dao::getTBListByLike(rules::kBodyItemPrefix).empty();
    return facts;
}

std::string GameScene::examinableInFront() {
    // The same choice of object and the same rules as a press, with nothing set on the way.
    std::string target = getBestValue();
    if (target == "-1") return "";
    rules::Start start = rules::conversationStart(target, theStory(), startFactsFor(target));
    if (start.line.empty()) return "";
    std::unique_ptr<DialogsBean> line = theStory().line(start.line);
    if (!line || rules::silencedByOwnFlag(start.line, line->mid, theStory())) return "";
    // A line that wants an item the player lacks closes the talk before it shows.
    if (line->condition != "0" && theStory().count(line->condition) < 1) return "";
    return target;
}

void GameScene::showWhatAnswers() {
    if (!inputLayer) return;
    bool open = player && tileMap && dialogSprite && !dialogSprite->isVisible() && inputLayer->isVisible();
    inputLayer->setLit(open && !answerInFront().empty());
}

const std::string& GameScene::answerInFront() {
    const std::string target = getBestValue();
    const ItemSprite* sprite = itemSprites.at(target);
    const bool shown = sprite && sprite->isVisible();
    InFrontSeen& seen = inFrontSeen_;
    if (!seen.valid || seen.map != currentMapName || seen.target != target || seen.shown != shown ||
        seen.changes != DBUtil::changes()) {
        seen = {true, currentMapName, target, examinableInFront(), shown, DBUtil::changes()};
    }
    return seen.value;
}

DialogsBean* GameScene::reFactDialogsBean(DialogsBean* bean) {
    if (bean) machine_->rewrite(nextDialogMid, bean->content, bean->thingid);
    return bean;
}
