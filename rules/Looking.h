// Which tiles the action button looks at: the one ahead of the player, from the tile at the
// height of the body, and the four beside it. The movement code and the map lint both ask here,
// so what the lint says answers from a tile is what a press there finds.
#pragma once

#include <vector>

namespace rules {

struct GridTile {
    int column = 0;
    int row = 0; // row 0 at the top of the map
    bool operator==(const GridTile& o) const { return column == o.column && row == o.row; }
};

// The body's tile is the tile of the point this far above the feet.
constexpr int kBodyHeight = 24;

// The tile ahead, from the tile at the height of the body: two rows down facing down, one column
// to the side facing sideways, the same tile facing up. Directions are 1 down, 2 left, 3 right,
// 4 up.
GridTile frontTile(GridTile body, int direction);
// The tiles looked at, in order: the one ahead, then the four beside it, the smaller column (or
// row) first at each distance. An unknown direction gives (0, 0) beside.
std::vector<GridTile> lookedAtTiles(GridTile front, int direction);
// What a press looks at with the body's and the feet's tiles as they are: the tiles above, and,
// facing down with the feet low in their tile (the body in their row, so the tile ahead two rows
// below them), the tile right below the feet second, so that a player standing against a piece
// of furniture from above finds what is on it.
std::vector<GridTile> examinedTiles(GridTile body, GridTile feet, int direction);

} // namespace rules
