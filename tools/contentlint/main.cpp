// qm_contentlint --story <folder> [--sounds <folder>] [--maps <folder>] [--font <file>]
//                [--box <picture>]
//
// Checks the story sources and prints every finding as "file:line: message"; exits with 1 when
// there is any, 2 on bad arguments. The box picture gives the size of the dialog box the lines
// must fit (its text area is the picture less 60 wide and 50 high); without one the box is
// taken to be 600 x 130.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/label/FontFace.h"
#include "tools/contentlint/ContentLint.h"
#include "tools/story/StorySource.h"

int main(int argc, char** argv) {
    std::string storyFolder, soundsFolder, mapsFolder, fontFile, boxPicture;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        std::string value = argv[i + 1];
        if (flag == "--story")
            storyFolder = value;
        else if (flag == "--sounds")
            soundsFolder = value;
        else if (flag == "--maps")
            mapsFolder = value;
        else if (flag == "--font")
            fontFile = value;
        else if (flag == "--box")
            boxPicture = value;
        else {
            std::fprintf(stderr, "unknown argument %s\n", flag.c_str());
            return 2;
        }
    }
    if (storyFolder.empty() || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: %s --story <folder> [--sounds <folder>] [--maps <folder>] [--font <file>] "
                     "[--box <picture>]\n",
                     argv[0]);
        return 2;
    }

    story::StorySource source;
    source.addFolder(storyFolder);

    contentlint::Inputs inputs;
    std::vector<contentlint::Finding> findings;
    inputs.soundsFolder = soundsFolder;
    if (fontFile.empty()) fontFile = qe::FontFace::resolveSystemFont("wqy-microhei.ttc");
    inputs.fontFile = fontFile;
    inputs.box = contentlint::boxMetricsFor(600, 130);
    if (!boxPicture.empty() && !contentlint::boxMetricsFromPicture(boxPicture, inputs.box)) {
        findings.push_back({boxPicture, 0, "cannot read the dialog box's picture"});
    }
    if (!mapsFolder.empty()) inputs.maps = contentlint::readMapObjects(mapsFolder, findings);

    std::vector<contentlint::Finding> more = contentlint::lint(source, inputs);
    findings.insert(findings.end(), more.begin(), more.end());
    for (const contentlint::Finding& f : findings)
        std::printf("%s\n", f.describe().c_str());
    if (!findings.empty()) {
        std::printf("content lint: %zu finding%s\n", findings.size(), findings.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("content lint: %zu blocks in %zu files, clean\n", source.blocks().size(),
                source.files().size());
    return 0;
}
