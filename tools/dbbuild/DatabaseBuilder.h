// Compiles the story sources into the encrypted game database.
//
// The database gets every table of the schema, the content rows of the sources in the order they
// were read, an empty flag table, every item at count 0, and the empty save slots. It is written
// in one transaction under a temporary name and moved into place only when complete, so a failed
// build never leaves a half-filled database where the game would take it.
//
// The encrypted bytes differ on every write (the codec salts each file), so "the same database"
// means the same statements: planDatabase lists them, and their digest tells whether a rebuild
// would change anything.
#pragma once

#include <string>
#include <vector>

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

struct Statement {
    std::string sql;
    std::string origin; // "file:line: @kind key" of the block it stores, or what it creates
};

struct Plan {
    std::vector<Statement> statements;
    Summary summary;
};

// Every statement that builds the database from the sources, in order. The sources must be ok().
Plan planDatabase(const story::StorySource& source);
// A short hex text that changes whenever any statement of the plan does.
std::string digestOf(const Plan& plan);

// Writes the database file at `outputPath` (its folder must exist). False, with a message, when
// the sources have problems or the database could not be written; the old file is then kept.
[[nodiscard]] bool buildDatabase(const story::StorySource& source, const std::string& outputPath,
                                 Summary& summary, std::string& error);

// True when the file at `outputPath` opens with the build's pass phrase; its name must be the
// database's own name. A file that does not open logs the failed query.
bool opensWithTheKey(const std::string& outputPath);

} // namespace dbbuild
