// The desktop program: parses the command line, opens a window or the headless surface, launches
// the registered application and runs the frame loop until the program ends.
#pragma once

#include <functional>
#include <string>

namespace qe {
namespace desktop {

struct Options;

// The exit code: 0 on a normal end, 1 when something the options asked for failed, 2 for a
// bad command line or script. `beforeLaunch` sees the options just before the application
// launches, for what the program sets up that the engine knows nothing of. `moment` names what
// the screen shows after a frame, "" for nothing: the headless demo takes one picture of each.
int run(int argc, char** argv, const std::function<void(const Options&)>& beforeLaunch = {},
        const std::function<std::string()>& moment = {});

} // namespace desktop
} // namespace qe
