// The game's heaviest frames, built at engine level on the shipped maps the way the game scene
// lays them out: the map in a window-sized layer centred on the entry point, the player's
// sight shadow around it, the full darkness on the map's origin and the fog over the scene, by
// the game's own layout (rules/SceneLayout.h) and map rules (rules/MapRules.h). The bench times
// them and the tests compare their pictures.
#pragma once

#include <string>
#include <vector>

#include "rules/SceneLayout.h"

namespace qe {

class Ref;
class Scene;

namespace desktop {

struct HeavyFrame {
    int map = 0; // mapNN.tmx
    bool darkness = false;
    bool fog = false;
    bool shadow = true;       // the player's sight shadow
    std::string name() const; // "map15 shadow+darkness"
};

// The tag the fog's particle system carries in a heavy frame's scene.
constexpr int kHeavyFogTag = rules::kFogTag;

// Every map the map rules give fog or the full darkness, in order; all with the sight shadow.
const std::vector<HeavyFrame>& heavyFrames();

// What the loading screen leaves in the caches (the game sheet, the player, the balloons, the
// sight shadow), held as the player holds its frames and shadow all game long, so that a map
// change's clean-up of unused pictures leaves them.
class SharedPictures {
public:
    SharedPictures() = default;
    ~SharedPictures();
    SharedPictures(const SharedPictures&) = delete;
    SharedPictures& operator=(const SharedPictures&) = delete;
    // Needs the asset search paths and the atlas key set; false when the sight shadow is missing.
    [[nodiscard]] bool load();

private:
    std::vector<Ref*> held_;
};

// A scene of the frame for the director's window, or none (logged) when the map cannot be
// loaded. Loads the map's item atlas as a map change does.
Scene* buildHeavyFrame(const HeavyFrame& frame);

// Steps the running scene without drawing until its fog has settled (the longest puff's life).
void settleHeavyFrame();

} // namespace desktop
} // namespace qe
