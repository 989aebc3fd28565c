// The rules of the meta tiles: what a step onto a tile does, by the tile's properties and the
// story flags. Walls refuse, a hole swallows the object in front of it, a barrier opens or
// stays shut by its condition (and the cellar's board may give way), an exit switches maps or
// says why it is locked.
//
// The movement code, the route model of the story tests and both lints read these rules.
#pragma once

#include <string>
#include <vector>

#include "rules/StoryState.h"

namespace rules {

// The property names of the meta layer's tiles. Every value is text; "true" means exactly that.
namespace tileprop {
constexpr const char* kCollidable = "Collidable";
constexpr const char* kHole = "Hole";
constexpr const char* kTempHole = "TempHole";
constexpr const char* kCondition = "Condition";
constexpr const char* kExit = "Exit";
constexpr const char* kMapName = "MapName";
constexpr const char* kDoor = "Door";
constexpr const char* kDoorType = "DoorType";
constexpr const char* kText = "Text";
} // namespace tileprop

// The properties of one tile that walking tests; "" for those the tile lacks.
struct TileFacts {
    std::string collidable, hole, tempHole, condition, exit, mapName, door, doorType, text;

    // `property(name)` gives a property's text, "" when the tile lacks it.
    template <class Lookup> static TileFacts read(Lookup&& property) {
        TileFacts t;
        t.collidable = property(tileprop::kCollidable);
        t.hole = property(tileprop::kHole);
        t.tempHole = property(tileprop::kTempHole);
        t.condition = property(tileprop::kCondition);
        t.exit = property(tileprop::kExit);
        t.mapName = property(tileprop::kMapName);
        t.door = property(tileprop::kDoor);
        t.doorType = property(tileprop::kDoorType);
        t.text = property(tileprop::kText);
        return t;
    }
    bool isWall() const { return collidable == "true"; }
    bool isHole() const { return hole == "true"; }
    bool isBarrier() const { return tempHole == "true"; }
    bool isExit() const { return exit == "true"; }
    // An exit's "DoorType" read as an integer (its leading digits), 0 when absent.
    int doorTypeNumber() const;
};

// The tiles the map checks count as ground one can stand on: no wall, no hole, no exit. (A
// barrier counts as open: the story is meant to open it.)
bool isStandable(const TileFacts& tile);

// The barriers whose condition names a rule of its own; any other condition keeps its barrier
// shut while the flag of that name is not set.
struct BarrierRule {
    const char* condition;
    const char* shutByAny[2]; // shut while any of these flags is set ...
    const char* unless;       // ... unless this one is (none: no exception)
};
const std::vector<BarrierRule>& barrierRules();
bool isFixedBarrier(const std::string& condition);
bool barrierRefuses(const std::string& condition, const StoryState& story);
// The line a barrier says when it refuses a step ("body_head_barrier"), if the story has one: a
// barrier with nothing beside it to examine says why it holds the player.
std::string barrierLineOf(const std::string& condition);

// The cellar's board over the pit: crossing it before the acid was poured breaks it.
struct BoardBreak {
    const char* map;
    const char* condition; // the barrier it lies on
    const char* unless;    // the flag that keeps it whole
    const char* hole;      // the object that shows through
    const char* clears[2]; // the flags that go with the board
    float shakeSeconds;
    float shakeStrength;
    float iconSeconds;
    const char* iconTag; // the player's fright; its end kills (the scene's icon reactions)
    const char* line;    // what happens, on the box while the fright lasts
};
// The board that breaks on this open barrier now, or none.
const BoardBreak* boardBreakAt(const std::string& map, const std::string& condition, const StoryState& story);

// An exit that would end the story asks first: walking onto it opens `line` as if the object of
// that name had been examined, and the exit lets the player go once the answer has set `goFlag`.
// It asks only while the exit leads to an ending's scene (the gate, with too few pages); an
// ordinary way on never asks.
struct AskingExit {
    const char* mapName; // the exit's "MapName"
    const char* line;
    const char* goFlag;
};
const std::vector<AskingExit>& askingExits();
// The asking exit that stops this step, or none.
const AskingExit* askingExitFor(const std::string& mapName, const StoryState& story);
// Whether `line` opens an asking exit's question.
bool isAskingExitLine(const std::string& line);

enum class TileStep {
    Free,    // the step is taken
    Wall,    // refused
    Hole,    // refused: the object in front falls in, the first time
    Barrier, // refused by its condition
    Exit,    // refused: the map switches to `map`, entering at `door`
    Locked,  // refused: the exit is locked and says `text`
    Asks,    // refused: the exit asks first, `text` is the line it opens (AskingExit)
};

struct TileVerdict {
    TileStep step = TileStep::Free;
    const BoardBreak* boardBroke = nullptr; // the step crossed a board that gave way
    std::string map, door, text;
    int doorType = 0;
};

// What a step onto the tile does. `objectAtHole` tells whether there is an object in front of
// the player for a hole to swallow (only asked of a hole); without one a hole is plain ground.
TileVerdict judgeTile(const TileFacts& tile, const StoryState& story, const std::string& currentMap,
                      bool objectAtHole);

} // namespace rules
