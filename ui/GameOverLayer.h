// The screen over the hidden game when the player dies or reaches an ending.
//
// The kind comes from the setting "flag": below 3 a death (0 blood, 1 the ghost's face, 2 the
// bear), 3 to 7 the five endings. A death screams at once, starts the game-over music after 2 s
// and shows the banner after 4 s; an ending starts its music at once and shows its tips after
// 7 s. Only then does a touch count: it stops the music and fades back to the previous screen.
// Enter/Space/gamepad A and Escape/gamepad B count the same from then on; before, the screen
// takes every key and nothing happens.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace qe {
class FocusGroup;
class Sprite;
class Touch;
} // namespace qe

class GameOverLayer : public qe::ColorLayer {
public:
    static GameOverLayer* create();
    bool init() override;

    void showGameOverBg(float dt);
    void playGameOverMusic(float dt);
    void actionFinish();
    bool onTouchBegan(qe::Touch* touch);
    void onTouchMoved(qe::Touch* touch);
    void onTouchEnded(qe::Touch* touch);

    // The first and second pictures of a kind (for the tests and the demo).
    static std::string firstPictureOf(int kind);
    static std::string tipsPictureOf(int kind);
    static bool isDeath(int kind) { return kind < 3; }
    // The same picture with the way back in words for keys: "gameover.png" -> "gameover_keys.png".
    static std::string keysPictureOf(const std::string& frame);
    void update(float dt) override;

    const char* getTypeName() const override { return "GameOverLayer"; }

    qe::Sprite* pictureSprite = nullptr; // child until the second picture replaces it
    std::string tipsFrameName;
    int32_t gameOverKind = 0;

protected:
    GameOverLayer() = default;
    bool leaving_ = false;
    bool keysWereDown_ = false;
    qe::FocusGroup* focus_ = nullptr; // a child
    // Stops the music and fades back, once.
    void leave();
};
