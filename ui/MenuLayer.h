// The in-game menu: the side panel the head button opens, with its three pages (items, save
// slots, exit). For now the panel itself: the game scene creates it on first use, shows and
// hides it, and tells it the page, whether touching a slot saves or loads, and the object in
// front of the player. The pages are still to come.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Layer.h"

class GameScene;

// The tags of the three entries, which are also the page numbers.
enum MenuLayerTag : int32_t {
    MENU_TAG_ITEMS = 3,
    MENU_TAG_SAVE = 4,
    MENU_TAG_EXIT = 5,
};

class MenuLayer : public qe::ColorLayer {
public:
    // A transparent layer of width x height for the scene that owns it; none on failure.
    static MenuLayer* create(float width, float height, GameScene* scene);
    bool init(float width, float height, GameScene* scene);

    // The object in front of the player ("-1" for none); the page is shown anew.
    void setThingMid(std::string mid);

    const char* getTypeName() const override { return "MenuLayer"; }

    int32_t menuWidth = 0;
    int32_t menuHeight = 0;
    GameScene* gameScene = nullptr; // not owned
    std::string thingMid = "-1";
    MenuLayerTag currentTag = MENU_TAG_ITEMS;
    bool isSaveMode = false;

protected:
    MenuLayer() = default;
};
