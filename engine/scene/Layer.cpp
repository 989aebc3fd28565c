/*
 * Builds window-sized nodes and a coloured variant that fills its own content rectangle. Each
 * create function allocates, runs an init and autoreleases the result, or deletes it and returns
 * null when the init fails. A colour layer keeps its fill in the node's own colour and opacity, so
 * draw receives them already combined with what the parents pass down.
 */
#include "engine/scene/Layer.h"

#include "engine/base/JsonWriter.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace qe {

Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // Position then places the unscaled lower-left corner while the middle anchor stays the pivot:
    // a width of 100 at position 0 and scale 2 spans -50 to 150.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

ColorLayer* ColorLayer::create() {
    auto* l = new ColorLayer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    auto* l = new ColorLayer();
    if (!l->initWithColor(color)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* l = new ColorLayer();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool ColorLayer::init() {
    // With alpha 0, draw returns early until an opacity is set.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool ColorLayer::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Has to follow Layer::init, which sets the size to the window's.
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (opacity == 0) return;
    renderer.fillRect(transform, Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height),
                      Color4B(color, opacity));
}

void ColorLayer::dumpFields(JsonWriter& writer) const {
    writer.key("color");
    // Writes the layer's own colour, not the combined one that draw is given.
    writer.beginArray();
    writer.value(static_cast<int>(color_.r));
    writer.value(static_cast<int>(color_.g));
    writer.value(static_cast<int>(color_.b));
    writer.endArray();
    writer.field("opacity", static_cast<int>(opacity_));
}

} // namespace qe
