/*
 * Forwards each call to the shared audio engine and keeps no state; volumes pass through
 * unchanged, so their range is the caller's concern.
 */
#include "app/SoundControl.h"

#include "engine/audio/AudioEngine.h"

void SoundControl::setVolumes(float music, float effects) {
    qe::AudioEngine* audio = qe::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(music);
    audio->setEffectsVolume(effects);
}

void SoundControl::pauseMusic() {
    qe::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void SoundControl::resumeMusic() {
    qe::AudioEngine::getInstance()->resumeBackgroundMusic();
}
