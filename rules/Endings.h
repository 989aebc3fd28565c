// The six ways the story ends, in the order the endings page lists them: the five endings by the
// game-over kind that shows each, then the true end, which has no game-over screen.
//
// The game records each one the player reaches; the title's page names them.
#pragma once

#include <cstddef>

namespace rules {

struct Ending {
    int kind;         // the game-over kind of its screen; kNoKind for the true end
    const char* name; // as the page shows it once found
    const char* line; // what the page shows without a picture (the true end), or none
};

constexpr int kNoKind = -1;
constexpr size_t kEndingCount = 6;

// In page order; the place of an ending in it is its number less one.
const Ending (&endings())[kEndingCount];
// The place of the ending a game-over kind shows, or -1 for a death and any other kind.
int endingOfKind(int kind);
// The place of the true end.
int trueEnd();

} // namespace rules
