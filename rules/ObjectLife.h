// The objects' own life, besides what they say: the poses an object takes by the flags when its
// map is built, the flying things that bob, the figures that patrol, and what the objects do when
// the player comes near (the television, the birds and the mouse, the bottle, the fridge, the
// falling flower, the sister by the lake).
//
// The game scene plays these rows; the map lint walks the same patrols, and the route model of
// the story tests sets the reactions' flags. Rows are sheet rows (1 is the first); moves are in
// map units, y up; distances are "at most".
#pragma once

#include <string>
#include <vector>

namespace rules {

// A row an object plays once when its map is built, while the flag is set. The rows of one object
// play in order, so the last that holds is what shows.
struct FlagPose {
    const char* object;
    const char* flag;
    int row;
};
const std::vector<FlagPose>& flagPoses();

// What touched me, said before a touch that kills ends the game: the line a map's deadly touch
// shows (the fridge's fall, the faceless ones), and how long it stays before the end. None for a
// map whose death is told by the line that started it (the stone over the bells).
const char* touchDeathLine(const std::string& mapFile);
constexpr float kTouchDeathSeconds = 2.5f;

// A flying thing that plays its row for ever and bobs: up by `rise`, then down again, each way
// in `seconds`, for ever.
struct Bob {
    const char* object;
    int row;
    float rise;
    float seconds;
};
const std::vector<Bob>& bobs();

// A figure that walks out and back for ever. It starts in `startRow`; when the walk out ends it
// turns to `rowBack` for the walk back, and when that ends to `rowOut` again. The turns find the
// sprite on its map by `tag`.
struct Patrol {
    const char* map;
    const char* object;
    int tag;
    int startRow;
    float dx, dy;  // the walk out; the walk back is the same move reversed
    float seconds; // each way
    int rowBack;
    int rowOut;
};
const std::vector<Patrol>& patrols();
// The patrol of that object, or none.
const Patrol* patrolOf(const std::string& object);
// Whether touching the figure kills (the faceless ones); the flies only fly.
bool isDeadlyPatrol(const Patrol& patrol);

// How the player sets a reaction off.
enum class Approach {
    Within,      // the player's feet within `reach` of the picture
    PassesRight, // the player's x beyond the picture's
};

// The player's part in a reaction: a balloon of that row for 2 s (0: none) that reports `tag`
// when it goes; `stopsPlayer` also takes the controls and the head button away and stops him.
struct Balloon {
    int row;
    const char* tag;
    bool stopsPlayer;
};

// The object's part: a row (0: none) played `repeat` times (-1 for ever) ...
struct Play {
    int row;
    int repeat;
};
// ... then a move of its picture over `seconds` (0: none), at whose end the picture vanishes.
struct Flight {
    float dx, dy;
    float seconds;
};

// What an object does when the player comes near, tested every frame in this order. Each happens
// once: the object leaves the scene's table (and its flag keeps it off the map from then on, by
// its row in the story), or its `unlessSet` flag, which the reaction sets, keeps it still.
struct Reaction {
    const char* object;
    Approach approach;
    float reach;
    const char* unlessSet; // the reaction is skipped while this flag is set; none: no flag asked
    Balloon balloon;
    Play play;
    Flight flight;
    const char* sound; // none for silence
    const char* sets;
    const char* clears; // none
    bool leavesTable;
};
const std::vector<Reaction>& reactions();
// How long a reaction's balloon shows.
constexpr float kReactionBalloonSeconds = 2.0f;

} // namespace rules
