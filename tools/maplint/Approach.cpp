#include "tools/maplint/Approach.h"

#include "rules/Looking.h"

namespace maplint {

std::vector<ObjectApproach> objectApproaches(const MapFile& map, const std::set<Cell>& standing) {
    std::vector<ObjectApproach> out;
    std::map<Cell, size_t> onTile; // the game's index: the later box on a tile takes it
    for (const MapObject& o : map.objects) {
        if (o.point) continue;
        out.push_back({o.name, map.gameTile(o), {}});
        onTile[out.back().at] = out.size() - 1;
    }
    // Feet low in the cell (within the body's height of the cell's top) keep the body in the
    // player's own row; higher, it lies in the row above. A walk passes through both.
    for (const Cell& s : standing) {
        for (int bodyRow : {s.row, s.row - 1}) {
            for (int direction = 1; direction <= 4; ++direction) {
                for (const rules::GridTile& t :
                     rules::examinedTiles({s.column, bodyRow}, {s.column, s.row}, direction)) {
                    auto hit = onTile.find(Cell{t.column, t.row});
                    if (hit == onTile.end()) continue;
                    out[hit->second].from.insert(s);
                    break;
                }
            }
        }
    }
    return out;
}

} // namespace maplint
