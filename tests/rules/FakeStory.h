// A story state made of a few names, for the rules' tables.
#pragma once

#include <map>
#include <set>
#include <string>

#include "rules/StoryState.h"

// Answers flag and item queries from a set and a map filled at construction, so one braced table
// entry can describe a whole story state.
class FakeStory final : public rules::StoryState {
public:
    FakeStory() = default;
    FakeStory(std::set<std::string> flags, std::map<std::string, int> counts = {})
        : flags_(std::move(flags)), counts_(std::move(counts)) {}
    bool isSet(const std::string& flag) const override { return flags_.count(flag) > 0; }
    int count(const std::string& item) const override {
        // An item that was not listed counts as zero, so rows name only what matters.
        auto it = counts_.find(item);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    std::set<std::string> flags_;
    std::map<std::string, int> counts_;
};
