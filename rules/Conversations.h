// How a conversation starts and how a few of its lines change before they show.
//
// The action button names the object in front of the player; the start rules may keep that object
// silent or send the talk to another line, tested in order, each on the name the rules before it
// left. A few lines read under `nextDialogMid` are rewritten before they show: the doll's question
// names the part it still lacks, and the girl's part and the doll's part are the ones the story
// has reached, not the ones the lines name.
//
// The game scene and the route model of the story tests both read these rules.
#pragma once

#include <string>
#include <vector>

#include "rules/StoryState.h"

namespace rules {

// What the scene knows of the object and the player that the story flags do not say.
struct StartFacts {
    // The object has a sprite of its own on the map (`pos_y` 0) and that sprite is hidden.
    bool hiddenOnMap = false;
    // The player holds an item whose key begins with kBodyItemPrefix.
    bool holdsBodyItem = false;
};
constexpr const char* kBodyItemPrefix = "body";

enum class StartMatch { Any, Equals, Contains };

struct StartRule {
    StartMatch match;
    const char* name;       // what the name equals or contains (none for Any)
    const char* ifSet[2];   // the rule applies while all of these flags are set ...
    const char* ifUnset[2]; // ... and none of these
    bool needsHiddenOnMap;
    bool needsBodyItem;
    const char* becomes;  // the talk goes on as this name; none: nothing is said
    const char* setsFlag; // set when the rule applies (none for none)
};
const std::vector<StartRule>& startRules();

struct Start {
    std::string line;                  // the talk to open; empty when nothing is said
    std::vector<std::string> setFlags; // flags the rules set on the way, in order
};
// What pressing the action button in front of `name` opens. "-1" (nothing in front) says nothing.
Start conversationStart(const std::string& name, const StoryState& story, const StartFacts& facts);

// A start that names its own talk, not the object in front: a map's monologue ("...tmx"), the
// doll's last scene and the question of an exit that asks.
bool namesItsOwnTalk(const std::string& target);
// An object that has been examined or used says nothing more, apart from the fallen flower, whose
// line shows every time. `lineMid` is the mid of the line read under `name`.
bool silencedByOwnFlag(const std::string& name, const std::string& lineMid, const StoryState& story);
// The keyboxes show their line but open through the code pad, not through their animation.
bool animatesWhenExamined(const std::string& name);
// An item use whose talk does nothing yet: the rope at the well, until the crowbar has opened it.
bool useWaits(const std::string& useLine, const StoryState& story);

// What a line read under `nextDialogMid` becomes before it shows.
struct LineRewrite {
    bool fillsPartWord = false;  // every "%s" of the text becomes the part the doll still lacks
    std::string thingid;         // the item the line gives or takes instead; empty: its own
    std::vector<int> girlStills; // the rows the girl is posed in, in order (the last one shows)
    bool takesPart = false;      // `thingid` goes to 0 at once, its flag is set, "magic.mp3" plays
};
LineRewrite rewriteFor(const std::string& nextDialogMid, const StoryState& story);
constexpr const char* kPartTakenSound = "magic.mp3";

} // namespace rules
