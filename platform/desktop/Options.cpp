/*
 * Reads the argument list into an Options record in one pass from left to right. Options with a
 * value pull it off the list through one shared lambda, and numbers go through helpers that take
 * the whole text or refuse it. The first bad argument ends the pass with a message in `error`;
 * what was read before it stays set, so the record is complete only after a true return. Options
 * are not checked against each other, which leaves combinations such as --demo with --bench to the
 * caller.
 */
#include "platform/desktop/Options.h"

#include <cerrno>
#include <cstdlib>

namespace qe {
namespace desktop {

namespace {

// Takes the whole text as a decimal number or fails with `out` untouched: "12x" stops at the x and
// is refused. A sign is accepted, so callers check the range themselves.
bool toLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so a value left by an earlier
    // call would make a good number fail.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    out = v;
    return true;
}

// "N:PATH"
bool frameAndPath(const std::string& text, std::pair<long, std::string>& out) {
    size_t colon = text.find(':');
    // Only the first colon splits, so a path may hold more: "120:a:b.png" is frame 120 and
    // "a:b.png". An empty path is refused here, an empty number by toLong.
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    long n = 0;
    if (!toLong(text.substr(0, colon), n) || n < 0) return false;
    out = {n, text.substr(colon + 1)};
    return true;
}

} // namespace

// One string literal, not to be freed. The defaults it quotes, 665x380 and point a, repeat the
// initialisers in Options and have to change with them.
const char* usageText() {
    return "usage: quillmoth [options]\n"
           "  --headless            no window and no audio device; a fixed 1/60 s clock, as fast as "
           "possible\n"
           "  --frames N            run N frames, then stop (with --bench: one round of N frames)\n"
           "  --size WxH            frame size in pixels (default 665x380)\n"
           "  --assets DIR          the built asset folder\n"
           "  --writable DIR        the writable folder (settings, database, log)\n"
           "  --script FILE         timed inputs, see docs/scripts.md\n"
           "  --screenshot PATH     PNG of the last frame\n"
           "  --screenshot-at N:PATH  PNG after frame N (repeatable)\n"
           "  --frame-shot-at N:PATH  window: PNG of the whole-multiple frame the window's picture is\n"
           "                        scaled from, after frame N (repeatable)\n"
           "  --dump-scene          the scene tree as JSON on stdout at the end\n"
           "  --dump-at N:PATH      the scene tree after frame N (PATH - = stdout; repeatable)\n"
           "  --audio-log PATH      every audio call as JSON at the end (PATH - = stdout)\n"
           "  --wait-log PATH       the frame each script wait was met in, \"LINE FRAME\" a line\n"
           "  --waits-from PATH     meet each wait on the frame a wait log names, without a look\n"
           "                        at the scene (what the waits cost, against a run with them)\n"
           "  --frame-times PATH    headless: each frame's update and drawing time in ms, and the\n"
           "                        map on show, \"FRAME MS MAP\" a line\n"
           "  --no-draw             headless: draw only the frames a screenshot needs\n"
           "  --map FILE[:POINT]    a new game on that map at that entry point (default a)\n"
           "  --bench               frame costs of the engine against raw SDL at its fastest\n"
           "  --demo                plays the true end by itself in a folder of its own (unless\n"
           "                        --writable): at play speed in the window, its keys shown;\n"
           "                        headless, one picture per map entered on one sheet\n"
           "                        (--screenshot PATH, default demo-sheet.png)\n";
}

// Expects the arguments without the program's name, which would be refused as an unknown option.
// When an option is repeated the last value wins, except for the N:PATH options, which add up.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop then steps past it. The value is taken as it stands,
        // even if it looks like an option: "--script --headless" names a script "--headless".
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!next(v)) return false;
            // 0 is a valid count, but -1 is refused, so running until the program ends is had only
            // by leaving the option out.
            if (!toLong(v, o.frames) || o.frames < 0) {
                error = "--frames wants a count, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!next(v)) return false;
            size_t x = v.find('x');
            long w = 0, h = 0;
            // The test for a missing x has to come first: npos + 1 wraps to 0, and "800" would
            // otherwise read as 800 by 800. The upper limit also keeps the casts to int exact.
            if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) ||
                w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = "--size wants WxH, not \"" + v + "\"";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // Lets a caller tell a 665x380 that was asked for from the default.
            o.sizeGiven = true;
        } else if (a == "--assets") {
            // Read straight into the field; an empty argument passes and looks the same as the
            // option left out.
            if (!next(o.assets)) return false;
        } else if (a == "--writable") {
            if (!next(o.writable)) return false;
        } else if (a == "--script") {
            if (!next(o.script)) return false;
        } else if (a == "--screenshot") {
            if (!next(o.screenshot)) return false;
        } else if (a == "--screenshot-at" || a == "--dump-at" || a == "--frame-shot-at") {
            if (!next(v)) return false;
            // The three options share this form, and the name then picks the list. Pairs are kept
            // in command-line order, unsorted and with duplicates.
            std::pair<long, std::string> at;
            if (!frameAndPath(v, at)) {
                error = a + " wants N:PATH, not \"" + v + "\"";
                return false;
            }
            (a == "--dump-at"         ? o.dumpsAt
             : a == "--frame-shot-at" ? o.frameShotsAt
                                      : o.shotsAt)
                .push_back(at);
        } else if (a == "--dump-scene") {
            o.dumpScene = true;
        } else if (a == "--audio-log") {
            if (!next(o.audioLog)) return false;
        } else if (a == "--wait-log") {
            if (!next(o.waitLog)) return false;
        } else if (a == "--waits-from") {
            if (!next(o.waitsFrom)) return false;
        } else if (a == "--frame-times") {
            if (!next(o.frameTimes)) return false;
        } else if (a == "--no-draw") {
            o.noDraw = true;
        } else if (a == "--map") {
            if (!next(v)) return false;
            size_t colon = v.find(':');
            // Without a colon, substr takes the whole text as the file.
            o.startMap = v.substr(0, colon);
            // The default is written out again so that a later --map without a point does not keep
            // the point of an earlier one. "map15.tmx:" gives an empty point and is refused below.
            o.startPoint = colon == std::string::npos ? std::string("a") : v.substr(colon + 1);
            if (o.startMap.empty() || o.startPoint.empty()) {
                error = "--map wants FILE or FILE:POINT, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help still returns false.
            o.help = true;
        } else {
            // Names are compared whole, so bare words and forms such as "--frames=60" end up here
            // too.
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

} // namespace desktop
} // namespace qe
