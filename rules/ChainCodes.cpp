#include "rules/ChainCodes.h"

#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

bool holds(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

const ChainAction kActionOrder[] = {ChainAction::PlayerForward, ChainAction::SisterBackward,
                                    ChainAction::Light, ChainAction::ChangeMap39};

} // namespace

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

std::string talkAfterAction(const std::string& code) {
    size_t at = code.find('#');
    return at == std::string::npos ? std::string() : code.substr(at + 1);
}

} // namespace rules
