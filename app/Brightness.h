// The player's brightness: a setting from 0 to 1 that lifts the whole frame out of black, for
// screens and rooms where the night would otherwise hide what the player needs. Set on the
// brightness page of the settings, applied at launch and at once while the slider moves.
#pragma once

#include <cstdint>

namespace brightness {

// Where a first start (or a store without the key) begins: what the rooms are drawn for.
constexpr float kDefault = 0.5f;
// The grey added to every pixel at the brightest setting.
constexpr int kMostLift = 48;

// The stored value, the default when there is none, held to 0..1 (a broken value is logged).
float stored();
// The grey added to each pixel for a value: none at 0, kMostLift at 1, rising slowly at first
// so the low half of the slider is fine-grained where eyes are most sensitive.
uint8_t liftFor(float value);
// Stores the value (held to 0..1) and lifts the frame by it at once.
void set(float value);
// Lifts the frame by the stored value.
void apply();

} // namespace brightness
