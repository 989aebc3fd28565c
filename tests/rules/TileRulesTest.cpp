/*
 * Checks how a tile's properties, the story's flags and counts and the map's name together decide
 * what a step onto that tile does. Rows of properties go through tile(), which turns them into
 * rules::TileFacts, and then into judgeTile, whose verdict carries the kind of step, a board that
 * broke and an exit's target. The smaller questions, which board breaks and where the player may
 * stand, are also asked directly. Each row brings its own story, so no row depends on an earlier
 * one.
 */
#include <gtest/gtest.h>

#include <map>

#include "FakeStory.h"
#include "rules/TileRules.h"

namespace {

using rules::TileStep;

// A property that is not in the map is read as an empty string, so the rules cannot tell a missing
// property from an empty one. The reader refers to props, which ends with this call, so the facts
// must keep values and not the reader.
rules::TileFacts tile(std::map<std::string, std::string> props) {
    return rules::TileFacts::read([&](const char* name) {
        auto it = props.find(name);
        return it == props.end() ? std::string() : it->second;
    });
}

TEST(TileRules, AStepOntoEachKindOfTile) {
    // On map14.tmx the body conditions work against the usual sense of a barrier: the way is free
    // while body_sizhi or body_qugan is unset and barred once it is set. The body_head way is
    // barred by body_head or xiong_head and opens again with map14_yuepu, but map14_yuepu does not
    // open the body_head_note way.
    struct Case {
        const char* name;
        std::map<std::string, std::string> props;
        // The first inner braces hold the flags that are set, the second the counts, such as
        // eleven of "note".
        FakeStory story;
        const char* map;
        // Matters for a Hole tile, which is Free when nothing is in front. Collidable is judged
        // first, so a tile with both is a Wall.
        bool objectAtHole;
        TileStep step;
        // A board breaks only on map07.tmx, with muban set and map7_dong_use_liusuan unset. The
        // step itself is still Free then, so the break shows in boardBroke and not in the step.
        bool boardBreaks;
    } cases[] = {
        {"no properties", {}, {}, "map01.tmx", false, TileStep::Free, false},
        {"some other property", {{"Sound", "creak"}}, {}, "map01.tmx", false, TileStep::Free, false},
        {"a wall", {{"Collidable", "true"}}, {}, "map01.tmx", false, TileStep::Wall, false},
        {"only \"true\" is true", {{"Collidable", "True"}}, {}, "map01.tmx", false, TileStep::Free, false},
        {"a hole with something in front", {{"Hole", "true"}}, {}, "map01.tmx", true, TileStep::Hole, false},
        {"a hole with nothing in front", {{"Hole", "true"}}, {}, "map01.tmx", false, TileStep::Free, false},
        {"a wall beats a hole",
         {{"Collidable", "true"}, {"Hole", "true"}},
         {},
         "map01.tmx",
         true,
         TileStep::Wall,
         false},
        {"a barrier whose flag is unset",
         {{"TempHole", "true"}, {"Condition", "gate_open"}},
         {},
         "map01.tmx",
         false,
         TileStep::Barrier,
         false},
        {"a barrier whose flag is set",
         {{"TempHole", "true"}, {"Condition", "gate_open"}},
         {{"gate_open"}},
         "map01.tmx",
         false,
         TileStep::Free,
         false},
        {"a barrier without a condition",
         {{"TempHole", "true"}},
         {},
         "map01.tmx",
         false,
         TileStep::Barrier,
         false},
        {"the limbs' way before the doll has them",
         {{"TempHole", "true"}, {"Condition", "body_sizhi"}},
         {},
         "map14.tmx",
         false,
         TileStep::Free,
         false},
        {"the limbs' way after",
         {{"TempHole", "true"}, {"Condition", "body_sizhi"}},
         {{"body_sizhi"}},
         "map14.tmx",
         false,
         TileStep::Barrier,
         false},
        {"the body's way after",
         {{"TempHole", "true"}, {"Condition", "body_qugan"}},
         {{"body_qugan"}},
         "map14.tmx",
         false,
         TileStep::Barrier,
         false},
        {"the head's way with the head out",
         {{"TempHole", "true"}, {"Condition", "body_head"}},
         {{"body_head"}},
         "map14.tmx",
         false,
         TileStep::Barrier,
         false},
        {"the head's way with the bear's head",
         {{"TempHole", "true"}, {"Condition", "body_head"}},
         {{"xiong_head"}},
         "map14.tmx",
         false,
         TileStep::Barrier,
         false},
        {"the head's way once the score is found",
         {{"TempHole", "true"}, {"Condition", "body_head"}},
         {{"body_head", "map14_yuepu"}},
         "map14.tmx",
         false,
         TileStep::Free,
         false},
        {"the note's way with the head out",
         {{"TempHole", "true"}, {"Condition", "body_head_note"}},
         {{"body_head", "map14_yuepu"}},
         "map14.tmx",
         false,
         TileStep::Barrier,
         false},
        {"the note's way before",
         {{"TempHole", "true"}, {"Condition", "body_head_note"}},
         {},
         "map14.tmx",
         false,
         TileStep::Free,
         false},
        {"the board before the acid",
         {{"TempHole", "true"}, {"Condition", "muban"}},
         {{"muban"}},
         "map07.tmx",
         false,
         TileStep::Free,
         true},
        {"the board after the acid",
         {{"TempHole", "true"}, {"Condition", "muban"}},
         {{"muban", "map7_dong_use_liusuan"}},
         "map07.tmx",
         false,
         TileStep::Free,
         false},
        {"a board elsewhere holds",
         {{"TempHole", "true"}, {"Condition", "muban"}},
         {{"muban"}},
         "map05.tmx",
         false,
         TileStep::Free,
         false},
        {"no board at all",
         {{"TempHole", "true"}, {"Condition", "muban"}},
         {},
         "map07.tmx",
         false,
         TileStep::Barrier,
         false},
        {"an open exit",
         {{"Exit", "true"}, {"MapName", "map02.tmx"}, {"Door", "d01"}},
         {},
         "map01.tmx",
         false,
         TileStep::Exit,
         false},
        {"an exit whose lock is off",
         {{"Exit", "true"}, {"Condition", "locked"}, {"MapName", "map02.tmx"}},
         {},
         "map01.tmx",
         false,
         TileStep::Exit,
         false},
        {"a locked exit",
         {{"Exit", "true"}, {"Condition", "locked"}, {"Text", "锁着"}},
         {{"locked"}},
         "map01.tmx",
         false,
         TileStep::Locked,
         false},
        // The gate asks while leaving would be ending 1; with twelve pages it is the way on.
        {"the gate with eleven pages",
         {{"Exit", "true"}, {"MapName", "end_1"}, {"Door", "gate"}},
         {{}, {{"note", 11}}},
         "map01.tmx",
         false,
         TileStep::Asks,
         false},
        {"the gate once I answered that I leave",
         {{"Exit", "true"}, {"MapName", "end_1"}, {"Door", "gate"}},
         {{"map01_gate_go"}},
         "map01.tmx",
         false,
         TileStep::Exit,
         false},
        {"the gate with twelve pages",
         {{"Exit", "true"}, {"MapName", "end_1"}, {"Door", "gate"}},
         {{}, {{"note", 12}}},
         "map01.tmx",
         false,
         TileStep::Exit,
         false},
        {"a locked gate says its lock, it does not ask",
         {{"Exit", "true"}, {"MapName", "end_1"}, {"Condition", "locked"}, {"Text", "锁着"}},
         {{"locked"}},
         "map01.tmx",
         false,
         TileStep::Locked,
         false},
    };
    for (const Case& c : cases) {
        rules::TileVerdict v = rules::judgeTile(tile(c.props), c.story, c.map, c.objectAtHole);
        // An asking gate must hand over both the question and where leaving leads. The row sets no
        // Text, so "map01_gate" comes from the rules and not from the tile.
        if (c.step == TileStep::Asks) {
            EXPECT_EQ(v.text, "map01_gate") << c.name;
            EXPECT_EQ(v.map, "end_1") << c.name;
        }
        EXPECT_EQ(v.step, c.step) << c.name;
        EXPECT_EQ(v.boardBroke != nullptr, c.boardBreaks) << c.name;
    }
}

// DoorType is read as a leading number: "2 " gives 2, while "stairs" and a missing property both
// give 0.
TEST(TileRules, AnExitSaysWhereItGoes) {
    struct Case {
        const char* doorType;
        int number;
    } cases[] = {{"", 0}, {"1", 1}, {"2", 2}, {"7", 7}, {"2 ", 2}, {"stairs", 0}};
    for (const Case& c : cases) {
        std::map<std::string, std::string> props = {
            {"Exit", "true"}, {"MapName", "map02.tmx"}, {"Door", "d01"}, {"Text", "门"}};
        // The empty case leaves the property out altogether instead of storing an empty value.
        if (*c.doorType) props["DoorType"] = c.doorType;
        rules::TileVerdict v = rules::judgeTile(tile(props), FakeStory{}, "map01.tmx", false);
        EXPECT_EQ(v.map, "map02.tmx");
        EXPECT_EQ(v.door, "d01");
        EXPECT_EQ(v.doorType, c.number) << "\"" << c.doorType << "\"";
    }
}

// The board is found by map, tile condition and story together. Its clears include muban, the very
// flag the tile's condition reads, so once they are taken the same tile judges as a Barrier, like
// the row with no board at all.
TEST(TileRules, TheBoardTakesItsFlagsAndFrightensThePlayer) {
    const rules::BoardBreak* board = rules::boardBreakAt("map07.tmx", "muban", FakeStory{{"muban"}});
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->hole, "map7_dong");
    EXPECT_STREQ(board->clears[0], "map5_muban");
    EXPECT_STREQ(board->clears[1], "muban");
    EXPECT_FLOAT_EQ(board->shakeSeconds, 2.0f);
    EXPECT_FLOAT_EQ(board->shakeStrength, 10.0f);
    EXPECT_FLOAT_EQ(board->iconSeconds, 2.0f);
    EXPECT_STREQ(board->iconTag, "map7_dong_muban");
}

// isStandable sees the tile alone, without story or surroundings, so it is stricter than a step in
// one way and looser in another: a Hole is refused whatever stands in front, and a TempHole is
// accepted whatever its flag says.
TEST(TileRules, WhereTheMapChecksLetThePlayerStand) {
    EXPECT_TRUE(rules::isStandable(tile({})));
    EXPECT_TRUE(rules::isStandable(tile({{"TempHole", "true"}, {"Condition", "x"}})));
    for (const char* blocking : {"Collidable", "Hole", "Exit"})
        EXPECT_FALSE(rules::isStandable(tile({{blocking, "true"}}))) << blocking;
    // These four are the conditions that map14.tmx turns round; muban is a barrier of the ordinary
    // kind.
    for (const char* fixed : {"body_sizhi", "body_qugan", "body_head", "body_head_note"})
        EXPECT_TRUE(rules::isFixedBarrier(fixed)) << fixed;
    EXPECT_FALSE(rules::isFixedBarrier("muban"));
}

} // namespace
