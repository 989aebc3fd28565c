/*
 * Gathers the input of the map tools from two folders: a sorted list of map paths, and story facts
 * whose source problems go to stderr.
 */
#include "tools/maplint/Cli.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "rules/MapRules.h"
#include "tools/maplint/StoryFacts.h"
#include "tools/story/StorySource.h"

namespace maplint {

std::vector<std::string> mapFilesIn(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (rules::isMapFile(e.path().filename().string())) out.push_back(e.path().string());
    }
    // Directory order is unspecified; sorting keeps the findings and output in a steady order.
    std::sort(out.begin(), out.end());
    return out;
}

bool readStory(const std::string& folder, StoryFacts& facts) {
    std::error_code ec;
    // No folder counts as success, but facts filled earlier must be reset to unknown.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        facts = StoryFacts{};
        return true;
    }
    story::StorySource source;
    source.addFolder(folder);
    for (const story::Problem& p : source.problems())
        std::fprintf(stderr, "%s\n", p.describe().c_str());
    facts = storyFacts(source);
    return source.ok();
}

} // namespace maplint
