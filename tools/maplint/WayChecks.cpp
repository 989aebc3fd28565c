/*
 * Follows walks over a map and between maps to find entries, saves and patrols that break the
 * level design's rules. The MapLint checks here each take one map and append findings to the
 * caller's list. They share their groundwork: rules::possibleTargets turns an exit's name into map
 * files, isEndingMap tells endings apart, and stepsFrom gives the cells reachable on foot.
 * checkLoadEntries and checkSavePointWays also look into maps_, so the other maps must have been
 * added before they run.
 */
#include "tools/maplint/WayChecks.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "rules/MapRules.h"
#include "rules/ObjectLife.h"
#include "tools/maplint/MapLint.h"

namespace maplint {
namespace {

// How near a faceless one's feet may come before it touches the player's: its 32-unit picture
// less the 10-unit margins of the contact test, the player's own node having no size.
constexpr int kTouchReach = 22;

// One possible target that ends the game is enough, even if the others lead on.
bool leadsToAnEnding(const std::string& mapName) {
    for (const std::string& t : rules::possibleTargets(mapName))
        if (isEndingMap(t)) return true;
    return false;
}

} // namespace

// Built once, on the first call, from the rules table; rows that are not deadly are left out and
// the moves are cast to int.
const std::vector<Patrol>& gamePatrols() {
    static const std::vector<Patrol> patrols = [] {
        std::vector<Patrol> out;
        for (const rules::Patrol& p : rules::patrols())
            if (rules::isDeadlyPatrol(p))
                out.push_back({p.map, p.object, static_cast<int>(p.dx), static_cast<int>(p.dy)});
        return out;
    }();
    return patrols;
}

// The third name is either an exit's MapName or an object to examine; checkPatrols tries the
// object first.
const std::vector<PatrolGuard>& gamePatrolGuards() {
    static const std::vector<PatrolGuard> guards = {
        {"map19.tmx", "e2", "map20.tmx"},  {"map19.tmx", "d20", "map14.tmx"},
        {"map21.tmx", "d20", "map21_shu"}, {"map22.tmx", "d20", "map22_shu"},
        {"map23.tmx", "d20", "map23_shu"},
    };
    return guards;
}

// False also for a name that is no map file, so such a target does not count as an ending.
bool isEndingMap(const std::string& file) {
    // the maps an ending's talk builds, or that nobody walks
    return rules::isMapFile(file) && !rules::buildsOnArrival(file);
}

void MapLint::checkEndingSteps(const MapFile& m, std::vector<Finding>& out) const {
    std::vector<Cell> endings;
    for (const Cell& c : exitCells(m))
        if (leadsToAnEnding(m.metaProperty(c, "MapName"))) endings.push_back(c);
    if (endings.empty()) return;
    for (const MapObject& o : m.objects) {
        if (!o.point) continue;
        std::map<Cell, int> steps = stepsFrom(m, m.entryTile(o));
        for (const Cell& e : endings) {
            // -1 stands for an exit that cannot be reached. The exit's neighbours are looked up
            // and one step is added for walking onto it: a nearest neighbour at 2 gives 3 and is
            // reported, one at 3 gives 4 and is not.
            int best = -1;
            for (const Cell& d : kWalkSteps) {
                auto it = steps.find(Cell{e.column + d.column, e.row + d.row});
                if (it != steps.end() && (best < 0 || it->second + 1 < best)) best = it->second + 1;
            }
            if (best >= 0 && best <= kStepsFromAnEnding) {
                out.push_back({m.fileName, "entry point \"" + o.name + "\" is " + std::to_string(best) +
                                               " step" + (best == 1 ? "" : "s") + " from the exit at " +
                                               cellText(e) + " to " + m.metaProperty(e, "MapName") +
                                               ", which can end the game"});
                // One finding per entry point, for the first near exit in exitCells' order, which
                // need not be the nearest.
                break;
            }
        }
    }
}

void MapLint::checkLoadEntries(const MapFile& m, std::vector<Finding>& out) const {
    const MapObject* a = m.object("a");
    if (!m.object("SavePoint") || !a || !a->point || m.fileName == "map01.tmx") return;
    for (const auto& [file, other] : maps_) {
        for (const Cell& c : exitCells(other)) {
            if (other.metaProperty(c, "Door") != "a") continue;
            std::vector<std::string> targets = rules::possibleTargets(other.metaProperty(c, "MapName"));
            // An exit that may arrive at "a" gives its Direction a use on foot, so there is
            // nothing to report.
            if (std::find(targets.begin(), targets.end(), m.fileName) != targets.end()) return;
        }
    }
    auto direction = a->properties.find("Direction");
    // atoi turns text without a leading number into 0, which counts as no direction here.
    if (direction != a->properties.end() && std::atoi(direction->second.c_str()) != 0)
        out.push_back(
            {m.fileName, "entry point \"a\" is only arrived at by loading a save; its \"Direction\" " +
                             direction->second + " turns the player away from the facing the save kept"});
}

void MapLint::checkSavePointWays(const MapFile& m, std::vector<Finding>& out) const {
    if (!m.object("SavePoint")) return;
    auto exitsOf = [&](const MapFile& map) {
        std::set<std::string> to;
        for (const Cell& c : exitCells(map))
            for (const std::string& t : rules::possibleTargets(map.metaProperty(c, "MapName")))
                to.insert(t);
        return to;
    };
    // every map the save point's map leads to, and whether any of them still has a way out
    std::set<std::string> seen{m.fileName};
    std::vector<std::string> todo;
    for (const std::string& t : exitsOf(m))
        if (seen.insert(t).second) todo.push_back(t);
    // A reached map gives a way on when it leads back here or to a loaded map that is no ending.
    // If this map leads to B and B just to an ending, the save is reported; if B also leads to an
    // ordinary map C, it is not.
    bool wayOn = false;
    while (!todo.empty() && !wayOn) {
        std::string t = todo.back();
        todo.pop_back();
        auto it = maps_.find(t);
        if (it == maps_.end() || isEndingMap(t)) continue;
        std::set<std::string> next = exitsOf(it->second);
        for (const std::string& n : next) {
            if (n == m.fileName || (!isEndingMap(n) && maps_.count(n))) wayOn = true;
            if (seen.insert(n).second) todo.push_back(n);
        }
    }
    if (!wayOn)
        out.push_back({m.fileName, "the save point stands where every way on ends the game: a save here "
                                   "commits the slot to that ending"});
}

void MapLint::checkPatrols(const MapFile& m, std::vector<Finding>& out) const {
    std::set<Cell> line;
    int mapH = m.height * m.tileHeight;
    for (const Patrol& p : patrols_) {
        if (p.map != m.fileName) continue;
        const MapObject* o = m.object(p.object);
        if (!o) {
            out.push_back({m.fileName, "the patrol \"" + p.object + "\" is not on the map"});
            continue;
        }
        // the picture stands 16 below the object's centre and walks from there
        int x0 = int(o->x) + int(o->width) / 2;
        // The map file counts y down, patrol moves count it up, so y is turned over: map height
        // 640, y 100 and height 32 give 640 - 100 - 32 + 16 - 16 = 508.
        int y0 = int(mapH - o->y - o->height) + int(o->height) / 2 - 16;
        // One sample every 2 units of the longer axis: a move of (0, -96) gives n = 48. Without a
        // move n is 0, and the tests on n below avoid dividing by it.
        int n = std::max(std::abs(p.dx), std::abs(p.dy)) / 2;
        for (int row = 0; row < m.height; ++row) {
            for (int col = 0; col < m.width; ++col) {
                int cx = col * m.tileWidth + m.tileWidth / 2;
                int cy = mapH - (row * m.tileHeight + m.tileHeight / 2);
                for (int k = 0; k <= n; ++k) {
                    int gx = x0 + (n ? p.dx * k / n : 0), gy = y0 + (n ? p.dy * k / n : 0);
                    if (std::abs(cx - gx) < kTouchReach && std::abs(cy - gy) < kTouchReach) {
                        line.insert({col, row});
                        break;
                    }
                }
            }
        }
    }
    if (line.empty()) return;
    static const std::vector<Cell> reach = examineReach();
    for (const PatrolGuard& g : guards_) {
        if (g.map != m.fileName) continue;
        const MapObject* entry = m.object(g.entry);
        if (!entry || !entry->point) continue; // reported with the entries
        std::map<Cell, int> free = stepsFrom(m, m.entryTile(*entry), line);
        bool reached = false;
        if (const MapObject* target = m.object(g.target); target && !target->point) {
            // The reach offsets run from player to object, so the player's cell is the object's
            // cell minus the offset.
            Cell t = m.gameTile(*target);
            for (const Cell& d : reach)
                reached = reached || free.count(Cell{t.column - d.column, t.row - d.row});
        } else {
            for (const Cell& e : exitCells(m, g.target))
                for (const Cell& d : kWalkSteps)
                    reached = reached || free.count(Cell{e.column + d.column, e.row + d.row});
        }
        if (reached)
            out.push_back(
                {m.fileName, "from entry \"" + g.entry + "\" the way to " + g.target +
                                 " passes the patrols without crossing their walk: no timing needed"});
    }
}

} // namespace maplint
