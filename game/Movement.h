// The tile arithmetic of walking, without a scene: where a step goes, which point ahead of the
// feet is tested, which tile a point lies on, which tiles the action button looks at, and where
// the camera may stand. Directions are 1 down, 2 left, 3 right, 4 up.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace movement {

// How far the player walks in a frame.
constexpr float kStep = 2.0f;

// The position one step away in that direction (an unknown direction stays put).
qe::Vec2 stepped(qe::Vec2 position, int direction);
// The point just ahead of the feet that the meta layer is asked about: the whole-number parts of
// the new position (cut towards zero), 8 to the side when walking sideways, 4 up when walking up,
// the feet themselves when walking down.
qe::Vec2 probePoint(qe::Vec2 position, int direction);
// The (column, row) of a point, row 0 at the top, both cut towards zero.
qe::Vec2 tileOf(qe::Vec2 point, qe::Size mapTiles, qe::Size tileSize);
bool isInside(qe::Vec2 tile, qe::Size mapTiles);
// The tile ahead, from the tile at the height of the body: two rows down facing down, one column
// to the side facing sideways, the same tile facing up.
qe::Vec2 frontTile(qe::Vec2 bodyTile, int direction);
// The tiles the action button looks at, in order: the one ahead, then the four beside it, the
// smaller column (or row) first at each distance. An unknown direction gives (0, 0) beside.
std::vector<qe::Vec2> lookedAtTiles(qe::Vec2 front, int direction);
// How near the edge of a doorway a walk into the wall beside it may come and still be slid along
// the wall onto it, in map units: half a tile.
constexpr float kDoorSlide = 16.0f;
// A walk in `direction` whose probe met the wall tile `wall`, beside which along the wall lies the
// exit tile `exit`: the step (kStep along the wall towards the exit) when the probe lies within
// kDoorSlide of the exit tile's edge, zero otherwise (the exit is no neighbour along the wall, or
// too far).
qe::Vec2 slideTowardsExit(qe::Vec2 probe, qe::Vec2 wall, qe::Vec2 exit, int direction, qe::Size mapTiles,
                          qe::Size tileSize);
// "%d_%d" of a tile: the key of the object index.
std::string tileKey(qe::Vec2 tile);
// The point the camera centres on: within half the window of the map's edges, the far edges
// winning on a map smaller than the window; whole numbers.
qe::Vec2 cameraCentre(qe::Vec2 point, qe::Size window, qe::Size mapPixels);
// The point the camera centres on over the drawn part of a map: within half the window of its
// edges, or, along a side where it is smaller than the window, its middle, so a small room sits
// in the middle of the screen; whole numbers.
qe::Vec2 cameraCentreOver(qe::Vec2 point, qe::Size window, qe::Rect drawn);
// Where the game layer goes so that `centre` is drawn at the window's centre at that scale.
qe::Vec2 gameLayerPosition(qe::Vec2 centre, qe::Size window, float scale);

} // namespace movement
