/*
 * Turns script text into events and plays them against a frame counter. Included files are first
 * spliced into one flat list of numbered lines, then parsed into events sorted by segment and
 * frame. The player walks that list with two cursors: beforeFrame moves next_ on and delivers
 * inputs, and afterFrame brings done_ up to it with outputs and quit, then looks for a wait's
 * text. Each wait met adds a base frame to bases_, which lets the next segment's events come due.
 * For every frame, beforeFrame must run before afterFrame, with rising numbers.
 */
#include "platform/desktop/Script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/input/InputState.h"

namespace qe {
namespace desktop {

namespace {

namespace fs = std::filesystem;

// One line of the script as its include lines spliced it together.
struct SourceLine {
    std::string file; // as the messages name it; empty for the script itself
    int number = 0;
    std::string text;
};

// Reads in binary, so the bytes arrive unchanged and splice has to deal with carriage returns.
// `out` is left alone when the file cannot be opened, and an empty file counts as read.
bool readText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string where(const std::string& file, int number) {
    return (file.empty() ? "" : file + " ") + "line " + std::to_string(number);
}

// `chain` holds the files being read, outermost first, to refuse a file that includes itself.
bool splice(const std::string& text, const std::string& file, const fs::path& folder, const fs::path& top,
            std::vector<fs::path>& chain, std::vector<SourceLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline cuts at the line feed alone, so a file with CRLF endings leaves a carriage
        // return that would otherwise end up in an include's file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        // Skipped lines have already been counted, so the messages keep the numbering of the file
        // itself.
        if (first == std::string::npos || line[first] == '#') continue;
        // The word must stand alone: "includes x" passes on as an ordinary line and is refused by
        // parseLines. A bare "include" is caught here to get its own message.
        if (line.compare(first, 8, "include ") != 0 && line.compare(first, 8, "include\t") != 0 &&
            line.substr(first) != "include") {
            out.push_back({file, number, line});
            continue;
        }
        std::string name = line.substr(first + 7);
        // With nothing but blanks the search gives npos, which min turns into the whole length. In
        // the next line npos + 1 wraps to 0, which suits an empty name too. Blanks inside the name
        // stay.
        name.erase(0, std::min(name.size(), name.find_first_not_of(" \t")));
        name.erase(name.find_last_not_of(" \t") + 1);
        auto fail = [&](const std::string& why) {
            error = where(file, number) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        if (name.empty()) return fail("include wants a file");
        const fs::path path =
            (fs::path(name).is_absolute() ? fs::path(name) : folder / name).lexically_normal();
        // The canonical path makes two spellings of one file, or a link to it, compare equal in
        // the chain. Where it cannot be worked out, the normalized path stands in.
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(path, ec);
        if (std::find(chain.begin(), chain.end(), ec ? path : real) != chain.end())
            return fail("include cycle: " + name + " is already being read");
        std::string inner;
        if (!readText(path, inner)) return fail("cannot read " + path.string());
        // With the script in "runs", "runs/parts/a.txt" is shown as "parts/a.txt". The relative
        // path is empty when the two have no common ground, such as one absolute and one not; then
        // the full path is shown.
        const fs::path shown = top.empty() ? path : path.lexically_relative(top);
        chain.push_back(ec ? path : real);
        if (!splice(inner, shown.empty() ? path.string() : shown.string(), path.parent_path(), top, chain,
                    out, error))
            return false;
        // Only files still being read stay in the chain, so the same file may be included twice,
        // one after the other.
        chain.pop_back();
    }
    return true;
}

// Collects into a local list and swaps it in at the end, so `events` is untouched when a line is
// refused.
bool parseLines(const std::vector<SourceLine>& lines, std::vector<ScriptEvent>& events, std::string& error) {
    std::vector<ScriptEvent> out;
    long previous = 0;
    int segment = 0; // waits passed so far
    for (const SourceLine& source : lines) {
        const std::string& line = source.text;
        std::istringstream words(line);
        ScriptEvent e;
        e.line = source.number;
        e.file = source.file;
        std::string verb, phase, rest;
        auto fail = [&](const std::string& why) {
            error = where(source.file, source.number) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        std::string when;
        words >> when;
        bool relative = !when.empty() && when[0] == '+';
        std::istringstream frameText(relative ? when.substr(1) : when);
        long n = -1;
        // The whole word has to be the number: "12x" leaves the x unread, so the stream is not at
        // its end and the line is refused. "+-3" fails as negative.
        if (!(frameText >> n) || n < 0 || !frameText.eof())
            return fail("a line starts with a frame number or +N");
        // After a wait no frame number can be known in advance.
        if (segment > 0 && !relative) return fail("after a wait every line is +N");
        e.frame = relative ? previous + n : n;
        e.segment = segment;
        // Taken before a tap or press moves its second event on: after "10 tap", a "+5" line falls
        // on frame 15, not 16.
        previous = e.frame;
        if (!(words >> verb)) return fail("missing command");
        if (verb == "wait") {
            std::string limit;
            if (!(words >> limit)) return fail("wait wants a frame limit and a text");
            std::istringstream limitText(limit);
            if (!(limitText >> e.limit) || e.limit <= 0 || !limitText.eof())
                return fail("wait wants a frame limit of 1 or more");
            std::getline(words, e.text);
            size_t start = e.text.find_first_not_of(" \t");
            if (start == std::string::npos) return fail("wait wants a text to look for");
            e.text.erase(0, start);
            e.kind = ScriptEvent::Kind::Wait;
            out.push_back(e);
            // The wait itself stays in the segment it ends. The lines after it start again from 0,
            // so "+3" and then "+2" are frames 3 and 5 of the new segment.
            ++segment;
            previous = 0;
            continue;
        }
        if (verb == "tap") {
            if (!(words >> e.id >> e.x >> e.y)) return fail("tap wants an id and x y");
            if (words >> rest) return fail("unexpected text after the command");
            e.kind = ScriptEvent::Kind::TouchDown;
            out.push_back(e);
            e.kind = ScriptEvent::Kind::TouchUp;
            // The same event is pushed twice with only its kind and frame changed. The second may
            // now lie later than the lines that follow, which the sort at the end puts right.
            e.frame += 1;
            out.push_back(e);
            continue;
        }
        if (verb == "press") {
            if (!(words >> e.text)) return fail("press wants a key name");
            if (!InputState::isKnownKey(e.text)) return fail("unknown key name");
            if (words >> rest) return fail("unexpected text after the command");
            e.kind = ScriptEvent::Kind::KeyDown;
            out.push_back(e);
            e.kind = ScriptEvent::Kind::KeyUp;
            e.frame += 1;
            out.push_back(e);
            continue;
        }
        if (verb == "touch") {
            if (!(words >> phase >> e.id >> e.x >> e.y)) return fail("touch wants a phase, an id and x y");
            if (phase == "down")
                e.kind = ScriptEvent::Kind::TouchDown;
            else if (phase == "move")
                e.kind = ScriptEvent::Kind::TouchMove;
            else if (phase == "up")
                e.kind = ScriptEvent::Kind::TouchUp;
            else if (phase == "cancel")
                e.kind = ScriptEvent::Kind::TouchCancel;
            else
                return fail("touch phase is down, move, up or cancel");
        } else if (verb == "key") {
            if (!(words >> phase >> e.text)) return fail("key wants down|up and a name");
            if (phase == "down")
                e.kind = ScriptEvent::Kind::KeyDown;
            else if (phase == "up")
                e.kind = ScriptEvent::Kind::KeyUp;
            else
                return fail("key phase is down or up");
            if (!InputState::isKnownKey(e.text)) return fail("unknown key name");
        } else if (verb == "stick") {
            if (!(words >> e.x >> e.y)) return fail("stick wants x y");
            e.kind = ScriptEvent::Kind::Stick;
        } else if (verb == "screenshot" || verb == "dump") {
            // The path is a single word; one with a blank in it fails the check for leftover text
            // below.
            if (!(words >> e.text)) return fail(verb + " wants a path");
            e.kind = verb == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Screenshot;
        } else if (verb == "quit") {
            e.kind = ScriptEvent::Kind::Quit;
        } else {
            return fail("unknown command " + verb);
        }
        if (words >> rest) return fail("unexpected text after the command");
        out.push_back(e);
    }
    // The player stops at the first event not yet due, so it relies on this order. Being stable,
    // the sort keeps events of one frame as written. A wait need not come last in its segment: a
    // tap at 10 followed by a wait at 10 leaves the touch's end, at 11, behind the wait.
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        return a.segment != b.segment ? a.segment < b.segment : a.frame < b.frame;
    });
    events.swap(out);
    return true;
}

} // namespace

bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error,
                 const std::string& file) {
    const fs::path folder = file.empty() ? fs::path(".") : fs::path(file).parent_path();
    std::vector<fs::path> chain;
    if (!file.empty()) {
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(file, ec);
        // The script heads the chain, so an included file that leads back to it is refused as
        // well.
        chain.push_back(ec ? fs::path(file) : real);
    }
    std::vector<SourceLine> lines;
    // A bare file name has an empty folder: reading then uses ".", while the empty one is passed
    // as `top` so that shown paths stay as they are.
    return splice(text, "", folder.empty() ? fs::path(".") : folder, folder, chain, lines, error) &&
           parseLines(lines, events, error);
}

bool loadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    std::string text;
    if (!readText(path, text)) {
        error = "cannot read it";
        return false;
    }
    return parseScript(text, events, error, path);
}

std::string ScriptEvent::where() const {
    return (file.empty() ? "" : file + ":") + std::to_string(line);
}

// Raw pointers: this runs over the whole dump every frame a wait is on.
std::string withoutSpace(const std::string& text) {
    // Sized for the case where nothing is dropped, then cut to what was written: "a b" takes three
    // bytes and ends as two.
    std::string out(text.size(), '\0');
    char* to = out.data();
    for (const char *from = text.data(), *end = from + text.size(); from != end; ++from) {
        const char c = *from;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') *to++ = c;
    }
    out.resize(static_cast<size_t>(to - out.data()));
    return out;
}

namespace {

bool isInput(ScriptEvent::Kind kind) {
    switch (kind) {
    case ScriptEvent::Kind::TouchDown:
    case ScriptEvent::Kind::TouchMove:
    case ScriptEvent::Kind::TouchUp:
    case ScriptEvent::Kind::TouchCancel:
    case ScriptEvent::Kind::KeyDown:
    case ScriptEvent::Kind::KeyUp:
    case ScriptEvent::Kind::Stick:
        return true;
    default:
        return false;
    }
}

} // namespace

bool dumpContains(const std::string& dump, const std::string& text) {
    const std::string wanted = withoutSpace(text);
    // An empty string is found in any text, so a text of blanks alone is turned down first.
    return !wanted.empty() && withoutSpace(dump).find(wanted) != std::string::npos;
}

// The events must be sorted as parseScript leaves them.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, Hooks hooks)
    : events_(std::move(events)), hooks_(std::move(hooks)) {}

bool ScriptPlayer::due(const ScriptEvent& e, long frame) const {
    if (static_cast<size_t>(e.segment) >= bases_.size()) return false; // its wait is not over
    // Frame 0 and anything late comes with the frame at hand.
    return std::max(1L, bases_[static_cast<size_t>(e.segment)] + e.frame) <= frame;
}

void ScriptPlayer::beforeFrame(long frame) {
    while (next_ < events_.size() && due(events_[next_], frame)) {
        const ScriptEvent& e = events_[next_++];
        // Outputs and quit pass the cursor here too, but are acted on in afterFrame, once the
        // frame is drawn.
        if (isInput(e.kind) && hooks_.input) hooks_.input(e);
        if (e.kind == ScriptEvent::Kind::Wait) {
            // Points into events_, which nothing changes after construction.
            waiting_ = &e;
            waitFrom_ = frame;
        }
    }
}

void ScriptPlayer::afterFrame(long frame) {
    for (; done_ < next_; ++done_) {
        const ScriptEvent& e = events_[done_];
        if ((e.kind == ScriptEvent::Kind::Screenshot || e.kind == ScriptEvent::Kind::Dump) && hooks_.output)
            outputsOk_ = hooks_.output(e) && outputsOk_;
        if (e.kind == ScriptEvent::Kind::Quit) quit_ = true;
    }
    if (!waiting_ || timedOut_) return;
    // With neither hook set the text is never found and the wait runs to its limit.
    const bool met = hooks_.holds ? hooks_.holds(waiting_->text)
                                  : hooks_.dump && dumpContains(hooks_.dump(), waiting_->text);
    if (met) {
        bases_.push_back(frame);
        met_.emplace_back(waiting_->where(), frame);
        waiting_ = nullptr;
        return;
    }
    // The wait's first frame counts: from frame 10 with a limit of 3, the looks come after 10, 11
    // and 12, and 12 - 10 + 1 = 3 ends it. The text is looked for before this, so turning up in
    // the last frame still counts.
    if (frame - waitFrom_ + 1 >= waiting_->limit) {
        QE_LOG("script", "script line %s: waited %ld frames for %s", waiting_->where().c_str(),
               waiting_->limit, waiting_->text.c_str());
        // waiting_ stays set, and this flag stops further looks and a second log line.
        timedOut_ = true;
    }
}

} // namespace desktop
} // namespace qe
