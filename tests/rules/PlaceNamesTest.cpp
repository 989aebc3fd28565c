#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rules/MapRules.h"
#include "rules/PlaceNames.h"

namespace {

// A slot can be written on any map the player stands on: each of them has a name to show, and
// a name that is no map shows none rather than a wrong place.
TEST(PlaceNames, EveryMapThePlayerStandsOnHasAName) {
    for (int n = 1; n <= 39; ++n) {
        char file[16];
        std::snprintf(file, sizeof file, "map%02d.tmx", n);
        const bool walked = rules::buildsOnArrival(file) || n == 10 || n == 17;
        EXPECT_EQ(!rules::placeName(file).empty(), walked) << file;
    }
    for (const char* odd : {"", "map40.tmx", "map02", "menu.tmx", "MAP02.TMX"})
        EXPECT_EQ(rules::placeName(odd), "") << odd;
    EXPECT_EQ(rules::placeName("map02.tmx"), "客厅");
}

} // namespace
