// The random-input player: seeded scripts of what a careless player does (walks of any length
// and way, confirms, Escape, Tab, taps on the action button, the head button, the options, the
// pad and anywhere, two fingers at once, bursts), played headless through the real program from
// an entry point of a map or from a new game, then a fixed recovery (escapes, taps beside the
// menu, confirms, a hold of each arrow) after which the game must be over, at an ending, or let
// the player walk with nothing open. A run also fails on a non-zero exit, a sanitizer's report,
// an error line in the log or an item counted below zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace randomplayer {

// Where a run begins: a map and its entry point, or a new game from the title (map empty).
struct Start {
    std::string map;
    std::string point;
    std::string label() const { return map.empty() ? std::string("new game") : map + ":" + point; }
};

// Every entry point of the maps in that folder (map01.tmx ... map39.tmx), in order.
std::vector<Start> everyEntryPoint(const std::string& mapsFolder);

// The same seed gives the same lines on every machine (no library distributions).
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // In [lo, hi].
    int between(int lo, int hi);
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    uint64_t state_;
};

// The random part: script lines ("+N ..."), about `frames` frames of input.
std::vector<std::string> randomInputs(uint64_t seed, int frames);

// What the program did in one run.
struct Outcome {
    bool locked = false; // failed for any reason below
    std::string why;
    int frames = 0; // played
};

struct Options {
    std::string exe;
    std::string assets;
    std::string workFolder; // a fresh folder per run is made inside
    std::string passPhrase; // of the database, to read the item counts
    int inputFrames = 600;
    bool keepFolders = false; // also of the runs that went well
    bool keepLocked = true;   // the folders of the runs that locked, to look into
};

// Plays these input lines from the start, then the recovery, and judges the end.
Outcome play(const Options& options, const Start& start, const std::vector<std::string>& inputs);

// The smallest set of the input lines (in order, frames kept relative) that still fails the same
// way, by removing chunks while the run still locks.
std::vector<std::string> minimise(const Options& options, const Start& start, std::vector<std::string> inputs,
                                  int maxRuns = 60);

// Judges one scene dump (the program's --dump JSON text): empty when the game may go on (over,
// at an ending, on the title, or walkable with nothing open), else what is wrong.
std::string judgeDump(const std::string& dumpText);

} // namespace randomplayer
