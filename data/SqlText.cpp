#include "data/SqlText.h"

#include <cstdarg>
#include <sqlite3.h>

namespace sqltext {

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char* text = sqlite3_vmprintf(format, args);
    va_end(args);
    std::string out = text ? text : "";
    sqlite3_free(text);
    return out;
}

} // namespace sqltext
