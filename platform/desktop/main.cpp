// The desktop entry point: the game's application object, run by the desktop backend.
#include <cstdio>

#include "app/GameApplication.h"
#include "data/Dao.h"
#include "engine/base/Log.h"
#include "game/GameScene.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/Runner.h"

int main(int argc, char** argv) {
    QE_LOG("main", "starting");
    GameApplication app;
    return qe::desktop::run(argc, argv, [](const qe::desktop::Options& options) {
        // Headless runs write their scene dumps and audio record to standard output.
        if (options.headless) Dao::setSqlEcho(stderr);
        if (!options.startMap.empty()) GameScene::requestStart(options.startMap, options.startPoint);
    });
}
