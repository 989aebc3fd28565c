// Reading the folders both map tools take: the maps, and the story facts when sources exist.
#pragma once

#include <string>
#include <vector>

#include "tools/maplint/MapFile.h"
#include "tools/maplint/MapLint.h"

namespace maplint {

// Every "mapNN.tmx" of a folder, in name order.
std::vector<std::string> mapFilesIn(const std::string& folder);
// The story facts of a folder of story sources; unknown (known = false) when the folder is absent.
// Problems in the sources are printed; false when there were any.
bool readStory(const std::string& folder, StoryFacts& facts);

} // namespace maplint
