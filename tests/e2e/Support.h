// Shared helpers of the end-to-end tests: reading back what the program wrote.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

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

// Runs the program with the arguments (after `environment`, such as "SDL_VIDEODRIVER=dummy "); its
// exit code and standard output come back, standard error goes to the test's own.
struct Ran {
    int code = -1;
    std::string out;
};
inline Ran runProgram(const std::string& args, const std::string& environment = "") {
    Ran r;
    FILE* p = popen((environment + std::string(QM_EXE) + " " + args).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace e2e_test
