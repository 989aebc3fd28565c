// Timed inputs for headless runs, one per line:
//
//   <frame> touch down|move|up|cancel <id> <x> <y>   design units, y up
//   <frame> tap <id> <x> <y>                          down at the frame, up one frame later
//   <frame> key down|up <name>                        names as InputState knows them
//   <frame> press <name>                              down at the frame, up one frame later
//   <frame> stick <x> <y>                             the left stick, each in [-1, 1]
//   <frame> screenshot <path>
//   <frame> dump <path or ->
//   <frame> quit
//
// <frame> is a frame number, or +N for N frames after the line before (a long playthrough
// reads as steps). Inputs of frame N are delivered just before frame N runs; screenshots and
// dumps are taken after it was drawn; quit stops after it. Blank lines and lines starting with
// # are skipped.
#pragma once

#include <string>
#include <vector>

namespace qe {
namespace desktop {

struct ScriptEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Stick,
        Screenshot,
        Dump,
        Quit
    };
    long frame = 0;
    Kind kind = Kind::Quit;
    int id = 0;
    float x = 0.0f, y = 0.0f;
    std::string text; // key name or path
    int line = 0;
};

// Parses the whole text; on the first bad line returns false with `error` naming the line.
// Events come out sorted by frame, in file order within a frame.
[[nodiscard]] bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

} // namespace desktop
} // namespace qe
