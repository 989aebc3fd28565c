// The answers to the questions: which row of the option tables a pressed option meets, by the
// option's number, the question it answers and the object the player examined last, and where the
// story goes from there. The first row of the option's table that matches applies; option 3 and
// any other only close the box.
//
// The game scene, the route model of the story tests and the content lint read these rows.
#pragma once

#include <string>
#include <vector>

#include "rules/StoryKeys.h"
#include "rules/StoryState.h"

namespace rules {

enum class OptionEffect {
    Close,          // the box closes
    Save,           // the save list opens
    Die,            // an ordinary death
    ContinueWith,   // the talk goes on with `line`
    ContinueIfHeld, // ... with `other` while `item` is held, else with `line`
    DollAsks,       // ... with the doll's question for the first part held (kDollAsks), else with
                    // kDollTakesEmptyHands
    Numbered,       // ... with the line named after the object and the option ("<object>_<n>")
    PickUp,         // the object is an item: it is gained
    TurnBear,       // the stone bear the question names turns
    ModelScene,     // the dummy's scene starts with the player's fright, `line` telling it
    GirlWalks,      // the girl walks out while only her heart is left (kGirlWalks); the box closes
};

struct OptionRow {
    int option;
    const char* objects[2];  // the object examined last is one of these (none: any)
    const char* question;    // the question equals this (none: any)
    const char* questionHas; // the question contains this (none: any)
    bool objectIsItem;       // the object names an item of the catalogue
    OptionEffect effect;
    const char* line = nullptr;
    const char* item = nullptr;
    const char* other = nullptr;
};
const std::vector<OptionRow>& optionRows();

// The row a pressed option meets; none for an option without rows (3 and any other).
// `objectIsItem` says whether the catalogue has an item named like the object.
const OptionRow* optionRowFor(int option, const std::string& question, const std::string& object,
                              bool objectIsItem);

// What the press does, with the story as it stands.
struct OptionOutcome {
    OptionEffect effect = OptionEffect::Close; // never ContinueIfHeld, DollAsks or Numbered
    std::string line;                          // ContinueWith, ModelScene
    int bear = -1;                             // TurnBear: 0 to 3, -1 when the question names none
};
OptionOutcome chooseOption(int option, const std::string& question, const std::string& object,
                           bool objectIsItem, const StoryState& story);

// Every line a press may go on with, whatever the story: for the lint's walk over the talks.
struct OptionRoute {
    std::vector<std::string> lines;
    bool numbered = false;    // the line is the one named after the object and the option
    bool needsObject = false; // the way on depends on the object examined last
};
OptionRoute optionRoute(int option, const std::string& question, const std::string& object,
                        bool objectIsItem);

// The doll asks for the first of these the player holds.
struct DollAsk {
    const char* item;
    const char* line;
};
extern const DollAsk kDollAsks[5];
// What the doll does to a hand held out with nothing in it; its talk ends in death.
constexpr const char* kDollTakesEmptyHands = storykeys::kMap14RenouEmpty;

// The girl walks out when these flags stand so: her head given, her heart not.
constexpr const char* kGirlWalksAfter = storykeys::kBodyHead;
constexpr const char* kGirlWalksUnless = storykeys::kBodyHeart;
bool girlWalks(const StoryState& story);

// The stone bears. A question "map33_bear_<k>..." turns bear k; its state cycles 1, 2, 3.
int bearOf(const std::string& question);
int nextBearState(int state);
bool bearsStandRight(const int states[4]);

} // namespace rules
