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
//   <frame> wait <limit> <text>                      until the scene dump holds <text>
//   include <file>                                    the lines of another script, here
//
// <frame> is a frame number, or +N for N frames after the line before (a long playthrough
// reads as steps). Inputs of frame N are delivered just before frame N runs; screenshots and
// dumps are taken after it was drawn; quit stops after it. Blank lines and lines starting with
// # are skipped.
//
// wait: from its frame on, after each frame is drawn, the scene (the JSON `dump` writes, read as
// SceneLook reads it) is searched for <text>, the rest of the line as it stands; spaces, tabs and line breaks
// count in neither, so `"tile": [16, 12]` finds `"tile":[16,12]`. The frame the text shows up in is where the
// script goes on: every later line is +N, counted from that frame (an input due at +0 comes with the next
// frame). If <limit> frames go by without it, the run logs "script line L: waited N frames for <text>",
// writes its end outputs and exits with 1. Lines after a wait are not due while it waits; lines before it
// still come at their frames.
//
// include: the named file's lines stand where the include line stands, as if written there (a
// +N at its top counts from the line before the include). The path is relative to the file that
// holds the line. A file that includes itself, directly or further down, is an error.
#pragma once

#include <functional>
#include <string>
#include <utility>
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
        Quit,
        Wait
    };
    // In segment 0 a frame number from the start; in segment k, frames after the k-th wait was met.
    long frame = 0;
    int segment = 0;
    long limit = 0; // a wait's frames
    Kind kind = Kind::Quit;
    int id = 0;
    float x = 0.0f, y = 0.0f;
    std::string text; // key name, path, or what a wait looks for
    int line = 0;
    std::string
        file; // the included file the line is in, relative to the script's; empty for the script's own

    // "LINE" for the script's own lines, "FILE:LINE" for an included file's.
    std::string where() const;
};

// Parses the whole text; on the first bad line returns false with `error` naming the line (and
// the file, for an included one). Includes are read relative to `file`'s folder (the current
// one without it). Events come out sorted by segment and frame, in file order within a frame.
[[nodiscard]] bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error,
                               const std::string& file = "");
// Reads and parses the script at `path`.
[[nodiscard]] bool loadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

// `text` with its spaces, tabs and line breaks left out, as a wait compares texts.
std::string withoutSpace(const std::string& text);

// Whether a wait's text is in the dump, whitespace left out of both.
bool dumpContains(const std::string& dump, const std::string& text);

// Plays parsed events against a frame counter. Inputs go to `input` as their frames come; the
// outputs, the waits and quit are answered after the frame was drawn.
class ScriptPlayer {
public:
    struct Hooks {
        std::function<void(const ScriptEvent&)> input;  // touches, keys, the stick
        std::function<bool(const ScriptEvent&)> output; // screenshot or dump; false when it failed
        std::function<std::string()> dump;              // the scene as a wait reads it ...
        std::function<bool(const std::string&)> holds;  // ... or, when given, whether it holds a text
    };
    ScriptPlayer(std::vector<ScriptEvent> events, Hooks hooks);

    // Before frame `frame` runs.
    void beforeFrame(long frame);
    // After it was drawn.
    void afterFrame(long frame);

    bool quit() const { return quit_; }
    bool timedOut() const { return timedOut_; }
    bool outputsOk() const { return outputsOk_; }
    // The waits met so far: where in the script (`ScriptEvent::where`), frame.
    const std::vector<std::pair<std::string, long>>& metWaits() const { return met_; }

private:
    bool due(const ScriptEvent& e, long frame) const;

    std::vector<ScriptEvent> events_;
    Hooks hooks_;
    std::vector<long> bases_{0}; // the frame each segment counts from, once known
    size_t next_ = 0;            // the first event not delivered
    size_t done_ = 0;            // the first event whose after-frame part is not done
    const ScriptEvent* waiting_ = nullptr;
    long waitFrom_ = 0;
    std::vector<std::pair<std::string, long>> met_;
    bool quit_ = false, timedOut_ = false, outputsOk_ = true;
};

} // namespace desktop
} // namespace qe
