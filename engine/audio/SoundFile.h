// The one look the engine takes at a sound file before the mixer decodes it.
//
// The mixer's RIFF (WAV) reader allocates whatever a chunk header claims before reading it, so a
// 40-byte file claiming a 4 GiB data chunk would take 4 GiB, and sizes its conversion buffers
// from the format, so a rate of millions of samples a second overflows them. Other formats are
// told by their first bytes and go to the mixer as they are.
#pragma once

#include <string>

struct SDL_RWops;

namespace qe {

// The kinds of sound file the engine hands to the mixer, the ones the game plays; anything else it
// refuses (the mixer would take an unknown file for a tracker module, and its module and FLAC
// decoders leak on broken files).
enum class SoundFormat { Unknown, Wav, Mp3 };

// False, with the reason in `error`, when the stream is no sound of a known format, its chunks
// claim more bytes than it has or its format is no sound's (1 to 8 channels, 1000 to 384000 Hz,
// at most 64 bits). `format` receives what it is. The stream is left at its start.
bool checkSoundStream(SDL_RWops* rw, std::string& error, SoundFormat* format = nullptr);

} // namespace qe
