// The title screen: the splash, then after two seconds the cracked picture, a stinger and
// the entries: continue and new game when a saved game can be continued (start otherwise), the
// endings found, settings and quit. The keys move a focus over the entries, and Escape asks
// whether to quit. A new game over saved slots asks first.
#pragma once

#include "engine/scene/Layer.h"

namespace qe {
class FocusGroup;
class Node;
class Scene;
class Sprite;
} // namespace qe

class MainMenuLayer : public qe::Layer {
public:
    // Tags of the entries.
    static constexpr int kTagStart = 301;
    static constexpr int kTagSettings = 302;
    static constexpr int kTagQuit = 303;
    static constexpr int kTagNewGame = 304;
    static constexpr int kTagEndings = 305;
    // How long the plain splash stands before the menu comes.
    static constexpr float kSplashSeconds = 2.0f;

    static MainMenuLayer* create();
    // A new scene whose only child is a new title layer.
    static qe::Scene* createScene();

    bool init() override;
    // The one-shot timer: new picture, stinger, and the menu.
    void changeBg(float dt);
    // Activation of any of the entries.
    void menuStartCallback(qe::Ref* sender);
    // Coming back from the game or a page: the entries say what can be continued now.
    void onEnterTransitionDidFinish() override;
    // Escape on the title: a popup asks whether to quit.
    void askToQuit();
    // The popup's answer: "确定" (tag 0) quits, "取消" closes the popup.
    void quitAnswer(qe::Node* button);
    // The question before a new game over saved slots, and its answer: "确定" (tag 0) starts it.
    void askForNewGame();
    void newGameAnswer(qe::Node* button);

    const char* getTypeName() const override { return "MainMenuLayer"; }

protected:
    MainMenuLayer() = default;

    qe::Sprite* bgSprite = nullptr;  // a child
    qe::FocusGroup* focus = nullptr; // a child, with the entries once they are shown
    qe::Node* menu_ = nullptr;       // a child once the entries are shown

    // The moths about the lit window, on the picture.
    static void addMoths(qe::Node* picture);
    // (Re)builds the entries for what the slots hold now; the focused entry keeps the focus.
    void buildEntries();
    void pushGame(bool newGame);
};
