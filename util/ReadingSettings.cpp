#include "util/ReadingSettings.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "util/SettingKeys.h"

namespace reading {
namespace {

// Longer than any choice by far: a value past it is a broken setting, not a slow reader.
constexpr float kLongestInterval = 1.0f;
constexpr float kLongestDelay = 30.0f;

// The stored float in [low, high], else the default (said once per key and value).
float stored(const char* key, float fallback, float low, float high) {
    qe::UserDefault* store = qe::UserDefault::getInstance();
    if (!store->hasKey(key)) return fallback;
    const float value = store->getFloatForKey(key);
    if (std::isfinite(value) && value >= low && value <= high) return value;
    static float lastTold = 0.0f;
    static const char* lastKey = nullptr;
    if (lastKey != key || lastTold != value) {
        QE_LOG("settings", "the setting %s is %g, which the game cannot use: it reads %g", key,
               static_cast<double>(value), static_cast<double>(fallback));
        lastKey = key;
        lastTold = value;
    }
    return fallback;
}

} // namespace

float typingInterval() {
    return stored(settings::kTextInterval, kDefaultTypingInterval, 0.0f, kLongestInterval);
}

bool autoForward() {
    return qe::UserDefault::getInstance()->getIntegerForKey(settings::kAutoForward) != 0;
}

float autoForwardDelay() {
    // A delay of nothing would move a line on before anyone could read it.
    const float delay = stored(settings::kAutoForwardDelay, kDefaultAutoForwardDelay, 0.0f, kLongestDelay);
    return delay > 0.0f ? delay : kDefaultAutoForwardDelay;
}

size_t nearestChoice(const Choice* choices, size_t count, float value) {
    size_t best = 0;
    for (size_t i = 1; i < count; ++i) {
        if (std::fabs(choices[i].value - value) < std::fabs(choices[best].value - value)) best = i;
    }
    return best;
}

} // namespace reading
