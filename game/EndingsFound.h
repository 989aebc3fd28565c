// The endings the player has found: one setting, a bit for each place of rules/Endings.h, kept
// across new games and reinstalls of the story (the settings are not the database).
#pragma once

namespace endings {

// Records the ending at that place (rules::endingOfKind, rules::trueEnd); other places do nothing.
void record(int place);
// Whether the ending at that place was found; a stored value with unknown bits counts only its
// known ones.
bool isFound(int place);

} // namespace endings
