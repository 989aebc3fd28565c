// The scene the launch starts with.
#pragma once

namespace qe {
class Scene;
}

// For now an empty scene; the loading screen takes its place.
qe::Scene* createFirstScene();
