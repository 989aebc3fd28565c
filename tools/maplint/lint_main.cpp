// qm_maplint --maps <folder> [--story <folder>] [--atlases <folder>] [--approaches]
//
// Checks the maps of a folder against each other, against the story sources (when the folder
// exists) and against the frames of the built atlases (every .plist of the atlas folder). Prints
// one "file: message" line per finding and exits with 1 when there is any. With --approaches it
// prints instead, a line each, every examinable object, its tile and the cells it answers from.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/maplint/Cli.h"
#include "tools/maplint/MapLint.h"

int main(int argc, char** argv) {
    std::string maps, storyFolder, atlasFolder;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--maps")
            maps = argv[i + 1];
        else if (flag == "--story")
            storyFolder = argv[i + 1];
        else if (flag == "--atlases")
            atlasFolder = argv[i + 1];
    }
    bool table = false;
    for (int i = 1; i < argc; ++i)
        table = table || std::string(argv[i]) == "--approaches";
    if (maps.empty()) {
        std::fprintf(stderr, "usage: %s --maps <folder> [--story <folder>] [--atlases <folder>]\n", argv[0]);
        return 2;
    }
    maplint::MapLint lint;
    for (const std::string& path : maplint::mapFilesIn(maps)) {
        maplint::MapFile m;
        std::string error;
        if (maplint::MapFile::load(path, m, error))
            lint.addMap(m);
        else
            lint.addBrokenMap(std::filesystem::path(path).filename().string(), error);
    }
    maplint::StoryFacts facts;
    bool storyOk = maplint::readStory(storyFolder, facts);
    lint.setStory(facts);
    if (!atlasFolder.empty()) {
        maplint::AtlasFrames atlases;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(atlasFolder, ec)) {
            if (e.path().extension() != ".plist") continue;
            std::set<std::string> frames;
            std::string error;
            // particle descriptions are plists too, without frames: not atlases, so not read
            if (maplint::readAtlasFrames(e.path().string(), frames, error))
                atlases[e.path().stem().string()] = frames;
        }
        lint.setAtlases(atlases);
    }
    if (table) {
        // Each examinable object and the cells a press finds it from.
        for (const auto& [file, a] : lint.approaches()) {
            std::string cells;
            for (const maplint::Cell& c : a.from)
                cells += (cells.empty() ? "" : " ") + maplint::cellText(c);
            std::printf("%s\t%s\t%s\t%zu\t%s\n", file.c_str(), a.name.c_str(),
                        maplint::cellText(a.at).c_str(), a.from.size(), cells.c_str());
        }
        return 0;
    }
    // Not a fault, but worth a look: an object a player finds from one cell alone.
    for (const auto& [file, a] : lint.approaches())
        if (a.from.size() == 1)
            std::printf("%s: note: object \"%s\" answers a press from %s only\n", file.c_str(),
                        a.name.c_str(), maplint::cellText(*a.from.begin()).c_str());
    std::vector<maplint::Finding> findings = lint.run();
    for (const maplint::Finding& f : findings)
        std::printf("%s\n", f.describe().c_str());
    if (findings.empty() && storyOk) std::printf("maps: all checks passed\n");
    return findings.empty() && storyOk ? 0 : 1;
}
