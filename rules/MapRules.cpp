/*
 * Answers questions about maps from constant tables keyed by file name, with the story's flags and
 * note count passed in by the caller; nothing is remembered between calls. A requested name goes
 * through resolveMapName, which applies the redirects and then the judgements, while
 * possibleTargets reads the same two tables without the story. The yes-or-no questions are lookups
 * in name lists, so a name missing from a list gets the ordinary answer, even when it is no map at
 * all.
 */
#include "rules/MapRules.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

// Compares the text, not the pointers, and takes the array by reference so that its length is
// deduced. A table passed here must hold no null entry.
template <std::size_t N> bool isOneOf(const std::string& name, const char* const (&table)[N]) {
    return std::any_of(std::begin(table), std::end(table), [&](const char* m) { return name == m; });
}

// The forest changes once the three shadows have been followed: its edge and its crossroads
// for good, and each wood once its own shadow was.
const std::vector<MapRedirect> kRedirects = {
    {{sk::kMap19Tmx, sk::kEnd2}, {sk::kChangeMap24, sk::kChangeMap35, sk::kChangeMap25}, sk::kMap37Tmx},
    {{sk::kMap20Tmx, nullptr}, {sk::kChangeMap24, sk::kChangeMap35, sk::kChangeMap25}, sk::kMap36Tmx},
    {{sk::kMap21Tmx, nullptr}, {sk::kChangeMap24, nullptr, nullptr}, sk::kMap24Tmx},
    {{sk::kMap22Tmx, nullptr}, {sk::kChangeMap35, nullptr, nullptr}, sk::kMap35Tmx},
    {{sk::kMap23Tmx, nullptr}, {sk::kChangeMap25, nullptr, nullptr}, sk::kMap25Tmx},
};

// The lane out of the village needs the pages; the way into the forest needs more of them,
// unless the girl's heart was given back; the dream judges by whether she dreamt.
const std::vector<MapJudgement> kJudgements = {
    {sk::kEnd1, nullptr, false, 0, sk::kNotesForTheLane, sk::kMap10Tmx, sk::kMap10T1, true},
    {sk::kEnd1, nullptr, false, sk::kNotesForTheLane, -1, sk::kMap11Tmx, nullptr, false},
    {sk::kEnd2, sk::kBodyHeart, false, 0, sk::kNotesForTheForest, sk::kMap18Tmx, sk::kEnd3_1, false},
    {sk::kEnd2, sk::kBodyHeart, false, sk::kNotesForTheForest, -1, sk::kMap19Tmx, nullptr, false},
    {sk::kEnd2, sk::kBodyHeart, true, 0, -1, sk::kMap17Tmx, sk::kMap17_1, true},
    {sk::kDreamJudge, sk::kDreame, false, 0, -1, sk::kMap32Tmx, nullptr, false},
    {sk::kDreamJudge, sk::kDreame, true, 0, -1, sk::kMap27Tmx, nullptr, false},
    {sk::kMap31Tmx, nullptr, false, 0, -1, sk::kMap31Tmx, sk::kEnd4_1, false},
};

const char* const kNoItemAtlas[] = {sk::kMap08Tmx, sk::kMap11Tmx, sk::kMap20Tmx, sk::kMap21Tmx, sk::kMap23Tmx,
                                    sk::kMap26Tmx, sk::kMap27Tmx, sk::kMap28Tmx, sk::kMap29Tmx, sk::kMap30Tmx,
                                    sk::kMap32Tmx, sk::kMap36Tmx, sk::kMap37Tmx};
// Built by the end of their opening talk, or never: their endings play on a black screen.
const char* const kNotBuiltOnArrival[] = {sk::kMap10Tmx, sk::kMap17Tmx, sk::kMap18Tmx, sk::kMap31Tmx};
// Each map listed here must also stand in kNotBuiltOnArrival; otherwise buildsOnArrival would say
// yes to a map that isEverBuilt denies.
const char* const kNeverBuilt[] = {sk::kMap18Tmx, sk::kMap31Tmx};
// The last map hides the controls as soon as it is set up.
const char* const kControlsHiddenOnArrival[] = {sk::kMap39Tmx};
const char* const kFog[] = {sk::kMap12Tmx, sk::kMap14Tmx};
// The night of the call: the yard, the backyard, the lane and the car all stand in the rain.
const char* const kRain[] = {sk::kMap01Tmx, sk::kMap09Tmx, sk::kMap10Tmx, sk::kMap11Tmx};
const char* const kFullDarkness[] = {sk::kMap15Tmx, sk::kMap19Tmx, sk::kMap20Tmx,
                                     sk::kMap21Tmx, sk::kMap22Tmx, sk::kMap23Tmx};
const char* const kGrass[] = {sk::kMap19Tmx, sk::kMap20Tmx, sk::kMap21Tmx, sk::kMap22Tmx, sk::kMap23Tmx,
                              sk::kMap24Tmx, sk::kMap25Tmx, sk::kMap35Tmx, sk::kMap36Tmx, sk::kMap37Tmx};
// The new game, the last map and every map with a save point (a saved game comes back at "a").
const char* const kEntryAMaps[] = {sk::kMap01Tmx, sk::kMap39Tmx};

// These states are the same flags that kRedirects tests, so a shadow's flag, target map and
// redirect row have to be changed together.
const std::vector<ShadowChange> kShadowChanges = {
    {sk::kChangeMap24, sk::kMap24Tmx},
    {sk::kChangeMap25, sk::kMap25Tmx},
    {sk::kChangeMap35, sk::kMap35Tmx},
};

const std::vector<Reveal> kMap14Reveals = {
    {sk::kBodySizhi, {sk::kMap14Note4, nullptr}},
    {sk::kBodyQugan, {sk::kMap14Note3, nullptr}},
    {sk::kBodyHead, {sk::kMap14Yuepu, sk::kMap14Note2}},
};

// Null slots are skipped, so a row with one flag and two nulls waits for that flag alone. A row
// with no flags at all would hold at once.
bool allSet(const char* const (&flags)[3], const StoryState& story) {
    for (const char* f : flags)
        if (f && !story.isSet(f)) return false;
    return true;
}

// The lower bound is included and the upper one is not. The two "end_1" rows meet at
// kNotesForTheLane: one page fewer picks the first row, exactly that many picks the second, and no
// count fits both.
bool holds(const MapJudgement& j, int notes, const StoryState& story) {
    if (j.flag && story.isSet(j.flag) != j.flagSet) return false;
    return notes >= j.notesFrom && (j.notesBelow < 0 || notes < j.notesBelow);
}

} // namespace

// The length test comes first and keeps the fixed positions in range: 3 + 2 + 4 characters make 9.
// The casts are needed because isdigit is undefined for negative char values.
bool isMapFile(const std::string& name) {
    return name.size() == 9 && name.compare(0, 3, "map") == 0 &&
           std::isdigit(static_cast<unsigned char>(name[3])) &&
           std::isdigit(static_cast<unsigned char>(name[4])) && name.compare(5, 4, ".tmx") == 0;
}

bool isJudgementName(const std::string& name) {
    return name == sk::kEnd1 || name == sk::kEnd2 || name == sk::kDreamJudge;
}

const std::vector<MapRedirect>& mapRedirects() {
    return kRedirects;
}

const std::vector<MapJudgement>& mapJudgements() {
    return kJudgements;
}

// Redirects win over judgements: with all three shadow flags set, kEnd2 becomes kMap37Tmx and the
// notes no longer matter. A file chosen by a judgement is not put through the redirects again. A
// name that matches no row comes back unchanged, with no ending scene.
MapChoice resolveMapName(const std::string& name, const StoryState& story) {
    MapChoice choice;
    choice.file = name;
    for (const MapRedirect& r : kRedirects) {
        bool applies = (r.from[0] && choice.file == r.from[0]) || (r.from[1] && choice.file == r.from[1]);
        if (applies && allSet(r.flags, story)) choice.file = r.to;
    }
    bool judged = std::any_of(kJudgements.begin(), kJudgements.end(),
                              [&](const MapJudgement& j) { return choice.file == j.name; });
    if (!judged) return choice;
    int notes = story.count(sk::kNote);
    for (const MapJudgement& j : kJudgements) {
        if (choice.file != j.name || !holds(j, notes, story)) continue;
        choice.file = j.to;
        choice.endingScene = j.scene ? j.scene : "";
        choice.remembersPosition = j.remembersPosition;
        // The loop compares against choice.file, which this row has just overwritten, so going on
        // would test later rows against the new name.
        break;
    }
    return choice;
}

// Works from the requested name alone and does not follow a target further, which is enough while
// no redirect leads to another row's name. For kEnd2 it gives maps 17, 18, 19 and 37, sorted and
// without repeats.
std::vector<std::string> possibleTargets(const std::string& name) {
    std::vector<std::string> out;
    auto add = [&out](const std::string& file) {
        if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
    };
    bool judged = false;
    for (const MapJudgement& j : kJudgements) {
        if (name != j.name) continue;
        judged = true;
        add(j.to);
    }
    if (!judged) add(name);
    for (const MapRedirect& r : kRedirects) {
        if ((r.from[0] && name == r.from[0]) || (r.from[1] && name == r.from[1])) add(r.to);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool hasItemAtlas(const std::string& mapFile) {
    return !isOneOf(mapFile, kNoItemAtlas);
}

std::string itemAtlasOf(const std::string& mapFile) {
    // The length test keeps substr(3, 2) supplied with two characters. The shape is checked more
    // loosely than in isMapFile: the two characters need not be digits.
    if (mapFile.size() < 5 || mapFile.compare(0, 3, "map") != 0 || !hasItemAtlas(mapFile))
        return std::string();
    return "item" + mapFile.substr(3, 2);
}

bool buildsOnArrival(const std::string& mapFile) {
    return !isOneOf(mapFile, kNotBuiltOnArrival);
}

bool isEverBuilt(const std::string& mapFile) {
    return !isOneOf(mapFile, kNeverBuilt);
}

bool monologuePlays(const std::string& mapFile) {
    // isMapFile has to be asked as well, because buildsOnArrival also says yes to names that are
    // not maps, such as "end_1".
    return isMapFile(mapFile) && buildsOnArrival(mapFile) && !isOneOf(mapFile, kControlsHiddenOnArrival);
}

std::string monologueHeardFlag(const std::string& mapFile) {
    return mapFile + "_zibai";
}

bool hasFog(const std::string& mapFile) {
    return isOneOf(mapFile, kFog);
}

bool isRaining(const std::string& mapFile) {
    return isOneOf(mapFile, kRain);
}

std::vector<std::string> glowsInDarkness(const std::string& mapFile) {
    if (mapFile == sk::kMap15Tmx) return {sk::kMap15Girl, sk::kMap15Xiong1, sk::kMap15Tuzi};
    return {};
}

bool hasFullDarkness(const std::string& mapFile) {
    return isOneOf(mapFile, kFullDarkness);
}

const char* footstepSound(const std::string& mapFile) {
    return isOneOf(mapFile, kGrass) ? "footstep_grass.mp3" : "footstep_wood.mp3";
}

const char* transitionSoundFor(int doorType) {
    if (doorType == 1) return "louti.mp3";
    if (doorType == 2) return "magic.mp3";
    return "door.mp3";
}

std::vector<std::string> requiredEntryPoints(const std::string& mapFile, bool hasSavePoint) {
    std::vector<std::string> out;
    if (hasSavePoint || isOneOf(mapFile, kEntryAMaps)) out.push_back("a");
    // A shadow's target map that also has a save point needs both entries, "a" and then "b".
    for (const ShadowChange& c : kShadowChanges)
        if (mapFile == c.map) out.push_back(kShadowChangeEntry);
    return out;
}

const std::vector<ShadowChange>& shadowChanges() {
    return kShadowChanges;
}

const std::vector<Reveal>& map14Reveals() {
    return kMap14Reveals;
}

bool dollSceneDue(const StoryState& story) {
    // The medicine flag overrules both hearts, so once it is set the scene is no longer due.
    return !story.isSet(sk::kMap14Tangyao) && (story.isSet(sk::kBodyHeart) || story.isSet(sk::kXiongHeart));
}

// The first two tests are opposites, so the list is never empty and starts with row 1 or row 2.
// With the limbs and the head brought but not the trunk it is 2, 4, and row 4 is what stays on
// show.
std::vector<int> girlPoses(const StoryState& story) {
    std::vector<int> rows;
    if (!story.isSet(sk::kBodySizhiGet)) rows.push_back(1);
    if (story.isSet(sk::kBodySizhiGet)) rows.push_back(2);
    if (story.isSet(sk::kBodyQuganGet)) rows.push_back(3);
    if (story.isSet(sk::kBodyHeadGet)) rows.push_back(4);
    return rows;
}

} // namespace rules
