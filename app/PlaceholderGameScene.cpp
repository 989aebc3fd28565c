#include "app/PlaceholderGameScene.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
}

qe::Scene* PlaceholderGameScene::createScene() {
    qe::Scene* scene = qe::Scene::create();
    qe::Layer* layer = qe::Layer::create();
    if (!scene || !layer) return nullptr;
    scene->setName("game");
    scene->addChild(layer);

    auto* listener = qe::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](qe::Touch*) { return true; };
    // One pop only: a second finger lifting in the same frame must not take the title with it.
    listener->onTouchEnded = [listener](qe::Touch*) {
        if (!listener->isEnabled()) return;
        listener->setEnabled(false);
        qe::Director::getInstance()->popScene(kFadeSeconds);
    };
    qe::TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, layer);
    return scene;
}
