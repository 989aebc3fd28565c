// `--bench`: the headless frame cost of a busy scene, against the same draw calls made
// straight to SDL with no engine in between.
#pragma once

namespace qe {
namespace desktop {

struct Options;

int runBench(const Options& options);

} // namespace desktop
} // namespace qe
