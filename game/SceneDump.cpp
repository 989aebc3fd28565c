// What the headless dumps show of the game: the map and the entry point, the switch, the
// conversation, the player on the map, the objects on show, which layers are up, the line on the
// box and the game-over screen. Its own file because it reads the dialog box's globals, whose
// short names would shadow the scene's own.
#include "engine/base/JsonWriter.h"
#include "engine/label/Label.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameScene.h"
#include "ui/DialogSpriteGlobals.h"
#include "ui/GameOverLayer.h"

namespace {

void writePoint(qe::JsonWriter& w, const std::string& name, qe::Vec2 p) {
    w.key(name);
    w.beginArray();
    w.value(static_cast<double>(p.x));
    w.value(static_cast<double>(p.y));
    w.endArray();
}

} // namespace

void GameScene::dumpFields(qe::JsonWriter& w) const {
    qe::Layer::dumpFields(w);
    auto* self = const_cast<GameScene*>(this); // the tile queries are not const, and change nothing
    w.key("game");
    w.beginObject();
    w.field("currentMapName", currentMapName);
    w.field("entryPointName", entryPointName);
    w.field("isSwitchingMap", isSwitchingMap);
    // Who has the keys and touches now, and how many presses were refused with a sign.
    w.field("input", inputOwnerName(inputOwner()));
    w.field("refused", refusedPresses_);
    w.field("nextDialogMid", nextDialogMid);
    w.field("targetObjectName", targetObjectName);
    // What a press would examine now, the eye button's lit state. A script's wait reads this
    // every frame: the answer is asked again only when the object in front, its showing or the
    // story changed.
    std::string inFront;
    if (player && tileMap) inFront = self->answerInFront();
    w.key("inFront");
    if (inFront.empty())
        w.null();
    else
        w.value(inFront);

    w.key("player");
    if (player) {
        w.beginObject();
        writePoint(w, "position", player->getPosition());
        writePoint(w, "tile", self->converToMapPosition(player->getPosition()));
        w.field("facing", player->direction);
        w.endObject();
    } else {
        w.null();
    }

    w.key("objects");
    w.beginArray();
    for (const auto& entry : itemSprites)
        if (entry.second->isVisible() && entry.second->getParent()) w.value(entry.first);
    w.endArray();

    qe::Node* menu = getChildByTag(inGameMenuTag);
    w.key("visible");
    w.beginObject();
    w.field("uiLayer", uiLayer && uiLayer->isVisible());
    w.field("dialogSprite", dialogSprite && dialogSprite->isVisible());
    w.field("inputSprite", inputSprite && inputSprite->isVisible());
    w.field("inputLayer", inputLayer && inputLayer->isVisible());
    w.field("menu", menu && menu->isVisible());
    w.endObject();

    w.key("dialog");
    auto* text =
        dialogSprite && dialogSprite->boxSprite
            ? dynamic_cast<qe::Label*>(dialogSprite->boxSprite->getChildByTag(dialogSprite->textLabelTag))
            : nullptr;
    if (dialogSprite && dialogSprite->isVisible()) {
        w.beginObject();
        w.field("mid", mid);
        // Typed out: the next press moves the talk on instead of finishing the line.
        w.field("typed", !dialogSprite->isTyping);
        w.field("text", text ? text->getString() : std::string());
        w.endObject();
    } else {
        w.null();
    }

    // The true end's morning: map 39's "final" layer on show.
    const qe::TileLayer* morning = tileMap ? tileMap->findLayer("final") : nullptr;
    w.field("finalLayer", morning && morning->isVisible());

    w.key("gameOver");
    const GameOverLayer* over = nullptr;
    for (qe::Node* child : getChildren())
        if (auto* layer = dynamic_cast<const GameOverLayer*>(child)) over = layer;
    if (over)
        w.value(over->gameOverKind);
    else
        w.null();
    w.endObject();
}
