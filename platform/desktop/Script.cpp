#include "platform/desktop/Script.h"

#include <algorithm>
#include <sstream>

#include "engine/input/InputState.h"

namespace qe {
namespace desktop {

bool parseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    std::vector<ScriptEvent> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long previous = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        ScriptEvent e;
        e.line = number;
        std::string verb, phase, rest;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        std::string when;
        words >> when;
        bool relative = !when.empty() && when[0] == '+';
        std::istringstream frameText(relative ? when.substr(1) : when);
        long n = -1;
        if (!(frameText >> n) || n < 0 || !frameText.eof())
            return fail("a line starts with a frame number or +N");
        e.frame = relative ? previous + n : n;
        previous = e.frame;
        if (!(words >> verb)) return fail("missing command");
        if (verb == "tap") {
            if (!(words >> e.id >> e.x >> e.y)) return fail("tap wants an id and x y");
            if (words >> rest) return fail("unexpected text after the command");
            e.kind = ScriptEvent::Kind::TouchDown;
            out.push_back(e);
            e.kind = ScriptEvent::Kind::TouchUp;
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
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    events.swap(out);
    return true;
}

} // namespace desktop
} // namespace qe
