// qm_dbbuild <output database> <story folder>
//
// Reads every story source of the folder and writes the encrypted game database. Problems in the
// sources are printed as "file:line: message" and fail the build; a folder that does not exist yet
// gives a database with the schema and the empty save slots only.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "tools/dbbuild/DatabaseBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output database> <story folder>\n", argv[0]);
        return 2;
    }
    std::string output = argv[1];
    std::string folder = argv[2];

    story::StorySource source;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) {
        source.addFolder(folder);
    } else {
        std::fprintf(stderr, "%s: no story sources yet; writing the schema and the empty slots only\n",
                     folder.c_str());
    }
    for (const story::Problem& problem : source.problems())
        std::fprintf(stderr, "%s\n", problem.describe().c_str());
    if (!source.ok()) return 1;

    dbbuild::Summary summary;
    std::string error;
    if (!dbbuild::buildDatabase(source, output, summary, error)) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s: %d dialogs, %d options, %d objects, %d uses, %d items, %d save slots\n", output.c_str(),
                summary.dialogs, summary.options, summary.npcs, summary.uses, summary.items, summary.slots);
    return 0;
}
