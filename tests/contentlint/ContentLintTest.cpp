// The content lint on the shipped story (clean) and on copies of it with one fault each.
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/label/FontFace.h"
#include "rules/StoryKeys.h"
#include "tools/contentlint/ContentLint.h"
#include "tools/story/StorySource.h"

namespace {

// These constants are built in the order they stand, and the story path needs the source root
// above it to be ready first.
const std::string kSource = QM_SOURCE_ROOT;
const std::string kStory = kSource + "/content/story";
const std::string kAssets = QM_TEST_ASSET_ROOT;

// Reads in binary so that line ends and multi-byte Chinese text reach the search unchanged. A file
// that cannot be opened gives an empty string and no error, so callers notice it only when a text
// they look for is not there.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives bare file names, not paths, because the cases and the findings name a file that way. A
// folder that cannot be opened gives an empty list.
std::vector<std::string> storyFiles() {
    std::vector<std::string> files;
    if (DIR* dir = opendir(kStory.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            // The suffix is 6 bytes long, and the size test keeps the compare from starting before
            // the name and drops a file called just ".story".
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".story") == 0) files.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting makes each run add the files to the lint in the same
    // sequence.
    std::sort(files.begin(), files.end());
    return files;
}

// Prefers the font in the asset root, so that text is measured against the same file wherever it
// is present; only without it is the name looked up among the system's fonts.
std::string fontFile() {
    std::string shipped = kAssets + "/fonts/wqy-microhei.ttc";
    if (std::ifstream(shipped).good()) return shipped;
    return qe::FontFace::resolveSystemFont("wqy-microhei.ttc");
}

// Gathers all the lint needs besides the story text. It runs again for each lint, so a test may
// change its own copy, as the map flag test does with the maps.
contentlint::Inputs inputs() {
    contentlint::Inputs in;
    in.soundsFolder = kAssets + "/sounds";
    in.fontFile = fontFile();
    // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function. A
    // picture that cannot be read fails the test, but the lint still runs.
    EXPECT_TRUE(
        contentlint::boxMetricsFromPicture(kSource + "/assets-src/atlases/gamesheet1/dhk.png", in.box));
    std::vector<contentlint::Finding> mapFindings;
    in.maps = contentlint::readMapObjects(kSource + "/assets-src/maps", mapFindings);
    return in;
}

// The shipped story with the first `from` in `file` replaced by `to` (an empty `to` deletes); with
// the file "*", every `from` of every file.
std::vector<contentlint::Finding> lintChanged(const std::string& file, const std::string& from,
                                              const std::string& to) {
    story::StorySource source;
    // An empty `from` asks for the story as it is, so nothing has to change for the check after
    // the loop to hold.
    bool changed = from.empty();
    for (const std::string& name : storyFiles()) {
        std::string text = readFile(kStory + "/" + name);
        // The test for an empty `from` matters with "*": an empty text is found at every position,
        // and the replacing loop would not end if `to` were empty as well.
        if (!from.empty() && (name == file || file == "*")) {
            // The search goes on behind the inserted text, so a `to` that contains `from` is not
            // replaced again. With "thingid: note" turned into "thingid: suger" at position p, the
            // next search starts at p + 14.
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
                changed = true;
                if (file != "*") break;
            }
        }
        // The bare name goes in with the text because findings quote it, as in "map01.story:5".
        source.addText(text, name);
    }
    // Guards the cases against edits to the story: once a line is reworded, its `from` no longer
    // matches, and this says so instead of leaving a puzzling lint result of the unchanged text.
    EXPECT_TRUE(changed) << file << " has no '" << from << "'";
    return contentlint::lint(source, inputs());
}

// One finding per line, used both to search for an expected part and to show everything found when
// a test fails.
std::string joined(const std::vector<contentlint::Finding>& findings) {
    std::string all;
    for (const contentlint::Finding& f : findings)
        all += f.describe() + "\n";
    return all;
}

} // namespace

TEST(ContentLint, ShippedStoryIsClean) {
    // Checked first, so that a wrong or empty story folder is reported as that and not as faults
    // of the content.
    ASSERT_FALSE(storyFiles().empty());
    std::vector<contentlint::Finding> findings = lintChanged("", "", "");
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

TEST(ContentLint, FindsTheFaultOfABrokenCopy) {
    // `from` must match the story file byte for byte. In these strings "\n" is a real line end,
    // while "\\n" is the backslash and n written inside a story text.
    struct Case {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* expected; // part of one finding, with its file and line
    };
    // Each case starts from the unchanged story, so cases do not build on each other. `from`
    // matches anywhere, even as the start of a longer key; a closing "\n" pins it to the end of a
    // line. Deleting a text without its "\n" leaves a blank line and keeps later line numbers,
    // while deleting it with the "\n" moves them up by one, which matters where `expected` holds a
    // number. The case with "*" has to change every page, or the count in its message would not be
    // 0.
    const Case cases[] = {
        {"dangling nemid", "map01.story", "nemid: map01_zb_2", "nemid: map01_zb_9",
         "map01.story:5: nemid 'map01_zb_9' names no line"},
        {"item missing from the catalogue", "00_items.story", "@item suger 方糖", "",
         "thingid 'suger' is not an item"},
        {"registry item missing", "00_items.story", "@item xiong_heart 布熊的心", "",
         "item 'xiong_heart' (choices: the cloth bear's heart): no @item defines it"},
        {"question without options", "map12.story", "@options map12_apple_q", "@options map12_apple_r",
         "asks a question but has no @options"},
        {"options of a line that does not ask", "map12.story", "要摘下来吃吗？", "要摘下来吃吗。",
         "does not end with \"？\", so these options never show"},
        {"half-width question mark", "map12.story", "要摘下来吃吗？", "要摘下来吃吗?", "full-width"},
        {"half-width mark in a Chinese line", "map01.story", "雨下得很大。", "雨下得很大!",
         "map01.story:4: the half-width \"!\" in Chinese text"},
        {"half-width comma in an option", "01_common.story", "1: 记下来", "1: 记下来,现在",
         "01_common.story:7: the half-width \",\" in Chinese text"},
        {"fallback line missing", "map04.story", "@dialog map04_door_2", "@dialog map04_door_9",
         "option 2 of 'map04_door_q' (at 'map04_door') goes on with 'map04_door_2', which is no line"},
        {"line the code shows missing", "map07.story", "@dialog map7_key_wrong", "@dialog map7_key_wromg",
         "line 'map7_key_wrong' (code locks: lock 1, wrong code): no @dialog defines it"},
        {"chain ends the wrong way", "map10.story", "nemid: -1\n", "nemid: -2\n", "must end with \"-1\""},
        {"action code with an unknown action", "map38.story", "nemid: light#", "nemid: lamp#",
         "matches no action"},
        {"talk after a step named like a step", "map38.story", "sister_backward#map38_talk_6",
         "sister_backward#showmusic", "is a step of a scripted scene"},
        {"cut-scene line with a state", "map31.story", "content: 我坐了下来。\n",
         "content: 我坐了下来。\nstate: dusi\n", "a cut-scene line ignores its state"},
        {"cut-scene code in a manual line", "map05.story", "content: 冷风还在从缝里往里灌。\n",
         "content: 冷风还在从缝里往里灌。\nnemid: -1\n", "only means something in a cut-scene"},
        {"page given by a line without note", "map09.story", "@dialog map09_note1_get",
         "@dialog map09_page_get", "would give it again every time"},
        {"unknown state", "map13.story", "state: savestate_map13_door", "state: open_door", "unknown state"},
        {"flag the routes need never set", "map29.story", "state: savestate_dreame", "state: savestate_dream",
         "flag 'dreame'"},
        {"sound not in the asset root", "map02.story", "sound: bell.mp3", "sound: bells.mp3",
         "sound 'bells.mp3'"},
        {"line too long for the box", "map02.story", "content: 十二点十七分。\\n……就是电话打来的时间。",
         "content: 十二点十七分。\\n……就是电话打来的时间。\\n钟停了。\\n钟还停着。\\n钟一直停着。",
         "lines of the box"},
        {"option too wide for its button", "map12.story", "1: 吃一口", "1: 摘下来咬一大口尝尝",
         "wider than its button"},
        {"stray %s", "map02.story", "全家福。爸爸、妈妈、我，还有宁宁。", "全家福。%s",
         "only in the doll's question"},
        {"sprite with too few rows", "map15.story", "resource_row: 4", "resource_row: 3", "at least 4 rows"},
        {"shown object not hidden", "map03.story", "isshow: 1", "isshow: 0", "must start hidden"},
        {"fewer than thirty pages", "*", "thingid: note", "thingid: suger", "the story gives 0 pages"},
        {"an item given again at every use of a kept item", "map13.story", "nemid: map13_wood_box_knife_1b",
         "nemid: map13_wood_box_knife_2",
         "'map13_wood_box_knife_3' gives 'suger' again every time using 'map08_knife' on 'map13_wood_box'"},
        {"an item given again when the object never falls silent", "map03.story",
         "state: savestate_map03_shuicao\n", "",
         "'map03_shuicao_3' gives 'liusuan' again every time examining 'map03_shuicao'"},
        {"a gain that repeats without saying so", "map15.story", "# repeats: the code gives",
         "# the code gives", "'map15_girl_2' gives 'body_sizhi' again every time examining 'map15_girl'"},
        // Fairness: answers that differ, deaths that are told, lines where their objects are.
        {"two answers that do the same and say nearly the same", "map14.story", "2: 不了", "2: 往后退吧",
         "options 2 and 3 of 'map14_renou02' (at 'map14_renou') do the same"},
        {"a killing line that would be read", "map04.story", "@dialog map04_door_dead\n",
         "@dialog map04_door_dead\ncontent: 它看着我。\n", "ends the game as it shows"},
        {"a death nothing tells", "map04.story", "nemid: map04_door_dead\n", "nemid: 0\n",
         "nothing the player reads leads to 'map04_door_dead'"},
        {"a command on an object the map lacks", "map16.story", "state: shake", "state: delete_tuzi",
         "\"delete_tuzi\" acts on 'map15_tuzi', which map16.tmx does not have"},
        {"the talk of an object on another map", "map16.story", "@dialog map16_dolls_2", "@dialog map10_npc1",
         "'map10_npc1' is the talk of an object that map16.tmx does not have"},
        {"a use that goes on after its object has gone", "map12.story", "nemid: map12_bear_niaoshao_4\n", "",
         "using 'niaoshao' on 'map12_bear' plays again after 'map12_bear' has gone"},
    };
    for (const Case& c : cases) {
        // All cases share one test, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        std::string all = joined(lintChanged(c.file, c.from, c.to));
        // Other findings may stand beside the expected one, since one edit can break several
        // rules. EXPECT lets the remaining cases run after a failure.
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

// The tool itself: a finding per line as "file:line: message", and a failing exit.
TEST(ContentLint, ToolPrintsFindingsAndFails) {
    // popen hands over standard output only, so "2>&1" brings in whatever the tool writes to
    // standard error.
    std::string command = std::string(QM_CONTENTLINT_PATH) + " --story " + QM_ROOM_FIXTURES + "/dangling" +
                          " --sounds " + kAssets + "/sounds 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads until nothing more comes, adding just the bytes received: 5000 bytes arrive as 4096
    // and then 904. Closing the pipe early could kill the tool in mid-write and make its status
    // non-zero for the wrong reason.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    // pclose waits for the tool and returns a wait status, not the plain exit code, so it is only
    // compared with 0. A tool that failed to start would also pass that, which is why the text is
    // checked too.
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("dangling/map01.story:5: nemid 'map01_gate_9' names no line"), std::string::npos)
        << out;
}

// Every key the bible's route table names is one the story or the code knows; its last column
// names the script of tests/routes/ that plays the row.
TEST(ContentLint, RouteTableNamesOnlyKeysThatExist) {
    std::string bible = readFile(kSource + "/docs/story.md");
    size_t start = bible.find("### 11.3 Route table");
    ASSERT_NE(start, std::string::npos);
    // Runs from the heading to the end of the document, so rows of a later table that open with "|
    // **" would be read as well.
    std::string table = bible.substr(start);

    story::StorySource source;
    source.addFolder(kStory);
    std::set<std::string> known;
    for (const story::Block& b : source.blocks()) {
        known.insert(b.key());
        if (b.kind == story::kDialog) {
            // The whole value counts as known, so a scene code such as
            // "sister_backward#map38_talk_6" may be named although no block has that key.
            known.insert(b.text("nemid"));
            std::string state = b.text("state");
            // The prefix is 10 characters long: "savestate_map13_door" makes the flag "map13_door"
            // known.
            if (state.rfind("savestate_", 0) == 0) known.insert(state.substr(10));
        }
    }
    // Adds the keys the code uses, which need not appear in any block.
    for (size_t i = 0; i < storykeys::storyKeyCount(); ++i)
        known.insert(storykeys::storyKeys()[i].key);

    int named = 0, rows = 0;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        // A goal's row: its keys before the last '|' cell, its script in that cell.
        if (line.rfind("| **", 0) != 0) continue;
        ++rows;
        // Starting at size - 2 steps over the bar that closes the row. In "| **G** | `k` | `s` |",
        // 21 characters long, the search starts at 19 and finds the bar at 14, which opens the
        // script's cell. The row must end with its bar: a trailing space would make the closing
        // bar the one found, leaving no script name.
        const size_t last = line.rfind('|', line.size() - 2);
        const std::string keys = line.substr(0, last), script = line.substr(last);
        for (size_t open = keys.find('`'); open != std::string::npos; open = keys.find('`', open + 1)) {
            size_t close = keys.find('`', open + 1);
            ASSERT_NE(close, std::string::npos) << line;
            std::string key = keys.substr(open + 1, close - open - 1);
            EXPECT_TRUE(known.count(key)) << "the route table names '" << key << "', which nothing defines";
            ++named;
            // Continues from the closing tick; otherwise it would be taken as the opening of the
            // next key.
            open = close;
        }
        // Takes the first name in ticks from the last cell. If either tick is missing, the name
        // stays empty and the check below fails for this row.
        const size_t open = script.find('`'),
                     close = open == std::string::npos ? open : script.find('`', open + 1);
        const std::string name = close == std::string::npos ? "" : script.substr(open + 1, close - open - 1);
        // Tests the form of the name only: something must stand before the 7 characters of
        // ".script".
        EXPECT_TRUE(name.size() > 7 && name.compare(name.size() - 7, 7, ".script") == 0)
            << "no script plays this row: " << line.substr(0, 40);
    }
    for (const char* goal :
         {"**Ending 1**", "**Ending 2**", "**Ending 3**", "**Ending 4**", "**Ending 5**", "**True end**"})
        EXPECT_NE(table.find(goal), std::string::npos) << goal;
    // Without these floors, a change in the table's layout that matches no row would let the loop
    // check nothing and still pass.
    EXPECT_GT(rows, 5);
    EXPECT_GT(named, 20);
}

// A barrier nobody opens, a lock nobody clears, a lock nobody sets.
TEST(ContentLint, FindsMapFlagsTheStoryCannotMove) {
    story::StorySource source;
    source.addFolder(kStory);
    // The story, sounds, font and box stay the shipped ones; just the maps are exchanged, so the
    // faults expected here come from the fixture map's flags.
    contentlint::Inputs in = inputs();
    std::vector<contentlint::Finding> mapFindings;
    in.maps = contentlint::readMapObjects(std::string(QM_ROOM_FIXTURES) + "/maps", mapFindings);
    // Stops if the fixture itself cannot be read cleanly, since the findings below depend on its
    // objects and their line numbers.
    ASSERT_TRUE(mapFindings.empty()) << joined(mapFindings);
    std::string all = joined(contentlint::lint(source, in));
    for (const char* expected : {"map01.tmx:5: the barrier 'nobody_sets_this' never opens",
                                 "map01.tmx:11: the exit locked by 'dreame' stays locked for good",
                                 "map01.tmx:19: the exit locked by 'map01_lock' is never locked",
                                 "map01.tmx:19: a locked exit says nothing"}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    }
}
