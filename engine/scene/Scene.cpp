/*
 * Builds the window-sized root node; the size is read from the director once, in init, and is not
 * refreshed here afterwards.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace qe {

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace qe
