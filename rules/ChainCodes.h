// The codes of the cut-scenes. In auto mode a line's `nemid` names the next line, or it is one of
// the reserved codes: "0", "-1" and "-2" end the chain, "delay" pauses it, and a code holding
// "#" ends it with a scripted action, named by a keyword before the "#" (the two walks then go
// on with the talk named after it).
#pragma once

#include <string>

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

} // namespace rules
