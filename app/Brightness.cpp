/*
 * Keeps one number in the user defaults and turns it into the grey that the director adds to the
 * frame. A change is stored and shown in one step, while applying only reads the number back and
 * shows it.
 */
#include "app/Brightness.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "util/SettingKeys.h"

namespace brightness {

namespace {
constexpr const char* kTag = "brightness";

float held(float value) {
    // This test comes first because NaN fails both comparisons below and would pass through
    // unchanged; infinities also become kDefault, not an end of the range.
    if (!std::isfinite(value)) return kDefault;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

float stored() {
    qe::UserDefault* store = qe::UserDefault::getInstance();
    if (!store->hasKey(settings::kBrightness)) return kDefault;
    float value = store->getFloatForKey(settings::kBrightness);
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
        QE_LOG(kTag, "the setting %s is %g, outside 0 to 1: %g is used", settings::kBrightness, value,
               static_cast<double>(held(value)));
        return held(value);
    }
    return value;
}

uint8_t liftFor(float value) {
    float v = held(value);
    // Holding v first keeps pow away from negative bases and the result within 0..48, which fits
    // the byte: 0.25 gives 6, 0.5 gives 17.
    return static_cast<uint8_t>(std::lround(kMostLift * std::pow(v, 1.5f)));
}

void set(float value) {
    float v = held(value);
    qe::UserDefault::getInstance()->setFloatForKey(settings::kBrightness, v);
    qe::Director::getInstance()->setFrameLift(liftFor(v));
}

void apply() {
    qe::Director::getInstance()->setFrameLift(liftFor(stored()));
}

} // namespace brightness
