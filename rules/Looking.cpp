/*
 * Builds the ordered list of tiles an action press checks: frontTile gives the centre from the
 * direction, lookedAtTiles spreads out on both sides of it across the line of sight, and
 * examinedTiles may slip in one more tile.
 */
#include "rules/Looking.h"

namespace rules {

GridTile frontTile(GridTile t, int direction) {
    switch (direction) {
    case 1:
        return {t.column, t.row + 2};
    case 2:
        return {t.column - 1, t.row};
    case 3:
        return {t.column + 1, t.row};
    default:
        return t; // up: the tile at the height of the body is the one ahead
    }
}

std::vector<GridTile> lookedAtTiles(GridTile f, int direction) {
    std::vector<GridTile> out{f};
    bool upOrDown = direction == 1 || direction == 4;
    bool sideways = direction == 2 || direction == 3;
    for (int d : {-2, -1, 1, 2}) {
        if (upOrDown)
            out.push_back({f.column + d, f.row});
        else if (sideways)
            out.push_back({f.column, f.row + d});
        else
            out.push_back({0, 0});
    }
    return out;
}

std::vector<GridTile> examinedTiles(GridTile body, GridTile feet, int direction) {
    std::vector<GridTile> out = lookedAtTiles(frontTile(body, direction), direction);
    GridTile below{feet.column, feet.row + 1};
    // With body and feet both at (5, 7) the front is (5, 9), so (5, 8) goes in second; with the
    // body at (5, 6) the front is already (5, 8) and is not listed twice.
    if (direction == 1 && !(out.front() == below)) out.insert(out.begin() + 1, below);
    return out;
}

} // namespace rules
