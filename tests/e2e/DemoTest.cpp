// The headless demo: the true end from the build's copy of its route, one picture for each map
// entered, played in a folder of its own that is gone at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support.h"
#include "data/TempFolder.h"

namespace {

// Far enough along for the house and the living room, a second of the debug build.
TEST(Demo, HeadlessASheetOfTheMapsEnteredAndNoTraceOfThePlay) {
    TempFolder folder("qm-demo-");
    const std::string dir = folder.path();
    for (const char* sub : {"/tmp", "/home", "/data"})
        std::filesystem::create_directory(dir + sub);
    // Where the player's own games would be, and where the scratch folder goes.
    const std::string environment =
        "TMPDIR='" + dir + "/tmp' HOME='" + dir + "/home' XDG_DATA_HOME='" + dir + "/data' ";
    e2e_test::Ran ran =
        e2e_test::runProgram("--headless --demo --assets '" + std::string(QM_TEST_ASSET_ROOT) +
                                 "' --frames 2500 --screenshot '" + dir + "/sheet.png'",
                             environment);
    ASSERT_EQ(ran.code, 0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(e2e_test::readPng(dir + "/sheet.png", w, h, rgba));
    // Two pictures at a third of 665 x 380, side by side, a gap of 4 around each.
    EXPECT_EQ(w, 4 + 2 * (221 + 4));
    EXPECT_EQ(h, 4 + 126 + 4);
    auto picture = [&](int i) {
        std::vector<uint8_t> p;
        for (int y = 4; y < 4 + 126; ++y) {
            const auto row = rgba.begin() + (static_cast<long>(y) * w + 4 + i * (221 + 4)) * 4;
            p.insert(p.end(), row, row + 221 * 4);
        }
        return p;
    };
    EXPECT_NE(picture(0), picture(1)) << "the house, then the living room";
    EXPECT_NE(picture(0), std::vector<uint8_t>(picture(0).size(), picture(0)[0])) << "not a blank";
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/tmp")) << "the folder it played in is gone";
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/data")) << "the player's games were never touched";
}

} // namespace
