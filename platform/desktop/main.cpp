// The desktop entry point: the game's application object, run by the desktop backend.
#include "app/GameApplication.h"
#include "engine/base/Log.h"
#include "platform/desktop/Runner.h"

int main(int argc, char** argv) {
    QE_LOG("main", "starting");
    GameApplication app;
    return qe::desktop::run(argc, argv);
}
