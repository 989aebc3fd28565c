// What a manual line does as it shows: its sound, then its `state` command (the story's
// vocabulary: flags, frights, deaths, objects shown or taken away, the code pad, a closing
// shadow), then its `condition`: without that item the line is refused and the talk ends.
//
// What each command does is the story machine's (rules/StoryMachine), played on the scene's nodes.
#include "game/GameScene.h"
#include "game/TalkStage.h"
#include "rules/StoryMachine.h"

bool GameScene::showDialogOrNot(DialogsBean* bean) {
    if (!bean) return false;
    return machine_->show(TalkStage::lineOf(*bean));
}
