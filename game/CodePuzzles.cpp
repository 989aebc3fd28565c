// The three number locks: the line whose command names a lock opens the code pad over it; the
// code the player confirms chooses the line that tells how it went, and a right one opens its box
// with a sound. The locks are rules/CodeLocks'.
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/Sprite.h"
#include "game/GameScene.h"
#include "rules/CodeLocks.h"

namespace {

constexpr float kPadMargin = 8.0f;

} // namespace

void GameScene::showInputSprite(int lock) {
    // The line that names the lock is read first: while it is on the box the presses are its
    // own, and the press after it opens the pad (so a press meant for the line types no digit).
    if (settingUpLine_ || dialogSprite->isVisible() || dialogSprite->isTyping) {
        pendingPadLock_ = lock;
        return;
    }
    openPad(lock);
}

void GameScene::openPad(int lock) {
    pendingPadLock_ = 0;
    codePuzzleId = lock;
    // Neither the action button nor the menu while the pad is open.
    inputLayer->setVisible(false);
    headButton->setVisible(false);
    inputSprite->setVisible(true);
    inputSprite->cleanText();
    // The hint stays readable: the pad stands at the right edge, as high as the screen lets it,
    // clear of the line's text on the left of the box.
    if (qe::Sprite* pad = inputSprite->backgroundSprite) {
        const qe::Size window = qe::Director::getInstance()->getWinSize();
        const qe::Size size = pad->getContentSize();
        pad->setPosition(window.width - size.width / 2.0f - kPadMargin, window.height - size.height / 2.0f);
    }
    if (qe::FocusGroup* keys = inputSprite->focus()) {
        keys->focus(nullptr);
        // Escape closes the pad as a tap beside it does: the controls come back, and the talk
        // goes on with the line that opened it.
        keys->setBackAction([this] {
            inputSprite->setVisible(false);
            inputLayer->setVisible(true);
            headButton->setVisible(true);
        });
    }
}

void GameScene::onConfirmBtnPressed(std::string code) {
    inputLayer->setVisible(true);
    headButton->setVisible(true);
    if (const rules::CodeLock* lock = rules::lockById(codePuzzleId)) {
        const bool right = code == lock->answer;
        nextDialogMid = rules::lineAfterCode(*lock, code);
        if (right && lock->sound) qe::AudioEngine::getInstance()->playEffect(lock->sound);
        if (right && lock->box) playAnim(lock->box);
    }
    dialogSprite->setVisible(true);
    actionHit(nullptr);
}
