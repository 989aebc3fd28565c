#include "app/SoundControl.h"

#if __has_include("engine/audio/AudioEngine.h")
#include "engine/audio/AudioEngine.h"
#define QM_HAVE_AUDIO 1
#else
#include "engine/base/Log.h"
#endif

void SoundControl::setVolumes(float music, float effects) {
#ifdef QM_HAVE_AUDIO
    qe::AudioEngine::getInstance()->setBackgroundMusicVolume(music);
    qe::AudioEngine::getInstance()->setEffectsVolume(effects);
#else
    QE_LOG("sound", "music volume %.2f, effect volume %.2f (no audio engine in this build)", music, effects);
#endif
}

void SoundControl::pauseMusic() {
#ifdef QM_HAVE_AUDIO
    qe::AudioEngine::getInstance()->pauseBackgroundMusic();
#endif
}

void SoundControl::resumeMusic() {
#ifdef QM_HAVE_AUDIO
    qe::AudioEngine::getInstance()->resumeBackgroundMusic();
#endif
}
