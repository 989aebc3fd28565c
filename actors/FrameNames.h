// Frame names of a sprite sheet: a pattern such as "bird_%i_%i.png" filled with (row, column).
#pragma once

#include <string>

namespace actors {

// Fills the first two "%i" or "%d" of the pattern with the row and the column, and "%%" with a
// percent sign. Anything else is copied as it is: the patterns come from the database, and a
// stray conversion in one must not read arguments that are not there.
inline std::string frameName(const std::string& pattern, int row, int column) {
    std::string out;
    int filled = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            char next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if ((next == 'i' || next == 'd') && filled < 2) {
                out += std::to_string(filled == 0 ? row : column);
                ++filled;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace actors
