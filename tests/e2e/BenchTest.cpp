// `--bench` still runs to its end and reports every figure (a short run: one round of a frame).
#include <gtest/gtest.h>

#include <string>

#include "data/Program.h"

TEST(Bench, ShortRunReportsEveryFigure) {
    ProgramResult r = runProgram({QM_EXE, "--bench", "--frames", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const char* expected[] = {
        "map12 shadow+fog",       "map14 shadow+fog",      "map15 shadow+darkness",
        "map19 shadow+darkness",  "map23 shadow+darkness", "peak memory of the walk through the dark maps",
        "random opacity 160-255", "the game's mix",        "raw SDL frame, fastest formats",
        "engine's own work",      "peak memory:",
    };
    for (const char* line : expected)
        EXPECT_NE(r.output.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << r.output;
}
