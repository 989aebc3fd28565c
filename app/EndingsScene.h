// The endings page over the title: the six ways the story ends, in order, the ones the player
// has found by name with the ending's picture (the true end with its line), the others as
// "？？？". Back (a touch, Enter on it, Escape) returns to the title.
#pragma once

#include "engine/scene/Layer.h"

namespace qe {
class Scene;
} // namespace qe

class EndingsScene : public qe::Layer {
public:
    static constexpr int kTagBack = 3101;

    static EndingsScene* create();
    // A new scene whose only child is a new endings page.
    static qe::Scene* createScene();

    bool init() override;

    const char* getTypeName() const override { return "EndingsScene"; }

protected:
    EndingsScene() = default;
};
