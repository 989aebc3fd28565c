// What the story machine does with a state command, a gain or a loss, an answer, a closing shadow
// and a balloon's end: the flags and counts it writes and what it asks of the stage, over a story
// of a few names and a stage that writes down every request and reports back at once what a
// sprite would report when done.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/StoryKeys.h"
#include "rules/StoryMachine.h"

namespace {

using rules::Leave;

// Plays both sides of the story's data, reading and writing, so what the machine writes is seen by
// its very next question. Flags and counts given to the constructor are starting state and leave
// no entry in `writes`; only calls made through the writer's side do.
class Story final : public rules::StoryState, public rules::StoryWriter {
public:
    Story(std::set<std::string> flags = {}, std::map<std::string, int> counts = {})
        : flags_(std::move(flags)), counts_(std::move(counts)) {}
    bool isSet(const std::string& flag) const override { return flags_.count(flag) > 0; }
    int count(const std::string& item) const override {
        // Looking up with find keeps this const and adds no entry; an item never counted is 0, the
        // same answer as one counted down to none.
        auto it = counts_.find(item);
        return it == counts_.end() ? 0 : it->second;
    }
    // The write is recorded even if the flag was already set, so a flag set twice shows up as two
    // entries and fails the exact comparison in the tests.
    void set(const std::string& flag) override {
        flags_.insert(flag);
        writes.push_back("+" + flag);
    }
    // Clearing a flag that is not set is still recorded. The bird's call without the bear counts
    // on this: no flag is seeded there, yet "-map12_bear_condition" is expected.
    void clear(const std::string& flag) override {
        flags_.erase(flag);
        writes.push_back("-" + flag);
    }
    // Takes the new total, not a difference: with 4 pages held, a gain arrives as 5 and is
    // recorded as "note=5". A total equal to the old one is recorded too, which is how a loss from
    // none shows as "masheng=0".
    void setCount(const std::string& item, int n) override {
        counts_[item] = n;
        writes.push_back(item + "=" + std::to_string(n));
    }
    // Kept in call order and never emptied, so a test that calls the machine several times
    // compares the whole history since the story was built.
    std::vector<std::string> writes;

private:
    std::set<std::string> flags_;
    std::map<std::string, int> counts_;
};

// Holds the objects it is given; every request becomes a line of `asked`.
class Stage final : public rules::StoryStage {
public:
    explicit Stage(std::set<std::string> objects = {}) : objects_(std::move(objects)) {}
    // Null until Played fills it in. The requests that report back (a pose with a name to report,
    // a dropped stone, a balloon whose tag is not "0", a closing shadow, the girl's walk) go
    // through this pointer without a check, so a Stage used alone must not receive them.
    rules::StoryMachine* machine = nullptr;
    std::vector<std::string> asked;

    bool holds(const std::string& o) const override { return objects_.count(o) > 0; }
    // One name is unknown on purpose, for the row where giveOrTake must return false. Every other
    // item's name is its key in angle brackets, so "box 得到了<note>" shows that the text was built
    // from the name returned here and not from the raw key.
    bool itemName(const std::string& item, std::string& name) const override {
        if (item == "nothing_at_all") return false;
        name = "<" + item + ">";
        return true;
    }
    bool leavesWhenPicked(const std::string& o) const override { return o == "map02_note1"; }
    // The index starts at 0 while the objects' names start at 1: map33_bear_1 is bears[0]. Neither
    // this nor setBear checks the range, so k must lie between 0 and 3.
    int bear(int k) const override { return bears[k]; }
    void setBear(int k, int s) override { bears[k] = s; }
    void showObject(const std::string& o) override { say("show " + o); }
    void leaveMap(const std::string& o, Leave how) override {
        // Indexed by the numeric value of Leave, so the words must stand in the order of its
        // enumerators; a new or moved enumerator needs the same change here.
        const char* ways[] = {"unseen", "hidden", "for good", "picture gone"};
        say("leave " + o + " " + ways[static_cast<int>(how)]);
        // Only these two ways make holds() answer false afterwards. An object that left unseen or
        // hidden is still held, which is what the case titles mean by "still named".
        if (how == Leave::ForGood || how == Leave::PictureGone) objects_.erase(o);
    }
    // Logs the pose first and then reports its end inside the same call, so whatever the machine
    // asks for in reply follows the pose in `asked`. For the lamp, "pose light 1x1 then
    // jishiben_2" is followed by "controls on", "leave light unseen" and "go on jishiben_2". An
    // empty whenDone reports nothing.
    void poseObject(const std::string& o, int row, int times, const std::string& whenDone) override {
        say("pose " + o + " " + std::to_string(row) + "x" + std::to_string(times) +
            (whenDone.empty() ? "" : " then " + whenDone));
        if (!whenDone.empty()) machine->objectDone(whenDone);
    }
    // The report carries the game-over key and not the stone's own name. It is made after the log
    // line, so "game over 0" is expected behind "drop stone".
    void dropStone(const std::string& s) override {
        say("drop " + s);
        machine->objectDone(storykeys::kGameover); // what the stone reports when it lands
    }
    void shake(float seconds, float) override { say("shake " + num(seconds)); }
    // Ends the balloon at once by calling back into the machine. A Scene result is the one the
    // machine leaves to its caller, so it is logged here: the dummy's knife gives "balloon 1 1x1
    // player_map08_move" and then "scene player_map08_move". The other results need no line, as
    // their effects come in as requests of their own.
    void balloon(int row, float seconds, int times, const std::string& tag) override {
        say("balloon " + std::to_string(row) + " " + num(seconds) + "x" + std::to_string(times) + " " + tag);
        if (tag == "0") return; // a balloon that reports nothing
        if (machine->balloonGone(tag) == rules::BalloonEnd::Scene) say("scene " + tag);
    }
    // The shadow has closed by the time this returns, so the map switch is logged right behind it:
    // "shadow change_map25", then "switch map25.tmx b".
    void closeShadow(const std::string& tag) override {
        say("shadow " + tag);
        machine->shadowClosed(tag);
    }
    // The walk ends at once and the machine is told to remove her, which adds "leave map15_girl
    // for good" before the request that closes the box.
    void girlWalksOut(const std::string& girl) override {
        say("walks out " + girl);
        machine->removeForGood(girl);
    }
    void playSound(const std::string& f) override { say("sound " + f); }
    void hideControls() override { say("controls off"); }
    void showControls() override { say("controls on"); }
    void openLock(int lock) override { say("lock " + std::to_string(lock)); }
    void gameOver(int kind) override { say("game over " + std::to_string(kind)); }
    // An empty map name is logged as "(same)" and its entry is left out, so a row expecting
    // "switch (same)" does not check the entry.
    void switchMap(const std::string& map, const std::string& entry) override {
        say("switch " + (map.empty() ? std::string("(same)") : map + " " + entry));
    }
    void reloadObjects() override { say("reload"); }
    void announce(const std::string& text) override { say("box " + text); }
    void closeBox() override { say("close"); }
    void goOn(const std::string& line) override { say("go on " + line); }
    void startTalk(const std::string& target) override { say("talk " + target); }
    void openSaveList() override { say("save list"); }
    // Finds only what a test has put into `lines`, which starts empty. An unknown name returns
    // false and leaves `out` untouched.
    bool line(const std::string& mid, rules::Line& out) const override {
        auto it = lines.find(mid);
        if (it == lines.end()) return false;
        out = it->second;
        return true;
    }
    std::string next() const override { return nextMid; }
    void setNext(const std::string& mid) override { nextMid = mid; }
    // The answer is whatever the test put in `inFront`; "-1" means nothing stands there. The call
    // logs itself, so a test can also tell that it was not made.
    std::string examineInFront() override {
        say("examine " + inFront);
        return inFront;
    }
    // Value-initialised facts for every line, so no talk in these tests is steered by them.
    rules::StartFacts startFacts(const std::string&) override { return {}; }
    void presentLine(const rules::Line& l) override { say("show " + l.mid); }
    void lineRefused() override { say("refused"); }
    void playAnim(const std::string& name) override { say("animate " + name); }
    void talkEnded() override { say("ended"); }
    std::map<std::string, rules::Line> lines;
    std::string nextMid = "0";
    std::string inFront = "-1";
    std::string currentMap() const override { return map; }
    // Succeeds for every name but "no_such_line", the one name the tests use for a chain that
    // leads nowhere; no entry in `lines` is needed.
    bool autoTalk(const std::string& mid) override {
        say("tell " + mid);
        return mid != "no_such_line";
    }
    void chainBroken(const std::string& mid) override { say("broken " + mid); }
    // No time passes: the delay is only logged and the continuation runs before this returns. A
    // chain with pauses therefore plays to its end inside one call, and its later steps stand in
    // `asked` after the "after" line.
    void after(float seconds, const std::string& key, std::function<void()> then) override {
        say("after " + num(seconds) + " " + key);
        then();
    }
    void chainAction(const std::string& code) override { say("action " + code); }
    void setUpMapAfterTalk() override { say("set up"); }
    void villagersLeave() override { say("villagers"); }
    void walkOntoIce(std::function<void()> fallen) override {
        say("ice");
        fallen();
    }
    void trueEnd(float seconds) override { say("morning every " + num(seconds)); }

    std::string map = "map05.tmx";

    int bears[4] = {1, 1, 1, 1};

private:
    void say(const std::string& s) { asked.push_back(s); }
    // Cuts the six decimals of std::to_string back to the short form used in the tables: 1.3 gives
    // "1.300000" and then "1.3"; 2 gives "2.000000", then "2.", and the last step drops the point.
    // The point also stops the trimming, so 10 stays "10".
    static std::string num(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        return s.back() == '.' ? s.substr(0, s.size() - 1) : s;
    }
    std::set<std::string> objects_;
};

// One complete world for one case. The members are built in the order they are declared, so
// `machine` must stay last: it is given the story and the stage. A copy would have a stage still
// pointing at the machine of the object it was copied from, so build a new one for each run.
struct Played {
    Story story;
    Stage stage;
    // The story is passed twice, once to be read and once to be written, so both sides share the
    // same flags and counts.
    rules::StoryMachine machine{story, story, stage};
    Played(std::set<std::string> flags, std::map<std::string, int> counts, std::set<std::string> objects)
        : story(std::move(flags), std::move(counts)), stage(std::move(objects)) {
        // The stage is built before the machine exists, so the link back can only be made here,
        // before a test makes its first call.
        stage.machine = &machine;
    }
};

using Lines = std::vector<std::string>;

// Each row gives a command, the world it meets, and the exact writes and requests in order. The
// two lists are compared separately, so a row does not fix whether a flag is written before or
// after a request. Rows often come in pairs around a limit, such as 27 pages against 26, or a pit
// with acid against a bare one.
TEST(StoryMachine, EachStateCommandWritesAndAsksWhatItMeans) {
    struct Case {
        const char* title;
        const char* state;
        std::set<std::string> flags;
        std::map<std::string, int> counts;
        std::set<std::string> objects;
        Lines writes, asked;
    } cases[] = {
        {"a savestate sets what follows its first _",
         "savestate_open_guizi",
         {},
         {},
         {},
         {"+open_guizi"},
         {}},
        {"a bare savestate sets itself", "savestate", {}, {}, {}, {"+savestate"}, {}},
        {"the dummy leaves the map with its flag, still named",
         "savestate_map7_moxing",
         {},
         {},
         {"map7_moxing"},
         {"+map7_moxing"},
         {"leave map7_moxing unseen"}},
        {"a flag, then the well's pose",
         "savestate_tsw_qiaogun",
         {},
         {},
         {},
         {"+tsw_qiaogun"},
         {"pose map01_tsw 2x1"}},
        {"the plain fright only sounds",
         "shake",
         {},
         {},
         {},
         {},
         {"shake 1.3", "balloon 1 0.5x1 shake", "sound goast_dead.mp3"}},
        {"the mirror's face kills",
         "shake_dead_eye",
         {},
         {},
         {},
         {},
         {"shake 2", "balloon 1 1.7x1 shake_dead_eye", "game over 1"}},
        {"the stone falls and kills",
         "fall_stone",
         {},
         {},
         {"stone"},
         {},
         {"shake 2", "balloon 1 1.7x1 fall_stone", "drop stone", "game over 0"}},
        {"no stone, no death", "fall_stone", {}, {}, {}, {}, {"shake 2", "balloon 1 1.7x1 fall_stone"}},
        {"the bear's own death", "bear_dead", {}, {}, {}, {}, {"game over 2"}},
        {"the clock swings and is done",
         "clock_chuizi",
         {},
         {},
         {"clock1"},
         {"+clock1"},
         {"pose clock1 1x1"}},
        {"the bird's call sends the bear away for good",
         "play_bird_sound",
         {},
         {},
         {"map12_bear"},
         {"+map12_bear", "-map12_bear_condition"},
         {"leave map12_bear for good", "sound bird1.mp3"}},
        {"without the bear the call only clears its condition",
         "play_bird_sound",
         {},
         {},
         {},
         {"-map12_bear_condition"},
         {"sound bird1.mp3"}},
        {"the acid fills the pit it names",
         "map7_dong_use_liusuan",
         {},
         {},
         {},
         {"+map7_dong_use_liusuan", "+map7_dong"},
         {}},
        {"the board over the bare pit hides it, still named",
         "dong_muban",
         {},
         {},
         {"map7_dong"},
         {"+muban"},
         {"leave map7_dong hidden"}},
        {"over the acid the board holds for good",
         "dong_muban",
         {"map7_dong_use_liusuan"},
         {},
         {"map7_dong"},
         {"+muban"},
         {"leave map7_dong for good"}},
        {"no pit, no board", "dong_muban", {}, {}, {}, {}, {}},
        {"the third lock", "map16_keybox", {}, {}, {}, {}, {"lock 3"}},
        {"the lamp lights with 27 pages and no heart key, and its page goes on",
         "listen_note",
         {},
         {{"note", 27}},
         {"light"},
         {},
         {"controls off", "show light", "sound note_fy.mp3", "pose light 1x1 then jishiben_2", "controls on",
          "leave light unseen", "go on jishiben_2"}},
        {"26 pages are not enough", "listen_note", {}, {{"note", 26}}, {"light"}, {}, {}},
        {"a closing shadow takes the player to the forest's map it names",
         "change_map25",
         {},
         {},
         {},
         {"+change_map25"},
         {"shadow change_map25", "switch map25.tmx b"}},
        {"any other closing shadow switches to the map the scene names",
         "change_map99",
         {},
         {},
         {},
         {"+change_map99"},
         {"shadow change_map99", "switch (same)"}},
        {"a command tested elsewhere does nothing here", "delete_key", {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new world for each row, so flags, counts and removed objects cannot carry over into
        // the next.
        Played run(c.flags, c.counts, c.objects);
        run.machine.runState(c.state);
        EXPECT_EQ(run.story.writes, c.writes);
        EXPECT_EQ(run.stage.asked, c.asked);
    }
}

// The rows with 得到了 add one and the rows with 失去了 take one away, stopping at 0. The order of the
// writes matters too: a page is counted before its line is flagged ("note=5", "+map03_note1"),
// while the knife is flagged before it is counted.
TEST(StoryMachine, AGainOrALossWritesItsCountAndTheFlagsThatGoWithIt) {
    struct Case {
        const char* title;
        const char* item;
        const char* line;
        const char* verb;
        const char* state;
        std::set<std::string> flags;
        std::map<std::string, int> counts;
        std::set<std::string> objects;
        bool known;
        Lines writes, asked;
    } cases[] = {
        {"a page: its sound, and the line holding \"note\" is heard with it",
         "note",
         "map03_note1",
         "得到了",
         "0",
         {},
         {{"note", 4}},
         {},
         true,
         {"note=5", "+map03_note1"},
         {"box 得到了<note>", "sound book.mp3"}},
        {"a line heard before gives nothing",
         "note",
         "map03_note1",
         "得到了",
         "0",
         {"map03_note1"},
         {},
         {},
         true,
         {},
         {}},
        {"an object that goes when picked leaves its picture and gets its flag",
         "map02_note1",
         "desk",
         "得到了",
         "0",
         {},
         {},
         {"map02_note1"},
         true,
         {"+map02_note1", "map02_note1=1"},
         {"box 得到了<map02_note1>", "leave map02_note1 picture gone"}},
        {"the knife is flagged as it is taken",
         "map08_knife",
         "k",
         "得到了",
         "0",
         {},
         {},
         {},
         true,
         {"+map08_knife", "map08_knife=1"},
         {"box 得到了<map08_knife>"}},
        {"a part of the girl is marked as given",
         "body_sizhi",
         "g",
         "得到了",
         "0",
         {},
         {},
         {},
         true,
         {"+body_sizhi_get", "body_sizhi=1"},
         {"box 得到了<body_sizhi>"}},
        {"once her head is in the doll, a part in my hands sends her away",
         "body_heart",
         "g",
         "得到了",
         "0",
         {"body_head"},
         {},
         {"map15_girl"},
         true,
         {"+map15_girl", "+body_heart_get", "body_heart=1"},
         {"box 得到了<body_heart>", "leave map15_girl for good"}},
        {"a loss never goes below none, and the map's objects follow the story",
         "masheng",
         "u",
         "失去了",
         "0",
         {},
         {},
         {},
         true,
         {"masheng=0"},
         {"box 失去了<masheng>", "reload"}},
        {"a use that deletes its key clears the item's flag",
         "map08_key",
         "u",
         "失去了",
         "delete_key",
         {},
         {{"map08_key", 1}},
         {},
         true,
         {"map08_key=0", "-map08_key"},
         {"box 失去了<map08_key>", "reload"}},
        {"no such item: nothing at all", "nothing_at_all", "u", "得到了", "0", {}, {}, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Played run(c.flags, c.counts, c.objects);
        // The result tells whether the item has a name, not whether something was given: a line
        // heard before returns true although it writes and asks nothing.
        EXPECT_EQ(run.machine.giveOrTake(c.item, c.line, c.verb, c.state), c.known);
        EXPECT_EQ(run.story.writes, c.writes);
        EXPECT_EQ(run.stage.asked, c.asked);
    }
}

// Covers the plain answers first, then objects whose answer depends on the story. The girl's two
// rows differ only in the body_heart flag: with body_head alone she walks out and is removed, with
// both set the box just closes.
TEST(StoryMachine, AnAnswerGoesWhereItsRowSends) {
    struct Case {
        const char* title;
        int option;
        const char* question;
        const char* object;
        std::set<std::string> flags;
        std::map<std::string, int> counts;
        std::set<std::string> objects;
        Lines writes, asked;
    } cases[] = {
        {"the third option closes", 3, "q", "o", {}, {}, {}, {}, {"close"}},
        {"an option without rows does nothing", 4, "q", "o", {}, {}, {}, {}, {}},
        {"yes at a candle opens the save list", 1, "SavePoint", "SavePoint", {}, {}, {}, {}, {"save list"}},
        {"an object without special rows goes on with its numbered line",
         2,
         "q",
         "map02_phone",
         {},
         {},
         {},
         {},
         {"go on map02_phone_2"}},
        {"the big bear helps with the sugar in my hands",
         2,
         "map15_xiong_help",
         "map15_xiong1",
         {},
         {{"suger", 1}},
         {},
         {},
         {"go on map15_xiong_have_suger"}},
        {"the dummy's knife: the player's fright, its scene, and the line telling it",
         1,
         "map07_moxing_knife_use_1",
         "map7_moxing",
         {},
         {},
         {},
         {},
         {"balloon 1 1x1 player_map08_move", "scene player_map08_move", "go on map07_moxing_knife_use_1_1"}},
        {"the girl walks out with only her heart left",
         2,
         "map15_girl_1",
         "map15_girl",
         {"body_head"},
         {},
         {"map15_girl"},
         {"+map15_girl", "+map15_girl_move"},
         {"walks out map15_girl", "leave map15_girl for good", "close"}},
        {"with her heart given she stays",
         2,
         "map15_girl_1",
         "map15_girl",
         {"body_head", "body_heart"},
         {},
         {"map15_girl"},
         {},
         {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Played run(c.flags, c.counts, c.objects);
        // Wrapping the name in std::string makes the comparison one of text; two plain character
        // pointers would be compared by address.
        run.machine.choose(c.option, c.question, c.object, c.object == std::string("map08_knife"));
        EXPECT_EQ(run.story.writes, c.writes);
        EXPECT_EQ(run.stage.asked, c.asked);
    }
}

TEST(StoryMachine, TheBearsOpenTheWayOnlyWhenTheTurnLeavesThemRight) {
    // Only the bear that is turned needs to be on the map; the other three exist just as numbers
    // on the stage.
    Played run({"map33_bear_state_right"}, {}, {"map33_bear_1"});
    // 3, 3, 2, 2 is the way: bears 2 to 4 already stand so, bear 1 is one turn short.
    run.stage.bears[0] = 1;
    run.stage.bears[1] = 3;
    run.stage.bears[2] = 2;
    run.stage.bears[3] = 2;
    // The first turn takes bear 1 from 1 to 2, giving 2, 3, 2, 2. That is not the way yet, so the
    // new pose is shown and the box closes.
    run.machine.choose(1, "map33_bear_1_q", "map33_bear_1", false);
    EXPECT_EQ(run.stage.bears[0], 2);
    EXPECT_EQ(run.stage.asked, (Lines{"pose map33_bear_1 2x1", "close"}));
    run.stage.asked.clear();
    // The second turn takes it from 2 to 3. Now all four match, so the talk goes on to the lock
    // instead of closing.
    run.machine.choose(1, "map33_bear_1_q", "map33_bear_1", false);
    EXPECT_EQ(run.stage.asked, (Lines{"pose map33_bear_1 3x1", "go on map33_open_lock"}));
    // The writes were not emptied between the turns, so this single entry also proves that the
    // first turn wrote nothing.
    EXPECT_EQ(run.story.writes, (Lines{"-map33_bear_state_right"}));
    // a third turn brings it back to 1, and the way closes again
    run.stage.asked.clear();
    run.machine.choose(1, "map33_bear_1_q", "map33_bear_1", false);
    EXPECT_EQ(run.stage.bears[0], 1);
    EXPECT_EQ(run.stage.asked.back(), "close");
}

// Calls balloonGone directly and not through the stage's balloon. That is why the "turnright" row
// expects no request: the "scene" line is written by Stage::balloon, which is not involved here.
TEST(StoryMachine, ABalloonsEndByItsTag) {
    struct Case {
        const char* tag;
        rules::BalloonEnd end;
        Lines writes, asked;
    } cases[] = {
        {"", rules::BalloonEnd::Nothing, {}, {}},
        {"map05.tmx", rules::BalloonEnd::Monologue, {"+map05.tmx_zibai"}, {"talk map05.tmx"}},
        {"turnright", rules::BalloonEnd::Scene, {}, {}},
        // the tags the story uses for the deaths that follow a balloon
        {"map7_dong_muban", rules::BalloonEnd::Dies, {}, {"game over 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Played run({}, {}, {});
        EXPECT_EQ(run.machine.balloonGone(c.tag), c.end);
        EXPECT_EQ(run.story.writes, c.writes);
        EXPECT_EQ(run.stage.asked, c.asked);
    }
}

// The parameters are ordered by how often the tests need them, not as in rules::Line, so the
// return below has to put them back in the struct's order. "0" is the value for none: as nemid it
// ends the talk, as condition it asks for nothing.
rules::Line lineOf(const char* mid, const char* nemid, const char* thingid = "0", const char* condition = "0",
                   const char* state = "0", const char* content = "…") {
    return {mid, content, nemid, thingid, "0", condition, "0", state};
}

// Runs several presses in one world, so each step starts from what the last one left: the next
// line's name and the page count carry over, and only `asked` is emptied between steps.
TEST(StoryMachine, APressOpensATalkAndMovesItOn) {
    Played run({}, {{"note", 3}}, {});
    Stage& st = run.stage;
    st.lines = {
        {"map02_phone", lineOf("map02_phone", "map02_phone_2", "note")},
        {"map02_phone_2", lineOf("map02_phone_2", "0", "note", "0", "0", "得到了")},
        {"t_locked", lineOf("t_locked", "0", "0", "t_key", "savestate_t_tried")},
    };
    // The first line of a talk gives no item; the same line reached by the talk would.
    st.inFront = "map02_phone";
    // "0" names no talk, so the machine asks what is in front and opens the line of that name.
    run.machine.start("0");
    EXPECT_EQ(st.asked, (Lines{"examine map02_phone", "show map02_phone", "animate map02_phone"}));
    EXPECT_EQ(st.nextMid, "map02_phone_2");
    st.asked.clear();
    run.machine.goOn();
    EXPECT_EQ(st.asked, (Lines{"show map02_phone_2", "box 得到了<note>", "sound book.mp3"}));
    // Started at 3, so 4 shows that only the second line gave a page, though both lines name
    // "note" as their item.
    EXPECT_EQ(run.story.count("note"), 4);
    st.asked.clear();
    run.machine.goOn(); // nothing under "0": the box closes
    EXPECT_EQ(st.asked, (Lines{"close", "ended"}));

    // Nothing in front says nothing; a refused line has run its command and ends the talk.
    st.asked.clear();
    st.inFront = "-1";
    run.machine.start("0");
    EXPECT_EQ(st.asked, (Lines{"examine -1"}));
    st.asked.clear();
    st.inFront = "t_locked";
    // The story knows nothing of t_key, so the line is refused, but its command savestate_t_tried
    // still runs and leaves the flag t_tried.
    run.machine.start("0");
    EXPECT_EQ(st.asked, (Lines{"examine t_locked", "refused", "close"}));
    EXPECT_TRUE(run.story.isSet("t_tried"));
    EXPECT_EQ(st.nextMid, "0");
    // A map's monologue names its own talk: nothing is examined.
    st.asked.clear();
    run.machine.start("map02.tmx");
    // An examination would have logged itself, so an empty list shows that none was asked for.
    EXPECT_EQ(st.asked, Lines{});
}

// The same code can lead to different ends depending on the map: "0" gives game over 5 on map05,
// the ice and game over 4 on map17, and the last morning on map39.
TEST(StoryMachine, ACutScenesCodeLeadsOnByTheMapItPlaysOn) {
    struct Case {
        const char* title;
        const char* map;
        const char* code;
        Lines asked;
    } cases[] = {
        {"a line's name goes on with that line", "map05.tmx", "map05_talk_2", {"tell map05_talk_2"}},
        {"a chain that goes on with no line ends there, as with \"0\"",
         "map18.tmx",
         "no_such_line",
         {"tell no_such_line", "broken no_such_line", "close", "after 3 gameover", "game over 5"}},
        {"a code with \"#\" is the scene's action", "map38.tmx", "light#", {"close", "action light#"}},
        {"\"delay\" pauses, then the fourth ending's talk",
         "map05.tmx",
         "delay",
         {"close", "after 3 end4", "tell end4_8"}},
        {"any other map: set up again, the fifth ending after 3 s",
         "map05.tmx",
         "0",
         {"close", "set up", "after 3 gameover", "game over 5"}},
        {"the village: the villagers leave, then the player's balloon and the talk",
         "map10.tmx",
         "-1",
         {"close", "villagers", "after 6 start_talk", "balloon 4 2x1 0", "tell map10_bqtk1"}},
        {"the village's other end kills at once", "map10.tmx", "-2", {"close", "game over 3"}},
        {"the pond: the walk onto the ice, the fall, the end 4 s later",
         "map17.tmx",
         "0",
         {"close", "set up", "ice", "after 4 gameover", "game over 4"}},
        {"the last morning", "map39.tmx", "0", {"close", "morning every 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Played run({}, {}, {});
        // Set before the call, because the machine learns the map by asking the stage; otherwise
        // every row would play on the default map05.tmx.
        run.stage.map = c.map;
        run.machine.chainCode(c.code);
        EXPECT_EQ(run.stage.asked, c.asked);
    }
}

} // namespace
