// What the map checks take from the story sources: object rows, item uses, dialog keys.
#pragma once

#include "tools/maplint/MapLint.h"

namespace story {
class StorySource;
}

namespace maplint {

StoryFacts storyFacts(const story::StorySource& source);

} // namespace maplint
