// The desktop entry point: the game's application object, run by the desktop backend.
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "data/Dao.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameScene.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/Runner.h"

namespace {

// For the demo's sheet: the map on screen once it has been built and faded in, and map 39's
// morning apart from its night.
std::string mapOnScreen() {
    qe::Scene* scene = qe::Director::getInstance()->getRunningScene();
    if (!scene || qe::Director::getInstance()->isInTransition()) return "";
    for (qe::Node* child : scene->getChildren()) {
        auto* game = dynamic_cast<GameScene*>(child);
        if (!game) continue;
        if (game->isSwitchingMap || !game->tileMap || !game->uiLayer || !game->uiLayer->isVisible() ||
            game->getChildByTag(game->fadeLayerTag))
            return "";
        const qe::TileLayer* morning = game->tileMap->findLayer("final");
        return game->currentMapName + (morning && morning->isVisible() ? ":morning" : "");
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    QE_LOG("main", "starting");
    GameApplication app;
    return qe::desktop::run(
        argc, argv,
        [](const qe::desktop::Options& options) {
            // Headless runs write their scene dumps and audio record to standard output.
            if (options.headless) Dao::setSqlEcho(stderr);
            if (!options.startMap.empty()) GameScene::requestStart(options.startMap, options.startPoint);
        },
        mapOnScreen);
}
