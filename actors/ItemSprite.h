// The picture of a scripted map object (birds, a television, a doll, the ghosts, a stone) and of
// the player's speech balloon.
//
// One sprite sheet is cut into one frame animation per row; one row plays at a time, once, a
// number of times or forever, and a finite one may report a completion name when it ends. The
// node itself shows nothing and stays at its parent's origin: the visible picture is a child
// placed in the parent's coordinates, and it is the picture that animates and moves.
//
// Objects named exactly "bingxiang" and those whose name contains "guih" test every frame
// whether their picture touches the player, and then report "gameover".
//
// NOTE: completion names travel through the shared `flag` (actors/SharedTags.h), so the name
// given last is what every pending completion reports.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"

class GameScene;

namespace qe {
class Action;
}

// k = 1..rows selects sheet row k (0-based row index k - 1). 9 is the moving state, no row.
enum ItemSpriteActionType : int32_t {
    ITEM_ACTION_NONE = -1,
    ITEM_ACTION_ROW1 = 1,
    ITEM_ACTION_ROW2 = 2,
    ITEM_ACTION_ROW3 = 3,
    ITEM_ACTION_ROW4 = 4,
    ITEM_ACTION_ROW5 = 5,
    ITEM_ACTION_ROW6 = 6,
    ITEM_ACTION_ROW7 = 7,
    ITEM_ACTION_ROW8 = 8,
    ITEM_ACTION_MOVE = 9,
    ITEM_ACTION_ROW10 = 10,
};

class ItemSpriteDelegate {
public:
    virtual void onFinishPlayAction(std::string name) {}

protected:
    // Never deleted through the interface: the game scene is its only implementer.
    ~ItemSpriteDelegate() = default;
};

class ItemSprite : public qe::Sprite {
public:
    // `format` names the frames with (row, column), such as "bird_%i_%i.png". `scene` is the
    // scene whose player the contact test reads; none for the balloon. None when the sprite
    // itself cannot be made.
    static ItemSprite* create(std::string name, qe::Vec2 position, int rows, int columns, std::string format,
                              GameScene* scene);
    using qe::Sprite::init;
    bool init(std::string name, qe::Vec2 position, int rows, int columns, std::string format,
              GameScene* scene);
    ~ItemSprite() override;

    void setItemSpriteDelegate(ItemSpriteDelegate* delegate) { itemSpriteDelegate = delegate; }

    // Plays a row `repeat` times (-1 forever, 0 a still of its first frame). The same type twice
    // does nothing, even after a finite run ended. A non-empty name is reported at the end of a
    // finite run, and no later playAction stops that run; a later still does take its pictures
    // away (the pose shows), and the name is still reported when the run would have ended.
    void playAction(ItemSpriteActionType type, int repeat, std::string name);
    void playActionCallBack(qe::Node* node);
    // Moves the picture; with `notify` it vanishes on arrival (a stone then reports "gameover").
    // None, and no move, while the previous move is still the current action.
    qe::Action* moveAction(float duration, qe::Vec2 delta, bool notify);
    // The per-frame contact test of the two deadly kinds.
    void update(float dt) override;
    void spriteMoveFinished(qe::Node* node);

    // How the contact test reaches the scene's player; the game scene installs it once, so that
    // objects need not know the whole scene. Without one nothing ever touches, and each deadly
    // object says so once.
    using PlayerFinder = qe::Node* (*)(GameScene* scene);
    static void setPlayerFinder(PlayerFinder finder);

    const char* getTypeName() const override { return "ItemSprite"; }

    std::string itemName;
    qe::Sprite* pictureSprite = nullptr; // retained for the object's whole life
    ItemSpriteActionType currentAction = ITEM_ACTION_NONE;
    ItemSpriteDelegate* itemSpriteDelegate = nullptr;
    qe::Map<int32_t, qe::Animation*> animations; // row k under key k, built once
    GameScene* gameScene = nullptr;

protected:
    ItemSprite() = default;
    // Whether this object runs the per-frame contact test.
    bool isDeadlyToTouch() const;
    void report();

    // Turns every named run into a wait of the time it had left, ending with its report.
    void holdNamedRuns();

    // Whether the name marks a ghost, decided once from the name it was made with: the contact
    // test asks it every frame.
    bool ghost_ = false;
    bool finderMissingSaid_ = false;
};
