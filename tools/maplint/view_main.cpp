// qm_mapview --maps <folder> --out <folder> [--story <folder>] [--frames <folder>]...
//
// Writes one overview picture per map ("map07.png"), and for a map with a hidden layer besides
// "meta" (map 39's "final") a second one with that layer shown ("map39_final.png"). Frames are
// looked up as <frames>/<itemNN>/<base>_0_0.png, then <frames>/<base>_0_0.png.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/codec/Png.h"
#include "tools/maplint/Cli.h"
#include "tools/maplint/MapOverview.h"

// Renders the maps of a folder into PNG files. The arguments are read as pairs, the story facts
// are loaded if there are any, and each map is then loaded, drawn by renderOverview and written,
// once plainly and once more per hidden layer other than "meta". A map that fails is reported and
// counted while the rest go on; the exit code is 1 if a map or picture failed and 2 for missing
// arguments.
int main(int argc, char** argv) {
    std::string maps, out, storyFolder;
    maplint::OverviewOptions options;
    // A last flag without a value is ignored, as is an unknown flag together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--maps")
            maps = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--story")
            storyFolder = argv[i + 1];
        else if (flag == "--frames")
            options.frameFolders.push_back(argv[i + 1]);
    }
    if (maps.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: %s --maps <folder> --out <folder> [--story <folder>] [--frames <folder>]...\n",
                     argv[0]);
        return 2;
    }
    maplint::StoryFacts facts;
    maplint::readStory(storyFolder, facts);
    if (facts.known) options.story = &facts;
    std::error_code ec;
    // With `ec` a failure here is not thrown; a folder that could not be made shows up when the
    // first picture fails to write.
    std::filesystem::create_directories(out, ec);
    int failures = 0, written = 0;
    for (const std::string& path : maplint::mapFilesIn(maps)) {
        maplint::MapFile m;
        std::string error;
        if (!maplint::MapFile::load(path, m, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
            continue;
        }
        // The empty name comes first and stands for the plain picture, written without a suffix.
        std::vector<std::string> extra{""};
        for (const maplint::MapLayer& l : m.layers)
            if (!l.visible && l.name != "meta") extra.push_back(l.name);
        for (const std::string& layer : extra) {
            options.showLayer = layer;
            maplint::Picture pic;
            if (!maplint::renderOverview(m, options, pic, error)) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
                ++failures;
                // Gives up this map's remaining pictures, not the other maps.
                break;
            }
            std::string stem = std::filesystem::path(path).stem().string();
            std::string target = out + "/" + stem + (layer.empty() ? "" : "_" + layer) + ".png";
            if (!qe::codec::pngWriteFile(target, pic.width, pic.height, pic.rgba.data())) {
                std::fprintf(stderr, "%s: cannot be written\n", target.c_str());
                ++failures;
                break;
            }
            ++written;
        }
    }
    std::printf("%d overview pictures in %s\n", written, out.c_str());
    return failures ? 1 : 0;
}
