/*
 * Plays music and effects through SDL_mixer; open() brings up the audio subsystem, decoder and
 * device, and the destructor takes them down in reverse. A stream is checked before the mixer
 * decodes it. One piece of music is held at a time together with its open stream, while decoded
 * effects are cached by path until the backend goes. The entries of channels_ remember the id and
 * gain of the last effect started on a channel, from which volumes are recomputed.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/SoundFile.h"
#include "engine/base/Log.h"

namespace qe {
namespace {

// Enough voices for footsteps, doors and a scream at once; the mixer's own default is 8.
constexpr int kChannels = 32;

int toMixerVolume(float v) {
    // A volume of 0.5 gives 64, as MIX_MAX_VOLUME is 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The decoder the file's first bytes chose, so that the mixer never guesses one.
Mix_MusicType musicTypeOf(SoundFormat format) {
    switch (format) {
    case SoundFormat::Wav:
        return MUS_WAV;
    case SoundFormat::Mp3:
        return MUS_MP3;
    case SoundFormat::Unknown:
        break;
    }
    return MUS_NONE;
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            QE_LOG("audio", "no audio subsystem: %s", SDL_GetError());
            return nullptr;
        }
        b->subsystemStarted_ = true;
    }
    int got = Mix_Init(MIX_INIT_MP3);
    // Not fatal: WAV files can still play without the MP3 decoder.
    if (!(got & MIX_INIT_MP3)) QE_LOG("audio", "no MP3 decoder in the mixer: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        QE_LOG("audio", "cannot open the sound device: %s", Mix_GetError());
        Mix_Quit();
        if (b->subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The object's destructor still runs on this return, and the cleared flag keeps it from
        // quitting the subsystem a second time.
        b->subsystemStarted_ = false;
        return nullptr;
    }
    if (!Mix_HasMusicDecoder("MP3") || !Mix_HasChunkDecoder("MP3"))
        QE_LOG("audio", "the mixer cannot decode MP3; music and effects will be missing");
    Mix_AllocateChannels(kChannels);
    // Channel numbers from the mixer index this vector, so both get the same size.
    b->channels_.assign(kChannels, Channel{});
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    freeMusic();
    for (auto& kv : chunks_)
        Mix_FreeChunk(kv.second);
    Mix_CloseAudio();
    Mix_Quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop, float volume) {
    Mix_HaltMusic();
    // Asking for the same path again restarts the loaded music without decoding it.
    if (!music_ || musicPath_ != path) {
        freeMusic();
        musicPath_.clear();
        std::string error;
        // The stream stays ours: some of the mixer's failures would leave it open.
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) error = SDL_GetError();
        SoundFormat format = SoundFormat::Unknown;
        bool sane = rw && checkSoundStream(rw, error, &format);
        music_ = sane ? Mix_LoadMUSType_RW(rw, musicTypeOf(format), 0) : nullptr;
        if (!music_) {
            // musicStream_ is not set yet, so freeMusic would not close this stream. With
            // musicPath_ empty, the next request tries the file again.
            if (rw) SDL_RWclose(rw);
            QE_LOG("audio", "cannot decode music '%s' (%s): %s", file.c_str(), path.c_str(),
                   sane ? Mix_GetError() : error.c_str());
            return;
        }
        // The mixer goes on reading the stream while the music plays, so it has to stay open.
        musicStream_ = rw;
        musicPath_ = path;
    }
    Mix_VolumeMusic(toMixerVolume(volume));
    // For music, 1 means a single pass and -1 for ever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        QE_LOG("audio", "cannot play music '%s': %s", file.c_str(), Mix_GetError());
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && music_) {
        freeMusic();
        musicPath_.clear();
    }
}

// The music goes before the stream it reads from. Clearing both pointers lets a second call do
// nothing, as when the destructor follows stopMusic(true).
void MixerAudioBackend::freeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    if (musicStream_) SDL_RWclose(musicStream_);
    musicStream_ = nullptr;
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
bool MixerAudioBackend::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}
void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixerVolume(volume));
}

// A path is decoded at most once: a success is kept in chunks_, a failure in failed_, so a broken
// file is neither reopened nor logged on each play.
Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (std::find(failed_.begin(), failed_.end(), path) != failed_.end()) return nullptr;
    std::string error;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) error = SDL_GetError();
    bool sane = rw && checkSoundStream(rw, error);
    // An effect is decoded whole here, so the stream can be closed at once (by us: see above).
    Mix_Chunk* chunk = sane ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        QE_LOG("audio", "cannot decode effect '%s': %s", path.c_str(), sane ? Mix_GetError() : error.c_str());
        failed_.push_back(path);
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

unsigned int MixerAudioBackend::playEffect(const std::string& file, const std::string& path, bool loop,
                                           float pitch, float pan, float gain, float volume) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    // For channels the count is extra passes: 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        QE_LOG("audio", "no free voice for '%s': %s", file.c_str(), Mix_GetError());
        return 0;
    }
    effectsVolume_ = volume;
    // The new entry replaces that of the channel's earlier effect, whose id then no longer
    // matches. The mixer keeps a channel's volume between sounds, so it is set anew each time.
    channels_[static_cast<size_t>(channel)] = Channel{nextId_++, gain};
    applyChannelVolume(channel);
    // The centre keeps both ears at full level; panning fades only the far ear.
    float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 128 and right 255; -1 gives left 255 and right 0.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return channels_[static_cast<size_t>(channel)].id;
}

void MixerAudioBackend::applyChannelVolume(int channel) {
    // An effects volume of 0.5 and a gain of 0.5 give 0.25, or 32 for the mixer.
    Mix_Volume(channel, toMixerVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
        applyChannelVolume(c);
}

int MixerAudioBackend::channelOfEffect(unsigned int id) const {
    // A channel keeps its id after its effect has ended, so the id alone does not prove that it
    // still sounds.
    for (size_t c = 0; c < channels_.size(); ++c)
        if (channels_[c].id == id && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

} // namespace qe
