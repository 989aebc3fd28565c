// qm_dbbuild <output database> <story folder> [--stamp <file>]
//
// Reads every story source of the folder and writes the encrypted game database. Problems in the
// sources are printed as "file:line: message" and fail the build; a folder that does not exist yet
// gives a database with the schema and the empty save slots only.
//
// With a stamp file the database is left untouched when the stamp holds the digest of the same
// statements and the file still opens with the build's pass phrase; the stamp is then only
// touched, so the build sees it as done without the database changing under anyone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "tools/dbbuild/DatabaseBuilder.h"

namespace {

std::string readStamp(const std::string& path) {
    std::ifstream in(path);
    std::string digest;
    in >> digest;
    return digest;
}

bool writeStamp(const std::string& path, const std::string& digest) {
    std::ofstream out(path, std::ios::trunc);
    out << digest << "\n";
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    std::string stamp;
    if (argc == 5 && std::string(argv[3]) == "--stamp") {
        stamp = argv[4];
    } else if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output database> <story folder> [--stamp <file>]\n", argv[0]);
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

    std::string digest = dbbuild::digestOf(dbbuild::planDatabase(source));
    if (!stamp.empty() && readStamp(stamp) == digest) {
        qe::setLogToStderr(false); // a stale file is simply rebuilt, no need to alarm anyone
        bool current = dbbuild::opensWithTheKey(output);
        qe::setLogToStderr(true);
        if (current && writeStamp(stamp, digest)) {
            std::printf("%s: up to date\n", output.c_str());
            return 0;
        }
    }

    dbbuild::Summary summary;
    std::string error;
    if (!dbbuild::buildDatabase(source, output, summary, error)) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    if (!stamp.empty() && !writeStamp(stamp, digest)) {
        std::fprintf(stderr, "%s: cannot write the stamp\n", stamp.c_str());
        return 1;
    }
    std::printf("%s: %d dialogs, %d options, %d objects, %d uses, %d items, %d save slots\n", output.c_str(),
                summary.dialogs, summary.options, summary.npcs, summary.uses, summary.items, summary.slots);
    return 0;
}
