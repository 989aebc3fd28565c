// Where each map is, in the story's own words: what a save slot says it was made in.
//
// The slot keeps its map file ("map02.tmx"); the name is looked up when the slot is shown, so
// nothing stored changes.
#pragma once

#include <string>

namespace rules {

// "客厅" for "map02.tmx"; empty for a name that is no map of the story or a map never played
// (the endings that are never built).
std::string placeName(const std::string& mapFile);

} // namespace rules
