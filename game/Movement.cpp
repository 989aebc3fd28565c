// Walking: every frame the controls report a direction, the player takes a step of 2 units in
// one of four directions, the tile just ahead of the feet decides (a wall, a hole, a barrier of
// the story, an exit), the camera follows within the map, and the action button asks which
// object is in front.
#include "game/Movement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "actors/Shake.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameGlobals.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/Looking.h"
#include "rules/MapRules.h"
#include "rules/TileRules.h"
#include "util/Utils.h"

namespace {
rules::GridTile gridOf(qe::Vec2 t) {
    return {static_cast<int>(t.x), static_cast<int>(t.y)};
}
qe::Vec2 vecOf(rules::GridTile t) {
    return qe::Vec2(static_cast<float>(t.column), static_cast<float>(t.row));
}
} // namespace

namespace movement {

qe::Vec2 stepped(qe::Vec2 p, int direction) {
    switch (direction) {
    case 1:
        return qe::Vec2(p.x, p.y - kStep);
    case 2:
        return qe::Vec2(p.x - kStep, p.y);
    case 3:
        return qe::Vec2(p.x + kStep, p.y);
    case 4:
        return qe::Vec2(p.x, p.y + kStep);
    default:
        return p;
    }
}

qe::Vec2 probePoint(qe::Vec2 p, int direction) {
    qe::Vec2 probe(std::trunc(p.x), std::trunc(p.y));
    if (direction == 2) probe.x -= 8.0f;
    if (direction == 3) probe.x += 8.0f;
    if (direction == 4) probe.y += 4.0f;
    return probe;
}

qe::Vec2 tileOf(qe::Vec2 q, qe::Size mapTiles, qe::Size tileSize) {
    if (tileSize.width <= 0.0f || tileSize.height <= 0.0f) return qe::Vec2::ZERO;
    float column = std::trunc(q.x / tileSize.width);
    float row = std::trunc((mapTiles.height * tileSize.height - q.y) / tileSize.height);
    return qe::Vec2(column, row);
}

bool isInside(qe::Vec2 tile, qe::Size mapTiles) {
    return tile.x >= 0.0f && tile.y >= 0.0f && tile.x < mapTiles.width && tile.y < mapTiles.height;
}

qe::Vec2 frontTile(qe::Vec2 t, int direction) {
    return vecOf(rules::frontTile(gridOf(t), direction));
}

std::vector<qe::Vec2> lookedAtTiles(qe::Vec2 f, int direction) {
    std::vector<qe::Vec2> out;
    for (rules::GridTile t : rules::lookedAtTiles(gridOf(f), direction))
        out.push_back(vecOf(t));
    return out;
}

qe::Vec2 slideTowardsExit(qe::Vec2 probe, qe::Vec2 wall, qe::Vec2 exit, int direction, qe::Size mapTiles,
                          qe::Size tileSize) {
    bool sideways = direction == 2 || direction == 3;
    bool upOrDown = direction == 1 || direction == 4;
    qe::Vec2 along = exit - wall;
    if (sideways && (along.x != 0.0f || std::fabs(along.y) != 1.0f)) return qe::Vec2::ZERO;
    if (upOrDown && (along.y != 0.0f || std::fabs(along.x) != 1.0f)) return qe::Vec2::ZERO;
    if (!sideways && !upOrDown) return qe::Vec2::ZERO;
    float mapTop = mapTiles.height * tileSize.height;
    float gap = 0.0f; // from the probe to the exit tile's near edge
    if (sideways) {
        // rows count downwards, y upwards: the row above the wall lies higher on the map
        float wallBottom = mapTop - (wall.y + 1.0f) * tileSize.height;
        float wallTop = wallBottom + tileSize.height;
        gap = along.y < 0.0f ? wallTop - probe.y : probe.y - wallBottom;
    } else {
        float wallLeft = wall.x * tileSize.width;
        gap = along.x < 0.0f ? probe.x - wallLeft : wallLeft + tileSize.width - probe.x;
    }
    if (gap > kDoorSlide) return qe::Vec2::ZERO;
    if (sideways) return qe::Vec2(0.0f, along.y < 0.0f ? kStep : -kStep);
    return qe::Vec2(along.x < 0.0f ? -kStep : kStep, 0.0f);
}

std::string tileKey(qe::Vec2 tile) {
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", static_cast<int>(tile.x), static_cast<int>(tile.y));
    return key;
}

qe::Vec2 cameraCentre(qe::Vec2 q, qe::Size window, qe::Size mapPixels) {
    float halfW = window.width / 2.0f, halfH = window.height / 2.0f;
    float x = std::trunc(q.x >= halfW ? q.x : halfW);
    float y = std::trunc(q.y >= halfH ? q.y : halfH);
    // On a map smaller than the window this clamp wins: its far edges meet the window's.
    if (x > mapPixels.width - halfW) x = std::trunc(mapPixels.width - halfW);
    if (y > mapPixels.height - halfH) y = std::trunc(mapPixels.height - halfH);
    return qe::Vec2(x, y);
}

qe::Vec2 cameraCentreOver(qe::Vec2 q, qe::Size window, qe::Rect drawn) {
    auto axis = [](float at, float half, float low, float size) {
        if (size <= 2.0f * half) return std::trunc(low + size / 2.0f);
        return std::trunc(std::min(std::max(at, low + half), low + size - half));
    };
    return qe::Vec2(axis(q.x, window.width / 2.0f, drawn.origin.x, drawn.size.width),
                    axis(q.y, window.height / 2.0f, drawn.origin.y, drawn.size.height));
}

qe::Vec2 gameLayerPosition(qe::Vec2 centre, qe::Size window, float scale) {
    return (qe::Vec2(window.width / 2.0f, window.height / 2.0f) - centre) * scale;
}

} // namespace movement

namespace {

constexpr float kBodyHeight = static_cast<float>(rules::kBodyHeight);
constexpr int kStepsPerFootstep = 19;
constexpr float kHoleShakeSeconds = 0.5f;
constexpr float kHoleShakeStrength = 2.0f;
constexpr float kHoleIconSeconds = 1.0f;

void playEffect(const char* file) {
    qe::AudioEngine::getInstance()->playEffect(file);
}

// The meta tile's properties, "" for those it lacks.
rules::TileFacts factsOf(const qe::ValueMap& properties) {
    return rules::TileFacts::read([&](const char* name) { return properties.get(name).asString(); });
}

} // namespace

void GameScene::setViewpointCenter(qe::Vec2 point) {
    if (!tileMap || !gameLayer) return;
    qe::Size window = qe::Director::getInstance()->getWinSize();
    qe::Size tiles = tileMap->getMapSize(), tile = tileMap->getTileSize();
    qe::Size mapPixels(tiles.width * tile.width, tiles.height * tile.height);
    // Over the drawn part of the map, not the black a small room is padded with; a map drawn
    // to its edges is kept over the window as it always was.
    qe::Rect whole(qe::Vec2::ZERO, mapPixels);
    bool padded = mapContent_.size.width > 0.0f && !(mapContent_ == whole);
    qe::Vec2 centre = padded ? movement::cameraCentreOver(point, window, mapContent_)
                             : movement::cameraCentre(point, window, mapPixels);
    // The layer carries the map scale, set and checked once by initUI.
    gameLayer->setPosition(movement::gameLayerPosition(centre, window, gameLayer->getScale()));
}

void GameScene::updatingPosition(qe::Vec2 v) {
    if (isNeedUpdatePosition && player) setViewpointCenter(player->getPosition());
    // Nothing to walk on: an ending's black screen, or the scene still being built.
    if (!player || !tileMap || !metaLayer) return;
    showWhatAnswers();
    // Only with nothing open: a line that is still being set up already stops the walk.
    if (player->isShhowingIcon() || inputOwner() != InputOwner::Walk) return;
    if (v.length() > 0.0f) {
        // The camera follows where the player stood before this frame's step.
        setViewpointCenter(player->getPosition());
        int d = Utils::getDirectionWithXY(v.x, v.y);
        qe::Vec2 next = movement::stepped(player->getPosition(), d);
        player->direction = d;
        setPlayerPosition(next, d);
    } else {
        player->playAction(PLAYER_ACTION_STAND, false, "");
    }
    itemAutoLogic();
}

void GameScene::setPlayerPosition(qe::Vec2 position, int direction) {
    qe::Vec2 probe = movement::probePoint(position, direction);
    // A refused step shows the player walking on the spot, facing what stops him.
    player->playAction(static_cast<PlayerActionType>(direction), true, "");
    qe::Vec2 tile = converToMapPosition(probe);
    // Off the map's edge there is no ground to step on.
    if (!movement::isInside(tile, tileMap->getMapSize())) return;
    uint32_t gid = metaLayer->getTileGIDAt(tile);
    const qe::ValueMap* properties = gid ? tileMap->getPropertiesForGID(gid) : nullptr;
    if (!properties) {
        acceptStep(position);
        return;
    }
    rules::TileFacts facts = factsOf(*properties);
    std::string inFront;
    if (facts.isHole()) inFront = getBestValue();
    rules::TileVerdict verdict =
        rules::judgeTile(facts, theStory(), currentMapName, itemSprites.contains(inFront));

    if (const rules::BoardBreak* board = verdict.boardBroke) {
        // The board gives way under the player: the pit shows, and the fright that follows kills.
        if (ItemSprite* hole = itemSprites.at(board->hole)) {
            if (!hole->getParent()) tileMap->addChild(hole, 4);
            hole->setVisible(true);
            for (const char* cleared : board->clears)
                theStory().clear(cleared);
        }
        runAction(Shake::create(board->shakeSeconds, board->shakeStrength, this));
        player->showIcon(ITEM_ACTION_ROW1, board->iconSeconds, 1, board->iconTag);
        if (std::unique_ptr<DialogsBean> line = theStory().line(board->line)) {
            dialogSprite->setText(line.get(), false);
            nextDialogMid = "0";
        }
    }

    switch (verdict.step) {
    case rules::TileStep::Free:
        acceptStep(position);
        return;
    case rules::TileStep::Wall:
        slideOntoExit(probe, tile, direction);
        return;
    case rules::TileStep::Barrier:
        // A barrier with nothing beside it to examine says why it holds the player, as a locked
        // door does: only while no line is on the box.
        // A stick held against it after the talk does not start it again: the player steps away first.
        if (dialogSprite->isVisible() || dialogSprite->isTyping || spokeAt_ == tile) return;
        if (std::unique_ptr<DialogsBean> line = theStory().line(rules::barrierLineOf(facts.condition))) {
            spokeAt_ = tile;
            player->playAction(PLAYER_ACTION_STAND, false, "");
            targetObjectName = line->mid;
            if (!showDialogOrNot(line.get())) dialogSprite->setVisible(false);
        }
        return;
    case rules::TileStep::Hole:
        swallowIntoHole(inFront);
        return;
    case rules::TileStep::Exit:
        currentMapName = verdict.map;
        entryPointName = verdict.door;
        transitionSound = verdict.doorType;
        switchMap();
        return;
    case rules::TileStep::Asks:
        // The way out that would end the story asks first, as its object would if examined; after
        // an answer that stays, it asks again only once the player has stepped away.
        if (dialogSprite->isVisible() || dialogSprite->isTyping || spokeAt_ == tile) return;
        spokeAt_ = tile;
        player->playAction(PLAYER_ACTION_STAND, false, "");
        for (const rules::AskingExit& a : rules::askingExits()) {
            if (verdict.text == a.line) askingExit_ = {verdict.map, verdict.door, a.goFlag, verdict.doorType};
        }
        targetObjectName = verdict.text;
        startConversation(verdict.text);
        return;
    case rules::TileStep::Locked:
        // Only while no line is on the box: the locked door speaks once, not every frame of the
        // few before its text shows.
        if (dialogSprite->isVisible() || dialogSprite->isTyping) return;
        player->playAction(PLAYER_ACTION_STAND, false, "");
        dialogSprite->setText(nextDialogMid, "0", verdict.text, false);
        // The box shows the text from its first typing tick; an empty text shows nothing.
        if (dialogSprite->isVisible() || dialogSprite->isTyping) playEffect("lock_door.mp3");
        return;
    }
}

void GameScene::slideOntoExit(qe::Vec2 probe, qe::Vec2 wall, int direction) {
    // A doorway missed by a few units: the player slides along the wall onto it instead of
    // walking on the spot; the next frames' steps then find the exit.
    bool sideways = direction == 2 || direction == 3;
    for (float side : {-1.0f, 1.0f}) {
        qe::Vec2 exit = wall + (sideways ? qe::Vec2(0.0f, side) : qe::Vec2(side, 0.0f));
        if (!movement::isInside(exit, tileMap->getMapSize())) continue;
        uint32_t gid = metaLayer->getTileGIDAt(exit);
        const qe::ValueMap* properties = gid ? tileMap->getPropertiesForGID(gid) : nullptr;
        if (!properties || !factsOf(*properties).isExit()) continue;
        qe::Vec2 step = movement::slideTowardsExit(probe, wall, exit, direction, tileMap->getMapSize(),
                                                   tileMap->getTileSize());
        if (step == qe::Vec2::ZERO) continue;
        // Only over ground the player may stand on: the feet's tile after the slide.
        qe::Vec2 to = player->getPosition() + step;
        qe::Vec2 feet = converToMapPosition(to);
        uint32_t under = movement::isInside(feet, tileMap->getMapSize()) ? metaLayer->getTileGIDAt(feet) : 0;
        const qe::ValueMap* ground = under ? tileMap->getPropertiesForGID(under) : nullptr;
        if (ground && !rules::isStandable(factsOf(*ground))) continue;
        acceptStep(to);
        return;
    }
}

void GameScene::acceptStep(qe::Vec2 position) {
    player->setPosition(position);
    spokeAt_ = kNowhere;
    if (++footstepCount % kStepsPerFootstep == 0) {
        playEffect(rules::footstepSound(currentMapName));
        footstepCount = 0;
    }
}

void GameScene::swallowIntoHole(const std::string& name) {
    // The object falls in once; after that the hole only stops the player.
    if (theStory().isSet(name)) return;
    theStory().set(name);
    runAction(Shake::create(kHoleShakeSeconds, kHoleShakeStrength, this));
    playAnim(name);
    playEffect("hole.mp3");
    player->showIcon(ITEM_ACTION_ROW1, kHoleIconSeconds, 1, "");
}

qe::Vec2 GameScene::converToMapPosition(qe::Vec2 point) {
    if (!tileMap) return qe::Vec2::ZERO;
    return movement::tileOf(point, tileMap->getMapSize(), tileMap->getTileSize());
}

qe::Vec2 GameScene::getPlayerFrontMapPoint() {
    if (!player) return qe::Vec2::ZERO;
    qe::Vec2 body = converToMapPosition(player->getPosition() + qe::Vec2(0.0f, kBodyHeight));
    return movement::frontTile(body, player->direction);
}

std::string GameScene::getBestValue() {
    if (!player) return "-1";
    qe::Vec2 feet = converToMapPosition(player->getPosition());
    qe::Vec2 body = converToMapPosition(player->getPosition() + qe::Vec2(0.0f, kBodyHeight));
    for (rules::GridTile tile : rules::examinedTiles(gridOf(body), gridOf(feet), player->direction)) {
        if (qe::RefString* name = tileObjectNames.at(movement::tileKey(vecOf(tile))))
            return name->getString();
    }
    return "-1";
}
