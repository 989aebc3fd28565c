#include "tools/randomplayer/RandomPlayer.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/tilemap/TileMapInfo.h"

namespace randomplayer {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Places on the 665 x 380 design screen (y up) that the game answers.
struct Spot {
    int x0, y0, x1, y1;
};
constexpr Spot kActionButton{620, 50, 646, 78};
constexpr Spot kHeadButton{28, 328, 52, 352};
constexpr Spot kOptions{200, 140, 460, 300};
constexpr Spot kPad{214, 40, 450, 340};
constexpr Spot kMenuEntries{80, 190, 140, 330};
constexpr Spot kMenuRows{160, 35, 360, 335};
constexpr Spot kPopupButtons{262, 95, 402, 120};
constexpr Spot kAnywhere{0, 0, 664, 379};
constexpr Spot kAllSpots[] = {kActionButton, kActionButton, kHeadButton,   kOptions,  kPad,
                              kMenuEntries,  kMenuRows,     kPopupButtons, kAnywhere, kAnywhere};

const char* const kWays[] = {"up", "down", "left", "right"};
const char* const kPresses[] = {"space", "space", "return", "escape", "tab", "up", "down", "left", "right"};

// Right of the menu (which a tap there closes), left of the code pad and away from the buttons:
// what the recovery taps.
constexpr const char* kBeside = "tap 0 380 200";

std::string at(Dice& dice, const Spot& s) {
    return std::to_string(dice.between(s.x0, s.x1)) + " " + std::to_string(dice.between(s.y0, s.y1));
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log lines that say something went wrong: everything but the launch's chatter, an ending's
// map shown without its ending, and a slot's first drop of copies it does not have yet.
std::string troubleIn(const std::string& log) {
    const char* const kChatter[] = {"loading: ", "ads: ", "file: file is not exist", "main: "};
    std::string out;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        bool chatter = false;
        for (const char* c : kChatter)
            chatter = chatter || line.rfind(c, 0) == 0;
        chatter = chatter || line.find("is an ending's map: built to be looked at") != std::string::npos;
        const std::string firstDrop = "DBUtil: 修改记录失败，错误码:1，错误原因:no such table: ";
        if (line.rfind(firstDrop, 0) == 0) {
            const std::string table = line.substr(firstDrop.size());
            for (const char* copy : {"itemstatus_", "daoju_"})
                chatter =
                    chatter || (table.rfind(copy, 0) == 0 && table.size() == std::string(copy).size() + 1 &&
                                table.back() >= '1' && table.back() <= '6');
        }
        if (!chatter) out += line + "\n";
    }
    return out;
}

const Json* findGame(const Json& node) {
    if (node.is_object()) {
        if (node.value("type", "") == "GameScene" && node.contains("game")) return &node;
        if (node.contains("children"))
            for (const Json& c : node["children"])
                if (const Json* g = findGame(c)) return g;
    }
    return nullptr;
}

int runCommand(const std::string& command) {
    int status = std::system(command.c_str());
    if (status == -1) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The lowest item count in the run's database, or 0 when it cannot be read.
int lowestCount(const std::string& database, const std::string& passPhrase) {
    if (passPhrase.empty() || !fs::exists(database)) return 0;
    std::string command = "sqlcipher -batch -cmd \"PRAGMA key='" + passPhrase + "';\" " + quoted(database) +
                          " \"select min(num) from daoju\" 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return 0;
    char buf[256];
    std::string out;
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    int lowest = 0;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line != "ok") lowest = std::atoi(line.c_str());
    return lowest;
}

// The frames a run played: from the last wait that was met (its frame in the wait log), the
// script's steps after it; a wait that ran out counts its limit.
int framesPlayed(const std::vector<std::string>& script, const std::string& waitLog, bool waitedOut) {
    std::map<int, long> metAt; // script line (from 1) -> frame
    std::istringstream lines(waitLog);
    std::string where;
    long frame = 0;
    while (lines >> where >> frame)
        metAt[std::atoi(where.substr(where.rfind(':') + 1).c_str())] = frame;
    long at = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        const std::string& l = script[i];
        const int line = static_cast<int>(i) + 1;
        const bool isWait = l.find(" wait ") != std::string::npos;
        if (isWait && metAt.count(line)) {
            at = metAt[line];
            continue;
        }
        if (isWait) {
            if (waitedOut) return static_cast<int>(at + std::atol(l.c_str() + l.find(" wait ") + 6));
            continue;
        }
        if (l[0] == '+') at += std::atol(l.c_str() + 1);
    }
    return static_cast<int>(at);
}

} // namespace

uint64_t Dice::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Dice::between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

std::vector<Start> everyEntryPoint(const std::string& mapsFolder) {
    std::vector<Start> out;
    for (int n = 1; n <= 39; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "map%02d.tmx", n);
        qe::TileMapInfo info;
        if (!qe::TileMapInfo::load(mapsFolder + "/" + name, info)) continue;
        for (const qe::ObjectGroup& g : info.objectGroups) {
            if (g.getGroupName() != "objects") continue;
            for (const qe::Value& v : g.getObjects())
                if (v.asValueMap().get("shape").asString() == "point")
                    out.push_back({name, v.asValueMap().get("name").asString()});
        }
    }
    return out;
}

std::vector<std::string> randomInputs(uint64_t seed, int frames) {
    Dice dice(seed);
    std::vector<std::string> out;
    int played = 0;
    // Each piece starts a few frames after the one before (0: the same frame).
    while (played < frames) {
        const int gap = dice.chance(15) ? 0 : dice.between(1, 40);
        const std::string when = "+" + std::to_string(gap);
        played += gap;
        const int kind = dice.between(1, 100);
        if (kind <= 30) {
            // A walk of any length, sometimes turning on the way.
            const char* way = kWays[dice.between(0, 3)];
            const int length = dice.between(2, 150);
            out.push_back(when + " key down " + way);
            if (dice.chance(25)) {
                const char* turn = kWays[dice.between(0, 3)];
                const int half = length / 2;
                out.push_back("+" + std::to_string(half) + " key down " + turn);
                out.push_back("+" + std::to_string(length - half) + " key up " + turn);
                out.push_back("+0 key up " + std::string(way));
            } else {
                out.push_back("+" + std::to_string(length) + " key up " + way);
            }
            played += length;
        } else if (kind <= 55) {
            out.push_back(when + " press " + kPresses[dice.between(0, 8)]);
            played += 1;
        } else if (kind <= 62) {
            // Two keys in one frame: a confirm and Escape, in either order.
            const bool escapeFirst = dice.chance(50);
            const char* confirm = dice.chance(50) ? "space" : "return";
            out.push_back(when + " key down " + (escapeFirst ? "escape" : confirm));
            out.push_back("+0 key down " + std::string(escapeFirst ? confirm : "escape"));
            out.push_back("+1 key up escape");
            out.push_back("+0 key up " + std::string(confirm));
            played += 1;
        } else if (kind <= 85) {
            out.push_back(when + " tap 0 " + at(dice, kAllSpots[dice.between(0, 9)]));
            played += 1;
        } else if (kind <= 92) {
            // Two fingers at once, one on each of two places.
            const std::string a = at(dice, kAllSpots[dice.between(0, 9)]);
            const std::string b = at(dice, kAllSpots[dice.between(0, 9)]);
            out.push_back(when + " touch down 0 " + a);
            out.push_back("+0 touch down 1 " + b);
            const int hold = dice.between(1, 3);
            out.push_back("+" + std::to_string(hold) + " touch up 0 " + a);
            out.push_back("+0 touch up 1 " + b);
            played += hold;
        } else {
            // A burst: several presses a frame or none apart.
            const int n = dice.between(2, 6);
            for (int i = 0; i < n; ++i) {
                const std::string w = i == 0 ? when : "+" + std::to_string(dice.between(0, 2));
                if (dice.chance(30))
                    out.push_back(w + " tap 0 " + at(dice, kAllSpots[dice.between(0, 9)]));
                else
                    out.push_back(w + " press " + kPresses[dice.between(0, 8)]);
            }
            played += 2 * n;
        }
    }
    return out;
}

namespace {

// The recovery, the same after every run: three rounds, each ending with a dump.
constexpr int kRounds = 3;
constexpr int kCutSceneFrames = 5400;
constexpr const char* kWalking = "\"input\":\"walk\"";
std::vector<std::string> recovery(const std::string& folder) {
    std::vector<std::string> out;
    for (int r = 1; r <= kRounds; ++r) {
        out.push_back("+20 press escape");
        out.push_back("+20 " + std::string(kBeside));
        // The arrows first: a step into a locked door or a trigger opens a line the confirms close.
        for (const char* way : kWays) {
            out.push_back("+10 key down " + std::string(way));
            out.push_back("+30 key up " + std::string(way));
        }
        for (int i = 0; i < 16; ++i)
            out.push_back("+12 press space");
        // Then taps only: they move a talk on and close it, and never start one (a confirm in
        // front of an object that always speaks would open it again).
        for (int i = 0; i < 30; ++i)
            out.push_back("+10 " + std::string(kBeside));
        out.push_back("+240 dump " + folder + "/round" + std::to_string(r) + ".json");
        // Before the last round a cut-scene that the inputs started is waited out (an ending's
        // talk runs up to a minute and a half before its screen); a game that is over never lets
        // the player walk again, and the wait ends the run with the screen it stands on.
        if (r == kRounds - 1)
            out.push_back(std::string("+1 wait ") + std::to_string(kCutSceneFrames) + " " + kWalking);
    }
    out.push_back("+1 quit");
    return out;
}

} // namespace

std::string judgeDump(const std::string& dumpText) {
    // The dump starts a line of its own (the program's other output may come before it).
    const size_t open = dumpText.rfind('{', 0) == 0 ? 0 : dumpText.find("\n{") + 1;
    if (open == 0 && dumpText.rfind('{', 0) != 0) return "no dump";
    Json dump = Json::parse(dumpText.substr(open), nullptr, false);
    if (dump.is_discarded()) return "a dump that is no JSON";
    const Json* scene = findGame(dump);
    if (!scene) return ""; // the game was left: the title or another screen
    const Json& g = (*scene)["game"];
    if (!g.value("gameOver", Json()).is_null()) return "";
    if (g.value("finalLayer", false)) return "";
    const Json& v = g["visible"];
    std::string why;
    auto say = [&why](const std::string& s) { why += (why.empty() ? "" : ", ") + s; };
    if (g.contains("input") && g.value("input", "") != "walk")
        say("the input is with " + g.value("input", std::string("?")));
    if (g.value("isSwitchingMap", false)) say("isSwitchingMap stays true");
    if (!v.value("uiLayer", false) || !v.value("inputLayer", false)) say("the controls stay hidden");
    if (v.value("menu", false)) say("the menu stays open");
    if (!g["dialog"].is_null()) say("a line stays up");
    if (v.value("menu", false) && !g["dialog"].is_null()) say("a line and the menu are up together");
    if (v.value("inputSprite", false)) say("the pad stays open");
    return why;
}

Outcome play(const Options& o, const Start& start, const std::vector<std::string>& inputs) {
    Outcome result;
    fs::create_directories(o.workFolder);
    std::string templ = (fs::path(o.workFolder) / "run-XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        result.locked = true;
        result.why = "no folder for the run";
        return result;
    }
    const std::string dir = buf.data();
    std::vector<std::string> script;
    if (start.map.empty()) {
        // A fresh folder's title, then its start entry.
        script.push_back("1 wait 900 \"focusedTag\":301,\"active\":true,\"keys\":true");
        script.push_back("+6 press return");
    } else {
        script.push_back("1 wait 900 \"type\":\"GameScene\"");
    }
    script.push_back("+1 wait 300 \"isSwitchingMap\":false");
    script.insert(script.end(), inputs.begin(), inputs.end());
    std::vector<std::string> tail = recovery(dir);
    script.insert(script.end(), tail.begin(), tail.end());
    {
        std::ofstream out(dir + "/script.txt");
        for (const std::string& l : script)
            out << l << "\n";
    }
    // Generous: the waits, the inputs and the recovery.
    const int limit = 1500 + o.inputFrames * 3 + 12000;
    std::string command = quoted(o.exe) + " --headless --no-draw --assets " + quoted(o.assets) +
                          " --writable " + quoted(dir + "/w") + " --frames " + std::to_string(limit) +
                          " --script " + quoted(dir + "/script.txt") + " --dump-scene --wait-log " +
                          quoted(dir + "/waits.txt");
    if (!start.map.empty()) command += " --map " + quoted(start.label());
    command += " > " + quoted(dir + "/stdout.txt") + " 2> " + quoted(dir + "/stderr.txt");
    const int code = runCommand(command);

    const std::string err = slurp(dir + "/stderr.txt");
    std::string log = slurp(dir + "/w/quillmoth.log");
    // The wait for the walk ran out: the run ended on the screen it stood on, written at the end.
    const std::string waited = "frames for " + std::string(kWalking);
    const size_t waitLine = log.find(waited);
    const bool waitedOut = code == 1 && waitLine != std::string::npos;
    if (waitedOut) {
        const size_t from = log.rfind('\n', waitLine);
        const size_t to = log.find('\n', waitLine);
        log.erase(from == std::string::npos ? 0 : from,
                  to == std::string::npos ? std::string::npos : to - from);
    }
    std::string why;
    auto say = [&why](const std::string& s) { why += (why.empty() ? "" : "; ") + s; };
    if (err.find("ERROR: AddressSanitizer") != std::string::npos ||
        err.find("ERROR: LeakSanitizer") != std::string::npos ||
        err.find("runtime error:") != std::string::npos) {
        const size_t at =
            err.find("ERROR: ") != std::string::npos ? err.find("ERROR: ") : err.find("runtime error:");
        say("sanitizer: " + err.substr(at, 400));
    }
    if (code != 0 && !waitedOut) say("exit " + std::to_string(code));
    const std::string trouble = troubleIn(log);
    if (!trouble.empty()) say("log: " + trouble.substr(0, 400));
    const int lowest = lowestCount(dir + "/w/quillmoth.sqlite3", o.passPhrase);
    if (lowest < 0) say("an item counts " + std::to_string(lowest));
    std::string rounds;
    // A run whose inputs left the game and then quit from the title ends before the recovery:
    // the player quit, nothing locked.
    bool recovered = code == 0 && !fs::exists(dir + "/round1.json");
    for (int r = 1; r <= kRounds && !recovered; ++r) {
        const std::string file = dir + "/round" + std::to_string(r) + ".json";
        if (!fs::exists(file)) continue;
        std::string verdict = judgeDump(slurp(file));
        if (verdict.empty())
            recovered = true;
        else
            rounds = "round " + std::to_string(r) + ": " + verdict;
    }
    if (!recovered && waitedOut) {
        std::string verdict = judgeDump(slurp(dir + "/stdout.txt"));
        recovered = verdict.empty();
        if (!recovered) rounds += (rounds.empty() ? "" : "; ") + ("at the end: " + verdict);
    }
    if (!recovered && rounds.empty()) rounds = "no dump";
    if (!recovered) say("locked: " + rounds);
    result.locked = !why.empty();
    result.why = why;
    result.frames = framesPlayed(script, slurp(dir + "/waits.txt"), waitedOut);
    if (!o.keepFolders && !(result.locked && o.keepLocked)) fs::remove_all(dir);
    return result;
}

std::vector<std::string> minimise(const Options& options, const Start& start, std::vector<std::string> inputs,
                                  int maxRuns) {
    int runs = 0;
    size_t chunk = inputs.size() / 2;
    while (chunk >= 1 && runs < maxRuns) {
        bool removed = false;
        for (size_t from = 0; from < inputs.size() && runs < maxRuns;) {
            std::vector<std::string> trial(inputs.begin(), inputs.begin() + static_cast<long>(from));
            size_t to = std::min(inputs.size(), from + chunk);
            // The frames of what goes are kept as a pause, so that the rest keeps its timing.
            int pause = 0;
            for (size_t i = from; i < to; ++i)
                pause += std::atoi(inputs[i].c_str() + 1);
            if (to < inputs.size()) {
                std::string next = inputs[to];
                size_t space = next.find(' ');
                int own = std::atoi(next.c_str() + 1);
                trial.push_back("+" + std::to_string(own + pause) + next.substr(space));
                trial.insert(trial.end(), inputs.begin() + static_cast<long>(to) + 1, inputs.end());
            }
            ++runs;
            Options quiet = options;
            quiet.keepFolders = false;
            quiet.keepLocked = false;
            if (play(quiet, start, trial).locked) {
                inputs = trial;
                removed = true;
            } else {
                from += chunk;
            }
        }
        if (!removed) chunk /= 2;
    }
    return inputs;
}

} // namespace randomplayer
