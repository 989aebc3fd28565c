/*
 * Delivers each message to stderr or the device log, then to the log file, then to the sink. log()
 * expands the printf-style text and passes it to logMessage(), which trims trailing line breaks
 * and does the delivery. The destinations are globals behind one mutex, so they may be switched
 * while other threads log.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace qe {
namespace {

// Built on first use, so logging during static initialisation still finds a constructed mutex.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
FILE* gLogFile = nullptr;
LogSink gSink;
bool gToStderr = true;

} // namespace

void logMessage(const char* tag, const std::string& message) {
    std::string text = message;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
#if defined(__ANDROID__)
        // Nobody reads an app's stderr; the device log is where its lines belong.
        if (gToStderr) __android_log_write(ANDROID_LOG_DEBUG, tag ? tag : "", text.c_str());
#else
        if (gToStderr) std::fprintf(stderr, "%s: %s\n", tag ? tag : "", text.c_str());
#endif
        if (gLogFile) {
            std::fprintf(gLogFile, "%s: %s\n", tag ? tag : "", text.c_str());
            // Flushed per line, so a later crash of the process does not lose it.
            std::fflush(gLogFile);
        }
        // Copied under the lock but called after it: a sink that logs would otherwise deadlock on
        // the non-recursive mutex.
        sink = gSink;
    }
    if (sink) sink(tag ? tag : "", text);
}

void log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It consumes the copy, because a va_list cannot be read twice.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logMessage(tag, text);
}

void setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (gLogFile) std::fclose(gLogFile);
    gLogFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    gSink = std::move(sink);
}

void setLogToStderr(bool enabled) {
    std::lock_guard<std::mutex> lock(logMutex());
    gToStderr = enabled;
}

} // namespace qe
