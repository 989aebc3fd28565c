// The typing state of the dialog box, shared by the whole process (there is only ever one box
// in use).
//
// Kept out of DialogSprite.h on purpose: names this short would shadow the locals of every
// file that includes the box.
#pragma once

#include <cstdint>
#include <string>

// The whole line being typed, escapes already turned into line breaks; empty between lines.
extern std::string strSrc;
// How many bytes of strSrc are shown so far.
extern int32_t firstStr;
// The mid of the line last started; its options are looked up under it.
extern std::string mid;
// What the option labels hold until an option first shows.
extern const std::string zwf;
