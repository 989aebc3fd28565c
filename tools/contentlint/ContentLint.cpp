/*
 * Checks a parsed story against the rules the game runs by and returns findings sorted by file and
 * line. A Linter indexes the story's blocks by kind and key, runs checks on single blocks, then
 * follows the conversations from where they can start and records which lines are shown by hand
 * and which in a cut-scene. Later checks read those records, so the order in run() matters. What a
 * state command or a gain sets is learned by running the rules' own story machine against a
 * recording stage. Checks that need maps, a font or a sounds folder are skipped when that input is
 * absent.
 */
#include "tools/contentlint/ContentLint.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

#include <pugixml.hpp>

#include "engine/codec/Png.h"

#include "engine/label/FontFace.h"
#include "engine/label/TextLayout.h"
#include "rules/BodyParts.h"
#include "rules/ChainCodes.h"
#include "rules/Choices.h"
#include "rules/CodeLocks.h"
#include "rules/ItemGains.h"
#include "rules/MapRules.h"
#include "rules/StateCommands.h"
#include "rules/StoryKeys.h"
#include "rules/StoryMachine.h"
#include "rules/TileRules.h"
#include "tools/story/StorySource.h"

namespace contentlint {
namespace sk = storykeys;
using story::Block;

std::string Finding::describe() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

// The margins are taken off the picture's size in pixels: a picture of 800 x 200 leaves 740 x 150
// for the text. The other fields keep the values BoxMetrics starts with, so a caller that wants
// different font sizes has to set them afterwards.
BoxMetrics boxMetricsFor(int pictureWidth, int pictureHeight) {
    BoxMetrics m;
    m.textWidth = static_cast<float>(pictureWidth - 60);
    m.textHeight = static_cast<float>(pictureHeight - 50);
    return m;
}

// On failure `metrics` is left as it was. On success the whole struct is replaced, so settings the
// caller made in it before the call are lost.
bool boxMetricsFromPicture(const std::string& pngFile, BoxMetrics& metrics) {
    std::ifstream in(pngFile, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    // A file that cannot be opened yields no bytes, so the emptiness test covers the missing file
    // as well and the decoder is not run on an empty buffer.
    if (bytes.empty() || !qe::codec::pngDecode(bytes.data(), bytes.size(), w, h, rgba, error)) return false;
    metrics = boxMetricsFor(w, h);
    return true;
}

bool MapObjects::has(const std::string& name) const {
    for (const auto& entry : namesByMap) {
        if (entry.second.count(name)) return true;
    }
    return false;
}

// The map is given by its file name, e.g. "map05.tmx". An unknown map answers false, the same as a
// known map without the object; where the difference matters, the caller asks namesByMap first.
bool MapObjects::mapHas(const std::string& map, const std::string& name) const {
    auto it = namesByMap.find(map);
    return it != namesByMap.end() && it->second.count(name) > 0;
}

// Collects from each map the names of its objects and the tiles that hold a story flag. Problems
// with single maps go into `findings`, and reading goes on with the next map.
MapObjects readMapObjects(const std::string& folder, std::vector<Finding>& findings) {
    MapObjects maps;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened gives an empty result and no finding. The linter then takes
    // its path without maps, where lines nothing leads to stand for the objects.
    if (!dir) return maps;
    std::vector<std::string> files;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        // Nine characters are "map" (3), two more, and ".tmx" (4), as in "map05.tmx". The two in
        // the middle are not tested for being digits; a name such as "map5.tmx" is passed over.
        if (name.size() == 9 && name.compare(0, 3, "map") == 0 && name.compare(5, 4, ".tmx") == 0) {
            files.push_back(name);
        }
    }
    closedir(dir);
    // readdir returns entries in no fixed order; sorting keeps the findings and the list of flag
    // tiles the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        pugi::xml_document doc;
        std::string path = folder + "/" + file;
        // The text is read whole and kept beside the parsed document, because the line number of a
        // tile is found further down by counting line breaks in it.
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        // A map that does not parse gets no entry in namesByMap. checkObjectsOnTheirMaps skips
        // maps without an entry, so one broken file does not bring a finding for each line of its
        // story.
        if (!parsed) {
            findings.push_back({path, 1, std::string("cannot read the map: ") + parsed.description()});
            continue;
        }
        // operator[] makes the entry at once, even for a map without a single named object. An
        // entry therefore means "this map was read", which is what checkObjectsOnTheirMaps relies
        // on.
        std::set<std::string>& names = maps.namesByMap[file];
        for (pugi::xml_node tileset : doc.child("map").children("tileset")) {
            for (pugi::xml_node tile : tileset.children("tile")) {
                MapObjects::FlagTile flagTile;
                bool barrier = false;
                for (pugi::xml_node property : tile.child("properties").children("property")) {
                    std::string name = property.attribute("name").as_string();
                    std::string value = property.attribute("value").as_string();
                    if (name == "Condition") flagTile.condition = value;
                    if (name == "Text") flagTile.text = value;
                    if (name == "Exit" && value == "true") flagTile.exit = true;
                    if (name == "TempHole" && value == "true") barrier = true;
                }
                // A tile matters only when it names a flag and is an exit or a barrier. One marked
                // as both is treated as an exit from here on, since only `exit` is stored.
                if (flagTile.condition.empty() || !(flagTile.exit || barrier)) continue;
                flagTile.file = path;
                std::ptrdiff_t offset = tile.offset_debug();
                flagTile.line =
                    1 + static_cast<int>(std::count(
                            text.begin(), text.begin() + std::max<std::ptrdiff_t>(offset, 0), '\n'));
                maps.flagTiles.push_back(flagTile);
            }
        }
        for (pugi::xml_node group : doc.child("map").children("objectgroup")) {
            // Object groups with another name are left out, so an object placed there counts as
            // not on the map. Names go into a set: two objects with the same name are one entry.
            if (std::strcmp(group.attribute("name").as_string(), "objects") != 0) continue;
            for (pugi::xml_node object : group.children("object")) {
                std::string name = object.attribute("name").as_string();
                if (!name.empty()) names.insert(name);
            }
        }
    }
    return maps;
}

namespace {

bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The characters of a text, without spaces, punctuation and the "%s" of the doll's part.
std::vector<std::string> wordCharacters(const std::string& text) {
    static const std::set<std::string> kMarks = {" ", "，", "。", "、", "！", "？", "…", "—", "~", "～"};
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character tells its length: 0xE4, which begins many Chinese
        // characters, lies between 0xE0 and 0xF0 and gives 3. substr stops at the end of the text,
        // so a character cut off there does not read past it.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string ch = text.substr(i, n);
        i += n;
        // Only the pair "%s" is dropped; a percent sign before anything else stays and counts as a
        // character.
        if (ch == "%" && i < text.size() && text[i] == 's') {
            ++i;
            continue;
        }
        if (!kMarks.count(ch)) out.push_back(ch);
    }
    return out;
}

// Two answers that say nearly the same: one holds the other, or they share half the characters
// of the shorter ("不要", "不了"; "算了", "还是算了").
bool nearlySameWords(const std::string& a, const std::string& b) {
    std::vector<std::string> x = wordCharacters(a), y = wordCharacters(b);
    // An empty string is found inside every other string, so without this test an answer made only
    // of punctuation would count as nearly the same as any other. Two such answers do count as the
    // same.
    if (x.empty() || y.empty()) return x.empty() && y.empty();
    std::string joinedX, joinedY;
    for (const std::string& c : x)
        joinedX += c;
    for (const std::string& c : y)
        joinedY += c;
    if (joinedX.find(joinedY) != std::string::npos || joinedY.find(joinedX) != std::string::npos) return true;
    // The characters are compared as sets, so a repeated one counts once and order plays no part.
    // "不要" and "不了" share one of two: 2 * 1 >= 2 holds and they are alike. "离开" and "算了" share
    // none: 0 >= 2 fails.
    std::set<std::string> inX(x.begin(), x.end()), inY(y.begin(), y.end());
    size_t shared = 0;
    for (const std::string& c : inX)
        shared += inY.count(c);
    return 2 * shared >= std::min(inX.size(), inY.size());
}

// The length is tested first because the sizes are unsigned: for a string shorter than `tail` the
// subtraction would wrap round to a huge position and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// The first half-width mark that stands against a Chinese character, written as it stands; empty
// when there is none. A Chinese sentence takes the full-width marks: "!" beside "失" reads as a
// slip, while "3.5" or "(a)" in latin text does not count.
static std::string halfWidthMarkInChinese(const std::string& text) {
    static const std::u32string kMarks = U",.!?:;()";
    const std::u32string chars = qe::decodeUtf8(text);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (kMarks.find(chars[i]) == std::u32string::npos) continue;
        // One Chinese neighbour on either side is enough. In "3.5" both neighbours are digits and
        // the mark passes; in "失!" the character before it decides, and the missing one after it
        // counts as no neighbour.
        const bool before = i > 0 && qe::isBreakAnywhere(chars[i - 1]);
        const bool after = i + 1 < chars.size() && qe::isBreakAnywhere(chars[i + 1]);
        // The cast loses nothing, since the marks searched for are all ASCII.
        if (before || after) return std::string(1, static_cast<char>(chars[i]));
    }
    return std::string();
}

// The mark has to be the very last character of the content: a space or a closing quote after it
// makes the line an ordinary one whose options do not show. The walks and the option checks all
// decide by this test.
bool isQuestion(const std::string& content) {
    return endsWith(content, "\xEF\xBC\x9F"); // "？"
}

namespace {

// What the box types: the escapes become line breaks, and a text without any starts on its second
// line.
std::string shownText(const std::string& content) {
    std::string out;
    bool escaped = false;
    for (size_t i = 0; i < content.size(); ++i) {
        // Looks for the two characters backslash and n as they stand in the story text. A
        // backslash before any other character, or at the very end, is copied unchanged.
        if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
            out += '\n';
            ++i;
            escaped = true;
        } else {
            out += content[i];
        }
    }
    // "a\nb" is shown as two lines, while a plain "a" becomes a blank line followed by "a". The
    // added break takes up a line in checkFits and one character in the length limit of a
    // cut-scene line.
    return escaped ? out : "\n" + out;
}

// The widest of the words "%s" can become.
std::string withBodyWord(const std::string& text) {
    // Takes the first row of rules::kBodyParts, so the width checks hold only as long as the
    // widest word stands first in that table.
    return rules::withPartWord(text, rules::kBodyParts[0].word);
}

size_t countOf(const std::string& s, const char* part) {
    size_t n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1))
        ++n;
    return n;
}

// stat follows symbolic links, so a link to a regular file counts; a folder of that name does not.
bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "map05.story" -> "map05.tmx"; empty for a file that is not one map's.
std::string mapOfFile(const std::string& file) {
    size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    if (base.size() == 11 && base.compare(0, 3, "map") == 0 && base.compare(5, 6, ".story") == 0) {
        return base.substr(0, 5) + ".tmx";
    }
    return std::string();
}

// The flags a line's own effects may set, found by running the game's story machine over a story
// where nothing is set yet and a stage where every object stands and every report comes back at
// once: what the line can do, not what it does on a particular route.
class FlagRecorder final : public rules::StoryState, public rules::StoryWriter, public rules::StoryStage {
public:
    // The two callbacks answer from the story's own tables what the machine asks about items and
    // objects. They are called while the machine runs, not here, so the tables may still be empty
    // when the recorder is made.
    FlagRecorder(std::function<bool(const std::string&)> isItem,
                 std::function<bool(const std::string&)> leavesWhenPicked)
        : isItem_(std::move(isItem)), leavesWhenPicked_(std::move(leavesWhenPicked)) {}

    // Runs one state command and returns a copy of the flags it set. The set is emptied first
    // because one recorder serves all the lines; "0" is how a line without a state reads, and the
    // machine is not run for it.
    std::set<std::string> ofState(const std::string& state) {
        set_.clear();
        if (state != "0") machine_.runState(state);
        return set_;
    }
    std::set<std::string> ofGain(const std::string& item, const std::string& line, const std::string& verb,
                                 const std::string& state) {
        set_.clear();
        machine_.giveOrTake(item, line, verb, state);
        return set_;
    }

    bool isSet(const std::string&) const override { return false; }
    int count(const std::string&) const override { return 0; }
    // The only call of the story writer that leaves a trace. clear() does nothing, so a flag that
    // is set and then cleared by the same effects still counts as one the line can set;
    // canBeCleared looks for clearing in another way.
    void set(const std::string& flag) override { set_.insert(flag); }
    void clear(const std::string&) override {}
    void setCount(const std::string&, int) override {}

    bool holds(const std::string&) const override { return true; }
    // The key itself serves as the name, since nothing here reads the text; the result tells the
    // machine whether the object is an item at all.
    bool itemName(const std::string& item, std::string& name) const override {
        name = item;
        return isItem_(item);
    }
    bool leavesWhenPicked(const std::string& object) const override { return leavesWhenPicked_(object); }
    int bear(int) const override { return 1; }
    void setBear(int, int) override {}
    void showObject(const std::string&) override {}
    void leaveMap(const std::string&, rules::Leave) override {}
    // The report is given from inside the call, so the machine is entered again before this
    // returns. What follows the pose has therefore run by the time runState or giveOrTake hands
    // back control, and its flags are in set_.
    void poseObject(const std::string&, int, int, const std::string& whenDone) override {
        if (!whenDone.empty()) machine_.objectDone(whenDone);
    }
    void dropStone(const std::string&) override {}
    void shake(float, float) override {}
    void balloon(int, float, int, const std::string& tag) override {
        // A balloon with the tag "0" has nothing waiting for it, so no report goes back to the
        // machine.
        if (tag != "0") machine_.balloonGone(tag);
    }
    void closeShadow(const std::string& tag) override { machine_.shadowClosed(tag); }
    void girlWalksOut(const std::string& girl) override { machine_.removeForGood(girl); }
    void playSound(const std::string&) override {}
    void hideControls() override {}
    void showControls() override {}
    void openLock(int) override {}
    void gameOver(int) override {}
    void switchMap(const std::string&, const std::string&) override {}
    void reloadObjects() override {}
    void announce(const std::string&) override {}
    void closeBox() override {}
    void goOn(const std::string&) override {}
    void startTalk(const std::string&) override {}
    void openSaveList() override {}
    bool line(const std::string&, rules::Line&) const override { return false; }
    std::string next() const override { return "0"; }
    void setNext(const std::string&) override {}
    std::string examineInFront() override { return "-1"; }
    rules::StartFacts startFacts(const std::string&) override { return {}; }
    void presentLine(const rules::Line&) override {}
    void lineRefused() override {}
    void playAnim(const std::string&) override {}
    void talkEnded() override {}
    std::string currentMap() const override { return std::string(); }
    bool autoTalk(const std::string&) override { return true; }
    void chainBroken(const std::string&) override {}
    void after(float, const std::string&, std::function<void()>) override {}
    void chainAction(const std::string&) override {}
    void setUpMapAfterTalk() override {}
    void villagersLeave() override {}
    void walkOntoIce(std::function<void()>) override {}
    void trueEnd(float) override {}

private:
    std::function<bool(const std::string&)> isItem_, leavesWhenPicked_;
    std::set<std::string> set_;
    // One object plays all three parts the machine talks to: state, writer and stage. It is
    // declared last so that the callbacks and set_ exist before the machine is built and outlive
    // it.
    rules::StoryMachine machine_{*this, *this, *this};
};

// The object whose examination a line opened by the code belongs to: its options route by it.
const char* contextObjectOf(const std::string& line) {
    struct Row {
        const char* line;
        const char* object;
    };
    static const Row kRows[] = {
        {sk::kMap15Xiong001, sk::kMap15Xiong1},
        {sk::kMap15XiongHelp, sk::kMap15Xiong1},
        {sk::kTswQiaogunUse2, sk::kMap01Tsw},
        {sk::kHeartKeyUsed3, sk::kHeartBox},
        {sk::kMap7KeyRight, sk::kMap7Keybox},
        {sk::kMap7KeyWrong, sk::kMap7Keybox},
        {sk::kMap15TuziRight, sk::kMap15Tuzi},
        {sk::kMap15TuziWrong, sk::kMap15Tuzi},
        {sk::kMap16KeyboxRight, sk::kMap16Keybox},
        {sk::kMap16KeyboxWrong, sk::kMap16Keybox},
        {sk::kMap15GirlHeart, sk::kMap15Girl},
        {sk::kSavePointHeart, sk::kSavePoint},
        // the gate's question is opened at the gate, by its name
        {sk::kMap01Gate, sk::kMap01Gate},
    };
    // A line that is not in the table gives the empty string, which walkManual takes as "opened
    // without an object". A line the code opens whose options route by object needs a row here, or
    // its question is reported for following whatever was examined last.
    for (const Row& row : kRows) {
        if (line == row.line) return row.object;
    }
    return "";
}

// Made for one run: findings and visited lines pile up in its members. It keeps references to the
// source and the inputs and pointers to the source's blocks, so both must outlive it and the
// blocks must not move meanwhile.
class Linter {
public:
    Linter(const story::StorySource& source, const Inputs& inputs) : source_(source), in_(inputs) {
        for (const Block& b : source.blocks()) {
            // emplace keeps the first block when a key occurs twice; later ones are not looked at
            // through these maps. Uses go into a plain list instead, because one is told apart by
            // object and item together, not by a single key.
            if (b.kind == story::kDialog) dialogs_.emplace(b.key(), &b);
            if (b.kind == story::kOptions) options_.emplace(b.key(), &b);
            if (b.kind == story::kNpc) npcs_.emplace(b.key(), &b);
            if (b.kind == story::kItem) items_.emplace(b.key(), &b);
            if (b.kind == story::kUse) uses_.push_back(&b);
        }
        // Without a font file both faces stay null and the checks of width and height pass over
        // their lines. A face that cannot be opened is reported once here and then has the same
        // effect.
        if (!in_.fontFile.empty()) {
            textFont_ = qe::FontFace::get(in_.fontFile, in_.box.textSize);
            optionFont_ = qe::FontFace::get(in_.fontFile, in_.box.optionSize);
            if (!textFont_ || !optionFont_) report(in_.fontFile, 0, "cannot open the dialog box's font");
        }
    }

    // Runs the checks and returns what they found. Problems met while the story was being read are
    // passed on first, so they appear in the same list.
    std::vector<Finding> run() {
        for (const story::Problem& p : source_.problems())
            report(p.file, p.line, p.message);
        checkRegistry();
        for (const auto& entry : dialogs_)
            checkLine(*entry.second);
        checkOptionBlocks();
        checkUses();
        checkSprites();
        // Fills manual_ and auto_, which checkReach and checkNotes read. Run before it, checkReach
        // would call lines of working conversations unreachable and checkNotes would count no
        // pages.
        walkEverything();
        checkReach();
        checkNotes();
        checkFlagTiles();
        // Needs the maps, since the talks that can be repeated start at their objects.
        if (!in_.maps.empty()) checkGainsGivenOnce();
        checkUsesOutliveTheirObjects();
        checkDeathsAreTold();
        if (!in_.maps.empty()) checkObjectsOnTheirMaps();
        // The sort is stable, so several findings on one line stay in the order the checks made
        // them.
        std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
            return a.file != b.file ? a.file < b.file : a.line < b.line;
        });
        return findings_;
    }

private:
    void report(const std::string& file, int line, const std::string& message) {
        findings_.push_back({file, line, message});
    }
    void report(const Block& b, const std::string& message) { report(b.file, b.line, message); }
    // Points at the field's own line when the block writes that field, and at the block's first
    // line when it does not, as with a thingid that was left out.
    void report(const Block& b, const char* field, const std::string& message) {
        const story::Field* f = b.field(field);
        report(b.file, f ? f->line : b.line, message);
    }
    // Used where the story lacks something the code names, so there is no place in the story to
    // point at. The message carries the key's kind, rule and note to tell the writer of the story
    // what the key is for.
    void reportRegistry(const sk::StoryKey& key, const std::string& message) {
        report(in_.registryFile, 0,
               std::string(sk::kindName(key.kind)) + " '" + key.key + "' (" + sk::ruleName(key.rule) + ": " +
                   key.note + "): " + message);
    }

    // Null for a key no @dialog defines. The walks use this as their stop: a missing next line, or
    // the "0" that ends a talk, finds no block and the loop is over.
    const Block* dialog(const std::string& mid) const {
        auto it = dialogs_.find(mid);
        return it == dialogs_.end() ? nullptr : it->second;
    }
    const Block* optionsOf(const std::string& mid) const {
        auto it = options_.find(mid);
        return it == options_.end() ? nullptr : it->second;
    }
    const Block* npc(const std::string& key) const {
        auto it = npcs_.find(key);
        return it == npcs_.end() ? nullptr : it->second;
    }
    bool isItem(const std::string& key) const { return items_.count(key) > 0; }

    // ---------------------------------------------------------------------------------------------
    // The keys the code names
    // ---------------------------------------------------------------------------------------------

    void checkRegistry() {
        // `needs` is a set of bits and one key may carry several, so each demand is tested on its
        // own. Demands on a line's contents apply only when the line exists: a missing line brings
        // one finding, and only if the key needs a line at all.
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            const sk::StoryKey& key = sk::storyKeys()[i];
            const Block* line = dialog(key.key);
            if ((key.needs & sk::kNeedsLine) && !line) reportRegistry(key, "no @dialog defines it");
            if (line && (key.needs & sk::kNeedsQuestion) && !asksSomewhere(key.key)) {
                reportRegistry(key, "it must ask a question (a line ending in \"？\" with its options)");
            }
            if (line && (key.needs & sk::kNeedsFormat) && countOf(line->text("content"), "%s") != 1) {
                report(*line, "content", std::string("'") + key.key + "' must hold exactly one \"%s\"");
            }
            if (line && (key.needs & sk::kNeedsItemGain) &&
                (line->text("content") != sk::kGained || line->text("thingid") == "0")) {
                report(*line,
                       std::string("'") + key.key + "' must give an item: content \"得到了\" and a thingid");
            }
            if (line && (key.needs & sk::kNeedsItemLoss) &&
                (line->text("content") != sk::kLost || line->text("thingid") == "0")) {
                report(*line,
                       std::string("'") + key.key + "' must take an item: content \"失去了\" and a thingid");
            }
            if ((key.needs & sk::kNeedsItem) && !isItem(key.key)) reportRegistry(key, "no @item defines it");
            if (key.needs & sk::kNeedsSprite) checkSpriteNeeds(key);
            // Asks by effect: a flag counts as set when running some line's state sets it, however
            // that state is written. The test for kNeedsUse below compares the text of the state
            // instead.
            if ((key.needs & sk::kNeedsSetter) && !anyStateSets(key.key)) {
                reportRegistry(key, "no line's state sets it (\"savestate_" + std::string(key.key) + "\")");
            }
            if ((key.needs & sk::kNeedsUse) && !anyStateIs(key.key))
                reportRegistry(key, "no line carries it");
        }
    }

    // Without a row there is nothing more to compare, so a missing @npc brings a single finding. A
    // minRows of 0 makes no demand on the sheet; with minRows 3, a resource_row of 2 is reported
    // and 3 passes.
    void checkSpriteNeeds(const sk::StoryKey& key) {
        const Block* row = npc(key.key);
        if (!row) {
            reportRegistry(key, "no @npc gives it a sprite");
            return;
        }
        if (key.minRows > 0 && row->number("resource_row") < key.minRows) {
            report(*row, "resource_row",
                   std::string("'") + key.key + "' plays sheet row " + std::to_string(key.minRows) +
                       ", so its sheet needs at least " + std::to_string(key.minRows) + " rows");
        }
        if ((key.needs & sk::kNeedsHidden) && row->number("isshow") < 1) {
            report(*row, std::string("'") + key.key +
                             "' is shown by the story, so it must start hidden (isshow: 1)");
        }
        if ((key.needs & sk::kNeedsAnimOnce) && row->number("playanim_flag") != 2) {
            report(*row,
                   std::string("'") + key.key + "' opens by playing row 1 once: playanim_flag must be 2");
        }
    }

    // The key names a question, or a conversation that reaches one before it ends.
    bool asksSomewhere(const std::string& start) const {
        // Follows the next lines only, not the options, and the first question met decides: it
        // must have an @options block. `seen` ends a conversation that runs in a circle, which
        // then counts as asking nothing.
        std::set<std::string> seen;
        std::string mid = start;
        while (const Block* b = dialog(mid)) {
            if (!seen.insert(mid).second) break;
            if (isQuestion(b->text("content"))) return optionsOf(mid) != nullptr;
            mid = b->text("nemid");
        }
        return false;
    }

    // The flag a state command sets, or empty.
    // The flags a line's state command sets, by the story machine.
    const std::set<std::string>& flagsOfState(const std::string& state) const {
        // Each state text is run through the machine once and the answer kept, because
        // anyStateSets asks for all lines again for every flag. The reference stays valid when
        // later entries are added, since a std::map does not move its elements.
        auto it = stateFlags_.find(state);
        if (it == stateFlags_.end()) it = stateFlags_.emplace(state, recorder_.ofState(state)).first;
        return it->second;
    }

    bool anyStateSets(const std::string& flag) const {
        for (const auto& entry : dialogs_) {
            if (flagsOfState(entry.second->text("state")).count(flag)) return true;
        }
        return false;
    }

    bool anyStateIs(const std::string& state) const {
        for (const auto& entry : dialogs_) {
            if (entry.second->text("state") == state) return true;
        }
        return false;
    }

    // ---------------------------------------------------------------------------------------------
    // One line at a time
    // ---------------------------------------------------------------------------------------------

    void checkLine(const Block& b) {
        // Checks what a line says on its own, whoever leads to it: its item, condition, sound,
        // state, next line, wording and size. Throughout, "0" means that a field is not used.
        const std::string mid = b.key();
        const std::string content = b.text("content");
        const std::string thing = b.text("thingid");
        const bool itemVerb = content == sk::kGained || content == sk::kLost;

        if (thing != "0") {
            if (!isItem(thing))
                report(b, "thingid", "thingid '" + thing + "' is not an item of the catalogue");
            if (!itemVerb) {
                report(b, "content",
                       "a line with an item must say exactly \"得到了\" or \"失去了\"; anything else takes "
                       "the item "
                       "away and hides the message");
            }
            // The key's "note" is what keeps a page from being given twice. isOpenGain leaves such
            // lines out for that reason, so a page whose key lacks it has to be caught here.
            if (content == sk::kGained && thing == sk::kNote && !contains(mid, "note")) {
                report(b, "a page is given by a line whose key holds \"note\"; '" + mid +
                              "' would give it again every time");
            }
        } else if (itemVerb) {
            report(b, "content", "\"" + content + "\" without a thingid hides the box and shows nothing");
        }

        const std::string condition = b.text("condition");
        if (condition != "0" && !isItem(condition)) {
            report(b, "condition", "condition '" + condition + "' is not an item of the catalogue");
        }

        const std::string sound = b.text("sound");
        // Without a sounds folder in the inputs nothing is known about the files, so the name is
        // not checked.
        if (sound != "0" && !in_.soundsFolder.empty() && !fileExists(in_.soundsFolder + "/" + sound)) {
            report(b, "sound", "sound '" + sound + "' is not in the asset root's sounds");
        }

        checkState(b);

        const std::string nemid = b.text("nemid");
        // Three kinds of value are right here: "0", a reserved code, and the key of a line.
        // Whether a code makes sense where it stands depends on how the line is reached, so that
        // is left to walkManual and walkAuto.
        if (nemid != "0" && !rules::isReservedCode(nemid) && !dialog(nemid)) {
            report(b, "nemid", "nemid '" + nemid + "' names no line and is not a reserved code");
        }

        // The registry decides where "%s" may stand: only in a line key that carries kNeedsFormat,
        // the same bit that makes checkRegistry demand exactly one there.
        const sk::StoryKey* asKey = sk::findStoryKey(mid.c_str(), sk::Kind::Line);
        if (contains(content, "%s") && !(asKey && (asKey->needs & sk::kNeedsFormat))) {
            report(b, "content", "\"%s\" is filled only in the doll's question; here it shows as it stands");
        }

        for (const char* field : {"content", "talker"}) {
            const std::string mark = halfWidthMarkInChinese(b.text(field));
            if (!mark.empty())
                report(b, field,
                       "the half-width \"" + mark + "\" in Chinese text: write its full-width form");
        }
        // Catches what the test of the neighbours lets through: in "OK?" the mark stands beside a
        // Latin letter, yet the line still fails isQuestion and shows no options.
        if (endsWith(content, "?")) {
            report(b, "content", "a question must end with the full-width \"？\"; \"?\" shows no options");
        }
        if (isQuestion(content)) checkOptionsOf(b);

        if (content != "0" && !itemVerb) checkFits(b, content);
        // For a gain or a loss the box shows the verb with the item's name, so both are measured
        // together. The name is the second key of the @item block; an item without one is passed
        // over.
        if (content == sk::kGained || content == sk::kLost) {
            auto it = items_.find(thing);
            if (it != items_.end() && it->second->keys.size() > 1)
                checkFits(b, content + it->second->keys[1]);
        }
        const std::string talker = b.text("talker");
        // The name is measured at its own size, 28, not at the size of the box's text. textFont_
        // serves here only as the sign that a font is available.
        if (talker != "0" && textFont_ && width(talker, in_.fontFile, 28) > in_.box.textWidth) {
            report(b, "talker", "the speaker's name is wider than the name plate");
        }
    }

    void checkState(const Block& b) {
        const std::string state = b.text("state");
        if (state == "0") return;
        // Any state that contains the savestate word is judged by the flag it names, and the
        // checks below are not reached for it.
        if (contains(state, sk::kSavestate)) {
            std::string flag = rules::savestateFlag(state);
            if (flag.empty())
                report(b, "state", "\"" + state + "\" sets no flag: nothing follows its first '_'");
            // A line "map05_key" with the state "savestate_map05_key" and a thingid is such a
            // case: what follows the first '_' is the line's own key, so the flag that stops a
            // second gain is up before the first one.
            if (flag == b.key() && b.text("thingid") != "0") {
                report(b, "state",
                       "the line sets its own flag before its item is given, so it gives nothing");
            }
            return;
        }
        if (sk::findStoryKey(state.c_str(), sk::Kind::State)) {
            // A story file that belongs to no single map gives an empty name here, and the light
            // is not looked for.
            if (state == sk::kListenNote) {
                std::string map = mapOfFile(b.file);
                if (!in_.maps.empty() && !map.empty() && !in_.maps.mapHas(map, sk::kLight)) {
                    report(b, "state",
                           "\"listen_note\" lights the object 'light', which " + map + " does not have");
                }
            }
            return;
        }
        // Comes after the search in the registry, so a map change that is registered as a state
        // has already been accepted and only other texts with this word arrive here.
        if (contains(state, "change_map")) {
            report(b, "state", "\"" + state + "\" shrinks the shadow and reloads the map already shown");
            return;
        }
        report(b, "state", "unknown state \"" + state + "\": it does nothing");
    }

    // Goes from the question to its options; checkOptionBlocks goes the other way, so a pair with
    // a mistake in its key shows up from both sides.
    void checkOptionsOf(const Block& question) {
        const Block* opts = optionsOf(question.key());
        if (!opts) {
            report(question, "content", "the line asks a question but has no @options");
            return;
        }
        std::vector<int> ids;
        for (const story::Field& f : opts->fields)
            ids.push_back(std::atoi(f.name.c_str()));
        // Sorting lets the options stand in any order in the block. {1, 2, 3} passes; {2, 7} fails
        // at its first number, {1, 3} at the gap and {1, 1, 2} at the repeated 1. A name that is
        // not a number becomes 0 through atoi and fails as the first.
        std::sort(ids.begin(), ids.end());
        bool contiguous = !ids.empty() && ids.front() == 1;
        for (size_t i = 1; i < ids.size(); ++i)
            contiguous = contiguous && ids[i] == ids[i - 1] + 1;
        if (!contiguous || ids.size() < 2 || ids.size() > 3) {
            report(*opts, "a question needs options numbered from 1: two or three of them (1 to 3)");
        }
    }

    void checkOptionBlocks() {
        for (const auto& entry : options_) {
            const Block& opts = *entry.second;
            const Block* q = dialog(opts.key());
            if (!q) {
                report(opts, "@options for '" + opts.key() + "', which is no line");
            } else if (!isQuestion(q->text("content"))) {
                report(opts, "'" + opts.key() + "' does not end with \"？\", so these options never show");
            }
            // The texts are checked even when the question is missing or is no question, so all
            // that is wrong with a block shows in one run.
            for (const story::Field& f : opts.fields) {
                const std::string mark = halfWidthMarkInChinese(f.value);
                if (!mark.empty())
                    report(opts.file, f.line,
                           "the half-width \"" + mark + "\" in Chinese text: write its full-width form");
                // The option is measured with a space on both sides and with the body word put in
                // for "%s", so a text that only just fits by itself can be reported.
                if (optionFont_ && width(" " + withBodyWord(f.value) + " ", in_.fontFile,
                                         in_.box.optionSize) > in_.box.optionWidth) {
                    report(opts.file, f.line,
                           "option '" + f.value + "' is wider than its button (" +
                               std::to_string(static_cast<int>(in_.box.optionWidth)) + " units)");
                }
            }
        }
    }

    void checkUses() {
        for (const Block* use : uses_) {
            // The three keys are the object, the item and the next line. Everything that reads
            // uses_ tests the count first, so a block that is too short is passed over and not
            // read out of range.
            if (use->keys.size() < 3) continue;
            if (!isItem(use->keys[1])) report(*use, "'" + use->keys[1] + "' is not an item of the catalogue");
            if (!dialog(use->keys[2])) report(*use, "next line '" + use->keys[2] + "' names no line");
        }
    }

    void checkSprites() {
        for (const auto& entry : npcs_) {
            const Block& row = *entry.second;
            if (row.key() == sk::kFather) continue; // drawn from the character sheet
            if (row.number("resource_row") < 1 || row.number("resource_column") < 1) {
                report(row, "a sprite needs at least one row and one column");
            }
            int anim = row.number("playanim_flag");
            if (anim < 0 || anim > 2) report(row, "playanim_flag", "playanim_flag is 0, 1 or 2");
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Fitting the box
    // ---------------------------------------------------------------------------------------------

    float width(const std::string& text, const std::string& font, int size) const {
        // Lays the text out with the default options, so no wrapping width from the box takes
        // part. A face that cannot be opened gives width 0, which is never too wide.
        qe::FontFace* face = qe::FontFace::get(font, size);
        if (!face) return 0.0f;
        qe::TextLayout layout = qe::layoutText(text, *face, qe::TextLayoutOptions());
        return layout.size.width;
    }

    // Measures the text as the box types it, with the escapes turned into breaks and the widest
    // body word put in. With a line height of 30 and a text height of 150, five lines take 150 and
    // pass while six take 180 and are reported. The half unit absorbs rounding; a text without
    // "\n" spends its first line on the blank one.
    void checkFits(const Block& b, const std::string& content) {
        if (!textFont_) return;
        qe::TextLayoutOptions options;
        options.dimensions = qe::Size(in_.box.textWidth, 0.0f);
        qe::TextLayout layout = qe::layoutText(withBodyWord(shownText(content)), *textFont_, options);
        float height = static_cast<float>(layout.lines.size()) * layout.lineHeight;
        if (height > in_.box.textHeight + 0.5f) {
            report(b, "content",
                   "the line takes " + std::to_string(layout.lines.size()) +
                       " lines of the box, which shows " +
                       std::to_string(static_cast<int>(in_.box.textHeight / layout.lineHeight)) +
                       " (a line without \"\\n\" starts on the second)");
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Where conversations go
    // ---------------------------------------------------------------------------------------------

    // Where an option leads, by the option rows the game reads.
    rules::OptionRoute route(const std::string& object, const std::string& q, int option) const {
        return rules::optionRoute(option, q, object, isItem(object));
    }

    // Follows a conversation examined at `object` (empty: opened without one) through its next lines
    // and its options.
    void walkManual(const std::string& start, const std::string& object, const std::string& from) {
        // The lines still to be visited are kept on a stack, so neither long talks nor many
        // options deepen the call stack. `from` serves only as wording for the finding about
        // routing.
        std::vector<std::string> todo{start};
        while (!todo.empty()) {
            std::string mid = todo.back();
            todo.pop_back();
            const Block* b = dialog(mid);
            if (!b) continue;
            // The same line is walked once for every object it is reached from, because its
            // options may lead elsewhere there. The line break keeps key and object apart in the
            // joined string. Talks that run in a circle end here too.
            if (!visitedManual_.insert(mid + "\n" + object).second) continue;
            manual_.insert(mid);
            const std::string nemid = b->text("nemid");
            // Reserved codes do nothing in a talk the player clicks through, so the walk does not
            // go on from one. "0" is the ordinary end and is not reported.
            if (rules::isReservedCode(nemid) && nemid != "0") {
                report(*b, "nemid",
                       "\"" + nemid + "\" only means something in a cut-scene; here it ends the talk");
            } else if (nemid != "0") {
                todo.push_back(nemid);
            }
            if (!isQuestion(b->text("content"))) continue;
            const Block* opts = optionsOf(mid);
            if (!opts) continue;
            checkOptionsDiffer(*opts, mid, object);
            for (const story::Field& f : opts->fields) {
                int option = std::atoi(f.name.c_str());
                rules::OptionRoute r = route(object, mid, option);
                // An empty `object` means the walk does not know which object was examined last,
                // and the route depends on it. One finding per question is enough, whichever of
                // its options or starts comes first.
                if (r.needsObject && object.empty() && !reportedRouting_.count(mid)) {
                    reportedRouting_.insert(mid);
                    report(*b, "the question is asked in " + from +
                                   ", so its options follow whatever object was examined last");
                }
                for (const std::string& next : r.lines) {
                    // A missing target is reported only for numbered routes at a known object. For
                    // the rest it simply closes the box, and effectOf counts it the same way.
                    if (!dialog(next)) {
                        if (r.numbered && !object.empty()) {
                            report(opts->file, f.line,
                                   "option " + f.name + " of '" + mid + "' (at '" + object +
                                       "') goes on with '" + next + "', which is no line");
                        }
                        continue;
                    }
                    todo.push_back(next);
                }
            }
        }
    }

    // What an answer does as the player sees it: the kind of its row and the lines it goes on with;
    // "closes" for an answer after which the box simply closes.
    std::string effectOf(const std::string& object, const std::string& q, int option) const {
        // The string is built only to be compared: the number of the effect followed by the lines
        // it goes on with. Two answers with equal strings do the same, as far as the player can
        // tell.
        const rules::OptionRow* r = rules::optionRowFor(option, q, object, isItem(object));
        if (!r || r->effect == rules::OptionEffect::Close) return "closes";
        std::string lines;
        // Only lines that exist count. An answer that should go on but has no existing line
        // therefore equals one whose row says Close, and two such answers are compared by their
        // words alone.
        for (const std::string& next : route(object, q, option).lines)
            if (dialog(next)) lines += " " + next;
        bool goesOn = r->effect == rules::OptionEffect::ContinueWith ||
                      r->effect == rules::OptionEffect::Numbered ||
                      r->effect == rules::OptionEffect::ContinueIfHeld;
        if (goesOn && lines.empty()) return "closes"; // a next line that is missing closes the box
        return std::to_string(static_cast<int>(r->effect)) + lines;
    }

    // Two answers of one question that do the same and say nearly the same are one answer twice.
    void checkOptionsDiffer(const Block& opts, const std::string& q, const std::string& object) {
        // Question and object together make the key, since the same two answers may differ at one
        // object and do the same at another.
        if (!optionsChecked_.insert(q + "\n" + object).second) return;
        const std::vector<story::Field>& f = opts.fields;
        for (size_t i = 0; i < f.size(); ++i) {
            for (size_t j = i + 1; j < f.size(); ++j) {
                int a = std::atoi(f[i].name.c_str()), b = std::atoi(f[j].name.c_str());
                // Both conditions must hold. "离开" and "算了" may both close the box, being different
                // words, while "算了" and "还是算了" with the same effect are reported at the later of
                // the two.
                if (effectOf(object, q, a) != effectOf(object, q, b) ||
                    !nearlySameWords(f[i].value, f[j].value))
                    continue;
                report(opts.file, f[j].line,
                       "options " + f[i].name + " and " + f[j].name + " of '" + q + "'" +
                           (object.empty() ? std::string() : " (at '" + object + "')") +
                           " do the same and say '" + f[i].value + "' and '" + f[j].value +
                           "': let them differ in what they do or say");
            }
        }
    }

    // Follows a cut-scene; returns the codes that end it.
    std::set<std::string> walkAuto(const std::string& start) {
        // A cut-scene has no branches, so the result holds one code at most. It is empty when the
        // scene breaks off, at a missing line, in a circle or before a talk that does not exist;
        // checkChainEnds reports that as never reaching its end.
        std::set<std::string> ends;
        std::set<std::string> seen;
        std::string mid = start;
        while (true) {
            const Block* b = dialog(mid);
            if (!b) break;
            if (!seen.insert(mid).second) {
                report(*b, "the cut-scene comes back to '" + mid + "' and never ends");
                break;
            }
            auto_.insert(mid);
            // These fields have an effect only when the line is shown by hand. In a cut-scene a
            // value in one of them would be lost without a sign, so each is reported.
            for (const char* ignored : {"state", "condition", "thingid"}) {
                if (b->text(ignored) != "0") {
                    report(*b, ignored, std::string("a cut-scene line ignores its ") + ignored);
                }
            }
            if (isQuestion(b->text("content")))
                report(*b, "content", "a cut-scene line cannot ask: it moves on by itself");
            // Counts characters and not bytes, on the text as it is typed. A content of 57
            // characters without "\n" gets the added break in front, makes 58 and is reported; an
            // escape counts as one character.
            if (qe::decodeUtf8(shownText(b->text("content"))).size() >= 58) {
                report(*b, "content",
                       "a cut-scene line of 58 characters or more is cut short and delays the next");
            }
            std::string nemid = b->text("nemid");
            if (rules::endsChain(nemid) || rules::isDelay(nemid)) {
                ends.insert(nemid);
                break;
            }
            if (rules::isActionCode(nemid)) {
                // The code looks like an action but may match none. It is still put among the
                // ends, so checkChainEnds also compares it with what the key allows.
                rules::ChainAction action = rules::actionOf(nemid);
                if (action == rules::ChainAction::None) {
                    report(*b, "nemid", "action code '" + nemid + "' matches no action and ends the scene");
                    ends.insert(nemid);
                    break;
                }
                // Some actions are followed by another talk, named after the '#'. The walk goes on
                // there, so those lines are marked as shown in a cut-scene and checked like the
                // ones before the action.
                if (rules::actionGoesOnTalking(action)) {
                    std::string next = rules::talkAfterAction(nemid);
                    if (sk::findStoryKey(next.c_str(), sk::Kind::Tag)) {
                        report(*b, "nemid",
                               "'" + next + "' after the '#' is a step of a scripted scene, not a talk");
                        break;
                    }
                    if (!dialog(next)) {
                        report(*b, "nemid", "the talk after '" + nemid + "' names no line");
                        break;
                    }
                    mid = next;
                    continue;
                }
                // The keyword is kept and not the whole code, because checkChainEnds compares with
                // bare words such as the light's.
                ends.insert(rules::actionKeyword(action));
                break;
            }
            // Any other value should be a line. If it is none, the next turn finds no block and
            // the walk stops without an end.
            mid = nemid;
        }
        return ends;
    }

    // Starts a walk from each place a conversation can begin: map objects, monologues, item uses,
    // barriers, lines the code opens, and cut-scenes. A new way of opening a line needs a start
    // here, or checkReach will report its lines as never shown.
    void walkEverything() {
        // Conversations that start at a map object.
        std::set<std::string> starts;
        if (!in_.maps.empty()) {
            for (const auto& map : in_.maps.namesByMap) {
                for (const std::string& name : map.second) {
                    if (dialog(name)) starts.insert(name);
                }
            }
        } else {
            // Without maps, a line that nothing leads to stands for an object.
            std::set<std::string> led = ledTo();
            for (const auto& entry : dialogs_) {
                if (!led.count(entry.first) && entry.first.find(".tmx") == std::string::npos)
                    starts.insert(entry.first);
            }
        }
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            // Objects the code names are added even when the maps do not show them; walkManual
            // returns at once for those without a line.
            const sk::StoryKey& key = sk::storyKeys()[i];
            if (key.kind == sk::Kind::Object && (key.needs & sk::kNeedsLine)) starts.insert(key.key);
        }
        for (const std::string& name : starts)
            walkManual(name, name, "a conversation");

        // Monologues.
        for (const auto& entry : dialogs_) {
            if (entry.first.find(".tmx") == std::string::npos) continue;
            // Three cases: a name that is no map of the game, a map on which no monologue plays,
            // and a map whose monologue is walked. The walk has no object, so a question in it
            // that routes by object is reported.
            if (!rules::isMapFile(entry.first) || !sk::findStoryKey(entry.first.c_str(), sk::Kind::Map)) {
                report(*entry.second, "'" + entry.first + "' is not one of the game's maps");
            } else if (!rules::monologuePlays(entry.first)) {
                report(*entry.second, "no monologue is ever heard on " + entry.first);
            } else {
                walkManual(entry.first, "", "a monologue");
            }
        }

        // Item uses and the lines the code opens itself.
        for (const Block* use : uses_) {
            if (use->keys.size() >= 3) walkManual(use->keys[2], "", "an item use");
        }
        // What a barrier says when it holds the player.
        for (const MapObjects::FlagTile& tile : in_.maps.flagTiles) {
            const std::string said = rules::barrierLineOf(tile.condition);
            // Locked exits are left out here, because they speak through the tile's own "Text".
            // The barrier's line also serves as the object its options route by.
            if (!tile.exit && dialogs_.count(said)) walkManual(said, said, "a barrier that holds the player");
        }
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            const sk::StoryKey& key = sk::storyKeys()[i];
            if (key.kind == sk::Kind::Line && (key.needs & sk::kCodeOpens)) {
                walkManual(key.key, contextObjectOf(key.key), "a line the game opens by itself");
            }
        }

        // Cut-scenes and how each must end.
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            const sk::StoryKey& key = sk::storyKeys()[i];
            // A chain without its line is passed over here; checkRegistry reports it if the key
            // needs one.
            if (key.kind != sk::Kind::Chain || !dialog(key.key)) continue;
            std::set<std::string> ends = walkAuto(key.key);
            checkChainEnds(key, ends);
        }
        // Has to follow all the walks, since it compares their two records. dialog() cannot give
        // null here, because walkManual enters a line only after finding its block.
        for (const std::string& mid : manual_) {
            if (auto_.count(mid)) {
                report(*dialog(mid),
                       "the line is shown both by hand and in a cut-scene; a cut-scene skips its state");
            }
        }
    }

    void checkChainEnds(const sk::StoryKey& key, const std::set<std::string>& ends) {
        std::set<std::string> allowed;
        // These tests assign and do not add, so when a key carries several of the bits the last
        // one that matches decides. A chain key needs at least one of them; with none, no end is
        // allowed and whatever end it has is reported.
        if (key.needs & sk::kEndsWithZero) allowed = {sk::kCodeZero};
        if (key.needs & sk::kEndsWithMinusOne) allowed = {sk::kCodeMinusOne};
        if (key.needs & sk::kEndsWithMinusTwo) allowed = {sk::kCodeMinusTwo};
        if (key.needs & sk::kEndsChain) allowed = {sk::kCodeZero, sk::kCodeMinusOne, sk::kCodeMinusTwo};
        if (key.needs & sk::kEndsChainOrDelay) {
            allowed = {sk::kCodeZero, sk::kCodeMinusOne, sk::kCodeMinusTwo, sk::kDelay};
        }
        if (key.needs & sk::kEndsWithLight) allowed = {sk::kLight};
        if (key.needs & sk::kEndsWithChangeMap39) allowed = {sk::kChangeMap39};
        if (ends.empty()) {
            reportRegistry(key, "the cut-scene never reaches its end");
            return;
        }
        for (const std::string& end : ends) {
            if (!allowed.count(end)) {
                std::string want;
                for (const std::string& a : allowed)
                    want += (want.empty() ? "\"" : ", \"") + a + "\"";
                reportRegistry(key, "the cut-scene ends with \"" + end + "\", but must end with " + want);
            }
        }
    }

    // Every line that another line, an option, an item use or the code leads to. Without maps,
    // the lines left over stand for the map objects.
    std::set<std::string> ledTo() const {
        std::set<std::string> led;
        for (const auto& entry : dialogs_) {
            std::string nemid = entry.second->text("nemid");
            // Reserved codes land in the set as well. They do no harm, as the set is only asked
            // about keys of lines.
            led.insert(nemid);
            if (rules::isActionCode(nemid)) led.insert(rules::talkAfterAction(nemid));
        }
        for (const Block* use : uses_) {
            if (use->keys.size() >= 3) led.insert(use->keys[2]);
        }
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            const sk::StoryKey& key = sk::storyKeys()[i];
            if (key.kind == sk::Kind::Line || key.kind == sk::Kind::Chain) led.insert(key.key);
        }
        // "<object>_1" and "<object>_2" are where an object's options go on.
        for (const auto& entry : dialogs_) {
            const std::string& mid = entry.first;
            // "map05_box_2" counts as led to when "map05_box" is a line too. Without that second
            // condition any key that happens to end in "_1" or "_2" would lose its place as a
            // start.
            if (mid.size() > 2 && mid[mid.size() - 2] == '_' && (mid.back() == '1' || mid.back() == '2') &&
                dialog(mid.substr(0, mid.size() - 2))) {
                led.insert(mid);
            }
        }
        return led;
    }

    void checkReach() {
        for (const auto& entry : dialogs_) {
            if (manual_.count(entry.first) || auto_.count(entry.first)) continue;
            // Without maps the monologues are left out of this finding; walkEverything has already
            // spoken about those it did not walk.
            if (!in_.maps.empty() || entry.first.find(".tmx") == std::string::npos) {
                report(*entry.second,
                       "'" + entry.first +
                           "' is never shown: no map object, monologue, cut-scene, option, item use "
                           "or key of the code leads to it");
            }
        }
    }

    void checkNotes() {
        // Counts lines and not the ways to them: a page that several talks lead to is given once
        // and counts once. The line must be reached by hand, since a cut-scene ignores the
        // thingid.
        int pages = 0;
        for (const auto& entry : dialogs_) {
            const Block& b = *entry.second;
            if (b.text("thingid") == sk::kNote && b.text("content") == sk::kGained &&
                contains(entry.first, "note") && manual_.count(entry.first)) {
                ++pages;
            }
        }
        if (pages < sk::kNotesInTheGameAtLeast) {
            report(in_.registryFile, 0,
                   "the story gives " + std::to_string(pages) + " pages; the endings need more than " +
                       std::to_string(sk::kNotesTheLampWantsOver) + " and the game promises at least " +
                       std::to_string(sk::kNotesInTheGameAtLeast));
        }
    }

    // The barriers and locked exits of the maps hold story flags: a barrier must be able to open, a
    // lock must be able to close and to open again.
    void checkFlagTiles() {
        // Barriers and exits work in opposite ways. A barrier opens when its flag is set, so
        // setting is all it needs; an exit is locked while its flag is set, so it needs a line
        // that sets it and something that clears it again.
        for (const MapObjects::FlagTile& tile : in_.maps.flagTiles) {
            const std::string& k = tile.condition;
            if (!tile.exit) {
                // Barriers the rules name as fixed are meant to stay shut, so no flag is demanded
                // for them.
                if (!rules::isFixedBarrier(k) && !canBeSet(k)) {
                    report(tile.file, tile.line,
                           "the barrier '" + k + "' never opens: nothing sets that flag");
                }
                continue;
            }
            if (!anyStateSets(k)) {
                report(tile.file, tile.line,
                       "the exit locked by '" + k + "' is never locked: no line sets that flag");
            } else if (!canBeCleared(k)) {
                report(tile.file, tile.line,
                       "the exit locked by '" + k + "' stays locked for good: nothing clears it");
            }
            if (tile.text.empty()) {
                report(tile.file, tile.line, "a locked exit says nothing: give it a \"Text\"");
            } else if (textFont_) {
                // A block made up for the occasion, so that checkFits can measure the tile's text
                // like a line. It has no content field, so the finding falls back to the line
                // given here, the one in the map file.
                Block shown;
                shown.file = tile.file;
                shown.line = tile.line;
                checkFits(shown, tile.text);
            }
        }
    }

    // A flag may be set by a line's state, by the code under a registered flag key, or by taking
    // the item of the same name when its sprite is removed on being taken.
    bool canBeSet(const std::string& flag) const {
        if (anyStateSets(flag) || sk::findStoryKey(flag.c_str(), sk::Kind::Flag)) return true;
        // an item whose taking sets the flag of its name
        const Block* row = npc(flag);
        return isItem(flag) && row && row->number("isremove_on_get") > 0;
    }

    // The recorder does not keep clearing, so this looks for the two ways directly: a registered
    // flag that carries kClearedByCode, or a line that names the flag as its thingid and has the
    // delete state.
    bool canBeCleared(const std::string& flag) const {
        const sk::StoryKey* key = sk::findStoryKey(flag.c_str(), sk::Kind::Flag);
        if (key && (key->needs & sk::kClearedByCode)) return true;
        for (const auto& entry : dialogs_) {
            const Block& b = *entry.second;
            if (b.text("thingid") == flag && b.text("state") == sk::kDeleteKey) return true;
        }
        return false;
    }

    // ---------------------------------------------------------------------------------------------
    // Deaths that are told, objects where their lines are shown
    // ---------------------------------------------------------------------------------------------

    static bool killsAtOnce(const std::string& state) {
        for (const rules::StateCommandRow* row : rules::commandsOf(state))
            if (row->command == rules::StateCommand::GameOver) return true;
        return false;
    }
    // The bare words for a gain and a loss do not count as text that tells what happened, and
    // neither does an empty content.
    static bool readable(const Block& b) {
        const std::string content = b.text("content");
        return content != "0" && content != sk::kGained && content != sk::kLost && !content.empty();
    }

    // The screen goes as a line that ends the game shows: what happens is said by a line read
    // before it, and the line itself shows nothing. No answer kills without a line either.
    void checkDeathsAreTold() {
        // Only the next line of a readable line counts. A death an option leads straight into is
        // not in this set, so it needs a line between the answer and the end.
        std::set<std::string> told;
        for (const auto& [mid, b] : dialogs_)
            if (readable(*b)) told.insert(b->text("nemid"));
        for (const auto& [mid, b] : dialogs_) {
            if (!killsAtOnce(b->text("state"))) continue;
            if (readable(*b))
                report(*b, "content",
                       "'" + mid +
                           "' ends the game as it shows, so its text is never read: say what happens "
                           "in the line before it and leave its content out");
            if (!told.count(mid))
                report(*b, "nothing the player reads leads to '" + mid +
                               "': the game ends without a line that says what happened");
        }
        // This looks at the rules' own table and not at the story, so the finding is filed under
        // the registry file without a line.
        for (const rules::OptionRow& r : rules::optionRows()) {
            if (r.effect != rules::OptionEffect::Die) continue;
            report(in_.registryFile, 0,
                   "option " + std::to_string(r.option) +
                       " of a question kills at once (rules/Choices): let it go on to a line that says what "
                       "happens");
        }
    }

    // A line of a map's file is shown on that map: the object it is the talk of, and the object its
    // command acts on, must be there, or the line is shown nowhere and the command does nothing.
    void checkObjectsOnTheirMaps() {
        for (const auto& [mid, b] : dialogs_) {
            const std::string map = mapOfFile(b->file);
            // Story files shared by several maps, and maps that could not be read, give nothing to
            // compare with.
            if (map.empty() || !in_.maps.namesByMap.count(map)) continue;
            // A key that names no object on any map is not the talk of one, so it is let through.
            // Only an object that stands on some other map and not on this one is reported.
            if (in_.maps.has(mid) && !in_.maps.mapHas(map, mid))
                report(*b, "'" + mid + "' is the talk of an object that " + map + " does not have");
            const std::string state = b->text("state");
            std::set<std::string> named;
            for (const rules::StateCommandRow* row : rules::commandsOf(state)) {
                if (row->command == rules::StateCommand::ShowTips) continue; // each that is there
                // A command may have no object of its own, which leaves the pointer null. The
                // names are gathered in a set first, so an object that several rows of one command
                // act on is reported once.
                if (row->object) named.insert(row->object);
                if (state == sk::kFallStone) named.insert(sk::kStone);
            }
            for (const std::string& object : named)
                if (!in_.maps.mapHas(map, object))
                    report(*b, "state",
                           "\"" + state + "\" acts on '" + object + "', which " + map + " does not have");
        }
    }

    // ---------------------------------------------------------------------------------------------
    // Things given once, uses that outlive their object
    // ---------------------------------------------------------------------------------------------

    // The story flags a line's own effects set when it is shown (its state, and its gain).
    std::set<std::string> flagsSetBy(const Block& b) const {
        // `out` is a copy of the remembered set, so adding the flags of the gain does not change
        // what flagsOfState keeps for other lines with the same state.
        std::set<std::string> out = flagsOfState(b.text("state"));
        const std::string thing = b.text("thingid");
        if (thing != "0") {
            std::set<std::string> gain = recorder_.ofGain(thing, b.key(), b.text("content"), b.text("state"));
            out.insert(gain.begin(), gain.end());
        }
        return out;
    }

    static bool marked(const Block& b, const char* remark) {
        // The remark must stand at the very beginning of a comment; the word further along in a
        // sentence does not count.
        for (const std::string& c : b.comments)
            if (c.compare(0, std::strlen(remark), remark) == 0) return true;
        return false;
    }

    // A gain the code does not keep from repeating by itself (a page's key holds "note").
    static bool isOpenGain(const Block& b) {
        // Leaves out pages, whose repetition the key prevents, and blocks the writer has marked as
        // meant to repeat.
        return b.text("content") == sk::kGained && b.text("thingid") != "0" && !contains(b.key(), "note") &&
               !marked(b, "repeats:");
    }

    // Where a talk that gives things can start, and what makes it start only once: the flag whose
    // setting silences its start, or the item the start uses up.
    struct OnceStart {
        std::string line;
        std::string object; // options route by it
        // Empty when no flag silences the start. For a map object it is the object's own name, so
        // a line that sets this flag stops the object from being examined again.
        std::string guardFlag;
        std::string usedItem;
        std::string what;
        // True when the start itself cannot come twice. The walk then begins as guarded, and no
        // gain in that talk is reported for this start.
        bool onceFromTheStart = false;
    };

    std::vector<OnceStart> onceStarts() const {
        std::vector<OnceStart> starts;
        std::set<std::string> objects;
        for (const auto& map : in_.maps.namesByMap)
            for (const std::string& name : map.second)
                if (dialog(name)) objects.insert(name);
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            const sk::StoryKey& key = sk::storyKeys()[i];
            if (key.kind == sk::Kind::Object && (key.needs & sk::kNeedsLine)) objects.insert(key.key);
        }
        // An object whose animation plays once, playanim_flag 2, is taken to open only once, so
        // what it gives needs no further guard.
        auto animatesOnce = [&](const std::string& object) {
            const Block* row = npc(object);
            return row && row->number("playanim_flag") == 2;
        };
        for (const std::string& o : objects)
            starts.push_back({o, o, o, "", "examining '" + o + "'", animatesOnce(o)});
        std::set<std::string> usedLines;
        for (const Block* use : uses_) {
            if (use->keys.size() < 3) continue;
            // Remembered so that the loop over the registry does not add the same line a second
            // time without its item; that entry could not be guarded by using the item up and
            // would be reported wrongly.
            usedLines.insert(use->keys[2]);
            starts.push_back({use->keys[2], "", "", use->keys[1],
                              "using '" + use->keys[1] + "' on '" + use->keys[0] + "'", false});
        }
        for (const auto& entry : dialogs_)
            if (entry.first.find(".tmx") != std::string::npos)
                starts.push_back({entry.first, "", "", "", "the monologue", true});
        for (size_t i = 0; i < sk::storyKeyCount(); ++i) {
            const sk::StoryKey& key = sk::storyKeys()[i];
            if (key.kind != sk::Kind::Line || !(key.needs & sk::kCodeOpens) || usedLines.count(key.key))
                continue;
            const std::string context = contextObjectOf(key.key);
            OnceStart s{
                key.key, context, context, "", "the line the game opens, '" + std::string(key.key) + "'",
                false};
            // When the line is the one for the right answer at a lock, the box decides: if it
            // opens by an animation that plays once, the line cannot come again. A lock without a
            // box leaves the start open.
            for (const rules::CodeLock& lock : rules::kCodeLocks)
                if (key.key == std::string(lock.rightLine) && lock.box)
                    s.onceFromTheStart = animatesOnce(lock.box);
            // the finished doll speaks while its sugar pills are not taken
            if (key.key == std::string(sk::kMap14RenouLast)) s.guardFlag = sk::kMap14Tangyao;
            // the lamp's line follows a reading at the object whose talk lights it
            if (key.key == std::string(sk::kJishiben2))
                s.guardFlag = objectThatCarries(sk::kListenNote, objects);
            starts.push_back(s);
        }
        return starts;
    }

    // The object whose conversation reaches a line with that state.
    std::string objectThatCarries(const char* state, const std::set<std::string>& objects) const {
        // Follows the next lines only and returns the first object in the set's order. With none
        // found the result is empty, and the start then simply has no flag that guards it.
        for (const std::string& o : objects) {
            std::set<std::string> seen;
            for (const Block* b = dialog(o); b && seen.insert(b->key()).second;
                 b = dialog(b->text("nemid"))) {
                if (b->text("state") == state) return o;
            }
        }
        return std::string();
    }

    // Three things keep a gain from repeating: losing the item the start uses up, setting the flag
    // that silences the start, and setting the flag with the gain's own key. An empty string
    // switches its test off.
    bool guards(const Block& b, const OnceStart& s, const std::string& gainMid) const {
        if (!s.usedItem.empty() && b.text("content") == sk::kLost && b.text("thingid") == s.usedItem)
            return true;
        std::set<std::string> set = flagsSetBy(b);
        return (!s.guardFlag.empty() && set.count(s.guardFlag)) || (!gainMid.empty() && set.count(gainMid));
    }

    // Whether the talk from a gain on, up to its next question, makes the gain safe.
    bool guardedAfter(const Block& gain, const OnceStart& s) const {
        // Begins with the gain itself and goes on to the next question, because beyond that the
        // player's answer decides what is shown. A gain "a" followed by a line with the state
        // "savestate_a" counts as guarded.
        std::set<std::string> seen;
        for (const Block* b = &gain; b && seen.insert(b->key()).second; b = dialog(b->text("nemid"))) {
            if (guards(*b, s, gain.key())) return true;
            if (isQuestion(b->text("content")) || rules::isReservedCode(b->text("nemid"))) break;
        }
        return false;
    }

    void checkGainsGivenOnce() {
        std::set<std::string> reported;
        for (const OnceStart& s : onceStarts()) {
            std::set<std::string> seen;
            std::vector<std::pair<std::string, bool>> todo{{s.line, s.onceFromTheStart}};
            while (!todo.empty()) {
                auto [mid, safe] = todo.back();
                todo.pop_back();
                const Block* b = dialog(mid);
                // A line may be visited twice from one start, with and without a guard before it.
                // If only the key were remembered, a guarded way found first would hide an
                // unguarded one to the same gain.
                if (!b || !seen.insert(mid + (safe ? "+" : "-")).second) continue;
                // Once something on the way has guarded the start, everything after it is covered,
                // in the next lines and behind the options alike.
                safe = safe || guards(*b, s, std::string());
                // `reported` lasts over all the starts, so a gain that several objects lead to
                // brings one finding, with the first start as its example.
                if (!safe && isOpenGain(*b) && !guardedAfter(*b, s) && reported.insert(mid).second) {
                    report(*b, "thingid",
                           "'" + mid + "' gives '" + b->text("thingid") + "' again every time " + s.what +
                               " is repeated: use the item up, silence the start, or say \"# repeats:\" in "
                               "the block");
                }
                const std::string nemid = b->text("nemid");
                if (nemid != "0" && !rules::isReservedCode(nemid)) todo.push_back({nemid, safe});
                if (!isQuestion(b->text("content"))) continue;
                if (const Block* opts = optionsOf(mid)) {
                    for (const story::Field& f : opts->fields) {
                        rules::OptionRoute r = route(s.object, mid, std::atoi(f.name.c_str()));
                        for (const std::string& next : r.lines)
                            todo.push_back({next, safe});
                    }
                }
            }
        }
    }

    // An item use on an object the story takes away goes on where the object stood (its name stays
    // on its tile): such a use must use its item up.
    void checkUsesOutliveTheirObjects() {
        for (const Block* use : uses_) {
            if (use->keys.size() < 3) continue;
            const std::string& object = use->keys[0];
            const Block* row = npc(object);
            // Only objects that can go away matter: those used once or removed when taken. For the
            // others the use may be repeated without going on at an empty place.
            if (!row || (row->number("isonce_action") < 1 && row->number("isremove_on_get") < 1)) continue;
            bool goes = false;
            // An object is gone when the flag of its name is set, so any line in the story that
            // sets this flag makes the question worth asking.
            for (const auto& entry : dialogs_)
                goes = goes || flagsSetBy(*entry.second).count(object) > 0;
            if (!goes) continue;
            // Only the used item is filled in, so guards() comes down to one test: does some line
            // take this item away. The talk is followed by its next lines alone, not through
            // options.
            OnceStart s{use->keys[2], "", "", use->keys[1], "", false};
            bool usedUp = false;
            std::set<std::string> seen;
            for (const Block* b = dialog(use->keys[2]); b && seen.insert(b->key()).second;
                 b = dialog(b->text("nemid")))
                usedUp = usedUp || guards(*b, s, std::string());
            if (!usedUp) {
                report(*use, "using '" + use->keys[1] + "' on '" + object + "' plays again after '" + object +
                                 "' has gone, as long as the item is held: its talk must use the item up");
            }
        }
    }

    const story::StorySource& source_;
    const Inputs& in_;
    std::map<std::string, const Block*> dialogs_, options_, npcs_, items_;
    std::vector<const Block*> uses_;
    qe::FontFace* textFont_ = nullptr;
    qe::FontFace* optionFont_ = nullptr;
    // visitedManual_ and optionsChecked_ hold a line and an object joined by a line break; the
    // other three hold plain keys of lines.
    std::set<std::string> visitedManual_, manual_, auto_, reportedRouting_, optionsChecked_;
    std::vector<Finding> findings_;
    // Mutable because checks that are const run the machine. The callbacks capture `this`, so a
    // Linter must not be copied or moved; they look into items_ and npcs_ only when called, after
    // the constructor has filled them.
    mutable FlagRecorder recorder_{[this](const std::string& key) { return isItem(key); },
                                   [this](const std::string& key) {
                                       const Block* row = npc(key);
                                       return row && row->number("isremove_on_get") > 0;
                                   }};
    mutable std::map<std::string, std::set<std::string>> stateFlags_;
};

} // namespace

// The linter lives only for this call and the findings are returned as copies, so neither the
// source nor the inputs need to be kept for them.
std::vector<Finding> lint(const story::StorySource& source, const Inputs& inputs) {
    return Linter(source, inputs).run();
}

} // namespace contentlint
