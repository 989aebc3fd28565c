// The action button through the real scene: typing finished by a press, what a press in front of
// each kind of object opens under the start rules, an object's own flag, the first line's item
// against the same line reached by the talk, a line that marks itself heard, a refused line, and
// the objects fixed to the screen or hidden on the map.
#include "StoryFixture.h"

namespace {

using story_test::StoryTest;

TEST_F(StoryTest, APressWhileTypingShowsTheWholeLineAndTheNextPressMovesOn) {
    play("map01.tmx");
    face("map01_xinxiang");
    press();
    ASSERT_TRUE(game->dialogSprite->isTyping);
    EXPECT_EQ(mid, "map01_xinxiang");
    const std::string next = game->nextDialogMid;

    press();
    EXPECT_FALSE(game->dialogSprite->isTyping) << "the whole line shows at once";
    EXPECT_EQ(mid, "map01_xinxiang") << "and nothing else happens";
    EXPECT_EQ(game->nextDialogMid, next);

    press();
    EXPECT_EQ(mid, next) << "the second press moves on";
}

TEST_F(StoryTest, APressWithNothingInFrontReadsNoLine) {
    play("map01.tmx");
    // A line under the key that means "nothing in front" must never be asked for.
    ASSERT_EQ(
        DBUtil::getInstance()->insertData("insert into dialogs values ('-1', '不该出现。', '0', '0', '0', "
                                          "'0', '0', '0')"),
        0);
    game->player->setPosition(qe::Vec2(200.0f, 100.0f));
    game->player->direction = 1;
    ASSERT_EQ(game->getBestValue(), "-1");
    frames(1);
    EXPECT_FALSE(game->inputLayer->isLit());
    press();
    frames(5);
    EXPECT_FALSE(game->dialogSprite->isVisible());
    EXPECT_EQ(game->targetObjectName, "-1");
}

TEST_F(StoryTest, WhatAPressInFrontOfAnObjectOpens) {
    struct Case {
        const char* map;
        const char* point;
        const char* object;
        std::vector<std::string> flags;
        const char* opens; // the first line shown; "" for none
        std::vector<std::string> setAfter;
    } cases[] = {
        {"map01.tmx", "a", "map01_tsw", {}, "map01_tsw", {}},
        {"map01.tmx", "a", "map01_tsw", {"tsw_qiaogun"}, "tsw_qiaogun_use_2", {}},
        {"map01.tmx", "a", "map01_tsw", {"tsw_qiaogun", "tsw_masheng"}, "", {}},
        {"map02.tmx", "a", "map02_phone", {}, "map02_phone", {}},
        // An object whose own flag is set stays silent ...
        {"map02.tmx", "a", "map02_phone", {"map02_phone"}, "", {}},
        // ... except the fallen flower, which speaks every time.
        {"map05.tmx", "d04", "map5_flower2", {"map5_flower2"}, "map5_flower2", {}},
        // Examining it plays its one-time animation, which sets its flag.
        {"map05.tmx", "d04", "map5_flower2", {}, "map5_flower2", {"map5_flower2"}},
        {"map13.tmx", "d12", "map13_wood_box", {}, "", {}},
        {"map13.tmx", "d12", "map13_wood_box", {"paint_line"}, "map13_wood_box", {}},
        // A keybox shows its line and opens through the pad, not its animation.
        {"map16.tmx", "a", "map16_keybox", {}, "map16_keybox", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.object + " " + std::to_string(c.flags.size()));
        again();
        for (const std::string& f : c.flags)
            setFlag(f);
        play(c.map, c.point);
        face(c.object);
        // The eye button and the dump tell beforehand whether the press will open anything.
        frames(1);
        EXPECT_EQ(game->examinableInFront(), *c.opens ? c.object : "");
        EXPECT_EQ(game->inputLayer->isLit(), *c.opens != 0);
        std::vector<std::string> shown = talk();
        EXPECT_EQ(shown.empty() ? std::string() : shown.front(), c.opens);
        EXPECT_EQ(game->targetObjectName, c.object);
        for (const std::string& f : c.setAfter)
            EXPECT_TRUE(flag(f)) << f;
        if (std::string(c.object) == "map16_keybox") {
            EXPECT_FALSE(flag("map16_keybox"));
            EXPECT_TRUE(game->inputSprite->isVisible()) << "its talk opened the pad";
        } else {
            EXPECT_FALSE(game->dialogSprite->isVisible()) << "the talk went to its end";
        }
    }
}

TEST_F(StoryTest, AFirstLinesItemIsGivenOnlyWhenTheTalkReachesIt) {
    play("map02.tmx");
    addObject("t_note_gift", 3, 3);
    addObject("t_lead", 6, 3);
    int notes = count("note");

    face("t_note_gift");
    talk();
    EXPECT_EQ(timesHeard("t_rustle.mp3"), 1) << "the line was shown";
    EXPECT_EQ(count("note"), notes) << "a first line gives nothing";

    face("t_lead");
    EXPECT_EQ(talk(), (std::vector<std::string>{"t_lead", "0"})) << "\"0\": the gain's own line";
    EXPECT_EQ(timesHeard("t_rustle.mp3"), 2);
    EXPECT_EQ(count("note"), notes + 1) << "reached by the talk, it gives";
    face("t_lead");
    EXPECT_EQ(talk(), std::vector<std::string>{"t_lead"});
    EXPECT_EQ(timesHeard("t_rustle.mp3"), 3);
    EXPECT_EQ(count("note"), notes + 1) << "once: the page's line is marked read";
}

TEST_F(StoryTest, ASavestateLineMarksItselfBeforeItsItemCouldBeGiven) {
    play("map02.tmx");
    addObject("t_saved_lead", 3, 3);
    addObject("t_plain_savestate", 6, 3);
    int notes = count("note");
    face("t_saved_lead");
    EXPECT_EQ(talk(), std::vector<std::string>{"t_saved_lead"});
    EXPECT_TRUE(flag("t_note_saved"));
    EXPECT_EQ(count("note"), notes) << "the command ran first, so the line counts as heard";

    face("t_plain_savestate");
    talk();
    EXPECT_TRUE(flag("savestate")) << "without an underscore the whole command is the flag";
}

TEST_F(StoryTest, ALineWithoutItsItemIsRefusedAfterItsCommandRan) {
    struct Case {
        int keys;
        std::vector<std::string> shown;
    } cases[] = {
        {0, {"t_locked"}},
        {1, {"t_locked", "t_locked_2", "t_locked_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        again();
        setCount("t_key", c.keys);
        play("map02.tmx");
        addObject("t_locked", 3, 3);
        face("t_locked");
        EXPECT_EQ(talk(), c.shown);
        EXPECT_TRUE(flag("t_tried")) << "the state runs before the condition";
        EXPECT_FALSE(game->dialogSprite->isVisible());
        EXPECT_EQ(game->nextDialogMid, "0");
    }
}

TEST_F(StoryTest, AScreenFixedObjectGoesWithItsTalkAndAHiddenOneCannotBeExamined) {
    play("map02.tmx");
    addObject("t_fixed", 3, 3);
    addObject("t_hidden", 6, 3);
    ItemSprite* fixed = game->itemSprites.at("t_fixed");
    ItemSprite* hidden = game->itemSprites.at("t_hidden");
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(fixed->getParent(), game->uiLayer) << "fixed to the screen";

    face("t_fixed");
    EXPECT_EQ(talk(), std::vector<std::string>{"t_fixed"});
    EXPECT_FALSE(fixed->isVisible()) << "it went with the talk in front of it";

    face("t_hidden");
    EXPECT_TRUE(talk().empty());
    hidden->setVisible(true); // the story shows it
    face("t_hidden");
    EXPECT_EQ(talk(), std::vector<std::string>{"t_hidden"});
    EXPECT_TRUE(hidden->isVisible()) << "an object on the map stays after its talk";
}

} // namespace
