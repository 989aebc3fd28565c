#include "ui/MenuLayer.h"

#include "ui/kit/Create.h"

MenuLayer* MenuLayer::create(float width, float height, GameScene* scene) {
    auto* menu = new MenuLayer();
    return kit::finishCreate(menu, menu->init(width, height, scene));
}

bool MenuLayer::init(float width, float height, GameScene* scene) {
    if (!qe::ColorLayer::initWithColor(qe::Color4B(0, 0, 0, 0), width, height)) return false;
    menuWidth = static_cast<int32_t>(width);
    menuHeight = static_cast<int32_t>(height);
    gameScene = scene;
    return true;
}

void MenuLayer::setThingMid(std::string mid) {
    thingMid = mid;
}
