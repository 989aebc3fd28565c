// The backend of headless runs: no device, every call written down so that tests and the
// end-to-end checks can ask what the game played, when, and how loud.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace qe {

struct AudioEvent {
    // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "setMusicVolume",
    // "playEffect", "stopAllEffects", "setEffectsVolume".
    std::string what;
    std::string file;  // as the game named it; empty for calls without a file
    bool found = true; // whether the file lookup found it
    bool loop = false;
    // The volume the sound plays at (effects: effects volume times gain), or the new volume.
    float volume = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    double time = 0.0; // seconds on the clock the engine was given
};

class SilentAudioBackend : public AudioBackend {
public:
    using Clock = std::function<double()>;
    explicit SilentAudioBackend(Clock clock);

    const char* getName() const override { return "silent"; }
    void playMusic(const std::string& file, const std::string& path, bool loop, float volume) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;
    unsigned int playEffect(const std::string& file, const std::string& path, bool loop, float pitch,
                            float pan, float gain, float volume) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioEvent>& getEvents() const { return events_; }
    void clearEvents() { events_.clear(); }
    // The music file playing (or paused) now, empty when none.
    const std::string& getMusicFile() const { return musicFile_; }
    bool isMusicPaused() const { return musicPaused_; }
    // The looping effects still sounding (one-shots are over at once for a silent device).
    const std::vector<std::string>& getLoopingEffects() const { return loopingEffects_; }

    // The record as a JSON array, one object per call, file names as UTF-8.
    std::string toJson() const;

private:
    AudioEvent& add(const char* what, const std::string& file = std::string(),
                    const std::string& path = std::string());

    Clock clock_;
    std::vector<AudioEvent> events_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    std::vector<std::string> loopingEffects_;
    unsigned int nextEffectId_ = 1;
};

} // namespace qe
