// What every fuzz target shares: a quiet log (a broken file logs a line per input, millions of
// them in a run) and a scratch folder for the loaders that read from a path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fuzz {

// A private folder under the system's temporary directory, made once per process; the asset
// root and the writable folder point at it, so lookups find only what a target writes there.
inline const std::string& scratch() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qm_fuzz_XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        qe::setLogToStderr(false);
        qe::setLogSink([](const std::string&, const std::string&) {});
        qe::FileUtils::getInstance()->setAssetRoot(pattern + "/");
        qe::FileUtils::getInstance()->setWritablePath(pattern + "/");
        return pattern + "/";
    }();
    return path;
}

// Writes the input to a file of that name in the scratch folder and gives its path.
inline std::string writeInput(const char* name, const uint8_t* data, size_t size) {
    std::string path = scratch() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

} // namespace fuzz
