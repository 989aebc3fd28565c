#include "app/FirstScene.h"

#include "engine/scene/Scene.h"

// Returns an empty scene named "placeholder", or null if creation fails.
qe::Scene* createFirstScene() {
    qe::Scene* scene = qe::Scene::create();
    if (scene) scene->setName("placeholder");
    return scene;
}
