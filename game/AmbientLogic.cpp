// The objects' own life: how an object stands, bobs or patrols from the moment its map is built,
// and what the objects near the player do on their own (the television, the birds, the mouse, the
// bottle, the fridge, the flower, the sister). The rows are rules/ObjectLife's; this file plays
// them on the sprites.
#include "data/DBUtil.h"
#include "data/NPCInfo.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/menu/MenuItem.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameScene.h"
#include "game/Story.h"
#include "rules/ObjectLife.h"

namespace {

ItemSpriteActionType rowOf(int row) {
    return static_cast<ItemSpriteActionType>(row);
}

const rules::Bob* bobOf(const std::string& name) {
    for (const rules::Bob& bob : rules::bobs())
        if (name == bob.object) return &bob;
    return nullptr;
}

void bob(ItemSprite* sprite, const rules::Bob& b) {
    sprite->playAction(rowOf(b.row), -1, "");
    qe::Vec2 rise(0.0f, b.rise);
    sprite->pictureSprite->runAction(qe::RepeatForever::create(
        qe::Sequence::create({qe::MoveBy::create(b.seconds, rise), qe::MoveBy::create(b.seconds, -rise)})));
}

// Whether the player, standing at `feet`, sets the reaction off.
bool setsOff(const rules::Reaction& r, qe::Vec2 feet, qe::Vec2 picture) {
    if (r.approach == rules::Approach::PassesRight) return feet.x > picture.x;
    return feet.distance(picture) <= r.reach;
}

} // namespace

void GameScene::animManager(ItemSprite* sprite, const NPCInfo& info) {
    if (!sprite) return;
    if (info.playanim_flag == 1 || (info.playanim_flag == 2 && theStory().isSet(info.npc_id)))
        sprite->playAction(ITEM_ACTION_ROW1, info.animcount, "");

    const std::string& name = info.npc_id;
    bool posed = false;
    for (const rules::FlagPose& pose : rules::flagPoses()) {
        if (name != pose.object) continue;
        posed = true;
        if (theStory().isSet(pose.flag)) sprite->playAction(rowOf(pose.row), 1, "");
    }
    if (posed) return;
    if (const rules::Bob* b = bobOf(name)) {
        bob(sprite, *b);
        return;
    }
    const rules::Patrol* patrol = rules::patrolOf(name);
    if (!patrol) return;
    sprite->playAction(rowOf(patrol->startRow), -1, "");
    sprite->setTag(patrol->tag);
    // The turns find the figure on the map each time: one that touched the player has left it.
    auto turn = [this, tag = patrol->tag](int row) {
        return qe::CallFunc::create([this, tag, row] {
            if (!tileMap) return;
            if (auto* figure = dynamic_cast<ItemSprite*>(tileMap->getChildByTag(tag)))
                figure->playAction(rowOf(row), -1, "");
        });
    };
    qe::Vec2 out(patrol->dx, patrol->dy);
    sprite->pictureSprite->runAction(qe::RepeatForever::create(
        qe::Sequence::create({qe::MoveBy::create(patrol->seconds, out), turn(patrol->rowBack),
                              qe::MoveBy::create(patrol->seconds, -out), turn(patrol->rowOut)})));
}

void GameScene::itemAutoLogic() {
    if (!player) return;
    const qe::Vec2 feet = player->getPosition();
    for (const rules::Reaction& r : rules::reactions()) {
        ItemSprite* sprite = itemSprites.at(r.object);
        if (!sprite || !sprite->pictureSprite) continue;
        if (!setsOff(r, feet, sprite->pictureSprite->getPosition())) continue;
        // The one query of the database here, and only once the player is near. A flag that could
        // not be read is not unset: the object waits and the next frame asks again.
        if (r.unlessSet) {
            const int failedReads = DBUtil::getInstance()->failedReads();
            if (theStory().isSet(r.unlessSet) || DBUtil::getInstance()->failedReads() != failedReads)
                continue;
        }

        if (r.balloon.stopsPlayer) {
            inputLayer->setVisible(false);
            headButton->setVisible(false);
            player->playAction(PLAYER_ACTION_NONE, false, "");
        }
        if (r.balloon.row > 0)
            player->showIcon(rowOf(r.balloon.row), rules::kReactionBalloonSeconds, 1,
                             r.balloon.tag ? r.balloon.tag : "");
        if (r.play.row > 0) sprite->playAction(rowOf(r.play.row), r.play.repeat, "");
        if (r.flight.seconds > 0.0f)
            sprite->moveAction(r.flight.seconds, qe::Vec2(r.flight.dx, r.flight.dy), true);
        if (r.sound) qe::AudioEngine::getInstance()->playEffect(r.sound);
        theStory().set(r.sets);
        if (r.clears) theStory().clear(r.clears);
        // Last: the table's reference goes, the map still holds the sprite.
        if (r.leavesTable) itemSprites.erase(r.object);
    }
}
