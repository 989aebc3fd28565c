// The program-wide state of the game scene. Kept out of GameScene.h: short names such as
// `father` would shadow the locals of every file that includes the scene.
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

class Player;

// The game-over screen is up; every new game scene clears it.
extern bool isGameOver;
// The camera follows the player every frame, also while input is ignored (scripted walks).
extern bool isNeedUpdatePosition;
// The father character while a map has one; the scene holds a reference on him.
extern Player* father;
// Map switches since the last interstitial advertisement, for the whole run.
extern int showADNum;
// Where the player stands when a map is set up again at the end of its opening talk; (-1, -1)
// for the entry point.
extern qe::Vec2 mPlayerPosition;
// The four stone bears of map 33, each 1 to 3, for the whole run (never saved).
extern int32_t state_bear_1;
extern int32_t state_bear_2;
extern int32_t state_bear_3;
extern int32_t state_bear_4;
