// Sound through SDL_mixer on the real device.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

namespace qe {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the device; none (logged) when it cannot. The caller then plays silently.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    const char* getName() const override { return "mixer"; }
    void playMusic(const std::string& file, const std::string& path, bool loop, float volume) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned int playEffect(const std::string& file, const std::string& path, bool loop, float pitch,
                            float pan, float gain, float volume) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The channel an effect id plays on, or -1 when it has ended (tests read the mixer).
    int channelOfEffect(unsigned int id) const;

private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    void applyChannelVolume(int channel);

    _Mix_Music* music_ = nullptr;
    SDL_RWops* musicStream_ = nullptr; // the music's file, ours to close after the music is freed
    void freeMusic();
    std::string musicPath_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::string> failed_; // paths that did not decode, logged once
    struct Channel {
        unsigned int id = 0;
        float gain = 1.0f;
    };
    std::vector<Channel> channels_;
    unsigned int nextId_ = 1;
    float effectsVolume_ = 1.0f;
    bool subsystemStarted_ = false;
};

} // namespace qe
