// The content lint: checks the story sources against the keys the game code names
// (rules/StoryKeys), against each other, against the asset root and against the dialog box.
//
// It finds what the game would otherwise only show by misbehaving: a next line that does not
// exist, an item the catalogue lacks, a question without options, a line no one can ever reach, a
// cut-scene that ends the wrong way, a line too long for the box, an option too wide for its
// button, an item that can be taken again and again, an item use that goes on where its object
// has gone. Every finding names a file and a line; a clean story has none.
//
// The map checks live next door (tools/maplint); this lint only reads the maps' object names, to
// know where a conversation can start.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace story {
class StorySource;
}

namespace contentlint {

struct Finding {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message"
    std::string describe() const;
};

// The dialog box's text area and its option buttons, in design units.
struct BoxMetrics {
    float textWidth = 540.0f; // the box picture's width less 60
    float textHeight = 80.0f; // the box picture's height less 50
    int textSize = 17;
    int optionSize = 25;
    float optionWidth = 200.0f; // a button's width before any option widens it
};

// The box measures for a box picture of this size.
BoxMetrics boxMetricsFor(int pictureWidth, int pictureHeight);
// The box measures for the box picture in that PNG file; false (and `metrics` unchanged) when it
// cannot be read.
[[nodiscard]] bool boxMetricsFromPicture(const std::string& pngFile, BoxMetrics& metrics);

// What the maps say about where conversations can start: the names in each map's "objects"
// group. Empty when no map is known yet; the checks that need maps are then skipped.
struct MapObjects {
    std::map<std::string, std::set<std::string>> namesByMap; // "map05.tmx" -> object names
    // A meta tile that holds a story flag: a barrier ("TempHole") or a locked exit.
    struct FlagTile {
        std::string file;
        int line = 0;
        bool exit = false; // else a barrier
        std::string condition;
        std::string text; // what a locked exit says
    };
    std::vector<FlagTile> flagTiles;
    bool empty() const { return namesByMap.empty(); }
    bool has(const std::string& name) const;
    bool mapHas(const std::string& map, const std::string& name) const;
};

// Reads the object names and the flag tiles of every "mapNN.tmx" in the folder. Unreadable maps
// become findings.
MapObjects readMapObjects(const std::string& folder, std::vector<Finding>& findings);

struct Inputs {
    std::string soundsFolder; // the asset root's "sounds"; empty skips the sound check
    std::string fontFile;     // the dialog box's font; empty skips the fitting checks
    BoxMetrics box;
    MapObjects maps;
    std::string registryFile = "rules/StoryKeys.cpp"; // named by findings about missing keys
};

// A line that asks: its text ends in the full-width "？", and the box shows its options.
bool isQuestion(const std::string& content);

// Every finding of the story, in file and line order.
std::vector<Finding> lint(const story::StorySource& source, const Inputs& inputs);

} // namespace contentlint
