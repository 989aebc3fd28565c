// The three number locks: the command that opens the code pad, the answer (compared exactly, as
// text), the line that follows a right and a wrong code, and the box that opens with its sound.
#pragma once

#include <string>

#include "rules/StoryKeys.h"

namespace rules {

struct CodeLock {
    int id;
    const char* state;  // the command that opens the pad
    const char* answer; // compared exactly
    const char* rightLine;
    const char* wrongLine;
    const char* box;   // the object that plays its opening row, or none
    const char* sound; // played when it opens, or none
};
constexpr CodeLock kCodeLocks[3] = {
    {1, storykeys::kMap7Keybox, "5", storykeys::kMap7KeyRight, storykeys::kMap7KeyWrong,
     storykeys::kMap7Keybox, "key_open_door.mp3"},
    {2, storykeys::kMap15Time, "23", storykeys::kMap15TuziRight, storykeys::kMap15TuziWrong, nullptr,
     nullptr},
    {3, storykeys::kMap16Keybox, "0191", storykeys::kMap16KeyboxRight, storykeys::kMap16KeyboxWrong,
     storykeys::kMap16Keybox, "key_open_door.mp3"},
};

// The lock of that number, or none.
const CodeLock* lockById(int id);
// The lock a state command opens, or none.
const CodeLock* lockOpenedBy(const std::string& state);
// The line that follows the code on that lock.
const char* lineAfterCode(const CodeLock& lock, const std::string& code);

} // namespace rules
