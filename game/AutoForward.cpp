// The reader's auto-forward: a manual line the box has stood typed for the reader's delay moves
// on exactly as the action button would move it, and only while the talk has the input (never
// under the menu, the code pad or a fade).
#include "engine/base/Ref.h"
#include "game/GameScene.h"

void GameScene::onAutoForward() {
    if (inputOwner() != InputOwner::Dialog) return;
    if (!dialogSprite || !dialogSprite->isVisible() || dialogSprite->isTyping || dialogSprite->showsOptions())
        return;
    actionHit(qe::RefString::create("0"));
}
