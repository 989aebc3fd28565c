// What a manual line does as it shows: its sound, then its `state` command (the story's
// vocabulary: flags, frights, deaths, objects shown or taken away, the code pad, a closing
// shadow), then its `condition`: without that item the line is refused and the talk ends.
//
// What each command does is the story machine's (rules/StoryMachine), played on the scene's nodes.
#include "engine/audio/AudioEngine.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/StoryMachine.h"

bool GameScene::showDialogOrNot(DialogsBean* bean) {
    if (!bean) return false;
    if (bean->sound != "0") qe::AudioEngine::getInstance()->playEffect(bean->sound);
    settingUpLine_ = true;
    if (bean->state != "0") machine_->runState(bean->state);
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
