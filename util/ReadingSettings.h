// The reader's settings: how fast the dialog box types a line, and whether a read line moves on by
// itself. Stored as settings (the keys in util/SettingKeys.h); absent keys read as the game has
// always played: 0.06 s a character, and a line waits for a press.
//
// A stored value the game cannot use (negative, not a number, far too long) is logged once and
// read as the default.
#pragma once

#include <cstddef>

namespace reading {

// A choice of the settings screen: what it shows, and the value stored for it.
struct Choice {
    const char* name;
    float value;
};

constexpr float kDefaultTypingInterval = 0.06f;
constexpr float kDefaultAutoForwardDelay = 3.5f;

// Slow to instant; 0 shows a line whole at once.
constexpr Choice kTypingChoices[] = {{"慢", 0.09f}, {"中", 0.06f}, {"快", 0.03f}, {"瞬间", 0.0f}};
// Seconds a typed line stands before it moves on.
constexpr Choice kDelayChoices[] = {{"1.5 秒", 1.5f}, {"2.5 秒", 2.5f}, {"3.5 秒", 3.5f}, {"5 秒", 5.0f}};

// Seconds between two typed characters; 0 for instant.
float typingInterval();
// Whether a typed line without a question moves on by itself.
bool autoForward();
// Seconds a typed line stands before it moves on by itself.
float autoForwardDelay();

// The choice nearest the value, for a screen that shows the stored setting.
size_t nearestChoice(const Choice* choices, size_t count, float value);

} // namespace reading
