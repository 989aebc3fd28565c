// What the story's rules ask of the story state: whether a flag is set, how many of an item the
// player holds. The game answers from its database, the route model of the story tests from
// tables of its own, the rules' tests from a handful of names; no rule needs more than this.
#pragma once

#include <string>

namespace rules {

class StoryState {
public:
    virtual bool isSet(const std::string& flag) const = 0;
    // 0 for an item the player never had, also when the catalogue lacks it.
    virtual int count(const std::string& item) const = 0;

protected:
    ~StoryState() = default;
};

} // namespace rules
