// The state commands of manual dialog lines, as the story names them: which rows a line's
// `state` matches and in what order they run.
//
// Four groups are tested in turn: every row of group A that matches (a flag), every row of group
// B, then the first matching row of group C and the first of group D. A command may match in
// several groups ("savestate_tsw_qiaogun" sets a flag in A and poses the well in D). What each
// command then does to the scene is the dialog outcome's business; the rows carry the object,
// the number and the times the story fixes.
#pragma once

#include <string>
#include <vector>

#include "rules/StoryKeys.h"
#include "rules/StoryState.h"

namespace rules {

enum class StateCommand {
    SetFlag,       // the flag after the first "_" of the command
    GameOver,      // `number` is the kind
    Fright,        // the screen shakes and the player's balloon shows for a while
    ClockSwings,   // `object` plays row 1 once and gets its flag
    ShowTips,      // the hidden clue objects (kTipObjects) appear
    RemoveObject,  // `object` leaves the map for good
    OpenLock,      // the code pad opens for lock `number`
    BirdSound,     // the orchard's bear leaves to a bird's call
    PourAcid,      // the acid goes into the pit
    BoardOverHole, // the board is laid over the pit
    ShrinkShadow,  // the sight closes in and takes the player to the map the command names
    PoseObject,    // `object` plays row `number` once
    ListenNote,    // with enough pages the lamp lights
};

enum class StateMatch { Equals, Contains };

struct StateCommandRow {
    char group; // 'A' to 'D'
    StateMatch match;
    const char* key;
    StateCommand command;
    const char* object = nullptr;
    int number = 0;
    float shakeSeconds = 0.0f; // Fright
    float iconSeconds = 0.0f;  // Fright; the balloon reports the command itself when it goes
};

const std::vector<StateCommandRow>& stateCommandRows();
// The rows a command runs, in the order they run.
std::vector<const StateCommandRow*> commandsOf(const std::string& state);
// The flag a "savestate" command sets: what follows its first "_", the whole command without one.
std::string savestateFlag(const std::string& state);

// The objects "show_tips" brings out.
constexpr const char* kTipObjects[3] = {storykeys::kMap5Clock, storykeys::kMap15Zimi, storykeys::kMap03Map};
// The one object a "savestate" takes off the map as it sets its flag.
constexpr const char* kSavestateRemoves = storykeys::kMap7Moxing;
// "listen_note" lights the lamp only with more pages than it wants, no heart key yet and the
// cupboard still shut.
bool lampLights(const StoryState& story);
// How hard the frights shake the screen.
constexpr float kFrightStrength = 10.0f;

} // namespace rules
