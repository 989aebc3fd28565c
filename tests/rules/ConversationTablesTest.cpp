// The tables of the conversations: where a press at an object leads, how the girl's and the
// doll's lines pick their part, where each option goes, how the stone bears turn, and what the
// end of a cut-scene leads to on each map.
#include <gtest/gtest.h>

#include "FakeStory.h"
#include "rules/ChainCodes.h"
#include "rules/Choices.h"
#include "rules/Conversations.h"
#include "rules/StateCommands.h"

namespace {

using rules::OptionEffect;

TEST(Conversations, ThePressOpensTheLineTheStartRulesLeave) {
    struct Case {
        const char* name;
        // The story of a case holds just the flags listed, so rows do not build on one another and
        // their order has no effect.
        std::set<std::string> flags;
        // Two facts that come from outside the story's flags. Empty braces leave them at their
        // defaults; the first one set silences map02_phone, the second silences map15_girl.
        rules::StartFacts facts;
        const char* line; // "" when nothing is said
        // Flags the start hands back for the caller to set. The rule does not set them itself, so
        // a caller that drops them stops the story from moving on.
        std::vector<std::string> sets;
    } cases[] = {
        {"-1", {}, {}, "", {}},
        {"map02_phone", {}, {}, "map02_phone", {}},
        {"map02_phone", {}, {true, false}, "", {}},
        {"map13_wood_box", {}, {}, "", {}},
        {"map13_wood_box", {"paint_line"}, {}, "map13_wood_box", {}},
        {"map15_girl", {}, {false, true}, "", {}},
        {"map15_girl", {}, {}, "map15_girl", {}},
        {"map15_xiong1", {"map15_girl_move"}, {}, "map15_xiong1", {}},
        {"map15_xiong1", {"map15_girl_move", "map15_girl"}, {}, "map15_xiong_001", {"map15_xiong_jieshao"}},
        {"map15_xiong1",
         {"map15_girl_move", "map15_girl", "map15_xiong_jieshao"},
         {},
         "map15_xiong_help",
         {}},
        {"map15_xiong1", {"map15_girl_move", "map15_girl", "map15_xiong1"}, {}, "map15_xiong1", {}},
        {"map01_tsw", {}, {}, "map01_tsw", {}},
        {"map01_tsw", {"tsw_qiaogun"}, {}, "tsw_qiaogun_use_2", {}},
        {"map01_tsw", {"tsw_qiaogun", "tsw_masheng"}, {}, "", {}},
        {"heart_box", {"open_guizi"}, {}, "heart_key_used_3", {}},
        // Before 团团 is home the bears say why they do not move; after the riddle they are done.
        {"map33_bear_2", {}, {}, "map33_stone_still", {}},
        {"map33_bear_2", {"map33_bear_state_right"}, {}, "map33_bear_2", {}},
        {"map33_bear_2", {"map33_lu"}, {}, "map33_stone_done", {}},
        // Only her heart left: her own question. Gone (given or taken away) she says nothing here.
        {"map15_girl", {"body_head"}, {}, "map15_girl_heart", {}},
        {"map15_girl", {"body_head", "body_heart"}, {}, "map15_girl", {}},
        // A save point while I carry her heart warns before it writes a slot; once the doll has it
        // the candle is itself again.
        {"SavePoint", {"body_heart_get"}, {}, "SavePoint_heart", {}},
        {"SavePoint", {"body_heart_get", "body_heart"}, {}, "SavePoint", {}},
        {"SavePoint", {}, {}, "SavePoint", {}},
    };
    for (const Case& c : cases) {
        // The rows of map15_xiong1 show why the returned flags matter. With map15_girl set, the
        // press opens map15_xiong_001 and returns map15_xiong_jieshao; once that flag is in the
        // story, the same press opens map15_xiong_help instead.
        rules::Start start = rules::conversationStart(c.name, FakeStory{c.flags}, c.facts);
        EXPECT_EQ(start.line, c.line) << c.name;
        // Compared as a list, so a start that sets more flags than expected fails as well.
        EXPECT_EQ(start.setFlags, c.sets) << c.name;
    }

    // Map files and line names count as a talk of their own; the bare code "0" does not.
    EXPECT_TRUE(rules::namesItsOwnTalk("map05.tmx"));
    EXPECT_TRUE(rules::namesItsOwnTalk("map14_renou_last"));
    EXPECT_TRUE(rules::namesItsOwnTalk("map01_gate")) << "the gate's question, opened by the gate itself";
    EXPECT_FALSE(rules::namesItsOwnTalk("0"));
    // Silent once its own flag is set; the fallen flower speaks every time.
    EXPECT_TRUE(rules::silencedByOwnFlag("map02_phone", "map02_phone", FakeStory{{"map02_phone"}}));
    // Same situation as the phone above, with its own flag set, but this line is an exception and
    // keeps talking.
    EXPECT_FALSE(rules::silencedByOwnFlag("map5_flower2", "map5_flower2", FakeStory{{"map5_flower2"}}));
    // Without the flag the phone is not silenced, so it is the flag that decides and not the name.
    EXPECT_FALSE(rules::silencedByOwnFlag("map02_phone", "map02_phone", FakeStory{}));
    EXPECT_FALSE(rules::animatesWhenExamined("map16_keybox"));
    EXPECT_TRUE(rules::animatesWhenExamined("map02_phone"));
    // The rope waits at the well for the crowbar.
    EXPECT_TRUE(rules::useWaits("tsw_masheng_use_1", FakeStory{}));
    // The flag tsw_qiaogun ends the wait.
    EXPECT_FALSE(rules::useWaits("tsw_masheng_use_1", FakeStory{{"tsw_qiaogun"}}));
    // The wait belongs to the rope's line: the crowbar's own line goes ahead with no flag set.
    EXPECT_FALSE(rules::useWaits("tsw_qiaogun_use_1", FakeStory{}));
}

TEST(Conversations, TheGirlAndTheDollPickThePartTheStoryHasReached) {
    struct Case {
        const char* next;
        std::set<std::string> flags;
        // How many of a thing are carried; a thing that is not listed counts as none.
        std::map<std::string, int> counts;
        // The part the line is about, or empty when the rewrite names none.
        const char* thingid;
        std::vector<int> stills;
        // Among these rows, takes is true just for map15_lose_sizhi_1 and fills just for
        // map14_renou02.
        bool takes, fills;
    } cases[] = {
        {"map15_girl_2", {}, {}, "", {2}, false, false},
        {"map15_girl_2", {"body_sizhi"}, {}, "body_qugan", {3}, false, false},
        {"map15_girl_2", {"body_sizhi", "body_qugan"}, {}, "body_head", {3, 4}, false, false},
        {"map15_girl_2", {"body_sizhi", "body_qugan", "body_head"}, {}, "body_heart", {3, 4}, false, false},
        {"map15_lose_sizhi_1", {}, {}, "body_sizhi", {}, true, false},
        {"map15_lose_sizhi_1", {"body_sizhi", "body_qugan"}, {}, "body_head", {}, true, false},
        {"map15_lose_sizhi_1", {"body_sizhi", "body_qugan", "body_head"}, {}, "body_heart", {}, true, false},
        {"map15_lose_sizhi_1",
         {"body_sizhi", "body_qugan", "body_head"},
         {{"xiong_heart", 1}},
         "xiong_heart",
         {},
         true,
         false},
        {"map14_renou02", {}, {}, "", {}, false, true},
        {"map02_phone", {"body_sizhi"}, {}, "", {}, false, false},
    };
    // The parts follow one order: body_sizhi, body_qugan, body_head, body_heart. The flags tell
    // how far it has got, so with the first two set the next part is body_head. The last step has
    // a variant: carrying xiong_heart makes that the part taken instead of body_heart. map02_phone
    // shows that a line outside these talks is left alone even when a part's flag is set.
    for (const Case& c : cases) {
        rules::LineRewrite r = rules::rewriteFor(c.next, FakeStory{c.flags, c.counts});
        // Several rows share the same line, so the message adds the number of flags to tell them
        // apart.
        EXPECT_EQ(r.thingid, c.thingid) << c.next << " " << c.flags.size();
        EXPECT_EQ(r.girlStills, c.stills) << c.next << " " << c.flags.size();
        EXPECT_EQ(r.takesPart, c.takes) << c.next;
        EXPECT_EQ(r.fillsPartWord, c.fills) << c.next;
    }
}

TEST(Choices, EachAnswerMeetsTheFirstRowThatMatches) {
    struct Case {
        // The number of the answer. In these rows 1 and 2 lead somewhere, while 3 and 4 close the
        // box.
        int option;
        const char* question;
        const char* object;
        // True when the object is a thing to be picked up: the first answer at map08_knife then
        // gives PickUp instead of going on with a numbered line.
        bool item;
        std::set<std::string> flags;
        std::map<std::string, int> counts;
        OptionEffect effect;
        // Filled for ContinueWith and ModelScene; the other effects in the table come with an
        // empty line.
        const char* line;
    } cases[] = {
        {1, "SavePoint", "SavePoint", false, {}, {}, OptionEffect::Save, ""},
        {2, "SavePoint", "SavePoint", false, {}, {}, OptionEffect::ContinueWith, "SavePoint_2"},
        // No answer kills at once: each goes on to the line that says what happens.
        {1, "chouti_q", "chouti", false, {}, {}, OptionEffect::ContinueWith, "chouti_1"},
        {1, "chourou_q", "chourou", false, {}, {}, OptionEffect::ContinueWith, "chourou_1"},
        {1, "map15_xiong_help", "map15_xiong1", false, {}, {}, OptionEffect::ContinueWith, "map15_xiong_007"},
        {2,
         "map15_xiong_help",
         "map15_xiong1",
         false,
         {},
         {},
         OptionEffect::ContinueWith,
         "map15_xiong_no_suger"},
        {2,
         "map15_xiong_help",
         "map15_xiong1",
         false,
         {},
         {{"suger", 1}},
         OptionEffect::ContinueWith,
         "map15_xiong_have_suger"},
        {1, "map14_renou02", "map14_renou", false, {}, {}, OptionEffect::ContinueWith, "map14_renou_empty"},
        {1,
         "map14_renou02",
         "map14_renou",
         false,
         {},
         {{"body_qugan", 1}, {"xiong_heart", 1}},
         OptionEffect::ContinueWith,
         "map15_girl_option2"},
        {1,
         "map14_renou02",
         "map14_renou",
         false,
         {},
         {{"xiong_heart", 1}},
         OptionEffect::ContinueWith,
         "map15_girl_option5"},
        {1,
         "map15_girl_option1",
         "map14_renou",
         false,
         {},
         {},
         OptionEffect::ContinueWith,
         "map15_girl_option1_1"},
        // The doll's other questions: "wait" puts the box away.
        {1, "map15_girl_option3", "map14_renou", false, {}, {}, OptionEffect::Close, ""},
        {2,
         "map15_girl_option3",
         "map14_renou",
         false,
         {},
         {},
         OptionEffect::ContinueWith,
         "map15_lose_sizhi"},
        {2, "map14_renou02", "map14_renou", false, {}, {}, OptionEffect::Close, ""},
        {1, "map15_girl_q", "map15_girl", false, {}, {}, OptionEffect::ContinueWith, "map15_girl_1"},
        {2, "map15_girl_q", "map15_girl", false, {}, {}, OptionEffect::Close, ""},
        {2, "map15_girl_q", "map15_girl", false, {"body_head"}, {}, OptionEffect::GirlWalks, ""},
        {2, "map15_girl_q", "map15_girl", false, {"body_head", "body_heart"}, {}, OptionEffect::Close, ""},
        {1,
         "map15_wanouxiong",
         "map15_wanouxiong",
         false,
         {},
         {},
         OptionEffect::ContinueWith,
         "map15_wanouxiong_1_1"},
        {1,
         "map15_wanouxiong",
         "map15_wanouxiong",
         false,
         {},
         {{"map14_yuepu", 1}},
         OptionEffect::ContinueWith,
         "map15_wanouxiong_3_1"},
        {1, "map33_bear_3", "map33_bear_3", false, {}, {}, OptionEffect::TurnBear, ""},
        {2, "map33_bear_3", "map33_bear_3", false, {}, {}, OptionEffect::Close, ""},
        {1,
         "map07_moxing_knife_use_1",
         "map7_moxing",
         false,
         {},
         {},
         OptionEffect::ModelScene,
         "map07_moxing_knife_use_1_1"},
        // The heart's own question answers as her first one did.
        {1,
         "map15_girl_heart_q",
         "map15_girl",
         false,
         {"body_head"},
         {},
         OptionEffect::ContinueWith,
         "map15_girl_1"},
        {2, "map15_girl_heart_q", "map15_girl", false, {"body_head"}, {}, OptionEffect::GirlWalks, ""},
        {1, "SavePoint_heart_q", "SavePoint", false, {}, {}, OptionEffect::Save, ""},
        {2,
         "map07_moxing_knife_use_1",
         "map7_moxing",
         false,
         {},
         {},
         OptionEffect::ContinueWith,
         "map07_moxing_knife_use_1_2"},
        {1, "map08_knife", "map08_knife", true, {}, {}, OptionEffect::PickUp, ""},
        {2, "map08_knife", "map08_knife", true, {}, {}, OptionEffect::ContinueWith, "map08_knife_2"},
        {1, "map03_kaiguan", "map03_kaiguan", false, {}, {}, OptionEffect::ContinueWith, "map03_kaiguan_1"},
        // Database text makes a name, never a format.
        {1, "q", "%s%n", false, {}, {}, OptionEffect::ContinueWith, "%s%n_1"},
        {3, "map03_kaiguan", "map03_kaiguan", false, {}, {}, OptionEffect::Close, ""},
        {4, "map03_kaiguan", "map03_kaiguan", false, {}, {}, OptionEffect::Close, ""},
    };
    // Order decides where several rows could match. At map14_renou02, carrying body_qugan and
    // xiong_heart together gives map15_girl_option2; xiong_heart alone gives map15_girl_option5,
    // and neither gives map14_renou_empty. A new row placed too early would hide the ones after
    // it.
    for (const Case& c : cases) {
        // Where no special row applies, the line is the object's name, an underscore and the
        // answer's number: answer 1 at map03_kaiguan goes on with map03_kaiguan_1. The object is
        // used and not the question, so question "q" at "%s%n" gives "%s%n_1".
        rules::OptionOutcome out =
            rules::chooseOption(c.option, c.question, c.object, c.item, FakeStory{c.flags, c.counts});
        EXPECT_EQ(out.effect, c.effect) << c.option << " " << c.question << " at " << c.object;
        EXPECT_EQ(out.line, c.line) << c.option << " " << c.question << " at " << c.object;
    }
    // Having no row is a null pointer, so a caller must test it before reading the row.
    EXPECT_EQ(rules::optionRowFor(3, "SavePoint", "SavePoint", false), nullptr);
}

TEST(Choices, TheRoutesListEveryLineAnOptionMayGoOnWith) {
    struct Case {
        int option;
        const char* question;
        const char* object;
        // The candidates are listed whatever the story says, since optionRoute is given no story.
        // map15_xiong_help therefore lists the line with suger and the one without, where
        // chooseOption picks one by the count.
        std::vector<std::string> lines;
        // numbered marks a line built from the object's name and the answer's number. needsObject
        // marks a route that depends on the object, so asking with an empty object does not give
        // the real one.
        bool numbered, needsObject;
    } cases[] = {
        {1, "map15_xiong_help", "", {"map15_xiong_007"}, false, false},
        {2, "map15_xiong_help", "", {"map15_xiong_no_suger", "map15_xiong_have_suger"}, false, false},
        {1,
         "map14_renou02",
         "map14_renou",
         {"map15_girl_option1", "map15_girl_option2", "map15_girl_option3", "map15_girl_option4",
          "map15_girl_option5", "map14_renou_empty"},
         false,
         true},
        {1, "map33_bear_1", "", {"map33_open_lock"}, false, false},
        {1, "anything", "", {"_1"}, true, true},
        {2, "map02_q", "map02_phone", {"map02_phone_2"}, true, true},
        {1, "SavePoint", "SavePoint", {}, false, true},
    };
    for (const Case& c : cases) {
        // With an empty object the numbered form is left with its ending alone, which is why
        // "anything" gives "_1"; with map02_phone as the object, answer 2 gives map02_phone_2.
        rules::OptionRoute r = rules::optionRoute(c.option, c.question, c.object, false);
        // The lists are compared in order, so moving rows about shows up here even if the same
        // lines remain.
        EXPECT_EQ(r.lines, c.lines) << c.option << " " << c.question;
        EXPECT_EQ(r.numbered, c.numbered) << c.option << " " << c.question;
        EXPECT_EQ(r.needsObject, c.needsObject) << c.option << " " << c.question;
    }
}

TEST(Choices, TheBearsCycleAndStandRightOnlyAtTheirStates) {
    struct Case {
        const char* question;
        int bear;
    } names[] = {{"map33_bear_1", 0},
                 {"map33_bear_4_q", 3},
                 {"map33_bear_", -1},
                 {"map33_bear_5", -1},
                 {"xmap33_bear_1", -1}};
    // The number in the name counts from 1 and the result from 0, so map33_bear_4_q gives 3; an
    // ending after the number is allowed. -1 means no bear: the number is missing, it is above 4,
    // or the name does not begin with the prefix.
    for (const auto& n : names)
        EXPECT_EQ(rules::bearOf(n.question), n.bear) << n.question;
    EXPECT_EQ(rules::nextBearState(1), 2);
    EXPECT_EQ(rules::nextBearState(2), 3);
    // After 3 it goes back to 1. A state is never 0, unlike the bear numbers above.
    EXPECT_EQ(rules::nextBearState(3), 1);
    // The wrong set differs from the right one in the last bear alone, so a check that stops early
    // would pass it. From the start, where all four stand at 1, the right set takes 2, 2, 1 and 1
    // turns, six in all.
    const int right[4] = {3, 3, 2, 2}, wrong[4] = {3, 3, 2, 1}, start[4] = {1, 1, 1, 1};
    EXPECT_TRUE(rules::bearsStandRight(right));
    EXPECT_FALSE(rules::bearsStandRight(wrong));
    EXPECT_FALSE(rules::bearsStandRight(start));
}

TEST(ChainCodes, TheEndOfAChainLeadsOnByItsMap) {
    using CE = rules::ChainEnding;
    struct Case {
        const char* map;
        // The code a chain ends with. It is kept as text, and "-1", "-2" and "0" are plain keys
        // here.
        const char* code;
        CE ending;
        bool setsUp;
        // -1 where the ending brings no game over. WalkOntoIce carries a kind as well, so the
        // field is not limited to the two GameOver endings.
        int kind;
        // The delay that goes with the ending; GameOverNow has 0.
        float seconds;
        // Null when the ending starts no talk. In this table Villagers and TalkLater name one.
        const char* talk;
    } cases[] = {
        {"map10.tmx", "-1", CE::Villagers, false, -1, 6.0f, "map10_bqtk1"},
        {"map10.tmx", "-2", CE::GameOverNow, false, 3, 0.0f, nullptr},
        {"map10.tmx", "0", CE::TalkLater, true, -1, 3.0f, "npca_1"},
        {"map17.tmx", "-1", CE::WalkOntoIce, true, 4, 4.0f, nullptr},
        {"map18.tmx", "0", CE::GameOverLater, false, 5, 3.0f, nullptr},
        {"map31.tmx", "-2", CE::GameOverLater, false, 6, 3.0f, nullptr},
        {"map38.tmx", "0", CE::GameOverLater, false, 7, 3.0f, nullptr},
        {"map39.tmx", "0", CE::TrueEnd, false, -1, 2.0f, nullptr},
        {"map05.tmx", "0", CE::GameOverLater, true, 5, 3.0f, nullptr},
    };
    for (const Case& c : cases) {
        // Map and code are needed together: map10.tmx alone leads to three different endings, and
        // code "0" means a talk on map10.tmx but a game over on map18.tmx.
        const rules::ChainEnd& e = rules::chainEndFor(c.map, c.code);
        EXPECT_EQ(e.ending, c.ending) << c.map << " " << c.code;
        EXPECT_EQ(e.setsUpMap, c.setsUp) << c.map << " " << c.code;
        EXPECT_EQ(e.gameOverKind, c.kind) << c.map << " " << c.code;
        EXPECT_FLOAT_EQ(e.seconds, c.seconds) << c.map << " " << c.code;
        // EXPECT_STREQ treats null and an empty string as different, so both sides are turned into
        // "" first and either form passes for no talk.
        EXPECT_STREQ(e.talk ? e.talk : "", c.talk ? c.talk : "") << c.map << " " << c.code;
    }
    EXPECT_STREQ(rules::sisterTalk(FakeStory{}), "map38_talk_1");
    // The flag open_guizi is enough to switch to the other talk.
    EXPECT_STREQ(rules::sisterTalk(FakeStory{{"open_guizi"}}), "map38_true_talk_1");
}

TEST(StateCommands, TheLampWantsMoreThan26PagesAndNoHeartKey) {
    struct Case {
        // Numbers carried of "note" and "heart_key", passed to the story as counts below.
        int notes, keys;
        bool cupboardOpen, lights;
    } cases[] = {{26, 0, false, false},
                 {27, 0, false, true},
                 {40, 0, false, true},
                 {27, 1, false, false},
                 {27, 0, true, false}};
    // The first two rows fix the limit: 26 notes are not enough and 27 are. The last two each
    // change one thing from the row with 27 that lights, a key carried or the cupboard open, so
    // each condition is shown to block the lamp by itself.
    for (const Case& c : cases) {
        std::set<std::string> flags;
        // The open cupboard is the story flag open_guizi, the same one that changes the sister's
        // talk above.
        if (c.cupboardOpen) flags.insert("open_guizi");
        // A key count of 0 is passed explicitly, so a thing that is listed with none must read the
        // same as not having it.
        EXPECT_EQ(rules::lampLights(FakeStory{flags, {{"note", c.notes}, {"heart_key", c.keys}}}), c.lights)
            << c.notes << " " << c.keys << " " << c.cupboardOpen;
    }
}

} // namespace
