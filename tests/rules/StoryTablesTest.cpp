// The smaller tables: the cut-scene codes, the state commands, the locks, the body parts and what
// a gain sets.
#include <gtest/gtest.h>

#include "FakeStory.h"
#include "rules/BodyParts.h"
#include "rules/ChainCodes.h"
#include "rules/CodeLocks.h"
#include "rules/ItemGains.h"
#include "rules/StateCommands.h"
#include "rules/StoryKeys.h"

namespace {

using rules::ChainAction;

// Where two known words share one code, one of them decides: "player_forward_light#x" is
// PlayerForward, not Light. The known word may also stand behind the hash, as in
// "go#change_map39".
TEST(ChainCodes, EachCodeIsReadOneWay) {
    struct Case {
        const char* code;
        // The hash makes an action code, so "nothing#x" counts as one although its action is None,
        // while "light" without a hash does not. "-3" ends nothing, unlike "-1" and "-2".
        bool ends, delay, action, stopsTheBox;
        ChainAction what;
        // What follows the first hash, uncut: "sister_backward#a#b" gives "a#b", and "light#"
        // gives an empty string, the same as a code without a hash.
        const char* talk;
    } cases[] = {
        {"0", true, false, false, true, ChainAction::None, ""},
        {"-1", true, false, false, true, ChainAction::None, ""},
        {"-2", true, false, false, true, ChainAction::None, ""},
        {"-3", false, false, false, false, ChainAction::None, ""},
        {"delay", false, true, false, false, ChainAction::None, ""},
        {"map38_talk_2", false, false, false, false, ChainAction::None, ""},
        {"player_forward#map38_talk_5", false, false, true, true, ChainAction::PlayerForward, "map38_talk_5"},
        {"sister_backward#a#b", false, false, true, true, ChainAction::SisterBackward, "a#b"},
        {"light#", false, false, true, true, ChainAction::Light, ""},
        {"go#change_map39", false, false, true, true, ChainAction::ChangeMap39, "change_map39"},
        {"player_forward_light#x", false, false, true, true, ChainAction::PlayerForward, "x"},
        {"nothing#x", false, false, true, true, ChainAction::None, "x"},
        {"light", false, false, false, false, ChainAction::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::endsChain(c.code), c.ends) << c.code;
        EXPECT_EQ(rules::isDelay(c.code), c.delay) << c.code;
        EXPECT_EQ(rules::isActionCode(c.code), c.action) << c.code;
        EXPECT_EQ(rules::stopsAutoPlay(c.code), c.stopsTheBox) << c.code;
        EXPECT_EQ(rules::isReservedCode(c.code), c.ends || c.delay || c.action) << c.code;
        EXPECT_EQ(rules::actionOf(c.code), c.what) << c.code;
        EXPECT_EQ(rules::talkAfterAction(c.code), c.talk) << c.code;
    }
}

// A state can yield several commands, but known words do not simply add up:
// "savestate_change_map24" gives SetFlag and ShrinkShadow, while "shake_dead_eye" gives Fright
// without the GameOver that "dead_eye" alone gives.
TEST(StateCommands, ACommandRunsItsRowsGroupByGroup) {
    using C = rules::StateCommand;
    struct Case {
        const char* state;
        std::vector<C> commands;
    } cases[] = {
        {"0", {}},
        {"savestate", {C::SetFlag}},
        {"savestate_open_guizi", {C::SetFlag}},
        {"savestate_tsw_qiaogun", {C::SetFlag, C::PoseObject}},
        {"dead_eye", {C::GameOver}},
        {"shake", {C::Fright}},
        {"shake_dead_eye", {C::Fright}},
        {"fall_stone", {C::Fright}},
        {"map7_keybox", {C::OpenLock}},
        {"change_map25", {C::ShrinkShadow}},
        {"savestate_change_map24", {C::SetFlag, C::ShrinkShadow}},
        {"listen_note", {C::ListenNote}},
        {"delete_key", {}},
    };
    for (const Case& c : cases) {
        std::vector<C> got;
        for (const rules::StateCommandRow* row : rules::commandsOf(c.state))
            got.push_back(row->command);
        // Comparing whole vectors checks order and count too, so SetFlag must come before
        // PoseObject in "savestate_tsw_qiaogun".
        EXPECT_EQ(got, c.commands) << c.state;
    }
    // What each command then does is the story machine's (StoryMachineTest).
}

// Leading zeros count: lock 3 takes "0191" and refuses "191", and lock 1 refuses "05", which a
// comparison as numbers could not tell apart. An empty entry gets the wrong-code line.
TEST(CodeLocks, TheAnswersAreComparedAsText) {
    struct Case {
        int lock;
        const char* code;
        const char* line;
    } cases[] = {
        {1, "5", "map7_key_right"},       {1, "05", "map7_key_wrong"},    {1, "", "map7_key_wrong"},
        {2, "23", "map15_tuzi_right"},    {2, "023", "map15_tuzi_wrong"}, {3, "0191", "map16_keybox_right"},
        {3, "191", "map16_keybox_wrong"},
    };
    for (const Case& c : cases) {
        const rules::CodeLock* lock = rules::lockById(c.lock);
        ASSERT_NE(lock, nullptr) << c.lock;
        EXPECT_STREQ(rules::lineAfterCode(*lock, c.code), c.line) << c.lock << " " << c.code;
    }
    // A lookup that finds nothing returns null, and a name must match whole: "map16" is the start
    // of "map16_keybox" but opens no lock.
    EXPECT_EQ(rules::lockById(4), nullptr);
    EXPECT_EQ(rules::lockOpenedBy("map16_keybox")->id, 3);
    EXPECT_EQ(rules::lockOpenedBy("map16"), nullptr);
}

// The parts are tried in a fixed order, limbs, trunk, head, heart, so having only body_qugan still
// asks for the limbs. With all four found the word is empty.
TEST(BodyParts, TheWordIsTheFirstPartStillMissing) {
    struct Case {
        std::set<std::string> flags;
        const char* word;
    } cases[] = {
        {{}, "四肢"},
        {{"body_sizhi"}, "躯干"},
        {{"body_sizhi", "body_qugan"}, "头"},
        {{"body_qugan"}, "四肢"},
        {{"body_sizhi", "body_qugan", "body_head"}, "心脏"},
        {{"body_sizhi", "body_qugan", "body_head", "body_heart"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::missingPartWord(FakeStory{c.flags}), c.word);
    // Both %s marks are replaced, and text without one comes back unchanged, stray percent signs
    // included, which a printf-style formatter would not promise.
    EXPECT_EQ(rules::withPartWord("把%s找回来，%s", "头"), "把头找回来，头");
    EXPECT_EQ(rules::withPartWord("100% %d", "头"), "100% %d");
}

// What a gain writes is the story machine's (StoryMachineTest); here, when the girl leaves.
TEST(ItemGains, OnlyAPartOfTheGirlSendsHerAwayAndOnlyOnceHerHeadIsGiven) {
    // Two conditions must hold together: body_qugan fails for want of body_head, and xiong_heart
    // fails even with body_head set.
    struct Case {
        const char* item;
        std::set<std::string> flags;
        bool girlLeaves;
    } cases[] = {
        {"map14_tangyao", {"body_head"}, false},
        {"xiong_heart", {"body_head"}, false},
        {"body_qugan", {"body_sizhi"}, false},
        {"body_heart", {"body_head"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::gainSendsTheGirlAway(c.item, FakeStory{c.flags}), c.girlLeaves) << c.item;
    // the flag each part sets is one the story knows
    for (const rules::BodyPart& part : rules::kBodyParts)
        EXPECT_NE(storykeys::findStoryKey(rules::gotFlagOf(part.key).c_str(), storykeys::Kind::Flag), nullptr)
            << part.key;
}

} // namespace
