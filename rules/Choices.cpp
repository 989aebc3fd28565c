/*
 * Turns a pressed option into what follows by scanning one ordered table of rows and taking the
 * first that matches. chooseOption settles that row against the story as it stands, while
 * optionRoute lists the lines it could lead to without looking at the story. Both find the row
 * through optionRowFor, so they agree on which one applies. The remaining functions answer small
 * questions about the girl and the stone bears.
 */
#include "rules/Choices.h"

#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;
using E = OptionEffect;

// Takes at most two objects, since the row has room for two and the loop does not check. An empty
// list leaves both null, which matches any object.
OptionRow row(int option, std::initializer_list<const char*> objects, const char* question,
              const char* questionHas, E effect, const char* line = nullptr, const char* item = nullptr,
              const char* other = nullptr) {
    OptionRow r{option, {nullptr, nullptr}, question, questionHas, false, effect};
    int i = 0;
    for (const char* o : objects)
        r.objects[i++] = o;
    r.line = line;
    r.item = item;
    r.other = other;
    return r;
}

OptionRow itemRow(int option, E effect) {
    OptionRow r{option, {nullptr, nullptr}, nullptr, nullptr, true, effect};
    return r;
}

// Order decides here: within an option, narrow rows must stand before wide ones. For kMap14Renou
// the rows that also test the question come before the bare Close row, which would otherwise
// swallow them. The Numbered rows test nothing and so stay last for their option; a row placed
// after one would not be reached.
const std::vector<OptionRow> kRows = {
    row(1, {sk::kSavePoint}, nullptr, nullptr, E::Save),
    // The drawer and the meat go on to the lines named after them, which tell what happens and
    // then kill.
    row(1, {}, sk::kMap15XiongHelp, nullptr, E::ContinueWith, sk::kMap15Xiong007),
    row(1, {sk::kMap14Renou}, sk::kMap14Renou02, nullptr, E::DollAsks),
    row(1, {sk::kMap14Renou}, sk::kMap15GirlOption1, nullptr, E::ContinueWith, sk::kMap15GirlOption1_1),
    // The doll's other questions: "等一等" puts the box away, as "缩回手" does, instead of leaving
    // the options on screen with nothing to follow.
    row(1, {sk::kMap14Renou}, nullptr, nullptr, E::Close),
    row(1, {sk::kMap15Girl}, nullptr, nullptr, E::ContinueWith, sk::kMap15Girl1),
    row(1, {sk::kMap15Wanouxiong}, nullptr, nullptr, E::ContinueIfHeld, sk::kMap15Wanouxiong1_1,
        sk::kMap14Yuepu, sk::kMap15Wanouxiong3_1),
    row(1, {}, nullptr, "map33_bear", E::TurnBear, sk::kMap33OpenLock),
    row(1, {}, sk::kMap07MoxingKnifeUse1, nullptr, E::ModelScene, sk::kMap07MoxingKnifeUse1_1),
    itemRow(1, E::PickUp),
    row(1, {}, nullptr, nullptr, E::Numbered),

    row(2, {}, sk::kMap15XiongHelp, nullptr, E::ContinueIfHeld, sk::kMap15XiongNoSuger, sk::kSuger,
        sk::kMap15XiongHaveSuger),
    row(2, {sk::kMap15Girl}, nullptr, nullptr, E::GirlWalks),
    row(2, {sk::kMap14Renou}, nullptr, "map15_girl_option", E::ContinueWith, sk::kMap15LoseSizhi),
    row(2, {sk::kMap14Renou}, nullptr, nullptr, E::Close),
    row(2, {}, nullptr, "map33_bear", E::Close),
    row(2, {}, sk::kMap07MoxingKnifeUse1, nullptr, E::ContinueWith, sk::kMap07MoxingKnifeUse1_2),
    row(2, {}, nullptr, nullptr, E::Numbered),
};

// A condition left null is skipped, and those present must all hold. The second object counts only
// when the first is filled.
bool matches(const OptionRow& r, const std::string& q, const std::string& o, bool objectIsItem) {
    if (r.objects[0]) {
        bool any = false;
        for (const char* name : r.objects)
            any = any || (name && o == name);
        if (!any) return false;
    }
    if (r.question && q != r.question) return false;
    if (r.questionHas && q.find(r.questionHas) == std::string::npos) return false;
    if (r.objectIsItem && !objectIsItem) return false;
    return true;
}

std::string numbered(const std::string& object, int option) {
    // Built as text: the object's name comes from the database and is never a format.
    return object + "_" + std::to_string(option);
}

} // namespace

// The order is the priority when several are held: with both kBodyHeart and kXiongHeart in hand,
// the doll asks with kMap15GirlOption4.
const DollAsk kDollAsks[5] = {
    {sk::kBodySizhi, sk::kMap15GirlOption1},  {sk::kBodyQugan, sk::kMap15GirlOption2},
    {sk::kBodyHead, sk::kMap15GirlOption3},   {sk::kBodyHeart, sk::kMap15GirlOption4},
    {sk::kXiongHeart, sk::kMap15GirlOption5},
};

const std::vector<OptionRow>& optionRows() {
    return kRows;
}

// The pointer leads into the constant table, so callers may keep it and must not free it.
const OptionRow* optionRowFor(int option, const std::string& question, const std::string& object,
                              bool objectIsItem) {
    for (const OptionRow& r : kRows)
        if (r.option == option && matches(r, question, object, objectIsItem)) return &r;
    return nullptr;
}

// ContinueIfHeld, DollAsks and Numbered are settled here into ContinueWith and a definite line, so
// callers need not handle them. Without a matching row the outcome stays at its defaults: Close,
// no line, no bear.
OptionOutcome chooseOption(int option, const std::string& question, const std::string& object,
                           bool objectIsItem, const StoryState& story) {
    OptionOutcome out;
    const OptionRow* r = optionRowFor(option, question, object, objectIsItem);
    if (!r) return out;
    out.effect = r->effect;
    switch (r->effect) {
    case E::ContinueWith:
        // A ContinueWith row must have a line, because a string cannot be assigned from a null
        // pointer.
        out.line = r->line;
        break;
    case E::ContinueIfHeld:
        out.effect = E::ContinueWith;
        out.line = story.count(r->item) >= 1 ? r->other : r->line;
        break;
    case E::DollAsks:
        // Empty hands: the line that says what the doll does, and then death.
        out.effect = E::ContinueWith;
        out.line = kDollTakesEmptyHands;
        for (const DollAsk& ask : kDollAsks) {
            if (story.count(ask.item) < 1) continue;
            out.effect = E::ContinueWith;
            out.line = ask.line;
            break;
        }
        break;
    case E::Numbered:
        out.effect = E::ContinueWith;
        out.line = numbered(object, option);
        break;
    // The row's own line is not passed on here, though optionRoute lists it. The bear can be -1,
    // so check it before using it as an index.
    case E::TurnBear:
        out.bear = bearOf(question);
        break;
    case E::ModelScene:
        out.line = r->line ? r->line : "";
        break;
    case E::GirlWalks:
        if (!girlWalks(story)) out.effect = E::Close;
        break;
    case E::Close:
    case E::Save:
    case E::Die:
    case E::PickUp:
        break;
    }
    return out;
}

// Must be kept in step with chooseOption: a line that can be chosen there but is not listed here
// is missed by whoever walks the routes. DollAsks, for one, gives six lines, the five questions
// and the one for empty hands.
OptionRoute optionRoute(int option, const std::string& question, const std::string& object,
                        bool objectIsItem) {
    OptionRoute route;
    const OptionRow* r = optionRowFor(option, question, object, objectIsItem);
    if (!r) return route;
    // Only the matched row is looked at, so a row found by its question alone does not count as
    // needing the object.
    route.needsObject = r->objects[0] || r->objectIsItem || r->effect == E::Numbered;
    switch (r->effect) {
    case E::ContinueWith:
    case E::TurnBear:
    case E::ModelScene:
        if (r->line) route.lines = {r->line};
        break;
    case E::ContinueIfHeld:
        route.lines = {r->line, r->other};
        break;
    case E::DollAsks:
        for (const DollAsk& ask : kDollAsks)
            route.lines.push_back(ask.line);
        route.lines.push_back(kDollTakesEmptyHands);
        break;
    case E::Numbered:
        route.lines = {numbered(object, option)};
        route.numbered = true;
        break;
    default:
        break;
    }
    return route;
}

bool girlWalks(const StoryState& story) {
    return story.isSet(kGirlWalksAfter) && !story.isSet(kGirlWalksUnless);
}

// Twelve characters are "map33_bear_" and one digit, so any text after the digit is ignored. The
// result counts from 0 in the order of the array. The rows look for "map33_bear" anywhere in the
// question but this reads only its start, so a matched question can still give -1.
int bearOf(const std::string& question) {
    const std::string name = question.substr(0, 12);
    const char* bears[4] = {sk::kMap33Bear1, sk::kMap33Bear2, sk::kMap33Bear3, sk::kMap33Bear4};
    for (int k = 0; k < 4; ++k)
        if (name == bears[k]) return k;
    return -1;
}

// Runs 1, 2, 3 and back to 1; a state of 0 also becomes 1.
int nextBearState(int state) {
    return state >= 3 ? 1 : state + 1;
}

// Expects four states in the order bearOf numbers the bears; the 4 in the parameter is not
// enforced by the language.
bool bearsStandRight(const int states[4]) {
    for (int k = 0; k < 4; ++k)
        if (states[k] != sk::kBearSolution[k]) return false;
    return true;
}

} // namespace rules
