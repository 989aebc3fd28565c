// `--bench`: the headless frame cost of the game's heavy frames (the dark and foggy maps) and of
// a busy sprite scene, against the same draw calls made straight to SDL with no engine in
// between, in the pair of pixel formats SDL draws them fastest in: the backend's limit.
#pragma once

namespace qe {
namespace desktop {

struct Options;

int runBench(const Options& options);

} // namespace desktop
} // namespace qe
