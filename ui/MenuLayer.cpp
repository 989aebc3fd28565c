#include "ui/MenuLayer.h"

MenuLayer* MenuLayer::create(float width, float height, GameScene* scene) {
    auto* menu = new MenuLayer();
    if (!menu->init(width, height, scene)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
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
