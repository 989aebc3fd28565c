// What the audio engine asks of a sound device. The engine resolves file names and keeps
// the volumes; a backend only plays full paths at the volumes it is given.
#pragma once

#include <string>

namespace qe {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for the log ("mixer", "silent").
    virtual const char* getName() const = 0;

    // `file` is the name the game asked for, `path` where the lookup found it (the name
    // itself when nothing matched). Volumes are 0..1.
    virtual void playMusic(const std::string& file, const std::string& path, bool loop, float volume) = 0;
    // Keeps the decoded music, so playing the same file again starts at once.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Paused music still counts: it holds its place until resumed or stopped.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Returns an id for the sound, 0 when nothing plays. `volume` is the effects volume,
    // multiplied with `gain` by the backend so that later volume changes keep the gain.
    virtual unsigned int playEffect(const std::string& file, const std::string& path, bool loop, float pitch,
                                    float pan, float gain, float volume) = 0;
    virtual void stopAllEffects() = 0;
    // Reaches the effects that are playing now, too.
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace qe
