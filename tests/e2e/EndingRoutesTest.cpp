// The five endings and every kind of death, each played by its route of tests/routes/ from the
// title of a fresh writable folder with keys alone: the game-over screen of its kind at the end,
// the slots it saved on the way read back from the database, a few facts of the story it must
// have left, and a log with no trouble in it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "RouteHarness.h"
#include "rules/Endings.h"

namespace {

using route_test::Goal;
using route_test::Route;

struct RouteCase {
    const char* name; // the test's name
    const char* script;
    int kind;                                       // the game-over screen it ends on
    std::vector<std::pair<int, const char*>> slots; // slot, the map it holds
    std::vector<std::pair<const char*, int>> items; // item, count in the live story
    std::vector<std::pair<const char*, int>> flags; // flag, 1 set or 0 not
    std::vector<int> emptySlots;                    // slots the route never wrote
};

// What gtest prints for a case (and ctest shows in its name).
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.script;
}

std::string nameOf(const ::testing::TestParamInfo<RouteCase>& info) {
    return info.param.name;
}

class EndingRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(EndingRoutes, ReachTheirEndThroughTheRealInput) {
    const RouteCase& c = GetParam();
    Route route;
    const route_test::Part& part = route.play(c.script);
    route.expectGoal(part, Goal::gameOver(c.kind));
    for (const auto& [slot, map] : c.slots)
        route.expectSaved(slot, map);
    for (int slot : c.emptySlots)
        EXPECT_FALSE(route.slot(slot).written) << "slot " << slot;
    for (const auto& [item, count] : c.items)
        EXPECT_EQ(route.items(item), count) << item;
    for (const auto& [flag, set] : c.flags)
        EXPECT_EQ(route.flag(flag) > 0, set == 1) << flag;
    // An ending is found once its screen shows; a death finds none.
    const int place = rules::endingOfKind(c.kind);
    EXPECT_EQ(route.setting("endings_found"), place < 0 ? "" : std::to_string(1 << place));
    route.expectCleanLog();
    RecordProperty("seconds", std::to_string(part.seconds));
}

// The two endings past the forest save into every slot on the same maps.
const std::vector<std::pair<int, const char*>> kAllSixSlots = {{1, "map34.tmx"}, {2, "map29.tmx"},
                                                               {3, "map12.tmx"}, {4, "map16.tmx"},
                                                               {5, "map19.tmx"}, {6, "map20.tmx"}};

const RouteCase kRoutes[] = {
    // Out through the gate at once: no page, no save; the car.
    {"Ending1", "ending1.script", 3, {}, {{"note", 0}}, {{"map01.tmx_zibai", 1}}, {1, 2}},
    // The fridge falls on whoever stands under it; the load puts back the story of slot 1 (two
    // pages, the kitchen unvisited), and the meat kills a second time.
    {"DeathFridge",
     "death-fridge.script",
     0,
     {{1, "map02.tmx"}},
     {{"note", 2}},
     {{"map03.tmx_zibai", 1}, {"map03_bingxiang_move", 1}},
     {2}},
    // The house, the lane, the orchard, the yard and the doll house with all their pages, slots 1
    // to 4; the girl's heart in the doll.
    {"Ending2",
     "ending2.script",
     4,
     {{1, "map02.tmx"}, {2, "map07.tmx"}, {3, "map12.tmx"}, {4, "map16.tmx"}},
     {{"note", 31}, {"map14_tangyao", 1}, {"body_heart", 0}},
     {{"body_heart", 1}, {"map15_girl", 1}},
     {5, 6}},
    // The house's sixteen pages and the sugar tin's: seventeen, too few for the forest; the doll
    // has the cloth heart, the girl walked away.
    {"Ending3",
     "ending3.script",
     5,
     {{1, "map02.tmx"}, {2, "map07.tmx"}, {3, "map12.tmx"}, {4, "map16.tmx"}},
     {{"note", 17}, {"map14_tangyao", 1}, {"suger", 0}, {"lazhu", 0}},
     {{"xiong_heart", 1}, {"map15_girl_move", 1}, {"body_heart", 0}},
     {5, 6}},
    {"DeathEye", "death-eye.script", 1, {}, {{"note", 0}}, {{"map04.tmx_zibai", 1}}, {1}},
    // Exactly twelve pages open the lane; the bear lies across the orchard's north path.
    {"DeathBear",
     "death-bear.script",
     2,
     {{1, "map02.tmx"}},
     {{"note", 12}, {"niaoshao", 0}},
     {{"map11.tmx_zibai", 1}, {"map12_bear_condition", 1}},
     {2}},
    // Through the forest, the hut and the cabinet as the true end goes, but home from the dusk
    // without a look behind the oak: the dinner that waits.
    {"Ending4",
     "ending4.script",
     6,
     kAllSixSlots,
     {{"note", 41}},
     {{"xiong_heart", 1}, {"map33_lu", 1}, {"open_guizi", 1}, {"dreame", 0}, {"body_heart", 0}},
     {}},
    // The lamp left unlit and the cabinet shut, then the dream's whole way to the lake: she does
    // not know me.
    {"Ending5",
     "ending5.script",
     7,
     kAllSixSlots,
     {{"note", 40}},
     {{"xiong_heart", 1}, {"map33_lu", 1}, {"dreame", 1}, {"open_guizi", 0}, {"body_heart", 0}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Shipped, EndingRoutes, ::testing::ValuesIn(kRoutes), nameOf);

} // namespace
