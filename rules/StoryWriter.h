// What the story's effects write: a flag set or cleared, an item's count. The game writes into
// its database, the route model and the content lint into tables of their own; every effect that
// changes the story goes through here, from the one machine that decides it (rules/StoryMachine).
#pragma once

#include <string>

namespace rules {

class StoryWriter {
public:
    // One more row for the flag: a flag is set while it has at least one.
    virtual void set(const std::string& flag) = 0;
    // Every row of the flag.
    virtual void clear(const std::string& flag) = 0;
    // The item's count becomes `count`.
    virtual void setCount(const std::string& item, int count) = 0;

protected:
    ~StoryWriter() = default;
};

} // namespace rules
