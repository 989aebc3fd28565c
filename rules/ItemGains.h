// What gaining an item does to the story besides its count: a few items set the flag of their own
// name, a part of the girl marks that she gave it, and once her head is in the doll, taking a part
// means she has left her room.
//
// The game scene, the route model of the story tests and the content lint read these rules.
#pragma once

#include <string>

#include "rules/StoryState.h"

namespace rules {

// Gaining it also sets the flag of the same name (the knife, the sugar pills).
bool flaggedOnGain(const std::string& item);
// A part of the girl: its key holds "body".
bool isBodyItem(const std::string& item);
// The flag gaining a part sets ("body_head" -> "body_head_get"); empty for any other item.
std::string gotFlagOf(const std::string& item);
// Gaining this item now takes the girl off her map: her head is already in the doll.
bool gainSendsTheGirlAway(const std::string& item, const StoryState& story);

} // namespace rules
