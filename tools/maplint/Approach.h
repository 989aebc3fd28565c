// Where a player stands to examine an object: every cell a player can walk to from an entry, each
// way he can face there, with his feet low or high in the cell (the body's tile then lies in his
// own row or in the one above), asked of the action button's own choice of tile (rules/Looking.h)
// over the map's object boxes, the later box on a tile winning as in the game.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/maplint/MapFile.h"

namespace maplint {

struct ObjectApproach {
    std::string name;
    Cell at;             // the tile the game files it under
    std::set<Cell> from; // the cells a press finds it from
};

// The objects of the map (not the entry points), in file order, each with the cells it answers
// from; `standing` is every cell the player can reach.
std::vector<ObjectApproach> objectApproaches(const MapFile& map, const std::set<Cell>& standing);

} // namespace maplint
