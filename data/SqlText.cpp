#include "data/SqlText.h"

#include <cstdarg>
#include <cstring>
#include <sqlite3.h>

namespace sqltext {

std::string format(const char* format, ...) {
    // Unlike sqlite3_vmprintf, sqlite3_vsnprintf does not start SQLite up itself, and a tool may
    // format its statements before anything else has.
    static const int started = sqlite3_initialize();
    (void)started;
    // The per-frame queries are short: written on the stack they cost no allocation of SQLite's.
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    sqlite3_vsnprintf(static_cast<int>(sizeof small), small, format, args);
    va_end(args);
    size_t length = std::strlen(small);
    if (length + 1 < sizeof small) {
        va_end(again);
        return std::string(small, length);
    }
    // It may have been cut: written again at its full length.
    char* text = sqlite3_vmprintf(format, again);
    va_end(again);
    std::string out = text ? text : "";
    sqlite3_free(text);
    return out;
}

} // namespace sqltext
