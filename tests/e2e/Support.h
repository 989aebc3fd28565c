// Shared helpers of the end-to-end tests: reading back what the program wrote.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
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

} // namespace e2e_test
