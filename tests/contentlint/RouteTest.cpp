// The routes of the bible's route table, played over the story data and the maps' objects: each
// reaches its ending, every step shows what it should, and nothing along the way goes missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryPlay.h"
#include "rules/StoryKeys.h"
#include "tools/story/StorySource.h"

namespace {

// The source is read once and shared by the tests here. Each StoryPlay keeps pointers to its
// blocks, so the source has to outlive every play, which a function-local static does.
const story::StorySource& shippedStory() {
    static story::StorySource source = [] {
        story::StorySource s;
        s.addFolder(std::string(QM_SOURCE_ROOT) + "/content/story");
        return s;
    }();
    return source;
}

// Searches the whole play so far, because the list of shown lines only grows. A line heard several
// maps ago still counts, so this proves that a line came, not that the last step brought it.
bool saw(const StoryPlay& play, const std::string& mid) {
    return std::find(play.shown().begin(), play.shown().end(), mid) != play.shown().end();
}

// One problem per line for the failure message; the result is empty when the play recorded none.
std::string problemsOf(const StoryPlay& play) {
    std::string all;
    for (const std::string& p : play.problems())
        all += p + "\n";
    return all;
}

// Examines an object and, if it asks, answers.
void examineAndChoose(StoryPlay& play, const std::string& object, int option) {
    // A failed EXPECT does not stop the route. If no question is open, choose adds a problem of
    // its own, so one broken step can be reported several times.
    EXPECT_TRUE(play.examine(object)) << object << " said nothing";
    EXPECT_FALSE(play.question().empty()) << object << " asked nothing";
    play.choose(option);
}

// The house, all of it: sixteen pages, the whistle, the knife and the key of the doll house.
void playTheHouse(StoryPlay& play) {
    // Calls whose result is ignored are still checked: examine records a problem when the object
    // is not on the current map, and use when the item is not held or has no effect there. The
    // tests end by asking for an empty problem list.
    play.examine("map01_xinxiang");
    // enter neither asks cross nor complains when two maps are not joined; enterMap only reports a
    // map name that does not exist. The steps therefore have to follow the doors by hand, and a
    // barrier is tested only where cross is called.
    play.enter("map02.tmx");
    play.approach("tv");
    play.examine("map02_note1");
    play.examine("map02_phone");
    play.examine("clock1");
    play.enter("map03.tmx");
    examineAndChoose(play, "map03_kaiguan", 1);
    play.examine("map03_map");
    play.examine("map03_shuicao");
    play.examine("map03_note1");
    play.enter("map09.tmx");
    EXPECT_TRUE(play.flag("map09_bird_condition")) << "the crow keeps the shed shut";
    play.examine("map09_qiuqian");
    play.examine("map09_note1");
    // approach needs the bird to be present and to have a row in the reactions table. It is that
    // row's clears entry that resets the flag checked below.
    play.approach("map09_bird");
    EXPECT_FALSE(play.flag("map09_bird_condition")) << "the crow flew, the shed opens";
    play.enter("map08.tmx");
    play.examine("map08_gongjuqiang");
    // The knife taken here is needed much later, on map13_wood_box.
    examineAndChoose(play, "map08_knife", 1);
    play.examine("map08_youqi");
    play.examine("map08_note1");
    play.enter("map09.tmx");
    play.enter("map03.tmx");
    play.enter("map02.tmx");
    play.enter("map01.tmx");
    play.use("masheng", "map01_tsw"); // the rope first does nothing
    // The early try must not use the item up: the same masheng is needed again right after
    // qiaogun, and without it the second try would record a problem.
    EXPECT_EQ(play.count("masheng"), 1);
    play.use("qiaogun", "map01_tsw");
    play.use("masheng", "map01_tsw");
    EXPECT_EQ(play.count("niaoshao"), 1) << "the whistle from the well";
    EXPECT_FALSE(play.examine("map01_tsw")) << "the well is done";
    play.enter("map02.tmx");
    play.enter("map04.tmx");
    play.examine("map04_note1");
    play.enter("map05.tmx");
    examineAndChoose(play, "map05_chuanglian", 1);
    play.examine("map5_clock");
    examineAndChoose(play, "map5_muban", 1);
    play.examine("map05_note1");
    play.approach("map5_flower2");
    play.examine("map5_flower2");
    play.enter("map06.tmx");
    play.examine("map06_wanjuxiang");
    play.examine("map06_note1");
    play.examine("map06_note2");
    play.examine("map06_note3");
    play.enter("map05.tmx");
    play.enter("map04.tmx");
    play.enter("map02.tmx");
    play.use("chuizi", "clock1");
    EXPECT_TRUE(saw(play, "clock1_chuizi_3")) << "five strokes";
    play.enter("map04.tmx");
    play.enter("map07.tmx");
    play.examine("map07_note1");
    // The order matters: liusuan goes on map7_dong before the board. The route that lays the board
    // without it dies on the same crossing.
    play.use("liusuan", "map7_dong");
    play.use("map5_muban", "map7_dong");
    // cross also returns true when the board breaks, so this line alone does not prove survival.
    // The key counted below does, because enterCode does nothing once an ending is reached.
    EXPECT_TRUE(play.cross("muban"));
    // The box has to be examined before the code is typed: enterCode records a problem when no
    // code pad is open.
    play.examine("map7_keybox");
    play.enterCode("5");
    EXPECT_EQ(play.count("tongyaoshi"), 1) << "the key of the doll house";
    EXPECT_TRUE(play.flag("map7_moxing")) << "the dummy is gone";
    EXPECT_TRUE(play.cross("muban"));
    play.enter("map04.tmx");
    play.enter("map02.tmx");
    play.enter("map01.tmx");
    // An exact count, so a page that went missing and a page counted twice both fail here. The
    // later totals of 26, 31 and 37 build on it.
    EXPECT_EQ(play.count("note"), 16);
}

// The lane, the orchard, the yard and the doll house up to the doll: 26 pages. Without reading,
// only what the doll needs (the sugar tin still holds one page).
void playToTheDoll(StoryPlay& play, bool read = true) {
    // With the pages of the house read, the gate does not ask and this name resolves to map11.tmx.
    play.enter("end_1");
    // ASSERT_EQ leaves only this helper, not the test that called it. The following helpers still
    // run and add failures of their own, so the first one reported is the one to look at.
    ASSERT_EQ(play.map(), "map11.tmx");
    if (read) {
        play.examine("map11_note1");
        play.examine("map11_note2");
    }
    play.enter("map12.tmx");
    EXPECT_TRUE(play.flag("map12_bear_condition")) << "the bear lies on the path";
    if (read) {
        play.examine("map12_note1");
        play.examine("map12_daocaoren");
    }
    play.use("niaoshao", "map12_bear");
    EXPECT_FALSE(play.flag("map12_bear_condition")) << "the bear has gone";
    EXPECT_EQ(play.count("niaoshao"), 0) << "the whistle cracked: it cannot send the bear off twice";
    play.enter("map13.tmx");
    if (read) play.examine("map13_note1");
    EXPECT_FALSE(play.cross("paint_line")) << "the stone bear's stare keeps me out of the box's corner";
    EXPECT_FALSE(play.examine("map13_wood_box")) << "the box is silent while the bear can see";
    play.use("youqi", "map13_bear1");
    EXPECT_TRUE(play.cross("paint_line")) << "blind, it lets me into the corner";
    // Leaving and coming back empties the per-map sets in StoryPlay, such as the removed and
    // revealed objects. What the paint did has to survive in the flags for the box to answer now.
    play.enter("map12.tmx");
    play.enter("map13.tmx");
    EXPECT_TRUE(play.examine("map13_wood_box"));
    play.use("map08_knife", "map13_wood_box");
    EXPECT_EQ(play.count("suger"), 1);
    EXPECT_EQ(play.count("map08_knife"), 0) << "the knife broke on the last rope: one tin of sugar";
    EXPECT_FALSE(play.cross("map13_door"));
    play.use("tongyaoshi", "map13_door");
    EXPECT_TRUE(play.cross("map13_door"));
    play.enter("map16.tmx");
    // The short way ends in map15.tmx just as the full one does, so what follows can start from
    // the same place.
    if (!read) {
        play.enter("map15.tmx");
        return;
    }
    play.examine("map16_note1");
    play.examine("map16_hua");
    play.examine("map16_keybox");
    play.enterCode("0191");
    EXPECT_EQ(play.count("lazhu"), 1);
    play.enter("map15.tmx");
    play.use("lazhu", "map15_zhutai");
    play.examine("map15_zimi");
    play.examine("map15_tuzi");
    play.enterCode("23");
    EXPECT_TRUE(saw(play, "map15_note2_get"));
    // Sixteen from the house and ten from here: two on map11, two on map12, two on map13 with the
    // one in the tin, two on map16 and two on map15.
    EXPECT_EQ(play.count("note"), 26);
}

// The girl's limbs, torso and head into the doll, the score, the music-box bear: 31 pages.
void playTheDoll(StoryPlay& play) {
    // The order is the one in which the girl hands the parts over: each round expects exactly this
    // part in hand after the same answer.
    const char* parts[] = {"body_sizhi", "body_qugan", "body_head"};
    for (const char* part : parts) {
        examineAndChoose(play, "map15_girl", 1);
        EXPECT_EQ(play.count(part), 1) << "she gives " << part;
        EXPECT_FALSE(play.examine("map15_girl")) << "she is silent while I hold a part";
        play.enter("map16.tmx");
        play.enter("map14.tmx");
        // This page is examined in all three rounds. Examining it again is no problem, since
        // examine checks the map's list of names and not whether the object is still there, and
        // the total of 31 shows that it counts once.
        play.examine("map14_note1");
        examineAndChoose(play, "map14_renou", 1);
        // The doll asks twice: the first answer reaches out to it, the second hands over the part.
        // With empty hands the first answer is already the end, as the last death route shows.
        play.choose(2);
        EXPECT_TRUE(play.flag(part)) << "the doll has " << part;
        // Notes 4, 3 and 2 are each examined once, after the first, second and third part. The
        // total at the end holds only if each is there to be read at that moment.
        if (std::string(part) == "body_sizhi") play.examine("map14_note4");
        if (std::string(part) == "body_qugan") play.examine("map14_note3");
        // After the head the route stays in this room, because the score that gets me past the
        // doll is here.
        if (std::string(part) != "body_head") {
            EXPECT_TRUE(play.cross("body_head"));
            play.enter("map16.tmx");
            play.enter("map15.tmx");
        }
    }
    play.examine("map14_note2");
    EXPECT_FALSE(play.cross("body_head")) << "the doll watches its door";
    examineAndChoose(play, "map14_yuepu", 1);
    EXPECT_TRUE(play.cross("body_head"));
    play.enter("map16.tmx");
    play.enter("map15.tmx");
    examineAndChoose(play, "map15_wanouxiong", 1);
    EXPECT_TRUE(saw(play, "map15_wanouxiong_note_get"));
    // 26 from before, the four notes of map14 and the one from the music-box bear make 31.
    EXPECT_EQ(play.count("note"), 31);
}

// She goes; the big bear gives its cloth heart for sugar; the doll is finished with it.
void finishWithTheClothHeart(StoryPlay& play) {
    // Option 2 sends her away and leads to the cloth heart. Option 1 at this point takes her own
    // heart instead, which is the route of ending 2.
    examineAndChoose(play, "map15_girl", 2);
    EXPECT_TRUE(play.flag("map15_girl_move")) << "she walked away";
    EXPECT_TRUE(play.examine("map15_xiong1"));
    EXPECT_TRUE(saw(play, "map15_xiong_001"));
    EXPECT_EQ(play.question(), "map15_xiong_help") << "the bear asks in its first talk";
    play.choose(1);
    EXPECT_TRUE(saw(play, "map15_xiong_007"));
    examineAndChoose(play, "map15_xiong1", 2);
    EXPECT_EQ(play.count("xiong_heart"), 1);
    play.enter("map16.tmx");
    play.enter("map14.tmx");
    examineAndChoose(play, "map14_renou", 1);
    play.choose(2);
    EXPECT_TRUE(play.flag("xiong_heart"));
    EXPECT_TRUE(saw(play, "map14_renou_last"));
    EXPECT_TRUE(play.flag("map14_tangyao")) << "the finished doll gave the sugar pills";
    EXPECT_TRUE(play.cross("map14_tangyao"));
}

// The forest, the bears and the hut: the lamp, the cabinet.
void playTheForest(StoryPlay& play) {
    play.enter("end_2");
    ASSERT_EQ(play.map(), "map19.tmx");
    play.examine("map19_note1");
    play.enter("map20.tmx");
    // Each row holds the map to enter, the tree to examine there and the map where that tree must
    // lead.
    const char* woods[][3] = {{"map21.tmx", "map21_shu", "map24.tmx"},
                              {"map22.tmx", "map22_shu", "map35.tmx"},
                              {"map23.tmx", "map23_shu", "map25.tmx"}};
    for (const auto& wood : woods) {
        play.enter(wood[0]);
        play.examine(wood[1]);
        EXPECT_EQ(play.map(), wood[2]) << "the tree of " << wood[0] << " leads to the other side";
        // A map's opening monologue is a line whose id is the map's file name, so the name itself
        // is looked for. It has already played inside the examine call that switched the map.
        EXPECT_TRUE(saw(play, std::string(wood[2]))) << "the other side's first words are heard";
        // The first five characters are the map's number: map24.tmx gives map24 and so
        // map24_note1.
        std::string page = std::string(wood[2]).substr(0, 5) + "_note1";
        play.examine(page);
        if (std::string(wood[2]) == "map25.tmx") examineAndChoose(play, "xiaoxiong", 1);
        play.enter("map20.tmx");
    }
    // The loop's last step asked for map20.tmx again, but after the third wood that name resolves
    // to map36.tmx.
    ASSERT_EQ(play.map(), "map36.tmx") << "the crossroads has changed";
    play.enter("map33.tmx");
    EXPECT_TRUE(play.examine("map33_bear_1"));
    EXPECT_TRUE(play.question().empty() && saw(play, "map33_stone_still"))
        << "before 团团 is home the bears say why they do not move";
    play.use("xiaoxiong", "map33_shitai");
    play.examine("map33_note1");
    // Answers per bear, six in all: bears 1 and 2 are turned twice, bears 3 and 4 once. The loop
    // index starts at 0 and the object names at 1.
    const int turns[4] = {2, 2, 1, 1};
    for (int bear = 0; bear < 4; ++bear) {
        for (int t = 0; t < turns[bear]; ++t)
            examineAndChoose(play, "map33_bear_" + std::to_string(bear + 1), 1);
    }
    EXPECT_TRUE(saw(play, "map33_open_lock"));
    EXPECT_TRUE(play.cross("map33_lu"));
    EXPECT_TRUE(play.examine("map33_bear_1"));
    EXPECT_TRUE(play.question().empty() && saw(play, "map33_stone_done")) << "the bears are done with";
    play.enter("map34.tmx");
    play.examine("map34_note1");
    // Six more than the 31 before: one each on map19, map24, map35, map25, map33 and map34.
    EXPECT_EQ(play.count("note"), 37);
}

// Must follow playTheForest directly, which ends in map34.tmx where these objects are. Leaving
// this helper out is the one difference between the true end and ending 5.
void lightTheLampAndOpenTheCabinet(StoryPlay& play) {
    play.examine("map34_jishiben");
    EXPECT_TRUE(saw(play, "jishiben_2")) << "the lamp lit";
    EXPECT_EQ(play.count("heart_key"), 1);
    play.use("heart_key", "heart_box");
    EXPECT_TRUE(play.flag("open_guizi"));
    EXPECT_TRUE(play.examine("heart_box"));
    EXPECT_TRUE(saw(play, "heart_key_used_3"));
}

void dreamAndRemember(StoryPlay& play) {
    play.enter("map26.tmx");
    play.examine("map26_note1");
    play.enter("map28.tmx");
    play.examine("map28_note1");
    play.enter("map29.tmx");
    // Option 1 sets the flag dreame, and with it dream_judge resolves to map27.tmx. Option 2
    // leaves it unset and leads to map32.tmx, the way to ending 4.
    examineAndChoose(play, "map29_shu", 1);
    EXPECT_TRUE(play.flag("dreame"));
    play.enter("map30.tmx");
    play.enter("dream_judge");
    ASSERT_EQ(play.map(), "map27.tmx");
    play.enter("map38.tmx");
}

} // namespace

TEST(Routes, TheTrueEnd) {
    StoryPlay play(shippedStory());
    playTheHouse(play);
    playToTheDoll(play);
    playTheDoll(play);
    finishWithTheClothHeart(play);
    playTheForest(play);
    lightTheLampAndOpenTheCabinet(play);
    dreamAndRemember(play);
    // This single call plays the whole closing scene: the reaction starts the sister's talk, which
    // runs by itself through the change to map39 to the ending.
    play.approach("map38_sister");
    EXPECT_EQ(play.ending(), StoryPlay::kTrueEnd);
    EXPECT_TRUE(saw(play, "map38_true_talk_21"));
    EXPECT_TRUE(saw(play, "map39_talk_1"));
    EXPECT_TRUE(play.problems().empty()) << problemsOf(play);
}

// The gate asks while leaving would end the story, keeps asking while I stay, and with twelve
// pages is the way on without a question.
TEST(Routes, TheGateAsksBeforeItLetsMeGo) {
    StoryPlay play(shippedStory());
    play.enter("end_1");
    EXPECT_EQ(play.question(), "map01_gate_q");
    EXPECT_TRUE(saw(play, "map01_gate")) << "the gate's own line is read";
    play.choose(2);
    EXPECT_EQ(play.map(), "map01.tmx") << "going back in stays in the yard";
    // -1 means that no ending has been reached; the deaths use 0 and 1.
    EXPECT_EQ(play.ending(), -1);
    play.enter("end_1");
    EXPECT_EQ(play.question(), "map01_gate_q") << "it asks again";
    play.choose(3);
    EXPECT_EQ(play.ending(), -1);

    StoryPlay read(shippedStory());
    playTheHouse(read);
    read.enter("end_1");
    EXPECT_TRUE(read.question().empty());
    EXPECT_EQ(read.map(), "map11.tmx");
    EXPECT_TRUE(play.problems().empty()) << problemsOf(play);
}

TEST(Routes, EveryEndingOnItsWay) {
    struct Case {
        const char* name;
        void (*play)(StoryPlay&);
        // The number StoryPlay reports, not the one in the name: endings 1 to 5 are reported as 3
        // to 7, the deaths as 0 or 1.
        int ending;
    };
    const Case cases[] = {
        {"ending 1: out through the gate at once, answering that I leave",
         [](StoryPlay& p) {
             p.enter("end_1");
             EXPECT_EQ(p.question(), "map01_gate_q") << "the gate asks before it lets me go";
             p.choose(1);
         },
         3},
        {"ending 2: the girl's own heart",
         [](StoryPlay& p) {
             playTheHouse(p);
             playToTheDoll(p);
             playTheDoll(p);
             examineAndChoose(p, "map15_girl", 1);
             EXPECT_EQ(p.count("body_heart"), 1);
             EXPECT_TRUE(p.flag("map15_girl")) << "she is gone into the doll's wish";
             p.enter("map16.tmx");
             p.enter("map14.tmx");
             examineAndChoose(p, "map14_renou", 1);
             p.choose(2);
             EXPECT_TRUE(p.flag("map14_tangyao"));
             p.enter("end_2");
         },
         4},
        {"ending 3: into the forest knowing too little",
         [](StoryPlay& p) {
             playTheHouse(p);
             playToTheDoll(p, false);
             const char* parts[] = {"body_sizhi", "body_qugan", "body_head"};
             for (const char* part : parts) {
                 (void)part;
                 p.enter("map15.tmx");
                 examineAndChoose(p, "map15_girl", 1);
                 p.enter("map16.tmx");
                 p.enter("map14.tmx");
                 examineAndChoose(p, "map14_renou", 1);
                 p.choose(2);
                 p.enter("map16.tmx");
             }
             p.enter("map14.tmx");
             examineAndChoose(p, "map14_yuepu", 1);
             p.enter("map16.tmx");
             p.enter("map15.tmx");
             finishWithTheClothHeart(p);
             // On the full route 31 pages are in hand by now. Here there are the 16 of the house
             // and little more.
             EXPECT_LT(p.count("note"), 24) << "this route skips pages";
             p.enter("end_2");
         },
         5},
        {"ending 4: staying in the dream",
         [](StoryPlay& p) {
             playTheHouse(p);
             playToTheDoll(p);
             playTheDoll(p);
             finishWithTheClothHeart(p);
             playTheForest(p);
             p.enter("map26.tmx");
             p.enter("map28.tmx");
             p.enter("map29.tmx");
             examineAndChoose(p, "map29_shu", 2);
             EXPECT_FALSE(p.flag("dreame"));
             p.enter("map30.tmx");
             p.enter("dream_judge");
             EXPECT_EQ(p.map(), "map32.tmx");
             p.enter("map31.tmx");
         },
         6},
        {"ending 5: she does not know me",
         [](StoryPlay& p) {
             playTheHouse(p);
             playToTheDoll(p);
             playTheDoll(p);
             finishWithTheClothHeart(p);
             playTheForest(p);
             dreamAndRemember(p);
             p.approach("map38_sister");
         },
         7},
        {"death: the board without the acid",
         [](StoryPlay& p) {
             p.enter("map03.tmx");
             p.enter("map02.tmx");
             p.enter("map04.tmx");
             p.enter("map05.tmx");
             examineAndChoose(p, "map5_muban", 1);
             p.enter("map04.tmx");
             p.enter("map07.tmx");
             p.use("map5_muban", "map7_dong");
             // The result is ignored because it would be true: the board gives way under me, and
             // only the ending tells of it.
             p.cross("muban");
         },
         1},
        {"death: the taped drawer",
         [](StoryPlay& p) {
             p.enter("map02.tmx");
             p.enter("map04.tmx");
             p.enter("map05.tmx");
             p.enter("map06.tmx");
             examineAndChoose(p, "chouti", 1);
             EXPECT_TRUE(saw(p, "chouti_1b")) << "what the drawer does is told before the end";
         },
         0},
        {"death: reaching out to the doll with empty hands",
         [](StoryPlay& p) {
             playTheHouse(p);
             playToTheDoll(p);
             p.enter("map16.tmx");
             p.enter("map14.tmx");
             examineAndChoose(p, "map14_renou", 1);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh play for each case, as flags, items and the ending would otherwise carry over.
        // Only the story source is shared.
        StoryPlay play(shippedStory());
        c.play(play);
        EXPECT_EQ(play.ending(), c.ending);
        EXPECT_TRUE(play.problems().empty()) << problemsOf(play);
    }
}
