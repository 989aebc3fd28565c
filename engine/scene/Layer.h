// Layers: window-sized groups whose position is their lower-left corner while scaling pivots
// about their centre (the game's camera moves and zooms a layer so).
#pragma once

#include "engine/scene/Node.h"

namespace qe {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

// A filled rectangle: colour, opacity and size. The plain create gives a full-window layer that
// is transparent black.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "ColorLayer"; }
    void dumpFields(JsonWriter& writer) const override;

protected:
    ColorLayer() = default;
};

} // namespace qe
