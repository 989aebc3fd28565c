// XML property lists into value trees: dict -> map, array -> list, string/integer/real/
// true/false as themselves, data as its decoded bytes in a text value, date as its text.
//
// Binary property lists are refused with a clear error rather than read as garbage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"

namespace qe {
namespace codec {

// Parses one property list. On failure `error` says why and `out` is left unchanged.
[[nodiscard]] bool plistParse(const uint8_t* data, size_t length, Value& out, std::string& error);

// Reads the file through the asset lookup and parses it. On failure logs one line naming
// the file and returns false with `out` unchanged.
[[nodiscard]] bool plistReadFile(const std::string& name, Value& out);

// The same for a list whose top level must be a dict (atlases, particle emitters).
[[nodiscard]] bool plistReadDictFile(const std::string& name, ValueMap& out);

} // namespace codec
} // namespace qe
