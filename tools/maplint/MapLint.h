// The map checks of the content lint: what the game needs of the 39 maps, checked on the files.
//
//  - every map has the layers "meta", "wall", "floor", "mesh" and the group "objects"; map 39 "final";
//  - every exit names a map file or one of the three ending names, and its "Door" is a point object
//    on every map the exit can lead to (the flag redirects and the endings included);
//  - the entry points the code asks for exist ("a", "b"), and no entry point stands on a tile the
//    player cannot stand on;
//  - from each entry point the player can walk to every exit and to every object the story lets
//    the player examine (a flood fill over "meta");
//  - every object of the story's t_npcinfo and thinguse rows lies on some map, and every object
//    with a t_npcinfo row finds all its frames in the atlases loaded on its map;
//  - every object the story lets the player examine answers a press from some cell a player
//    reaches (Approach.h);
//  - every opening is as wide as its exits: along the wall an exit is walked into through, the
//    cells beside it are wall or exits to the same map and door, never ground that leads nowhere;
//  - every piece drawn with tiles its tileset marks "Striking" (it draws the eye) has an object
//    with a line of the story on it or beside it: what catches the eye answers, and a piece meant
//    as background is drawn with tiles that are not so marked;
//  - the collision agrees with the drawing: no cell drawn with a tile its tileset marks "Solid"
//    lets the player through, and no cell whose pieces are all marked "Solid" false (a rug, a mark
//    on the floor, a small thing) stops him, unless a story object's picture stands there;
//  - every barrier that holds the player says why: its own line (rules::barrierLineOf), or an
//    object with a line on it or on a cell beside it;
//  - the ways and save points of WayChecks.h.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/maplint/Approach.h"
#include "tools/maplint/MapFile.h"
#include "tools/maplint/WayChecks.h"

namespace maplint {

// What the story asks of an object (its t_npcinfo row).
struct NpcRow {
    std::string resourceName = "0";
    int rows = 0;
    int columns = 0;
    int isTop = 0;
};

struct StoryFacts {
    std::map<std::string, NpcRow> npcs; // by object name
    std::set<std::string> usedOn;       // objects that items are used on
    std::set<std::string> dialogMids;   // every dialog line's key
    bool known = false;                 // false when there were no story sources to read
};

// Frame names of the atlases, by atlas name ("item07", "gamesheet1", ...).
using AtlasFrames = std::map<std::string, std::set<std::string>>;

struct Finding {
    std::string file;
    std::string message;
    std::string describe() const { return file + ": " + message; }
};

class MapLint {
public:
    void addMap(const MapFile& map) { maps_[map.fileName] = map; }
    void setStory(const StoryFacts& story) { story_ = story; }
    void setAtlases(const AtlasFrames& atlases) {
        atlases_ = atlases;
        atlasesKnown_ = true;
    }
    // Off for a handful of test maps: then a map number without a file is no finding.
    void expectAllMaps(bool on) { expectAll_ = on; }
    // The patrols and what they guard (the game's own by default).
    void setPatrols(const std::vector<Patrol>& patrols, const std::vector<PatrolGuard>& guards) {
        patrols_ = patrols;
        guards_ = guards;
    }
    // A map that could not be read at all.
    void addBrokenMap(const std::string& file, const std::string& why) { broken_.push_back({file, why}); }

    // Runs every check; findings in file order.
    std::vector<Finding> run() const;

    // Every object the story lets the player examine on the maps the game builds, with the cells
    // it answers from (the table of the note on the maps).
    std::vector<std::pair<std::string, ObjectApproach>> approaches() const;
    // The cells a player reaches from any entry point of the map.
    static std::set<Cell> standingCells(const MapFile& map);

    // Walking steps from a cell (standing on it) to every cell the player reaches, by the meta
    // layer's properties and never through `avoid`; empty when the cell itself is blocked.
    static std::map<Cell, int> stepsFrom(const MapFile& map, const Cell& from,
                                         const std::set<Cell>& avoid = {});
    static bool standable(const MapFile& map, const Cell& cell);
    // The exit tiles of the map; with a `mapName`, only those whose "MapName" it is.
    static std::vector<Cell> exitCells(const MapFile& map, const std::string& mapName = "");

private:
    void checkLayers(const MapFile& m, std::vector<Finding>& out) const;
    void checkExits(const MapFile& m, std::vector<Finding>& out) const;
    void checkEntries(const MapFile& m, std::vector<Finding>& out) const;
    void checkPaths(const MapFile& m, std::vector<Finding>& out) const;
    void checkFrames(const MapFile& m, std::vector<Finding>& out) const;
    // `reached`: standingCells(m)
    void checkApproaches(const MapFile& m, const std::set<Cell>& reached, std::vector<Finding>& out) const;
    void checkStrikingPieces(const MapFile& m, std::vector<Finding>& out) const;
    void checkCollisionFromArt(const MapFile& m, std::vector<Finding>& out) const;
    void checkBarrierLines(const MapFile& m, std::vector<Finding>& out) const;
    void checkOpenings(const MapFile& m, const std::set<Cell>& reached, std::vector<Finding>& out) const;
    void checkStoryObjects(std::vector<Finding>& out) const;
    bool needsReaching(const std::string& object) const;
    // The tiles of the objects with a line of the story or a use on them (every object without
    // the story).
    std::set<Cell> answeringCells(const MapFile& m) const;
    // WayChecks.cpp
    void checkEndingSteps(const MapFile& m, std::vector<Finding>& out) const;
    void checkLoadEntries(const MapFile& m, std::vector<Finding>& out) const;
    void checkSavePointWays(const MapFile& m, std::vector<Finding>& out) const;
    void checkPatrols(const MapFile& m, std::vector<Finding>& out) const;

    std::map<std::string, MapFile> maps_;
    std::vector<Finding> broken_;
    StoryFacts story_;
    AtlasFrames atlases_;
    bool atlasesKnown_ = false;
    bool expectAll_ = true;
    std::vector<Patrol> patrols_ = gamePatrols();
    std::vector<PatrolGuard> guards_ = gamePatrolGuards();
};

// Where an object can be, relative to the player's tile, for the action button to find it.
std::vector<Cell> examineReach();

// Reads the frame names of a plist atlas (the keys of its "frames" dictionary) through the engine's
// property-list parser, as the game reads its atlases.
[[nodiscard]] bool readAtlasFrames(const std::string& plistPath, std::set<std::string>& frames,
                                   std::string& error);

} // namespace maplint
