// Shared helpers of the end-to-end tests: reading back what the program wrote.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "BuildSettings.h"
#include "engine/codec/Png.h"

namespace e2e_test {

// The whole file; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pixels of a PNG the program wrote; false when it is missing or broken.
inline bool readPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    std::string bytes = slurp(path);
    std::string error;
    return qe::codec::pngDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w, h, rgba,
                                error);
}

// The first node of a scene dump with that type (and tag, unless -2), depth first; null when there
// is none.
inline nlohmann::json firstOf(const nlohmann::json& node, const std::string& type, int tag = -2) {
    if (node.value("type", "") == type && (tag == -2 || node.value("tag", -1) == tag)) return node;
    if (node.contains("children"))
        for (const nlohmann::json& c : node["children"]) {
            nlohmann::json n = firstOf(c, type, tag);
            if (!n.is_null()) return n;
        }
    return nlohmann::json();
}

// The game scene's "game" object in a dump; null when no game scene is on.
inline nlohmann::json gameOf(const nlohmann::json& dump) {
    nlohmann::json scene = firstOf(dump, "GameScene");
    return scene.is_null() ? nlohmann::json() : scene["game"];
}

// Runs the program with the arguments (after `environment`, such as "SDL_VIDEODRIVER=dummy "); its
// exit code and standard output come back, standard error goes to the test's own.
struct Ran {
    int code = -1;
    std::string out;
};
// A shell command line, as it stands.
inline Ran runCommand(const std::string& command) {
    Ran r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline Ran runProgram(const std::string& args, const std::string& environment = "",
                      const std::string& program = QM_EXE) {
    return runCommand(environment + "'" + program + "' " + args);
}

// One query of a game database, keyed with the build's pass phrase: rows of fields split at '|'.
// Nothing comes back when the file cannot be opened or the query fails.
inline std::vector<std::vector<std::string>> sqlQuery(const std::string& database, const std::string& sql) {
    std::string command = "sqlcipher -batch -cmd \"PRAGMA key='" + std::string(QM_DB_PASSPHRASE) + "';\" '" +
                          database + "' \"" + sql + "\" 2>/dev/null";
    std::vector<std::vector<std::string>> rows;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return rows;
    char buf[4096];
    std::string out;
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? out.size() : end + 1;
        if (line.empty() || line == "ok") continue; // the key pragma's answer
        std::vector<std::string> fields;
        size_t f = 0;
        while (true) {
            size_t bar = line.find('|', f);
            fields.push_back(line.substr(f, bar == std::string::npos ? std::string::npos : bar - f));
            if (bar == std::string::npos) break;
            f = bar + 1;
        }
        rows.push_back(fields);
    }
    return rows;
}

// The first field of a query's first row, "(none)" when there is no row.
inline std::string sqlValue(const std::string& database, const std::string& sql) {
    auto rows = sqlQuery(database, sql);
    return rows.empty() || rows.front().empty() ? "(none)" : rows.front().front();
}

// A value of settings.txt in a writable folder; empty when it is not there.
inline std::string setting(const std::string& writable, const std::string& key) {
    std::ifstream in(writable + "/settings.txt");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "\t", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// The log lines that say something went wrong: everything but the launch's own chatter.
inline std::vector<std::string> troubleIn(const std::string& log) {
    const char* const kChatter[] = {"loading: ", "ads: ", "file: file is not exist", "main: "};
    std::vector<std::string> out;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? log.size() : end + 1;
        if (line.empty()) continue;
        bool chatter = false;
        for (const char* c : kChatter)
            chatter = chatter || line.rfind(c, 0) == 0;
        // The ending maps that --map shows without their ending say so; that is no trouble.
        chatter = chatter || line.find("is an ending's map: built to be looked at") != std::string::npos;
        if (!chatter) out.push_back(line);
    }
    return out;
}

} // namespace e2e_test
