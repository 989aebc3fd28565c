// Key caps in a corner of the window that light up while the keys are down and glow a moment
// after, so that someone watching a self-playing run can follow what it presses. Drawn as the
// director's overlay; it reads the keys from InputState, whoever pressed them.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace qe {

class ColorLayer;
class Label;

namespace desktop {

class KeyOverlay : public Node {
public:
    static KeyOverlay* create();
    // Follows the keys' state; dt in seconds since the last call.
    void refresh(float dt);
    // How lit each cap is now, 0 to 1, in the order the caps were laid out (up, left, down,
    // right, Space, Enter, Esc, Tab).
    std::vector<float> levels() const;
    const char* getTypeName() const override { return "KeyOverlay"; }

private:
    bool init() override;
    struct Cap {
        std::vector<const char*> keys;
        ColorLayer* face = nullptr;
        Label* label = nullptr;
        float level = 0.0f;
    };
    std::vector<Cap> caps_;
};

} // namespace desktop
} // namespace qe
