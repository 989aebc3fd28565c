// Stands where the game scene will stand: a dark scene that a touch sends back to the title.
#pragma once

namespace qe {
class Scene;
}

class PlaceholderGameScene {
public:
    // A scene named "game" that pops itself with a fade of 1.0 s when a touch on it ends.
    static qe::Scene* createScene();
};
