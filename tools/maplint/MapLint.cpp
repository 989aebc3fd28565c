/*
 * Checks a set of loaded maps against the game's own rules and gathers what disagrees as a list of
 * findings. A run starts from the maps that could not be read, takes the others in file-name
 * order, and ends with the story's objects; each check appends to one shared list and leaves the
 * maps as they are. Questions about walking rest on one test of a cell's "meta" properties, which
 * a flood fill spreads from the entry points into the set of reachable cells. Maps, story and
 * atlases must be handed over before the run, since checks that need the story or the atlases say
 * nothing without them.
 */
#include "tools/maplint/MapLint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>

#include "engine/base/Value.h"
#include "engine/codec/Plist.h"
#include "rules/MapRules.h"
#include "rules/StoryKeys.h"
#include "rules/TileRules.h"

namespace maplint {
namespace {

// Loaded at start and kept for the whole run, so every map may draw from them.
const char* const kSharedAtlases[] = {"gamesheet1", "player"};

} // namespace

// The bounds test comes first, so no property is asked for a cell off the map. The lambda lets the
// rules fetch each property by name from this one cell, so lint and rules share one definition of
// standing.
bool MapLint::standable(const MapFile& map, const Cell& cell) {
    if (!map.inside(cell)) return false;
    return rules::isStandable(
        rules::TileFacts::read([&](const char* property) { return map.metaProperty(cell, property); }));
}

// A breadth-first walk, so the first arrival at a cell is by a shortest way: from (2,3) over open
// ground, (3,3) gets 1 and (4,3) gets 2. The result holds at least the start with 0 steps, unless
// the start is blocked; callers read an empty map as just that. The start itself is not tested
// against `avoid`.
std::map<Cell, int> MapLint::stepsFrom(const MapFile& map, const Cell& from, const std::set<Cell>& avoid) {
    std::map<Cell, int> steps;
    if (!standable(map, from)) return steps;
    std::deque<Cell> todo{from};
    // `steps` also serves as the record of visited cells. Without this entry the first neighbour
    // would step back and give the start a count of 2.
    steps[from] = 0;
    while (!todo.empty()) {
        Cell c = todo.front();
        todo.pop_front();
        for (const Cell& d : kWalkSteps) {
            Cell n{c.column + d.column, c.row + d.row};
            // a barrier that opens on a story flag counts as open: the story is meant to open it
            if (steps.count(n) || avoid.count(n) || !standable(map, n)) continue;
            // The count is set when the cell is queued, not when it is taken out, so a cell with
            // two visited neighbours still enters the queue once.
            steps[n] = steps[c] + 1;
            todo.push_back(n);
        }
    }
    return steps;
}

// Cells come out row by row from the top, left to right within a row, which fixes the order of the
// findings built on them. An empty `mapName` accepts an exit to anywhere, even one that names no
// map.
std::vector<Cell> MapLint::exitCells(const MapFile& map, const std::string& mapName) {
    std::vector<Cell> out;
    for (int row = 0; row < map.height; ++row)
        for (int col = 0; col < map.width; ++col)
            if (map.metaProperty({col, row}, "Exit") == "true" &&
                (mapName.empty() || map.metaProperty({col, row}, "MapName") == mapName))
                out.push_back({col, row});
    return out;
}

// An object counts when it has a dialog line or an item is used on it; a row in `npcs` alone is
// not enough. Without the story nothing needs reaching, so the path check then covers exits only.
bool MapLint::needsReaching(const std::string& object) const {
    if (!story_.known) return false;
    auto npc = story_.npcs.find(object);
    if (npc != story_.npcs.end() && npc->second.isTop > 0) return false; // fixed to the screen
    return story_.dialogMids.count(object) || story_.usedOn.count(object);
}

std::vector<Finding> MapLint::run() const {
    std::vector<Finding> out = broken_;
    // With `expectAll_` off the condition fails at once and no map is missed. The two-digit format
    // turns 7 into "map07.tmx", the form of file name that `maps_` is keyed by.
    for (int n = 1; expectAll_ && n <= 39; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "map%02d.tmx", n);
        // An unreadable map is already in `out` through `broken_`, and this keeps it from being
        // called missing as well. It matches only when the map was added under its bare file name,
        // not a path.
        bool isBroken =
            std::any_of(broken_.begin(), broken_.end(), [&](const Finding& f) { return f.file == name; });
        if (!maps_.count(name) && !isBroken) out.push_back({name, "map file missing"});
    }
    for (const auto& [file, m] : maps_) {
        checkLayers(m, out);
        checkExits(m, out);
        checkEntries(m, out);
        checkCollisionFromArt(m, out);
        // The four checks above run on every loaded map; those below only on maps the game builds,
        // so an unused map may have unreachable exits without a finding.
        if (rules::isEverBuilt(file)) {
            // one walk from the entries serves every check that asks where a player stands
            const std::set<Cell> reached = m.layer("meta") ? standingCells(m) : std::set<Cell>{};
            checkPaths(m, out);
            checkFrames(m, out);
            checkApproaches(m, reached, out);
            checkStrikingPieces(m, out);
            checkBarrierLines(m, out);
            checkOpenings(m, reached, out);
            checkEndingSteps(m, out);
            checkLoadEntries(m, out);
            checkSavePointWays(m, out);
            checkPatrols(m, out);
        }
    }
    checkStoryObjects(out);
    return out;
}

// Later checks return quietly when a layer they need is absent, because its absence is reported
// here.
void MapLint::checkLayers(const MapFile& m, std::vector<Finding>& out) const {
    for (const char* required : {"meta", "wall", "floor", "mesh"})
        if (!m.layer(required))
            out.push_back({m.fileName, std::string("layer \"") + required + "\" missing"});
    if (m.fileName == "map39.tmx" && !m.layer("final"))
        out.push_back({m.fileName, "layer \"final\" missing"});
    if (!m.hasObjectGroup) out.push_back({m.fileName, "object group \"objects\" missing"});
    if (const MapLayer* meta = m.layer("meta"))
        if (meta->visible) out.push_back({m.fileName, "layer \"meta\" should be hidden"});
}

// Each exit is followed from its map name to its door, and the first broken link ends the work on
// that cell, as the later questions depend on the earlier answers. A bad "DoorType" does not end
// it, since target and door can still be judged.
void MapLint::checkExits(const MapFile& m, std::vector<Finding>& out) const {
    const MapLayer* meta = m.layer("meta");
    if (!meta) return;
    for (int row = 0; row < m.height; ++row) {
        for (int col = 0; col < m.width; ++col) {
            Cell c{col, row};
            std::string at = " at " + cellText(c);
            // This stands before the exit filter because a barrier need not be an exit tile.
            if (m.metaProperty(c, "TempHole") == "true" && m.metaProperty(c, "Condition").empty())
                out.push_back({m.fileName, "barrier without \"Condition\"" + at});
            if (m.metaProperty(c, "Exit") != "true") continue;
            std::string target = m.metaProperty(c, "MapName");
            std::string door = m.metaProperty(c, "Door");
            std::string type = m.metaProperty(c, "DoorType");
            if (!type.empty() && type.find_first_not_of("-0123456789") != std::string::npos)
                out.push_back({m.fileName, "exit" + at + ": \"DoorType\" " + type + " is not a number"});
            if (target.empty()) {
                out.push_back({m.fileName, "exit" + at + " has no \"MapName\""});
                continue;
            }
            // An ending name is no map file, so looking it up in `maps_` would always report it.
            // Its real destinations come from possibleTargets() below, where the door is checked.
            bool pseudo = rules::isJudgementName(target);
            if (!pseudo && !maps_.count(target)) {
                out.push_back({m.fileName, "exit" + at + " leads to " + target + ", which is no map"});
                continue;
            }
            if (door.empty()) {
                out.push_back({m.fileName, "exit" + at + " to " + target + " has no \"Door\""});
                continue;
            }
            // One exit can lead to several maps, and the door must be a point object on each of
            // them that is built. An exit can therefore give several findings, one for each map
            // that lacks the door.
            for (const std::string& t : rules::possibleTargets(target)) {
                if (!rules::isEverBuilt(t)) continue;
                auto it = maps_.find(t);
                if (it == maps_.end()) continue; // reported as a missing map
                const MapObject* o = it->second.object(door);
                if (!o || !o->point)
                    out.push_back({m.fileName, "exit" + at + " to " + target + ": door \"" + door +
                                                   "\" is no point object of " + t});
            }
        }
    }
}

// Which entry names are required depends on the file and on whether the map holds a save point.
// The second loop then judges every point object, required or not, since each is treated as a
// place to start walking from.
void MapLint::checkEntries(const MapFile& m, std::vector<Finding>& out) const {
    std::vector<std::string> required =
        rules::requiredEntryPoints(m.fileName, m.object(storykeys::kSavePoint) != nullptr);
    for (const std::string& r : required) {
        const MapObject* o = m.object(r);
        if (!o || !o->point) out.push_back({m.fileName, "entry point \"" + r + "\" missing"});
    }
    for (const MapObject& o : m.objects) {
        if (!o.point) continue;
        Cell c = m.entryTile(o);
        // standable() is false off the map too, so asking it first would report an outside entry
        // as standing on a blocked tile.
        if (!m.inside(c))
            out.push_back({m.fileName, "entry point \"" + o.name + "\" lies outside the map"});
        else if (!standable(m, c))
            out.push_back(
                {m.fileName, "entry point \"" + o.name + "\" stands on a blocked tile " + cellText(c)});
    }
}

std::vector<Cell> examineReach() {
    // Where an object can be, relative to the player's tile, for the action button to find it:
    // the tile ahead (standing close, that is the player's own tile facing up, and one or two
    // rows down facing down) and the candidates up to two tiles to either side of it.
    std::set<Cell> out;
    // Negative rows lie above the player. This block gives 5 x 4 = 20 offsets; the next adds only
    // rows -3 and -2 at either side, 4 more, and the set drops the 8 they share, leaving 24.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy : {-1, 0, 1, 2})
            out.insert(Cell{dx, dy});
    for (int dx : {-1, 1})
        for (int dy = -3; dy <= 2; ++dy)
            out.insert(Cell{dx, dy});
    return std::vector<Cell>(out.begin(), out.end());
}

// Every entry is walked on its own instead of pooling them, because the player may arrive by any
// one. A target cut off from two entries is reported twice, once with each entry's name.
void MapLint::checkPaths(const MapFile& m, std::vector<Finding>& out) const {
    if (!m.layer("meta")) return;
    struct Target {
        std::string what;
        Cell cell;
        bool object;
    };
    std::vector<Target> targets;
    for (const Cell& c : exitCells(m))
        targets.push_back({"exit to " + m.metaProperty(c, "MapName"), c, false});
    for (const MapObject& o : m.objects)
        if (!o.point && needsReaching(o.name))
            targets.push_back({"object \"" + o.name + "\"", m.gameTile(o), true});
    static const std::vector<Cell> reach = examineReach();
    for (const MapObject& entry : m.objects) {
        if (!entry.point) continue;
        std::map<Cell, int> seen = stepsFrom(m, m.entryTile(entry));
        if (seen.empty()) continue; // reported by checkEntries
        for (const Target& t : targets) {
            bool near = false;
            if (t.object) {
                // The offsets run from player to object, so they are subtracted to get back to the
                // player: for an object at (5,5), offset (0,2) asks whether (5,3) was reached.
                // This is a test of nearness only; checkApproaches() asks whether a press really
                // finds the object.
                for (const Cell& d : reach)
                    near = near || seen.count(Cell{t.cell.column - d.column, t.cell.row - d.row});
            } else {
                // an exit is taken by walking onto it from a side
                for (const Cell& d : kWalkSteps)
                    near = near || seen.count(Cell{t.cell.column + d.column, t.cell.row + d.row});
            }
            if (!near)
                out.push_back({m.fileName, t.what + " at " + cellText(t.cell) +
                                               " cannot be reached from entry \"" + entry.name + "\""});
        }
    }
}

// The union over all entries; a blocked entry adds nothing. A cell in it may be reachable from one
// entry and not from another, which checkPaths() tells apart.
std::set<Cell> MapLint::standingCells(const MapFile& m) {
    std::set<Cell> cells;
    for (const MapObject& entry : m.objects) {
        if (!entry.point) continue;
        for (const auto& [cell, steps] : stepsFrom(m, m.entryTile(entry)))
            cells.insert(cell);
    }
    return cells;
}

// Objects with an empty `from` are kept here, so the table also shows those that checkApproaches()
// would report.
std::vector<std::pair<std::string, ObjectApproach>> MapLint::approaches() const {
    std::vector<std::pair<std::string, ObjectApproach>> out;
    for (const auto& [file, m] : maps_) {
        if (!rules::isEverBuilt(file) || !m.layer("meta")) continue;
        // The returned vector lives until the loop ends, so its elements can be moved out. The
        // name is tested before the move, which leaves it unspecified.
        for (ObjectApproach& a : objectApproaches(m, standingCells(m)))
            if (needsReaching(a.name)) out.emplace_back(file, std::move(a));
    }
    return out;
}

void MapLint::checkApproaches(const MapFile& m, const std::set<Cell>& reached,
                              std::vector<Finding>& out) const {
    if (!m.layer("meta")) return;
    for (const ObjectApproach& a : objectApproaches(m, reached))
        if (needsReaching(a.name) && a.from.empty())
            out.push_back({m.fileName, "object \"" + a.name + "\" at " + cellText(a.at) +
                                           " answers a press from no cell a player reaches"});
}

void MapLint::checkOpenings(const MapFile& m, const std::set<Cell>& reached,
                            std::vector<Finding>& out) const {
    if (!m.layer("meta")) return;
    // Cells already reported, by their text. Open ground at (5,0) between exits at (4,0) and (6,0)
    // is named once, with the exit at (4,0).
    std::set<std::string> said;
    for (const Cell& e : exitCells(m)) {
        // The way in crosses the wall: ground on one side of the exit, the wall or the map's edge
        // on the other. Along the wall lie the cells of the same opening.
        auto shut = [&](const Cell& c) { return !m.inside(c) || m.metaProperty(c, "Collidable") == "true"; };
        // True when one of the two cells is ground and the other is shut, whichever way round; two
        // open or two shut cells give no direction.
        auto crossed = [&](const Cell& a, const Cell& b) {
            return (standable(m, a) && shut(b)) || (standable(m, b) && shut(a));
        };
        // On the map's edge the way runs off it; inside, it crosses the one wall beside the exit.
        bool acrossRows = false, acrossColumns = false;
        // The row test comes first, so an exit in a corner of the map counts as lying on its top
        // or bottom edge.
        if (e.row == 0 || e.row == m.height - 1)
            acrossRows = true;
        else if (e.column == 0 || e.column == m.width - 1)
            acrossColumns = true;
        else {
            // For an exit at (5,3) with ground at (5,4) and wall at (5,2), the way crosses rows,
            // and the opening is searched at (4,3) and (6,3).
            acrossRows = crossed({e.column, e.row - 1}, {e.column, e.row + 1});
            acrossColumns = crossed({e.column - 1, e.row}, {e.column + 1, e.row});
        }
        if (acrossRows == acrossColumns) continue; // in a corner, or in open ground
        // A place one sits down at to end the dream, not a doorway.
        std::string target = m.metaProperty(e, "MapName");
        if (!rules::isJudgementName(target) && !rules::isEverBuilt(target)) continue;
        // The step runs at right angles to the way through, so only the cells beside the exit in
        // the same wall are looked at, one on each side.
        Cell along = acrossRows ? Cell{1, 0} : Cell{0, 1};
        for (int side : {-1, 1}) {
            Cell n{e.column + side * along.column, e.row + side * along.row};
            if (!m.inside(n)) continue;
            std::string at = "exit at " + cellText(e) + " to " + m.metaProperty(e, "MapName");
            // Neighbouring exits must agree on both map and door, or one opening would lead to two
            // places. This finding does not pass through `said`, so a mismatched pair can be
            // reported from both of its cells.
            if (m.metaProperty(n, "Exit") == "true") {
                if (m.metaProperty(n, "MapName") != m.metaProperty(e, "MapName") ||
                    m.metaProperty(n, "Door") != m.metaProperty(e, "Door"))
                    out.push_back({m.fileName, at + ": the same opening at " + cellText(n) + " leads to " +
                                                   m.metaProperty(n, "MapName") + " " +
                                                   m.metaProperty(n, "Door")});
            } else if (reached.count(n) && said.insert(cellText(n)).second) {
                out.push_back({m.fileName, at + ": its opening runs on over " + cellText(n) +
                                               ", which leads nowhere (make it an exit too, or wall)"});
            }
        }
    }
}

// Unlike needsReaching(), this ignores `isTop` and does not fall silent without the story: every
// object that is no point then counts as answering, so checkStrikingPieces() reports only pieces
// with no object at all.
std::set<Cell> MapLint::answeringCells(const MapFile& m) const {
    std::set<Cell> cells;
    for (const MapObject& o : m.objects)
        if (!o.point && (!story_.known || story_.dialogMids.count(o.name) || story_.usedOn.count(o.name)))
            cells.insert(m.gameTile(o));
    return cells;
}

// Collects the striking cells of all drawn layers into one set, then groups them, so a piece
// spread over two layers is still one piece. Each layer's `gids` must hold width times height
// entries, as they are indexed without a test: in a map 20 wide, cell (3,2) is entry 43.
void MapLint::checkStrikingPieces(const MapFile& m, std::vector<Finding>& out) const {
    std::set<Cell> striking;
    for (const MapLayer& layer : m.layers) {
        if (layer.name == "meta") continue;
        for (int row = 0; row < m.height; ++row)
            for (int col = 0; col < m.width; ++col) {
                const Properties* p =
                    m.tileProperties(layer.gids[size_t(row) * size_t(m.width) + size_t(col)]);
                if (p && p->count("Striking") && p->at("Striking") == "true") striking.insert({col, row});
            }
    }
    const std::set<Cell> answering = answeringCells(m);
    // One piece is the cells of striking tiles that touch; it answers through an object on one of
    // them or on a cell beside one.
    std::set<Cell> done;
    for (const Cell& start : striking) {
        if (done.count(start)) continue;
        std::vector<Cell> piece{start};
        done.insert(start);
        bool answers = false;
        // The piece grows while it is walked, so it is read by index and each cell is copied; a
        // push_back can move the vector and would leave an iterator or reference dangling.
        for (size_t i = 0; i < piece.size(); ++i) {
            Cell c = piece[i];
            answers = answers || answering.count(c);
            for (const Cell& d : kWalkSteps) {
                Cell n{c.column + d.column, c.row + d.row};
                answers = answers || answering.count(n);
                if (striking.count(n) && done.insert(n).second) piece.push_back(n);
            }
        }
        // The set is walked in row order, so `start` is the leftmost cell of the piece's top row,
        // and the finding names the piece by it.
        if (!answers)
            out.push_back({m.fileName, "the piece at " + cellText(start) +
                                           " draws the eye but nothing on it answers a press: put an object "
                                           "with a line on it, or draw it as background"});
    }
}

// Compares what "meta" blocks with what the tiles show, in both directions. Drawn solid but open
// needs one solid tile; blocked but drawn open is reported only on positive evidence, so unmarked
// tiles give no finding.
void MapLint::checkCollisionFromArt(const MapFile& m, std::vector<Finding>& out) const {
    // the game draws a story object's own picture a cell or so either side of its tile
    std::set<Cell> objectCells;
    // An object filed under (5,3) covers (4,3), (5,3) and (6,3).
    for (const MapObject& o : m.objects)
        if (!o.point)
            for (int dc = -1; dc <= 1; ++dc)
                objectCells.insert({m.gameTile(o).column + dc, m.gameTile(o).row});
    const MapLayer* wall = m.layer("wall");
    const MapLayer* mesh = m.layer("mesh");
    const MapLayer* building = m.layer("building"); // drawn over the player: only its solid cells say
    if (!wall || !mesh) return;                     // checkLayers says so
    // a ground is one the player walks on when he walks on it somewhere on the map; a cell of
    // water or thicket stops him under a lily pad or a bramble as well
    const MapLayer* floor = m.layer("floor");
    // Ground tiles that are open somewhere on the map, by gid. The flip bits are still in the gid,
    // so a mirrored tile is a ground of its own.
    std::set<uint32_t> walkedGround;
    for (int row = 0; floor && row < m.height; ++row)
        for (int col = 0; col < m.width; ++col)
            if (m.metaProperty({col, row}, "Collidable") != "true")
                walkedGround.insert(floor->gids[size_t(row) * size_t(m.width) + size_t(col)]);
    // A pointer keeps three answers apart: null for a tile without the mark, otherwise the mark's
    // text. An absent mark must not be taken for "false", which alone can make a cell drawn open.
    auto solidOf = [&](const MapLayer& layer, const Cell& c) -> const std::string* {
        const Properties* p =
            m.tileProperties(layer.gids[size_t(c.row) * size_t(m.width) + size_t(c.column)]);
        return p && p->count("Solid") ? &p->at("Solid") : nullptr;
    };
    for (int row = 0; row < m.height; ++row) {
        for (int col = 0; col < m.width; ++col) {
            Cell c{col, row};
            if (m.metaProperty(c, "Exit") == "true" || m.metaProperty(c, "TempHole") == "true" ||
                m.metaProperty(c, "Hole") == "true")
                continue;
            const bool blocks = m.metaProperty(c, "Collidable") == "true";
            const std::string* onWall = solidOf(*wall, c);
            const std::string* onMesh = solidOf(*mesh, c);
            const std::string* over = building ? solidOf(*building, c) : nullptr;
            const bool drawnSolid =
                (onWall && *onWall == "true") || (onMesh && *onMesh == "true") || (over && *over == "true");
            // open only when the one piece there says so, on ground walked elsewhere
            const size_t at = size_t(row) * size_t(m.width) + size_t(col);
            // A rug marked "false" on the mesh counts as open only with no wall tile over it and a
            // floor tile that is walked on elsewhere; on water that blocks everywhere, the same
            // mark proves nothing.
            const bool drawnOpen = onMesh && *onMesh == "false" && wall->gids[at] == 0 && floor &&
                                   floor->gids[at] != 0 && walkedGround.count(floor->gids[at]);
            // Object pictures excuse only the second finding. A cell drawn solid that lets the
            // player through is reported even beside an object.
            if (!blocks && drawnSolid)
                out.push_back({m.fileName, cellText(c) + " is drawn solid but lets the player through"});
            else if (blocks && drawnOpen && !drawnSolid && !objectCells.count(c))
                out.push_back(
                    {m.fileName, cellText(c) + " stops the player but nothing solid is drawn there"});
        }
    }
}

// A barrier is content with its own line in the story, or with an answering object on its cell or
// one of the eight around it, diagonals included. Each cell is judged alone, so an object at one
// end of a long barrier does not speak for the far end.
void MapLint::checkBarrierLines(const MapFile& m, std::vector<Finding>& out) const {
    if (!story_.known) return;
    const std::set<Cell> answering = answeringCells(m);
    std::set<std::string> told; // a barrier says it once per map
    for (int row = 0; row < m.height; ++row) {
        for (int col = 0; col < m.width; ++col) {
            Cell c{col, row};
            if (m.metaProperty(c, "TempHole") != "true") continue;
            const std::string condition = m.metaProperty(c, "Condition");
            // An empty condition is already reported by checkExits(), and no line could be looked
            // up for it.
            if (condition.empty() || story_.dialogMids.count(rules::barrierLineOf(condition))) continue;
            bool beside = answering.count(c) > 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    beside = beside || answering.count({col + dc, row + dr}) > 0;
            // The condition is noted only once a cell fails, so cells with an object beside them
            // do not use up the barrier's single finding.
            if (beside || !told.insert(condition).second) continue;
            out.push_back({m.fileName, "the barrier " + condition + " at " + cellText(c) +
                                           " holds the player without a word: give it the line " +
                                           rules::barrierLineOf(condition) +
                                           " or an object with a line beside it"});
        }
    }
}

// Needs both the story, for the size of each object's frame grid, and the atlases; with either one
// absent every frame would seem missing or unknown.
void MapLint::checkFrames(const MapFile& m, std::vector<Finding>& out) const {
    if (!story_.known || !atlasesKnown_) return;
    std::vector<std::string> atlases(std::begin(kSharedAtlases), std::end(kSharedAtlases));
    std::string own = rules::itemAtlasOf(m.fileName);
    if (!own.empty()) atlases.insert(atlases.begin(), own);
    // An atlas name with no entry in `atlases_` is passed over, so the frames it would have held
    // count as missing.
    auto has = [&](const std::string& frame) {
        for (const std::string& a : atlases) {
            auto it = atlases_.find(a);
            if (it != atlases_.end() && it->second.count(frame)) return true;
        }
        return false;
    };
    std::set<std::string> done;
    for (const MapObject& o : m.objects) {
        auto npc = story_.npcs.find(o.name);
        if (npc == story_.npcs.end() || !done.insert(o.name).second) continue;
        // the father is drawn as a character, from the shared character frames
        bool father = o.name == "father";
        // A resource name of "0" means the object's own name. An object "chest" with "0", one row
        // and two columns needs chest_0_0.png and chest_0_1.png.
        std::string base =
            father ? "father" : (npc->second.resourceName == "0" ? o.name : npc->second.resourceName);
        // The father's grid is fixed at 4 x 3, 12 frames, whatever his row says. For others, zero
        // rows or columns ask for no frames and give no finding.
        int rows = father ? 4 : npc->second.rows, cols = father ? 3 : npc->second.columns;
        std::vector<std::string> missing;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                std::string frame = base + "_" + std::to_string(r) + "_" + std::to_string(c) + ".png";
                if (!has(frame)) missing.push_back(frame);
            }
        if (!missing.empty()) {
            std::string where = own.empty() ? "the shared atlases" : own + " or the shared atlases";
            // Only the first missing frame is named and the rest are counted: three missing read
            // as the first name "and 2 more".
            std::string list =
                missing.front() +
                (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more" : "");
            out.push_back({m.fileName, "object \"" + o.name + "\" lacks frames in " + where + ": " + list});
        }
    }
}

// Looks across all maps at once, so it runs once after the loop over them. An object on a map that
// is never built still counts as placed.
void MapLint::checkStoryObjects(std::vector<Finding>& out) const {
    if (!story_.known) return;
    std::set<std::string> placed;
    for (const auto& [file, m] : maps_)
        for (const MapObject& o : m.objects)
            placed.insert(o.name);
    // A set, so an object that has a row and is also used on is reported once, and the findings
    // come in name order.
    std::set<std::string> wanted;
    for (const auto& [name, row] : story_.npcs)
        wanted.insert(name);
    wanted.insert(story_.usedOn.begin(), story_.usedOn.end());
    for (const std::string& name : wanted)
        if (!placed.count(name)) out.push_back({"story", "object \"" + name + "\" lies on no map"});
}

// On failure `frames` keeps its old content and false is returned; on success it is replaced, not
// added to. An empty "frames" dictionary is a success with no names.
bool readAtlasFrames(const std::string& plistPath, std::set<std::string>& frames, std::string& error) {
    // Binary mode hands the parser the bytes as they are on disk, without newline translation.
    std::ifstream f(plistPath, std::ios::binary);
    if (!f) {
        error = "cannot be opened";
        return false;
    }
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    qe::Value root;
    if (!qe::codec::plistParse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), root, error))
        return false;
    const qe::ValueMap& dict = root.asValueMap();
    if (!dict.has("frames")) {
        error = "no frames dictionary";
        return false;
    }
    std::set<std::string> found;
    for (const auto& entry : dict.get("frames").asValueMap())
        found.insert(entry.first);
    frames = std::move(found);
    return true;
}

} // namespace maplint
