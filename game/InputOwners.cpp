// Who has the input: one owner at a time, read from what is on screen, topmost first. Every
// press that reaches the game scene goes to that owner only: the action button's and the keys'
// presses, taps on the scene, the head button and Escape. A press that opens something (a talk,
// the menu) hands the next press to what it opened, even in the same frame: a line that is still
// being set up already owns the presses, so a talk and the menu can never both be open. Presses
// during a map's fade are dropped; the press that started the switch has done its work.
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/menu/FocusGroup.h"
#include "engine/menu/MenuItem.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "ui/MenuLayer.h"
#include "ui/PopupLayer.h"

namespace {

constexpr int kOwnKeysZ = -1; // below every widget's group: theirs are asked first
constexpr int kRefusalTag = 7301;
constexpr float kRefusalShake = 5.0f;
constexpr float kRefusalStep = 0.05f;

} // namespace

const char* inputOwnerName(InputOwner owner) {
    switch (owner) {
    case InputOwner::Walk:
        return "walk";
    case InputOwner::Dialog:
        return "dialog";
    case InputOwner::CodePad:
        return "codePad";
    case InputOwner::Menu:
        return "menu";
    case InputOwner::Popup:
        return "popup";
    case InputOwner::Story:
        return "story";
    case InputOwner::Fade:
        return "fade";
    case InputOwner::GameOver:
        return "gameOver";
    }
    return "walk";
}

InputOwner GameScene::inputOwner() const {
    if (isGameOver) return InputOwner::GameOver;
    if (getChildByTag(fadeLayerTag) || qe::Director::getInstance()->isInTransition()) return InputOwner::Fade;
    if (qe::Node* menu = getChildByTag(inGameMenuTag); menu && menu->isVisible()) {
        for (qe::Node* child : menu->getChildren())
            if (dynamic_cast<PopupLayer*>(child)) return InputOwner::Popup;
        return InputOwner::Menu;
    }
    if (inputSprite && inputSprite->isVisible()) return InputOwner::CodePad;
    if (!uiBuilt_ || !uiLayer || !uiLayer->isVisible() || !inputLayer || !inputLayer->isVisible())
        return InputOwner::Story;
    // A line that is being set up (typing, not shown yet) owns the presses already.
    if (dialogSprite && (dialogSprite->isVisible() || dialogSprite->isTyping)) return InputOwner::Dialog;
    return InputOwner::Walk;
}

void GameScene::installOwnerKeys() {
    ownKeys_ = qe::FocusGroup::create();
    ownKeys_->setModal(true);
    ownKeys_->setLetsKeysSteer(true);
    ownKeys_->setKeyAction([this](qe::NavKey key) { pressKey(key); });
    // On the screen-fixed layer, so that a fade (which hides it) leaves the keys to nobody.
    uiLayer->addChild(ownKeys_, kOwnKeysZ);
    // The widgets' own keys answer only while their widget owns the input.
    if (qe::FocusGroup* options = dialogSprite->getOptionFocus())
        options->setGate([this] { return inputOwner() == InputOwner::Dialog; });
    if (qe::FocusGroup* pad = inputSprite->focus())
        pad->setGate([this] { return inputOwner() == InputOwner::CodePad; });
}

void GameScene::pressKey(qe::NavKey key) {
    switch (inputOwner()) {
    case InputOwner::Walk:
        if (key == qe::NavKey::Activate) actionHit(qe::RefString::create("0"));
        if (key == qe::NavKey::Back) menuSetCallback(headButton, MENU_TAG_ITEMS, false);
        return;
    case InputOwner::Dialog:
        if (key == qe::NavKey::Activate) actionHit(qe::RefString::create("0"));
        // The menu waits for the talk; the box shows that the key was heard.
        if (key == qe::NavKey::Back) refusePress();
        return;
    default:
        // A fade, a cut-scene, a widget that has keys of its own: nothing here.
        return;
    }
}

void GameScene::pressHeadButton(qe::Ref* sender) {
    switch (inputOwner()) {
    case InputOwner::Walk:
    case InputOwner::Menu:
        menuSetCallback(sender, MENU_TAG_ITEMS, false);
        return;
    case InputOwner::Dialog:
        refusePress();
        return;
    default:
        return;
    }
}

void GameScene::refusePress() {
    ++refusedPresses_;
    if (!dialogSprite || dialogSprite->getActionByTag(kRefusalTag)) return;
    // Out and back by whole units: the box ends where it stood.
    auto* shake =
        qe::Sequence::create({qe::MoveBy::create(kRefusalStep, qe::Vec2(kRefusalShake, 0.0f)),
                              qe::MoveBy::create(kRefusalStep * 2.0f, qe::Vec2(-2.0f * kRefusalShake, 0.0f)),
                              qe::MoveBy::create(kRefusalStep, qe::Vec2(kRefusalShake, 0.0f))});
    shake->setTag(kRefusalTag);
    dialogSprite->runAction(shake);
}

void GameScene::openPendingPad() {
    const int lock = pendingPadLock_;
    pendingPadLock_ = 0;
    if (lock) openPad(lock);
}
