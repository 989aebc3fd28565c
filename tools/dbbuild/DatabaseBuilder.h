// Compiles the story sources into the encrypted game database.
//
// The database gets every table of the schema, the content rows of the sources in the order they
// were read, an empty flag table, every item at count 0, and the empty save slots. It is written
// in one transaction under a temporary name and moved into place only when complete, so a failed
// build never leaves a half-filled database where the game would take it.
#pragma once

#include <string>

#include "tools/story/StorySource.h"

namespace dbbuild {

struct Summary {
    int dialogs = 0;
    int options = 0;
    int npcs = 0;
    int uses = 0;
    int items = 0;
    int slots = 0;
};

// Writes the database file at `outputPath` (its folder must exist). False, with a message, when
// the sources have problems or the database could not be written; the old file is then kept.
[[nodiscard]] bool buildDatabase(const story::StorySource& source, const std::string& outputPath,
                                 Summary& summary, std::string& error);

} // namespace dbbuild
