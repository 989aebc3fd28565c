// The desktop program: parses the command line, opens a window or the headless surface, launches
// the registered application and runs the frame loop until the program ends.
#pragma once

#include <functional>

namespace qe {
namespace desktop {

struct Options;

// The exit code: 0 on a normal end, 1 when something the options asked for failed, 2 for a
// bad command line or script. `beforeLaunch` sees the options just before the application
// launches, for what the program sets up that the engine knows nothing of.
int run(int argc, char** argv, const std::function<void(const Options&)>& beforeLaunch = {});

} // namespace desktop
} // namespace qe
