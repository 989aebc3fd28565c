/*
 * Reads and writes one stored integer as a bit set, turning away out-of-range places before any
 * shift.
 */
#include "game/EndingsFound.h"

#include "engine/storage/UserDefault.h"
#include "rules/Endings.h"
#include "util/SettingKeys.h"

namespace endings {
namespace {

bool known(int place) {
    return place >= 0 && place < static_cast<int>(rules::kEndingCount);
}

} // namespace

// Keeps the bits already stored: place 1 on a stored 1 writes 1 | 2 = 3; a repeat writes nothing.
void record(int place) {
    if (!known(place) || isFound(place)) return;
    qe::UserDefault* store = qe::UserDefault::getInstance();
    const int found = store->getIntegerForKey(settings::kEndingsFound);
    store->setIntegerForKey(settings::kEndingsFound, found | (1 << place));
}

bool isFound(int place) {
    if (!known(place)) return false;
    return (qe::UserDefault::getInstance()->getIntegerForKey(settings::kEndingsFound) >> place) & 1;
}

} // namespace endings
