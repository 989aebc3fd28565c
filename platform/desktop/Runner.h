// The desktop program: parses the command line, opens a window or the headless surface, launches
// the registered application and runs the frame loop until the program ends.
#pragma once

namespace qe {
namespace desktop {

// The exit code: 0 on a normal end, 1 when something the options asked for failed, 2 for a
// bad command line or script.
int run(int argc, char** argv);

} // namespace desktop
} // namespace qe
