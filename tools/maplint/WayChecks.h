// Map checks about the ways a player walks and the points a game can come back to:
//
//  - no entry point lies within three steps of an exit that can end the game (two frames of a
//    stick pushed the wrong way must not be an ending);
//  - an entry point that only a loaded save arrives at carries no "Direction" (it would turn the
//    player away from the facing the save kept);
//  - no save point stands on a map whose every way on leads only to maps without a way out (a
//    save there commits the slot to whatever ending waits behind);
//  - a patrolled map cannot be crossed without meeting a patrol's line: from the entry one arrives
//    at, the exit or object one comes for lies behind the ghosts' walks.
#pragma once

#include <string>
#include <vector>

namespace maplint {

// One patrolling figure as the game moves it: its first move, in map units (y up); it walks back
// by the same move and repeats.
struct Patrol {
    std::string map;    // "map19.tmx"
    std::string object; // "map19_guih_1"
    int dx = 0, dy = 0;
};

// What a patrolled map keeps behind its patrols: arriving at `entry`, the player cannot reach
// `target` (an exit's "MapName" or an object the player examines) without crossing a patrol's line.
struct PatrolGuard {
    std::string map;
    std::string entry;
    std::string target;
};

// The five faceless ones of the dark forest: the deadly rows of the game's patrol table.
const std::vector<Patrol>& gamePatrols();
// What each dark wood keeps behind them.
const std::vector<PatrolGuard>& gamePatrolGuards();

// The maps whose arrival ends the game (or whose talk does, without a way on).
bool isEndingMap(const std::string& file);

// Walking steps at which an entry point may not stand from an exit that can end the game.
constexpr int kStepsFromAnEnding = 3;

} // namespace maplint
