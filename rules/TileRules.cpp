#include "rules/TileRules.h"

#include <cstdlib>

#include "rules/MapRules.h"
#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

// The doll's room: her limbs and her body each shut a way once given to the doll; the way to
// her head is shut while the head is out unless the score was found, the note's way simply
// while the head is out.
const std::vector<BarrierRule> kBarriers = {
    {sk::kBodySizhi, {sk::kBodySizhi, nullptr}, nullptr},
    {sk::kBodyQugan, {sk::kBodyQugan, nullptr}, nullptr},
    {sk::kBodyHead, {sk::kBodyHead, sk::kXiongHead}, sk::kMap14Yuepu},
    {"body_head_note", {sk::kBodyHead, sk::kXiongHead}, nullptr},
};

const BoardBreak kBoard = {sk::kMap07Tmx,
                           sk::kMuban,
                           sk::kMap7DongUseLiusuan,
                           sk::kMap7Dong,
                           {sk::kMap5Muban, sk::kMuban},
                           2.0f,
                           10.0f,
                           2.0f,
                           sk::kMap7DongMuban,
                           sk::kMap7DongMubanBreak};

const std::vector<AskingExit> kAskingExits = {
    {sk::kEnd1, sk::kMap01Gate, sk::kMap01GateGo},
};

} // namespace

const std::vector<AskingExit>& askingExits() {
    return kAskingExits;
}

const AskingExit* askingExitFor(const std::string& mapName, const StoryState& story) {
    for (const AskingExit& a : kAskingExits) {
        if (mapName != a.mapName || story.isSet(a.goFlag)) continue;
        if (resolveMapName(mapName, story).endingScene.empty()) return nullptr;
        return &a;
    }
    return nullptr;
}

bool isAskingExitLine(const std::string& line) {
    for (const AskingExit& a : kAskingExits)
        if (line == a.line) return true;
    return false;
}

int TileFacts::doorTypeNumber() const {
    return static_cast<int>(std::strtol(doorType.c_str(), nullptr, 10));
}

bool isStandable(const TileFacts& tile) {
    return !tile.isWall() && !tile.isHole() && !tile.isExit();
}

const std::vector<BarrierRule>& barrierRules() {
    return kBarriers;
}

bool isFixedBarrier(const std::string& condition) {
    for (const BarrierRule& b : kBarriers)
        if (condition == b.condition) return true;
    return false;
}

bool barrierRefuses(const std::string& condition, const StoryState& story) {
    for (const BarrierRule& b : kBarriers) {
        if (condition != b.condition) continue;
        bool shut = false;
        for (const char* f : b.shutByAny)
            shut = shut || (f && story.isSet(f));
        return shut && !(b.unless && story.isSet(b.unless));
    }
    // A missing "Condition" names the empty flag, which is never set: the barrier stays shut.
    return !story.isSet(condition);
}

std::string barrierLineOf(const std::string& condition) {
    return condition + "_barrier";
}

const BoardBreak* boardBreakAt(const std::string& map, const std::string& condition,
                               const StoryState& story) {
    // The names first: the walk asks this on every step over an open barrier, and only the
    // cellar's board needs its flags read.
    if (map != kBoard.map || condition != kBoard.condition) return nullptr;
    if (!story.isSet(condition) || story.isSet(kBoard.unless)) return nullptr;
    return &kBoard;
}

TileVerdict judgeTile(const TileFacts& tile, const StoryState& story, const std::string& currentMap,
                      bool objectAtHole) {
    TileVerdict v;
    if (tile.isWall()) {
        v.step = TileStep::Wall;
        return v;
    }
    if (tile.isHole() && objectAtHole) {
        v.step = TileStep::Hole;
        return v;
    }
    if (tile.isBarrier()) {
        if (barrierRefuses(tile.condition, story)) {
            v.step = TileStep::Barrier;
            return v;
        }
        v.boardBroke = boardBreakAt(currentMap, tile.condition, story);
    }
    if (tile.isExit()) {
        // The exit is open while its lock flag is not set; no "Condition" is never set.
        bool locked = !tile.condition.empty() && story.isSet(tile.condition);
        const AskingExit* asks = locked ? nullptr : askingExitFor(tile.mapName, story);
        v.step = locked ? TileStep::Locked : asks ? TileStep::Asks : TileStep::Exit;
        v.map = tile.mapName;
        v.door = tile.door;
        v.text = asks ? asks->line : tile.text;
        v.doorType = tile.doorTypeNumber();
    }
    return v;
}

} // namespace rules
