// The story steps that the map and walking code already calls, in their plainest form until
// their own files come: a conversation without the per-object rules, the state commands, the
// conditions or the items; a cut-scene told line by line; the actors' reports that the maps
// themselves produce (the monologue's balloon, the father's first balloon, a deadly touch, the
// shrinking shadow); and the menu's one-off lines. Each of these bodies goes when the file that
// writes its whole rule arrives.
#include <memory>

#include "data/NPCInfo.h"
#include "engine/audio/AudioEngine.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/ChainCodes.h"
#include "rules/MapRules.h"
#include "rules/StoryKeys.h"
#include "ui/MenuLayer.h"
#include "util/Utils.h"

namespace sk = storykeys;

// ---- the action button ----------------------------------------------------------------------

void GameScene::actionHit(qe::RefString* target) {
    if (inputLayer && !inputLayer->isVisible()) return;
    if (dialogSprite->isTyping) {
        dialogSprite->setText(nullptr, false);
        return;
    }
    if (dialogSprite->isVisible()) {
        std::unique_ptr<DialogsBean> line = theStory().line(nextDialogMid);
        if (!line) {
            dialogSprite->setVisible(false);
        } else if (nextDialogMid != "0") {
            dialogSprite->setText(line.get(), false);
            nextDialogMid = line->nemid;
        }
        return;
    }
    if (!target) return;
    std::string name = target->getString();
    if (!Utils::isContainStr(name, ".tmx") && name != sk::kMap14RenouLast) {
        name = getBestValue();
        targetObjectName = name;
    }
    if (name == "-1") return;
    std::unique_ptr<DialogsBean> line = theStory().line(name);
    if (!line) return;
    if (theStory().isSet(name) && line->mid != sk::kMap5Flower2) return;
    dialogSprite->setText(line.get(), false);
    nextDialogMid = line->nemid;
    if (!Utils::isContainStr(name, "keybox")) playAnim(name);
}

// The menu's one-off lines and item uses: the menu closes, the line shows.
void GameScene::dialogSpriteCallback(std::string text, std::string nextMid) {
    menuSetCallback(this, MENU_TAG_ITEMS, false);
    dialogSprite->setVisible(true);
    dialogSprite->setText(nextDialogMid, "0", text, false);
    nextDialogMid = nextMid;
    if (nextMid != "0") actionHit(nullptr);
}

void GameScene::popButtonCallback(qe::Node* button) {
    qe::AudioEngine::getInstance()->playEffect("cursor02.mp3", false, 1.0f, 0.0f, 1.0f);
    dialogSprite->setVisible(false);
}

// ---- cut-scenes ----------------------------------------------------------------------------

void GameScene::onDialogFinish(std::string code) {
    if (!rules::isReservedCode(code)) {
        showAutoTalkWithStyle(0.0f, code);
        return;
    }
    dialogSprite->setVisible(false);
}

void GameScene::showAutoTalkWithStyle(float style, std::string lineMid) {
    if (std::unique_ptr<DialogsBean> line = theStory().line(lineMid)) dialogSprite->setText(line.get(), true);
}

void GameScene::playAnim(std::string name) {
    std::unique_ptr<NPCInfo> info = theStory().npc(name);
    ItemSprite* sprite = itemSprites.at(name);
    if (!info || info->playanim_flag != 2 || !sprite) return;
    sprite->playAction(ITEM_ACTION_ROW1, 1, "");
    if (!theStory().isSet(name)) theStory().set(name);
}

// ---- what the actors report ----------------------------------------------------------------

void GameScene::onIconDisapper(std::string tag) {
    if (tag.empty()) return;
    if (Utils::isContainStr(tag, ".tmx")) {
        // The map's monologue, heard once.
        actionHit(qe::RefString::create(tag));
        theStory().set(tag + "_zibai");
        return;
    }
    // The fright after the cellar's board gave way.
    if (tag == sk::kMap7DongMuban) gameOver(0.0f, 1);
}

void GameScene::onShadowScaleFinish(std::string tag) {
    for (const rules::ShadowChange& change : rules::shadowChanges()) {
        if (tag != change.state) continue;
        transitionSound = 2;
        currentMapName = change.map;
        entryPointName = rules::kShadowChangeEntry;
    }
    switchMap();
    theStory().set(tag);
}

void GameScene::onStandWithAction(std::string tag) {
    showAutoTalkWithStyle(0.0f, tag);
}

void GameScene::onActionFinish(std::string tag) {}

void GameScene::onFinishPlayAction(std::string name) {
    if (name == sk::kGameover) gameOver(0.0f, 0);
}
