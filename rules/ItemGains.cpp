/*
 * Tells from an item's key, and for one question the story flags, what gaining it changes; these
 * functions only report, and setting the flags is left to the caller.
 */
#include "rules/ItemGains.h"

#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

const char* const kFlaggedOnGain[] = {sk::kMap08Knife, sk::kMap14Tangyao};
constexpr const char* kBodyItem = "body";
constexpr const char* kGotSuffix = "_get";

} // namespace

bool flaggedOnGain(const std::string& item) {
    for (const char* flagged : kFlaggedOnGain)
        if (item == flagged) return true;
    return false;
}

bool isBodyItem(const std::string& item) {
    // The word may stand anywhere in the key, not only at its start.
    return item.find(kBodyItem) != std::string::npos;
}

std::string gotFlagOf(const std::string& item) {
    return isBodyItem(item) ? item + kGotSuffix : std::string();
}

bool gainSendsTheGirlAway(const std::string& item, const StoryState& story) {
    return isBodyItem(item) && story.isSet(sk::kBodyHead);
}

} // namespace rules
