/*
 * Sorts a line's code into chain ends, the delay and scripted actions, and looks up what each
 * leads to. The action tests search inside the code, the others compare it whole. Chain ends come
 * from an ordered table, where the first row that fits the map and the code is taken.
 */
#include "rules/ChainCodes.h"

#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

bool holds(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

using CE = ChainEnding;

// Tested in order; the last row takes every other map.
const std::vector<ChainEnd> kChainEnds = {
    {sk::kMap10Tmx, sk::kCodeMinusOne, CE::Villagers, false, -1, 6.0f, sk::kMap10Bqtk1, true},
    {sk::kMap10Tmx, sk::kCodeMinusTwo, CE::GameOverNow, false, 3, 0.0f, nullptr, false},
    {sk::kMap10Tmx, sk::kCodeZero, CE::TalkLater, true, -1, 3.0f, sk::kNpca1, false},
    {sk::kMap17Tmx, nullptr, CE::WalkOntoIce, true, 4, 4.0f, nullptr, false},
    {sk::kMap39Tmx, nullptr, CE::TrueEnd, false, -1, 2.0f, nullptr, false},
    {sk::kMap38Tmx, nullptr, CE::GameOverLater, false, 7, 3.0f, nullptr, false},
    {sk::kMap31Tmx, nullptr, CE::GameOverLater, false, 6, 3.0f, nullptr, false},
    {sk::kMap18Tmx, nullptr, CE::GameOverLater, false, 5, 3.0f, nullptr, false},
    {nullptr, nullptr, CE::GameOverLater, true, 5, 3.0f, nullptr, false},
};

// None stays out of this list: its keyword is the empty string, which is found in every code and
// would match at once.
const ChainAction kActionOrder[] = {ChainAction::PlayerForward, ChainAction::SisterBackward,
                                    ChainAction::Light, ChainAction::ChangeMap39};

} // namespace

const char* const kTalkAfterDelay = sk::kEnd4_8;
const char* const kTalkAfterLight = sk::kMap38TrueTalk21;
const char* const kLastTalk = sk::kMap39Talk1;

bool endsChain(const std::string& code) {
    return code == sk::kCodeZero || code == sk::kCodeMinusOne || code == sk::kCodeMinusTwo;
}

bool isDelay(const std::string& code) {
    return code == sk::kDelay;
}

bool isActionCode(const std::string& code) {
    return holds(code, sk::kActionMark);
}

bool isReservedCode(const std::string& code) {
    return endsChain(code) || isDelay(code) || isActionCode(code);
}

bool stopsAutoPlay(const std::string& code) {
    return endsChain(code) || isActionCode(code);
}

// A code with the action mark but no known keyword gives None, yet isActionCode and stopsAutoPlay
// still hold for it.
ChainAction actionOf(const std::string& code) {
    if (!isActionCode(code)) return ChainAction::None;
    for (ChainAction a : kActionOrder)
        if (holds(code, actionKeyword(a))) return a;
    return ChainAction::None;
}

const char* actionKeyword(ChainAction action) {
    switch (action) {
    case ChainAction::PlayerForward:
        return sk::kPlayerForward;
    case ChainAction::SisterBackward:
        return sk::kSisterBackward;
    case ChainAction::Light:
        return sk::kLight;
    case ChainAction::ChangeMap39:
        return sk::kChangeMap39;
    case ChainAction::None:
        break;
    }
    return "";
}

bool actionGoesOnTalking(ChainAction action) {
    return action == ChainAction::PlayerForward || action == ChainAction::SisterBackward;
}

// "player_forward#talk_1" gives "talk_1"; a "#" at the very end gives an empty string, the same as
// no "#" at all.
std::string talkAfterAction(const std::string& code) {
    size_t at = code.find('#');
    return at == std::string::npos ? std::string() : code.substr(at + 1);
}

const std::vector<ChainEnd>& chainEnds() {
    return kChainEnds;
}

// A null map or code in a row matches anything, so rows for one map must stand before the
// catch-all. On kMap10Tmx the code picks among three rows; on kMap17Tmx any code takes the same
// one.
const ChainEnd& chainEndFor(const std::string& map, const std::string& code) {
    for (const ChainEnd& end : kChainEnds) {
        if (end.map && map != end.map) continue;
        if (end.code && code != end.code) continue;
        return end;
    }
    // The last row has neither map nor code, so the loop returns by then; this holds only while
    // that row stays last.
    return kChainEnds.back();
}

const char* sisterTalk(const StoryState& story) {
    return story.isSet(sk::kOpenGuizi) ? sk::kMap38TrueTalk1 : sk::kMap38Talk1;
}

} // namespace rules
