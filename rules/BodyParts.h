// The girl's four parts, in the order the doll takes them, and the word each gives a line or an
// option that asks about "%s".
#pragma once

#include <string>

#include "rules/StoryKeys.h"
#include "rules/StoryState.h"

namespace rules {

struct BodyPart {
    const char* key; // the item, and the flag set once the doll has it
    const char* word;
};
constexpr BodyPart kBodyParts[4] = {
    {storykeys::kBodySizhi, "四肢"},
    {storykeys::kBodyQugan, "躯干"},
    {storykeys::kBodyHead, "头"},
    {storykeys::kBodyHeart, "心脏"},
};

// The word of the first part whose flag is not set; empty once all four are.
std::string missingPartWord(const StoryState& story);
// Every "%s" of the text replaced by the word. The text is never used as a format, so a stray
// "%" in the story cannot read what is not there.
std::string withPartWord(std::string text, const std::string& word);

} // namespace rules
