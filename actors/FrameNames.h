// Frame names of a sprite sheet: a pattern such as "bird_%i_%i.png" filled with (row, column);
// and the sheet cut into one animation per row, the way every character and object plays it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprite/Animation.h"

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

// Stores sheet row r (0-based) under key r + 1, each frame shown for `delay` seconds. A frame
// the frame cache lacks is left out of its row and its name added to `missing`, in sheet order;
// a row that lost frames, or all of them, is still stored.
void addRowAnimations(qe::Map<int, qe::Animation*>& animations, const std::string& format, int rows,
                      int columns, float delay, std::vector<std::string>& missing);

} // namespace actors
