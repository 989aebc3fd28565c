// The story played through the real program, headless, with keys alone: a first game from the
// title to the mailbox, its page and the candle's question; and the last morning, step by step, in
// the scene dumps and the audio record. The lines to expect are read from the story sources, so
// the tests follow the story's keys, not its wording.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "Support.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/TempFolder.h"
#include "engine/platform/FileUtils.h"
#include "tools/story/StorySource.h"

namespace {

using Json = nlohmann::json;
using e2e_test::gameOf;
using e2e_test::slurp;

// The program, headless, over the built assets; its exit code.
int playHeadless(const std::string& writable, const std::string& args) {
    std::string command = std::string(QM_EXE) + " --headless --no-draw --assets '" + QM_TEST_ASSET_ROOT +
                          "' --writable '" + writable + "' " + args + " > '" + writable + "/out.txt' 2> '" +
                          writable + "/err.txt'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every character on the map: its picture's frame and the character's node.
void charactersIn(const Json& node, std::vector<Json>& out) {
    if (node.value("type", "") == "Player") out.push_back(node);
    for (const Json& c : node.value("children", Json::array()))
        charactersIn(c, out);
}

// The character whose frames begin so ("player_", "father_"), or null.
Json character(const Json& dump, const std::string& frames) {
    std::vector<Json> all;
    charactersIn(dump, all);
    for (const Json& c : all) {
        const Json& kids = c.value("children", Json::array());
        if (!kids.empty() && kids[0].value("frame", "").rfind(frames, 0) == 0) return c;
    }
    return Json();
}

// Whether the character's balloon shows.
bool balloonShows(const Json& c) {
    for (const Json& kid : c.value("children", Json::array()))
        if (kid.value("type", "") == "ItemSprite") return kid.value("visible", false);
    return false;
}

const Json* layerIn(const Json& node, const std::string& name) {
    if (node.value("type", "") == "TileLayer" && node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const Json& c : node.at("children"))
        if (const Json* l = layerIn(c, name)) return l;
    return nullptr;
}

const story::StorySource& shippedStory() {
    static story::StorySource source = [] {
        story::StorySource s;
        s.addFolder(std::string(QM_SOURCE_ROOT) + "/content/story");
        return s;
    }();
    return source;
}

// The mids a talk shows from `first` on, as the box names them: a gained or lost item's line
// carries no mid of its own ("0").
std::vector<std::string> talkFrom(const std::string& first) {
    std::vector<std::string> mids;
    std::string at = first;
    for (int guard = 0; guard < 50 && at != "0"; ++guard) {
        const story::Block* line = nullptr;
        for (const story::Block& b : shippedStory().blocks())
            if (b.kind == story::kDialog && b.key() == at) line = &b;
        if (!line) break;
        const std::string content = line->text("content");
        mids.push_back(content == "得到了" || content == "失去了" ? "0" : at);
        at = line->text("nemid");
    }
    return mids;
}

// A keys-only script, frame by frame.
struct Script {
    std::string text;
    long frame = 0;
    std::vector<std::string> dumps; // in order
    std::string folder;

    void at(long f, const std::string& line) { text += std::to_string(f) + " " + line + "\n"; }
    void hold(const char* key, long frames) {
        at(frame, std::string("key down ") + key);
        frame += frames;
        at(frame, std::string("key up ") + key);
        frame += 2;
    }
    // A press of the action button, and a dump once the line it brings has been typed.
    void press(const char* key = "space") {
        at(frame, std::string("press ") + key);
        dump(frame + 200);
        frame += 220;
    }
    void dump(long f) {
        std::string path = folder + "/d" + std::to_string(f) + ".json";
        at(f, "dump " + path);
        dumps.push_back(path);
    }
};

TEST(Playthrough, KeysAloneReadTheMailboxAndAnswerTheCandle) {
    TempFolder run("qm-play-");
    Script s;
    s.folder = run.path();
    s.at(130, "press return"); // the title's first entry: a new game
    s.frame = 400;             // the yard's own thought is on the box by now

    std::vector<std::string> yard = talkFrom("map01.tmx"), mailbox = talkFrom("map01_xinxiang"),
                             house = talkFrom("map02.tmx");
    ASSERT_FALSE(yard.empty());
    ASSERT_FALSE(mailbox.empty());
    std::vector<std::string> expected;
    // The yard's thought: each press shows the next line, the last one closes the box.
    for (size_t i = 1; i <= yard.size(); ++i) {
        s.press();
        expected.push_back(i < yard.size() ? yard[i] : "");
    }
    // Up to the mailbox's row, one tile left, facing it.
    s.hold("up", 90);
    s.hold("left", 20);
    s.hold("up", 4);
    for (size_t i = 0; i <= mailbox.size(); ++i) {
        s.press();
        expected.push_back(i < mailbox.size() ? mailbox[i] : "");
    }
    // Back in line with the door and into the house.
    s.hold("right", 20);
    s.hold("up", 150);
    s.frame += 100;
    for (size_t i = 1; i <= house.size(); ++i) {
        s.press();
        expected.push_back(i < house.size() ? house[i] : "");
    }
    // Across the living room to the candle.
    s.hold("up", 130);
    s.hold("right", 96);
    s.hold("up", 60);
    s.press();
    expected.push_back("SavePoint");
    // Its question: the second option, chosen with the keys.
    s.at(s.frame, "press down");
    s.at(s.frame + 5, "press return");
    s.dump(s.frame + 205);
    s.frame += 220;
    expected.push_back("SavePoint_2");
    s.press();
    expected.push_back("");
    s.at(s.frame, "quit");
    std::ofstream(run.file("script.txt")) << s.text;

    ASSERT_EQ(playHeadless(run.path(), "--script '" + run.file("script.txt") + "'"), 0)
        << slurp(run.file("err.txt"));
    std::vector<std::string> shown;
    for (const std::string& path : s.dumps) {
        Json game = gameOf(Json::parse(slurp(path)));
        ASSERT_FALSE(game.is_null()) << path;
        shown.push_back(game["dialog"].is_null() ? "" : game["dialog"]["mid"].get<std::string>());
    }
    EXPECT_EQ(shown, expected);

    // The page from the mailbox is in the database, read once.
    qe::FileUtils::getInstance()->setWritablePath(run.path() + "/");
    Dao::setSqlEcho(nullptr);
    std::unique_ptr<ThingsBean> note(Dao::getTBByMid("note"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->num, 1);
    EXPECT_GT(Dao::getItemStatusByMid(mailbox.size() > 1 ? "map01_note1_get" : ""), 0);
    DBUtil::getInstance()->closeDB_finlally();
    Dao::setSqlEcho(stdout);
}

TEST(Playthrough, TheLastMorningStepByStepInTheDumps) {
    TempFolder run("qm-play-");
    // First, the frame the morning's map is built in.
    std::string find;
    for (int f = 1; f <= 120; ++f)
        find += " --dump-at " + std::to_string(f) + ":'" + run.file("f" + std::to_string(f) + ".json") + "'";
    ASSERT_EQ(playHeadless(run.path(), "--map map39.tmx:a --frames 120" + find), 0);
    long built = 0;
    for (int f = 1; f <= 120 && !built; ++f) {
        Json dump = Json::parse(slurp(run.file("f" + std::to_string(f) + ".json")));
        Json game = gameOf(dump);
        if (!game.is_null() && game["currentMapName"] == "map39.tmx" && !character(dump, "father_").is_null())
            built = f;
    }
    ASSERT_GT(built, 0);

    // Then the whole morning, looked at in the middle of each step (seconds after the build).
    struct Look {
        double at;
        bool playerBalloon, fatherBalloon, fatherThere;
        const char* playerFrames; // the row the player's picture shows
        const char* line;         // on the box, "" for none
    } looks[] = {
        {1.0, false, true, true, "player_", ""},                  // the father's music
        {3.0, true, false, true, "player_", ""},                  // turnright: the player's, the father turns
        {6.0, true, false, true, "player_1_", ""},                // showdialog_player, facing left
        {9.0, false, true, true, "player_1_", ""},                // showdialog_father
        {12.5, false, false, true, "player_1_", ""},              // fatherleave: he walks up
        {15.5, false, false, false, "player_2_", ""},             // fatherdisappear: the player walks right
        {17.5, false, false, false, "player_0_", ""},             // movedown
        {19.1, false, false, false, "player_2_", ""},             // moveright
        {22.0, true, false, false, "player_2_", ""},              // showmusic
        {25.3, false, false, false, "player_1_", ""},             // goback
        {27.0, false, false, false, "player_3_", ""},             // moveup
        {29.0, false, false, false, "player_1_", ""},             // moveleft
        {31.0, false, false, false, "player_0_", "map39_talk_1"}, // showdialog: facing down, the talk
    };
    std::string args = "--map map39.tmx:a --frames " + std::to_string(built + 60 * 60) + " --audio-log '" +
                       run.file("audio.json") + "'";
    auto frameAt = [&](double seconds) { return built + static_cast<long>(seconds * 60.0 + 0.5); };
    for (const Look& l : looks)
        args += " --dump-at " + std::to_string(frameAt(l.at)) + ":'" +
                run.file("m" + std::to_string(frameAt(l.at)) + ".json") + "'";
    const double lightAt = 29.88 + 5 * 3.5 + 2.0; // the five lines of the talk, then 2 s
    for (double t : {lightAt - 0.2, lightAt + 0.2, lightAt + 5.2})
        args += " --dump-at " + std::to_string(frameAt(t)) + ":'" +
                run.file("m" + std::to_string(frameAt(t)) + ".json") + "'";
    ASSERT_EQ(playHeadless(run.path(), args), 0) << slurp(run.file("err.txt"));

    for (const Look& l : looks) {
        SCOPED_TRACE(l.at);
        Json dump = Json::parse(slurp(run.file("m" + std::to_string(frameAt(l.at)) + ".json")));
        Json player = character(dump, "player_"), father = character(dump, "father_");
        ASSERT_FALSE(player.is_null());
        EXPECT_EQ(balloonShows(player), l.playerBalloon);
        EXPECT_EQ(!father.is_null(), l.fatherThere);
        if (!father.is_null()) {
            EXPECT_EQ(balloonShows(father), l.fatherBalloon);
        }
        EXPECT_EQ(player["children"][0].value("frame", "").rfind(l.playerFrames, 0), 0u)
            << player["children"][0].value("frame", "");
        Json game = gameOf(dump);
        EXPECT_EQ(game["dialog"].is_null() ? "" : game["dialog"]["mid"].get<std::string>(), l.line);
    }
    // The player's way: right 80, down 80, right 50, left 50, up 80, left 80 brings him back
    // to where he stood.
    Json before = Json::parse(slurp(run.file("m" + std::to_string(frameAt(12.5)) + ".json")));
    Json after = Json::parse(slurp(run.file("m" + std::to_string(frameAt(31.0)) + ".json")));
    EXPECT_EQ(character(after, "player_")["position"], character(before, "player_")["position"]);

    // The morning comes 2 s after the talk's end; 5 s later the title.
    Json dark = Json::parse(slurp(run.file("m" + std::to_string(frameAt(lightAt - 0.2)) + ".json")));
    Json light = Json::parse(slurp(run.file("m" + std::to_string(frameAt(lightAt + 0.2)) + ".json")));
    ASSERT_NE(layerIn(dark, "final"), nullptr);
    EXPECT_FALSE(layerIn(dark, "final")->value("visible", true));
    EXPECT_TRUE(layerIn(light, "final")->value("visible", false));
    Json title = Json::parse(slurp(run.file("m" + std::to_string(frameAt(lightAt + 5.2)) + ".json")));
    EXPECT_TRUE(gameOf(title).is_null()) << "back on the title";

    Json audio = Json::parse(slurp(run.file("audio.json")));
    bool music = false;
    for (const Json& e : audio)
        music = music || (e.value("what", "") == "playMusic" && e.value("file", "") == "bgm2.mp3");
    EXPECT_TRUE(music) << "the morning's music";
}

} // namespace
