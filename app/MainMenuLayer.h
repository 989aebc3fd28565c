// The title screen: the splash, then after two seconds the cracked picture, a stinger and
// the three entries start, settings and quit. The keys move a focus over the entries, and
// Escape asks whether to quit.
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
    // How long the plain splash stands before the menu comes.
    static constexpr float kSplashSeconds = 2.0f;

    static MainMenuLayer* create();
    // A new scene whose only child is a new title layer.
    static qe::Scene* createScene();

    bool init() override;
    // The one-shot timer: new picture, stinger, and the menu.
    void changeBg(float dt);
    // Activation of any of the three entries.
    void menuStartCallback(qe::Ref* sender);
    // Escape on the title: a popup asks whether to quit.
    void askToQuit();
    // The popup's answer: "确定" (tag 0) quits, "取消" closes the popup.
    void quitAnswer(qe::Node* button);

    const char* getTypeName() const override { return "MainMenuLayer"; }

protected:
    MainMenuLayer() = default;

    qe::Sprite* bgSprite = nullptr;  // a child
    qe::FocusGroup* focus = nullptr; // a child, with the entries once they are shown
};
