// The routes of tests/routes/ played through the program: a fresh writable folder, the title
// first, keys and taps only. A route may come in parts, each a run of its own on the same folder
// (the program quits and starts again). What a test checks afterwards: the goal on screen at the
// end (a game-over kind, or the true end's morning), the save slots the route made, read back
// from the database with sqlcipher and the build's pass phrase, and the log, which must say
// nothing went wrong.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Support.h"
#include "data/Child.h"
#include "data/TempFolder.h"

namespace route_test {

using Json = nlohmann::json;

inline std::string routeFile(const std::string& name) {
    return std::string(QM_ROUTES) + "/" + name;
}

// What one run of the program left.
struct Part {
    std::string script;
    int code = -1;
    double seconds = 0; // wall time
    Json end;           // the scene at the end
    Json game;          // its "game" object, or null
    Json audio;         // the audio record
};

// What the route must stand on when it quits.
struct Goal {
    int gameOverKind = -1; // the game-over screen of this kind ...
    bool trueEnd = false;  // ... or map 39 with its morning shown
    static Goal gameOver(int kind) { return Goal{kind, false}; }
    static Goal morning() { return Goal{-1, true}; }
};

// A saved slot as the database holds it.
struct Slot {
    bool written = false; // a row with a time, not "空"
    std::string map;
    int x = 0, y = 0, facing = 0;
    bool readable = false; // both copies of the story are there and can be read
    int flags = -1, items = -1;
};

class Route {
public:
    explicit Route(long frameLimit = 200000)
        : folder_("qm-route-"), writable_(folder_.path() + "/w"), frameLimit_(frameLimit) {}

    // Plays one script of tests/routes/ (or any path) on the folder, to its quit. As a reader, it
    // runs as a user who may only read (a folder gone read-only means nothing to root), and with
    // no audio record, which it could not write.
    const Part& play(const std::string& script, bool asReader = false) {
        Part part;
        part.script = script;
        const std::string file = script.find('/') == std::string::npos ? routeFile(script) : script;
        const std::string audio = folder_.path() + "/audio.json";
        std::string program = QM_EXE, assets = QM_TEST_ASSET_ROOT, lines = file;
        if (asReader) {
            const std::string why = readerCannotRun();
            EXPECT_EQ(why, "") << "the program cannot run as a reader";
            program = reader_.program;
            assets = reader_.assets;
            // The script too, wherever it lies.
            lines = folder_.path() + "/reader-script-" + std::to_string(parts_.size() + 1) + ".txt";
            std::ofstream(lines) << e2e_test::slurp(file);
            ::chmod(lines.c_str(), 0644);
        }
        std::string args = "--headless --no-draw --assets '" + assets + "' --writable '" + writable_ +
                           "' --frames " + std::to_string(frameLimit_) + " --script '" + lines +
                           "' --dump-scene";
        if (!asReader) args += " --audio-log '" + audio + "'";
        const auto start = std::chrono::steady_clock::now();
        e2e_test::Ran ran = asReader ? runAsReader(args, program) : e2e_test::runProgram(args);
        part.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        part.code = ran.code;
        size_t at = ran.out.find('{');
        if (at != std::string::npos) part.end = Json::parse(ran.out.substr(at), nullptr, false);
        if (part.end.is_discarded()) part.end = Json();
        part.game = e2e_test::gameOf(part.end);
        if (!asReader) part.audio = Json::parse(e2e_test::slurp(audio), nullptr, false);
        parts_.push_back(part);
        return parts_.back();
    }

    // Plays the lines of a script written here.
    const Part& playText(const std::string& lines, bool asReader = false) {
        const std::string file = folder_.path() + "/script-" + std::to_string(parts_.size() + 1) + ".txt";
        std::ofstream(file) << lines;
        return play(file, asReader);
    }

    // Plays a script in two runs on the folder, as a player who quits and comes back: the lines
    // before `marker` (a comment line of the script), then a quit; then a new start whose title's
    // start entry resumes the last save, a wait until the dump holds `resumed`, and the lines after
    // the marker, which count from that wait.
    const Part& playInTwo(const std::string& script, const std::string& marker, const std::string& resumed) {
        const InTwo parts = writeInTwo(script, marker, resumed);
        if (parts.after.empty()) return play(script);
        play(parts.before);
        return play(parts.after);
    }

    // The two scripts playInTwo plays, written in the route's folder; `after` is empty when the
    // script has no such marker.
    struct InTwo {
        std::string before, after;
    };
    InTwo writeInTwo(const std::string& script, const std::string& marker, const std::string& resumed) {
        const std::string text = e2e_test::slurp(routeFile(script));
        const size_t at = text.find("\n" + marker + "\n");
        EXPECT_NE(at, std::string::npos) << script << " has no line " << marker;
        if (at == std::string::npos) return {};
        const std::string before = folder_.path() + "/before-" + script,
                          after = folder_.path() + "/after-" + script;
        std::ofstream(before) << fromRoutes(text.substr(0, at + 1)) << "+1 quit\n";
        // The title's menu shows from frame 124; the start entry has the keys.
        std::ofstream(after) << "130 press return\n131 wait 1800 " << resumed
                             << "\n+1 wait 600 \"uiLayer\": true\n"
                             << fromRoutes(text.substr(at + marker.size() + 2));
        return {before, after};
    }

    // The run ended on its quit, standing on the goal.
    void expectGoal(const Part& part, const Goal& goal) const {
        SCOPED_TRACE(part.script);
        EXPECT_EQ(part.code, 0) << "a wait that timed out says so in the log:\n" << trouble();
        ASSERT_FALSE(part.game.is_null()) << "no game scene at the end";
        if (goal.trueEnd) {
            EXPECT_EQ(part.game["currentMapName"], "map39.tmx");
            EXPECT_TRUE(part.game.value("finalLayer", false)) << "the morning is not on show";
            EXPECT_TRUE(part.game["gameOver"].is_null());
        } else {
            EXPECT_EQ(part.game["gameOver"], goal.gameOverKind) << part.game.dump(1).substr(0, 1500);
        }
    }

    Slot slot(int number) const {
        Slot s;
        const std::string n = std::to_string(number);
        auto rows = query("select time,mapid,px,py,direction from savedata where mid=" + n);
        if (rows.empty() || rows.front().size() < 5) return s;
        const auto& r = rows.front();
        s.written = r[0] != "空" && r[1] != "0";
        s.map = r[1];
        s.x = std::atoi(r[2].c_str());
        s.y = std::atoi(r[3].c_str());
        s.facing = std::atoi(r[4].c_str());
        auto flags = query("select count(*) from itemstatus_" + n);
        auto items = query("select count(*) from daoju_" + n);
        s.readable = !flags.empty() && !items.empty();
        if (s.readable) {
            s.flags = std::atoi(flags.front().front().c_str());
            s.items = std::atoi(items.front().front().c_str());
        }
        return s;
    }

    // A slot the route saved on that map: written, readable, holding the story.
    void expectSaved(int number, const std::string& map) const {
        SCOPED_TRACE("slot " + std::to_string(number));
        Slot s = slot(number);
        EXPECT_TRUE(s.written) << "the slot was never written";
        EXPECT_EQ(s.map, map);
        EXPECT_TRUE(s.readable) << "its copies of the story cannot be read";
        EXPECT_GT(s.flags, 0);
        EXPECT_GT(s.items, 0);
    }

    // One flag or item count in the live story.
    int flag(const std::string& key) const {
        auto rows = query("select count(*) from itemstatus where mid='" + key + "'");
        return rows.empty() ? -1 : std::atoi(rows.front().front().c_str());
    }
    int items(const std::string& key) const {
        auto rows = query("select num from daoju where mid='" + key + "'");
        return rows.empty() ? -1 : std::atoi(rows.front().front().c_str());
    }

    std::vector<std::vector<std::string>> query(const std::string& sql) const {
        return e2e_test::sqlQuery(writable_ + "/quillmoth.sqlite3", sql);
    }
    std::string value(const std::string& sql) const {
        return e2e_test::sqlValue(writable_ + "/quillmoth.sqlite3", sql);
    }
    std::string setting(const std::string& key) const { return e2e_test::setting(writable_, key); }
    std::string log() const { return e2e_test::slurp(writable_ + "/quillmoth.log"); }
    // The log's lines that say something went wrong, one per line.
    std::string trouble() const {
        std::string all;
        for (const std::string& line : e2e_test::troubleIn(log()))
            all += line + "\n";
        return all;
    }
    void expectCleanLog() const {
        EXPECT_EQ(trouble(), "") << "the log says something went wrong";
        // Nor does any line of it read as a failure, the launch's own included.
        std::string failing;
        const std::string all = log();
        for (size_t at = 0; at < all.size();) {
            size_t end = all.find('\n', at);
            std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? all.size() : end + 1;
            std::string lower = line;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (line.find("失败") != std::string::npos || lower.find("error") != std::string::npos)
                failing += line + "\n";
        }
        EXPECT_EQ(failing, "") << "lines that read as failures where nothing failed";
    }

    const std::deque<Part>& parts() const { return parts_; }
    const std::string& writable() const { return writable_; }

    // Why the program cannot be run as a reader here; empty when it can. A checkout the reader
    // cannot enter (one in root's home folder) is run from a copy of the program and its assets
    // in the route's folder; only a folder for temporary files the reader cannot enter either
    // stops it.
    std::string readerCannotRun() {
        if (!reader_.checked) findReaderProgram();
        return reader_.why;
    }
    // The program and the assets the reader runs (after readerCannotRun()).
    const std::string& readerProgram() const { return reader_.program; }
    const std::string& readerAssets() const { return reader_.assets; }

private:
    struct ReaderProgram {
        bool checked = false;
        std::string program, assets, why;
    };

    static bool readerReaches(const std::string& program, const std::string& assets) {
        ChildReport child = runAsUser([&] {
            return ::access(program.c_str(), X_OK) == 0 && ::access(assets.c_str(), R_OK | X_OK) == 0 ? "yes"
                                                                                                      : "no";
        });
        return child.text == "yes";
    }

    void findReaderProgram() {
        namespace fs = std::filesystem;
        reader_.checked = true;
        reader_.program = QM_EXE;
        reader_.assets = QM_TEST_ASSET_ROOT;
        if (readerReaches(reader_.program, reader_.assets)) return;
        const fs::path copy = fs::path(folder_.path()) / "reader";
        std::error_code ec;
        fs::create_directories(copy, ec);
        fs::copy_file(QM_EXE, copy / "quillmoth", fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::copy(QM_TEST_ASSET_ROOT, copy / "assets", fs::copy_options::recursive, ec);
        if (ec) {
            reader_.why = "cannot copy the program for the reader: " + ec.message();
            return;
        }
        for (auto it = fs::recursive_directory_iterator(copy, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            ::chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
        ::chmod(copy.c_str(), 0755);
        ::chmod((copy / "quillmoth").c_str(), 0755);
        ::chmod(folder_.path().c_str(), 0755);
        reader_.program = (copy / "quillmoth").string();
        reader_.assets = (copy / "assets").string();
        if (!readerReaches(reader_.program, reader_.assets))
            reader_.why = "the user 65534 cannot reach " + folder_.path() +
                          " either: the folder for temporary files (TMPDIR) must let other users through";
    }

    // A route's lines written elsewhere: its includes still name the legs beside the route.
    static std::string fromRoutes(const std::string& lines) {
        std::string out;
        size_t from = 0;
        while (from < lines.size()) {
            size_t end = lines.find('\n', from);
            end = end == std::string::npos ? lines.size() : end + 1;
            const std::string line = lines.substr(from, end - from);
            out += line.rfind("include ", 0) == 0 ? "include " + routeFile(line.substr(8)) : line;
            from = end;
        }
        return out;
    }

    // The program run as nobody, when the tests run as root.
    static e2e_test::Ran runAsReader(const std::string& args, const std::string& program) {
        ChildReport child = runAsUser([&args, &program] {
            e2e_test::Ran r = e2e_test::runProgram(args, "", program);
            return std::to_string(r.code) + "\n" + r.out;
        });
        e2e_test::Ran r;
        size_t line = child.text.find('\n');
        if (!child.exited || line == std::string::npos) return r;
        r.code = std::atoi(child.text.substr(0, line).c_str());
        r.out = child.text.substr(line + 1);
        return r;
    }

    TempFolder folder_;
    ReaderProgram reader_;
    std::string writable_;
    long frameLimit_;
    std::deque<Part> parts_; // a deque: the parts handed out stay where they are
};

} // namespace route_test
