// The audio engine the game calls: one background music and any number of overlapping
// sound effects, with a volume for each kind.
//
// Files are named bare ("bgm2.mp3") and found through FileUtils. The sound goes to the SDL
// mixer device when one opens, else (and always when headless) to the silent backend, which
// only writes down what was asked of it.
//
// NOTE: main thread only. Volumes are 0..1; values outside are clamped.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace qe {

class SilentAudioBackend;

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Stops everything and closes the device; the next getInstance starts afresh.
    static void end();

    // Which backend the first sound call opens. Headless runs ask for Silent before any
    // sound; Auto tries the mixer and falls back to silence when no device opens.
    enum class BackendKind { Auto, Mixer, Silent };
    void selectBackend(BackendKind kind);
    // Takes over a backend of the caller's making (tests).
    void useBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend();
    // The silent backend in use, or none when a real device plays.
    SilentAudioBackend* getSilentBackend();

    // The clock the silent backend stamps its record with (the headless frame clock).
    void setClock(std::function<double()> clock);

    // ---- background music --------------------------------------------------------------
    // Replaces whatever music plays. A missing file logs once and plays nothing.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Keeps the decoded data unless asked to release it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True from play until stop, also while paused.
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // ---- sound effects -----------------------------------------------------------------
    // Returns an id, 0 when nothing plays. Pitch is accepted but plays at 1; pan -1..1.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopAllEffects();
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the backend on first use.
    AudioBackend& backend();
    // The full path, or empty (logged once per name) when the lookup finds nothing.
    std::string resolve(const std::string& file);

    BackendKind kind_ = BackendKind::Auto;
    std::unique_ptr<AudioBackend> backend_;
    std::function<double()> clock_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<std::string> reportedMissing_;
};

} // namespace qe
