// The walking character of the maps: the player, and the father who shares his tricks.
//
// A character is an empty sprite carrying three children: the picture that walks, the sight
// shadow around it, and the speech balloon above the head. Cut-scenes chain through the four
// `PlayerDelegate` calls: an icon that goes away, a scripted walk that arrives, a one-shot
// animation that ends, a shadow that starts to close in, each handing a string tag back.
//
// NOTE: one-shot animations report `flag_whenaction_finish` (actors/SharedTags.h), which every
// `playAction` on any character overwrites, so a one-shot reports the tag of the latest call.
#pragma once

#include <string>

#include "actors/ItemSprite.h"
#include "engine/base/Ref.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"

// The walking values double as the facing directions used everywhere: 1 down, 2 left, 3 right,
// 4 up.
enum PlayerActionType {
    PLAYER_ACTION_NONE = 0,
    PLAYER_ACTION_DOWN = 1,
    PLAYER_ACTION_LEFT = 2,
    PLAYER_ACTION_RIGHT = 3,
    PLAYER_ACTION_UP = 4,
    PLAYER_ACTION_STAND = 5, // nothing is stored under 5: the walk stops on the frame it shows
};

enum PlayerMoveType {
    PLAYER_MOVE_NONE = 0,
    PLAYER_MOVE_STAND = 1,        // stop walking on arrival
    PLAYER_MOVE_STAND_NOTIFY = 2, // stop walking on arrival, then onStandWithAction
};

class PlayerDelegate {
public:
    virtual void onIconDisapper(std::string tag) {}
    virtual void onShadowScaleFinish(std::string tag) {}
    virtual void onStandWithAction(std::string tag) {}
    virtual void onActionFinish(std::string tag) {}

protected:
    // Never deleted through the interface: the game scene is its only implementer.
    ~PlayerDelegate() = default;
};

class Player : public qe::Sprite {
public:
    // `format` names the frames with (row, column), such as "player_%i_%i.png". None when the
    // sprite itself cannot be made.
    static Player* create(const std::string& format);
    using qe::Sprite::init;
    bool init(const std::string& format);

    void setPlayerDelegate(PlayerDelegate* delegate) { playerDelegate = delegate; }

    // Starts the walk of a direction, looping or once; 0, 5 and unknown values only stop the
    // loop. Always sets `flag_whenaction_finish` to `tag`.
    void playAction(PlayerActionType type, bool loop, std::string tag);
    // Moves the whole character by `delta`; the legs are the caller's business (playAction).
    void moveAction(float duration, qe::Vec2 delta, PlayerMoveType type, std::string tag);
    // Shows a balloon icon for `duration` seconds. While one shows, a new icon and tag replace it
    // but the first hide time stands.
    void showIcon(ItemSpriteActionType icon, float duration, int repeat, std::string tag);
    // Timer callback of showIcon; the argument is not used.
    void hideIcon(float dt);
    bool isShhowingIcon() const;
    // Shrinks the sight shadow to 5 over 2 s and reports at once, not when it is done.
    void shadowScaleAnim(std::string tag);
    void setShadowScale(float scale);
    void hideOrShowShadow(bool visible);

    void spriteMoveFinished(qe::Node* node);
    void spriteActionFinished(qe::Node* node);

    const char* getTypeName() const override { return "Player"; }

    PlayerDelegate* playerDelegate = nullptr;
    PlayerMoveType moveType = PLAYER_MOVE_NONE;
    qe::Map<int, qe::Animation*> animations; // the four walks under keys 1..4
    qe::Sprite* pictureSprite = nullptr;     // child; the character's position is between its feet
    ItemSprite* balloon = nullptr;           // child
    std::string callbackTag = "0";           // shared by showIcon and moveAction
    qe::Sprite* shadowSprite = nullptr;      // child
    PlayerActionType currentAction = PLAYER_ACTION_NONE;
    int direction = 1; // written by the movement code, never by the character itself

protected:
    Player() = default;
};
