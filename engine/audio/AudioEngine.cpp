/*
 * Holds the game's one sound engine, created on first request, and passes its calls to a backend
 * that is opened only when a call first needs it. Play calls turn the file name into a path, then
 * reach the backend with volumes already limited to 0..1. The engine keeps both volumes itself, so
 * that they survive a change of backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace qe {
namespace {

AudioEngine* gInstance = nullptr;

float clampVolume(float v) {
    // std::min alone would hand NaN through, so the negated test catches it together with the
    // negatives; 1.5 comes out as 1.
    if (!(v >= 0.0f)) return 0.0f; // NaN too
    return std::min(v, 1.0f);
}

} // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!gInstance) gInstance = new AudioEngine();
    return gInstance;
}

void AudioEngine::end() {
    delete gInstance;
    gInstance = nullptr;
}

AudioEngine::AudioEngine() {
    auto start = std::chrono::steady_clock::now();
    clock_ = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

AudioEngine::~AudioEngine() {
    if (backend_) {
        backend_->stopAllEffects();
        backend_->stopMusic(true);
    }
}

void AudioEngine::selectBackend(BackendKind kind) {
    if (kind == kind_ && backend_) return;
    kind_ = kind;
    backend_.reset();
}

void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) {
        // A silent backend handed in here keeps these two calls in its record, unlike one opened
        // by backend().
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

AudioBackend* AudioEngine::getBackend() {
    return &backend();
}

// Asking opens a backend when there is none yet, so a kind chosen with selectBackend should come
// before this.
SilentAudioBackend* AudioEngine::getSilentBackend() {
    return dynamic_cast<SilentAudioBackend*>(&backend());
}

void AudioEngine::setClock(std::function<double()> clock) {
    clock_ = std::move(clock);
    // The silent backend reads the clock through this engine, so a new clock counts at once.
}

AudioBackend& AudioEngine::backend() {
    if (backend_) return *backend_;
    if (kind_ != BackendKind::Silent) {
        auto mixer = MixerAudioBackend::open();
        if (mixer) {
            backend_ = std::move(mixer);
        } else if (kind_ == BackendKind::Mixer) {
            QE_LOG("audio", "the sound device did not open; playing silently");
        }
    }
    // After a failed open the silent backend stays in place, so the device is not tried again on
    // each sound.
    if (!backend_)
        backend_ = std::make_unique<SilentAudioBackend>([this] { return clock_ ? clock_() : 0.0; });
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    // The two volume calls above were written down as events; dropping them lets the record begin
    // with the caller's first call.
    if (auto* silent = dynamic_cast<SilentAudioBackend*>(backend_.get())) silent->clearEvents();
    return *backend_;
}

std::string AudioEngine::resolve(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    if (!file.empty() && files->isFileExist(file)) return path;
    if (reportedMissing_.insert(file).second) QE_LOG("audio", "sound file not found: '%s'", file.c_str());
    return std::string();
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = resolve(file);
    AudioBackend& b = backend();
    // The silent record keeps the call even for a missing file, so checks can see it.
    if (path.empty() && !dynamic_cast<SilentAudioBackend*>(&b)) {
        // Music that was playing stops even though its successor is missing; its decoded data is
        // kept.
        b.stopMusic(false);
        return;
    }
    b.playMusic(file, path, loop, musicVolume_);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend().stopMusic(releaseData);
}
void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend().setMusicVolume(musicVolume_);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string path = resolve(file);
    AudioBackend& b = backend();
    if (path.empty() && !dynamic_cast<SilentAudioBackend*>(&b)) return 0;
    // NaN fails each comparison and lands in the centre, while 1.5 becomes 1 and -3 becomes -1.
    float safePan = pan >= -1.0f && pan <= 1.0f ? pan : (pan > 1.0f ? 1.0f : (pan < -1.0f ? -1.0f : 0.0f));
    return b.playEffect(file, path, loop, pitch, safePan, clampVolume(gain), effectsVolume_);
}

void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    // Stored before backend() runs, so that a backend opened by this very call already starts at
    // the new volume.
    effectsVolume_ = clampVolume(volume);
    backend().setEffectsVolume(effectsVolume_);
}

} // namespace qe
