// The command line of the desktop program.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qe {
namespace desktop {

struct Options {
    bool headless = false;
    long frames = -1; // run this many frames, then stop; -1 = until the program ends
    int width = 665;  // frame size in pixels
    int height = 380;
    bool sizeGiven = false;
    std::string assets;
    std::string writable;
    std::string script;
    std::string screenshot;                            // at the end
    std::vector<std::pair<long, std::string>> shotsAt; // after frame N
    // After frame N, the window's whole-multiple frame before it is scaled to the window.
    std::vector<std::pair<long, std::string>> frameShotsAt;
    bool dumpScene = false;                            // at the end, to stdout
    std::vector<std::pair<long, std::string>> dumpsAt; // after frame N; "-" = stdout
    std::string audioLog;         // what the silent audio backend heard, as JSON at the end; "-" = stdout
    std::string waitLog;          // where each wait of the script was met, "line frame" a line
    std::string waitsFrom;        // a wait log: each wait is met on its frame, the scene unread
    std::string frameTimes;       // headless: each frame's time, "frame ms moment" a line
    std::string startMap;         // --map: a new game on this map ...
    std::string startPoint = "a"; // ... entering at this point
    bool bench = false;
    bool demo = false;   // the self-playing route: at play speed in the window, a sheet headless
    bool noDraw = false; // headless: draw only for screenshots
    bool help = false;
};

// False with `error` set for a command line that makes no sense.
[[nodiscard]] bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

const char* usageText();

} // namespace desktop
} // namespace qe
