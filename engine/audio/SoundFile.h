// The one look the engine takes at a sound file before the mixer decodes it.
//
// The mixer's RIFF (WAV) reader allocates whatever a chunk header claims before reading it, so a
// 40-byte file claiming a 4 GiB data chunk would take 4 GiB, and sizes its conversion buffers
// from the format, so a rate of millions of samples a second overflows them. Other formats go to
// the mixer as they are.
#pragma once

#include <string>

struct SDL_RWops;

namespace qe {

// False, with the reason in `error`, when the stream's chunks claim more bytes than it has or
// its format is no sound's (1 to 8 channels, 1000 to 384000 Hz, at most 64 bits); the stream is
// left at its start.
//
// NOTE: hand streams to the mixer without letting it close them (freesrc 0) and close them
// yourself: some of its failures neither close the stream nor free it.
bool checkSoundStream(SDL_RWops* rw, std::string& error);

} // namespace qe
