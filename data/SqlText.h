// SQL text built printf-style, with SQLite's own quoting.
//
// Besides the usual conversions, %q doubles every quote of a text pasted inside '...', so a key
// that holds a quote stays one value instead of ending the string early.
#pragma once

#include <string>

namespace sqltext {

std::string format(const char* format, ...);

} // namespace sqltext
