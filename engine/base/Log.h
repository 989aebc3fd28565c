// The debug log: one line per call, "<tag>: <message>", to stderr (on Android, to the device
// log under the tag) and to the log file.
//
// Game code logs through QE_LOG(tag, fmt, ...). Tests may install a sink to read what was
// logged. Assertions log their source position and never abort.
#pragma once

#include <functional>
#include <string>

namespace qe {

#if defined(__GNUC__)
#define QE_PRINTF_FORMAT(a, b) __attribute__((format(printf, a, b)))
#else
#define QE_PRINTF_FORMAT(a, b)
#endif

// Writes one formatted line under a tag. A trailing line break in the text is not doubled.
void log(const char* tag, const char* format, ...) QE_PRINTF_FORMAT(2, 3);
void logMessage(const char* tag, const std::string& message);

// Appends every later line to this file too (the launch points it into the writable folder).
// An empty path stops the file logging.
void setLogFile(const std::string& path);

// Receives every line after it has been written; an empty function removes the sink.
using LogSink = std::function<void(const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

// When false, nothing goes to stderr (the file and the sink still get every line).
void setLogToStderr(bool enabled);

} // namespace qe

#define QE_LOG(tag, ...) ::qe::log(tag, __VA_ARGS__)
#define QE_ASSERT(cond, msg)                                                                                 \
    do {                                                                                                     \
        if (!(cond)) ::qe::log("assert", "%s:%d: %s (%s)", __FILE__, __LINE__, msg, #cond);                  \
    } while (0)
