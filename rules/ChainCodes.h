// The codes of the cut-scenes. In auto mode a line's `nemid` names the next line, or it is one of
// the reserved codes: "0", "-1" and "-2" end the chain, "delay" pauses it, and a code holding
// "#" ends it with a scripted action, named by a keyword before the "#" (the two walks then go
// on with the talk named after it).
#pragma once

#include <string>
#include <vector>

#include "rules/StoryState.h"

namespace rules {

// "0", "-1" or "-2".
bool endsChain(const std::string& code);
bool isDelay(const std::string& code);
// Holds a "#" anywhere.
bool isActionCode(const std::string& code);
// Any code that is not the name of a next line.
bool isReservedCode(const std::string& code);
// Where the dialog box stops its 3.5 s rhythm: the chain ends, or an action takes over. ("delay"
// is not among them: the box keeps reporting it.)
bool stopsAutoPlay(const std::string& code);

// The actions, tested on the whole code in this order; the first keyword found wins.
enum class ChainAction { None, PlayerForward, SisterBackward, Light, ChangeMap39 };
ChainAction actionOf(const std::string& code);
// The keyword of an action ("player_forward" ...), "" for none.
const char* actionKeyword(ChainAction action);
// The two walks go on with a talk once they arrive; the others end the scene's talk.
bool actionGoesOnTalking(ChainAction action);
// The text after the first "#": the talk a walk goes on with. Empty without a "#".
std::string talkAfterAction(const std::string& code);

// What the end of a chain ("0", "-1" or "-2") leads to, by the map it plays on and the code.
enum class ChainEnding {
    GameOverLater, // the game ends with `gameOverKind` after `seconds`
    GameOverNow,   // ... at once
    TalkLater,     // the talk `talk` starts after `seconds` (the player's balloon first, with `withIcon`)
    Villagers,     // the villagers walk off down the lane; then as TalkLater
    WalkOntoIce,   // the player walks up onto the ice and falls through; the game ends `seconds` later
    TrueEnd,       // the morning comes, then the title
};
struct ChainEnd {
    const char* map;  // none: every map without a row of its own
    const char* code; // none: any of the three
    ChainEnding ending;
    bool setsUpMap; // the map's deferred set-up runs first
    int gameOverKind;
    float seconds;
    const char* talk;
    bool withIcon;
};
const std::vector<ChainEnd>& chainEnds();
// The row of a chain that ended with `code` on `map`.
const ChainEnd& chainEndFor(const std::string& map, const std::string& code);

// "delay" pauses a chain: this talk follows after the pause.
constexpr float kDelaySeconds = 3.0f;
extern const char* const kTalkAfterDelay;

// The sister's scene at the lake: she knows the player again once the music box has been found.
const char* sisterTalk(const StoryState& story);
// The talk that follows the light at the lake.
extern const char* const kTalkAfterLight;
// The last talk, in the morning of the front yard.
extern const char* const kLastTalk;

} // namespace rules
