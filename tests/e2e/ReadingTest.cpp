// The reader's settings played through the program with keys alone: the settings screen sets an
// instant text and auto-forward with its delay, and a new game's thoughts then go by themselves,
// each line whole at once and standing for the delay, with no press at all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RouteHarness.h"

namespace {

using Json = nlohmann::json;
using route_test::Route;

TEST(Reading, InstantTextAndAutoForwardFromTheSettingsPlayTheThoughtsWithoutAPress) {
    Route route(4000);
    const std::string early = route.writable() + "/../early.json";
    // Settings (the third entry); down to the text speed, right twice to "瞬间"; down, Enter ticks
    // auto-forward; down, left to "2.5 秒"; Escape back; up twice to start. Then not one key.
    const route_test::Part& part = route.playText(R"(1 wait 600 "focusedTag":301,"active":true,"keys":true
+2 press down
+2 press down
+2 wait 10 "focusedTag":302
+2 press return
+1 wait 120 "type":"SettingScene"
+70 press down
+2 press down
+2 press down
+2 wait 10 "focusedTag":3002
+2 press right
+2 press right
+2 press down
+2 press return
+2 press down
+2 press left
+2 press escape
+1 wait 200 "focusedTag":302,"active":true,"keys":true
+2 press up
+2 press up
+2 wait 10 "focusedTag":301
+2 press return
+1 wait 600 "dialog":{"mid":"map01.tmx","typed":true
+140 dump )" + early + R"(
+1 wait 20 "dialog":{"mid":"map01_zb_2","typed":true
+1 wait 160 "dialog":{"mid":"map01_zb_3","typed":true
+1 wait 160 "dialog":{"mid":"map01_zb_4","typed":true
+1 wait 160 "dialog":{"mid":"map01_zb_5","typed":true
+1 wait 160 "dialog":null
+1 quit
)");
    ASSERT_EQ(part.code, 0) << route.trouble();
    EXPECT_EQ(route.setting("text_interval"), "0");
    EXPECT_EQ(route.setting("auto_forward"), "1");
    EXPECT_EQ(route.setting("auto_forward_delay"), "2.5");
    // 140 frames (2.33 s) after the first line showed, whole, it still stands: the delay is 2.5 s.
    const Json first = e2e_test::gameOf(Json::parse(e2e_test::slurp(early), nullptr, false));
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["dialog"]["mid"], "map01.tmx");
    EXPECT_TRUE(first["visible"]["dialogSprite"].get<bool>());
    EXPECT_TRUE(part.game["visible"]["inputLayer"].get<bool>()) << "the talk is over, the player walks";
    route.expectCleanLog();
}

} // namespace
