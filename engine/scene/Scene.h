// The root of what the director shows: window-sized, its position its lower-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace qe {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

} // namespace qe
