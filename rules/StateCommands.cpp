/*
 * Turns the `state` of a dialog line into the list of table rows it sets off. commandsOf passes
 * over kRows once for each group letter, so the group decides the running order first and the
 * place in the table second. Nothing is carried out here: the caller gets the rows and acts on
 * them, while savestateFlag and lampLights work out details for two of the commands.
 */
#include "rules/StateCommands.h"

namespace rules {
namespace {

namespace sk = storykeys;
using M = StateMatch;
using C = StateCommand;

// Leaves both times at zero; rows that need them are made by fright.
StateCommandRow row(char group, M match, const char* key, C command, const char* object = nullptr,
                    int number = 0) {
    StateCommandRow r{group, match, key, command};
    r.object = object;
    r.number = number;
    return r;
}

StateCommandRow fright(char group, const char* key, float shake, float icon) {
    StateCommandRow r{group, M::Equals, key, C::Fright};
    r.shakeSeconds = shake;
    r.iconSeconds = icon;
    return r;
}

const std::vector<StateCommandRow> kRows = {
    row('A', M::Contains, sk::kSavestate, C::SetFlag),

    row('B', M::Equals, sk::kDeadEye, C::GameOver, nullptr, 1),
    row('B', M::Equals, sk::kDusi, C::GameOver, nullptr, 0),
    fright('B', sk::kShake, 1.3f, 0.5f),

    fright('C', sk::kFallStone, 2.0f, 1.7f),
    fright('C', sk::kShakeDeadEye, 2.0f, 1.7f),
    row('C', M::Equals, sk::kClockChuizi, C::ClockSwings, sk::kClock1, 1),
    row('C', M::Equals, sk::kShowTips, C::ShowTips),
    row('C', M::Equals, sk::kBearDead, C::GameOver, nullptr, 2),
    row('C', M::Equals, sk::kDeleteWanouxiong, C::RemoveObject, sk::kMap15Wanouxiong),
    row('C', M::Equals, sk::kMap7Keybox, C::OpenLock, nullptr, 1),
    row('C', M::Equals, sk::kMap16Keybox, C::OpenLock, nullptr, 3),
    row('C', M::Equals, sk::kMap15Time, C::OpenLock, nullptr, 2),
    row('C', M::Equals, sk::kDeleteTuzi, C::RemoveObject, sk::kMap15Tuzi),
    row('C', M::Equals, sk::kDeleteXiong1, C::RemoveObject, sk::kMap15Xiong1),
    row('C', M::Equals, sk::kPlayBirdSound, C::BirdSound, sk::kMap12Bear),
    row('C', M::Equals, sk::kMap7DongUseLiusuan, C::PourAcid, sk::kMap7Dong),
    row('C', M::Equals, sk::kDongMuban, C::BoardOverHole, sk::kMap7Dong),
    row('C', M::Contains, "change_map", C::ShrinkShadow),

    row('D', M::Equals, sk::kSavestateTswQiaogun, C::PoseObject, sk::kMap01Tsw, 2),
    row('D', M::Equals, sk::kSavestateTswMasheng, C::PoseObject, sk::kMap01Tsw, 3),
    row('D', M::Equals, sk::kListenNote, C::ListenNote, sk::kLight),
};

// A Contains key may stand anywhere in the command, so a longer command can match it by accident.
bool matches(const StateCommandRow& r, const std::string& state) {
    return r.match == M::Equals ? state == r.key : state.find(r.key) != std::string::npos;
}

} // namespace

const std::vector<StateCommandRow>& stateCommandRows() {
    return kRows;
}

// The pointers lead into kRows, which is never changed, so they stay valid after the call. A
// command that matches no row gives an empty list.
std::vector<const StateCommandRow*> commandsOf(const std::string& state) {
    std::vector<const StateCommandRow*> out;
    for (char group : {'A', 'B', 'C', 'D'}) {
        // In these two groups the table order decides which row wins; in A and B it only decides
        // the running order.
        bool firstOnly = group == 'C' || group == 'D';
        for (const StateCommandRow& r : kRows) {
            if (r.group != group || !matches(r, state)) continue;
            out.push_back(&r);
            if (firstOnly) break;
        }
    }
    return out;
}

std::string savestateFlag(const std::string& state) {
    size_t at = state.find('_');
    // "savestate_tsw_qiaogun" gives "tsw_qiaogun": the cut is at the first "_", so later ones stay
    // in the flag.
    return at == std::string::npos ? state : state.substr(at + 1);
}

bool lampLights(const StoryState& story) {
    // The comparison is strict: holding exactly the wanted number leaves the lamp dark.
    return story.count(storykeys::kNote) > storykeys::kNotesTheLampWantsOver &&
           story.count(storykeys::kHeartKey) == 0 && !story.isSet(storykeys::kOpenGuizi);
}

} // namespace rules
