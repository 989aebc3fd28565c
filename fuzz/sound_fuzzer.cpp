// The sound files the audio engine hands to the mixer, as effects and as music, through the
// engine's own check of them, on SDL's dummy sound device so that nothing is heard.
#include <SDL.h>
#include <SDL_mixer.h>

#include "FuzzSupport.h"
#include "engine/audio/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool open = [] {
        fuzz::scratch();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3);
        return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }();
    if (!open) __builtin_trap();
    // The streams stay ours to close: the mixer leaves some of them open when it fails.
    std::string error;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return 0;
    qe::SoundFormat format = qe::SoundFormat::Unknown;
    if (qe::checkSoundStream(rw, error, &format)) {
        if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0)) Mix_FreeChunk(chunk);
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        static const Mix_MusicType types[] = {MUS_NONE, MUS_WAV, MUS_MP3};
        if (Mix_Music* music = Mix_LoadMUSType_RW(rw, types[static_cast<int>(format)], 0))
            Mix_FreeMusic(music);
    }
    SDL_RWclose(rw);
    return 0;
}
