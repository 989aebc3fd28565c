/*
 * Finds the first part the story still lacks and puts a word into a text's "%s" marks.
 */
#include "rules/BodyParts.h"

namespace rules {

std::string missingPartWord(const StoryState& story) {
    for (const BodyPart& part : kBodyParts)
        if (!story.isSet(part.key)) return part.word;
    return std::string();
}

std::string withPartWord(std::string text, const std::string& word) {
    const std::string marker = "%s";
    // Searching on after the inserted word keeps a word holding "%s" from looping.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + word.size()))
        text.replace(at, marker.size(), word);
    return text;
}

} // namespace rules
