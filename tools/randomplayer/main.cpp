// qm_random_player: runs the random-input player over every entry point of every map and new
// games, seed after seed, and prints what locked with its seed and its smallest script.
//
//   qm_random_player --exe build/asan/quillmoth --assets build/asan/assets --work DIR
//                    --seed 1000 --runs 200 [--frames 600] [--start map05.tmx:d04] [--minimise]
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tools/randomplayer/RandomPlayer.h"

#ifndef QM_DB_PASSPHRASE
#define QM_DB_PASSPHRASE ""
#endif

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: qm_random_player --exe PROGRAM --assets DIR --work DIR --seed N --runs N\n"
                 "                        [--frames N] [--start FILE:POINT|new] [--minimise] [--keep]\n");
    // Status 2 marks a bad command line, distinct from the 1 that main returns when a run locked.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    randomplayer::Options options;
    options.passPhrase = QM_DB_PASSPHRASE;
    unsigned long long seed = 1;
    int runs = 0;
    bool minimise = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also steps the loop past it and it is not
        // parsed as an option. An option that ends the command line gets an empty string, which
        // the numeric options turn into 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--exe")
            options.exe = value();
        else if (a == "--assets")
            options.assets = value();
        else if (a == "--work")
            options.workFolder = value();
        else if (a == "--seed")
            seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--runs")
            runs = std::atoi(value().c_str());
        else if (a == "--frames")
            options.inputFrames = std::atoi(value().c_str());
        else if (a == "--start")
            only = value();
        else if (a == "--minimise")
            minimise = true;
        else if (a == "--keep")
            options.keepFolders = true;
        else
            return usage();
    }
    // atoi gives 0 for text that is not a number, so a mistyped run count ends here too.
    if (options.exe.empty() || options.assets.empty() || options.workFolder.empty() || runs <= 0)
        return usage();

    // Every entry point, and a new game as often as a map has points on average.
    std::vector<randomplayer::Start> starts = randomplayer::everyEntryPoint(options.assets + "/maps");
    // A default Start has an empty map, which stands for a new game. These four also keep the list
    // from being empty, which the modulo in the run loop depends on.
    for (int i = 0; i < 4; ++i)
        starts.push_back({});
    if (!only.empty()) {
        starts.clear();
        if (only == "new") {
            starts.push_back({});
        } else {
            const size_t colon = only.find(':');
            // "map05.tmx:d04" splits into map "map05.tmx" and point "d04". Without a colon,
            // substr(0, npos) keeps the whole text as the map and the point becomes "a".
            starts.push_back(
                {only.substr(0, colon), colon == std::string::npos ? "a" : only.substr(colon + 1)});
        }
    }

    long long frames = 0, inputFrames = 0;
    int locks = 0;
    std::set<std::string> maps;
    for (int r = 0; r < runs; ++r) {
        // The seed picks both the start and the inputs, so run 3 of --seed 1000 can be repeated
        // with --seed 1003 --runs 1, given the same list of starts and the same --frames.
        const unsigned long long s = seed + static_cast<unsigned long long>(r);
        const randomplayer::Start& start = starts[static_cast<size_t>(s % starts.size())];
        std::vector<std::string> inputs = randomplayer::randomInputs(s, options.inputFrames);
        randomplayer::Outcome out = randomplayer::play(options, start, inputs);
        frames += out.frames;
        // Each script line is one character followed by a frame count. Summing comes before
        // minimising, so the total covers the full script.
        for (const std::string& l : inputs)
            inputFrames += std::atoi(l.c_str() + 1);
        maps.insert(start.map.empty() ? "map01.tmx" : start.map);
        if (!out.locked) continue;
        ++locks;
        std::printf("LOCK seed %llu from %s: %s\n", s, start.label().c_str(), out.why.c_str());
        if (minimise) inputs = randomplayer::minimise(options, start, inputs);
        std::printf("  script (%zu lines, after the start's own waits):\n", inputs.size());
        for (const std::string& l : inputs)
            std::printf("    %s\n", l.c_str());
        // Flushed per lock, so a finding already printed is not lost in the buffer if a long
        // session is killed.
        std::fflush(stdout);
    }
    std::printf("runs %d, frames %lld (%lld of random input), maps %zu, locks %d, seeds %llu..%llu\n", runs,
                frames, inputFrames, maps.size(), locks, seed,
                seed + static_cast<unsigned long long>(runs) - 1);
    return locks == 0 ? 0 : 1;
}
