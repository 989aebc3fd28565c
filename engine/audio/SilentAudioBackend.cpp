/*
 * Stands in for a sound device by appending one event per call and tracking the little state a
 * caller can query: the current music, whether it is paused, and the effects left looping.
 * Recorded calls go through add(), which fills in the name, file, lookup result and time; the
 * caller then completes the event through the returned reference. toJson() turns the events into
 * text in call order.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/base/JsonWriter.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>

namespace qe {
namespace {

// Four significant digits hide float noise: 0.1f widened to double prints as 0.1, and 0.123456 as
// 0.1235.
void appendNumber(std::string& out, double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", value);
    out += buf;
}

// To the millisecond however long the run, so that every frame keeps its own time.
void appendTime(std::string& out, double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    std::string text = buf;
    // 12.340 becomes 12.34; 100.000 loses its three decimals and then the point, which shields the
    // zeros of 100.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    out += text;
}

} // namespace

SilentAudioBackend::SilentAudioBackend(Clock clock) : clock_(std::move(clock)) {}

// The reference is good only until the next add(), since growing events_ may move its elements. A
// call without a file counts as found.
AudioEvent& SilentAudioBackend::add(const char* what, const std::string& file, const std::string& path) {
    AudioEvent e;
    e.what = what;
    e.file = file;
    e.found = file.empty() || FileUtils::isRegularFile(path);
    e.time = clock_ ? clock_() : 0.0;
    events_.push_back(e);
    return events_.back();
}

void SilentAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop,
                                   float volume) {
    AudioEvent& e = add("playMusic", file, path);
    e.loop = loop;
    e.volume = volume;
    // A silent device cannot tell when a single pass would end, so the music plays on until
    // stopped; the game only ever asks about looping music.
    musicFile_ = file;
    musicPlaying_ = e.found;
    musicPaused_ = false;
}

void SilentAudioBackend::stopMusic(bool releaseData) {
    add("stopMusic");
    musicFile_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

void SilentAudioBackend::pauseMusic() {
    add("pauseMusic");
    // Pausing with no music playing is recorded but leaves the state alone.
    if (musicPlaying_) musicPaused_ = true;
}

void SilentAudioBackend::resumeMusic() {
    add("resumeMusic");
    musicPaused_ = false;
}

void SilentAudioBackend::setMusicVolume(float volume) {
    add("setMusicVolume").volume = volume;
}

unsigned int SilentAudioBackend::playEffect(const std::string& file, const std::string& path, bool loop,
                                            float pitch, float pan, float gain, float volume) {
    AudioEvent& e = add("playEffect", file, path);
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    // An effects volume of 0.5 at a gain of 0.5 is recorded as 0.25, with the gain also kept
    // apart.
    e.volume = volume * gain;
    // A missing file stays in the record, but gets no id and is not listed as looping.
    if (!e.found) return 0;
    if (loop) loopingEffects_.push_back(file);
    return nextEffectId_++;
}

void SilentAudioBackend::stopAllEffects() {
    add("stopAllEffects");
    loopingEffects_.clear();
}

void SilentAudioBackend::setEffectsVolume(float volume) {
    add("setEffectsVolume").volume = volume;
}

std::string SilentAudioBackend::toJson() const {
    std::string out = "[";
    for (size_t i = 0; i < events_.size(); ++i) {
        const AudioEvent& e = events_[i];
        out += i ? ",\n  {" : "\n  {";
        out += "\"what\": ";
        out += JsonWriter::quote(e.what);
        out += ", \"time\": ";
        appendTime(out, e.time);
        if (!e.file.empty()) {
            out += ", \"file\": ";
            out += JsonWriter::quote(e.file);
            // Written only for a miss, so a file without this member was found.
            if (!e.found) out += ", \"found\": false";
        }
        if (e.what == "playMusic" || e.what == "playEffect")
            out += e.loop ? ", \"loop\": true" : ", \"loop\": false";
        // The volume is left out for calls that carry none, where 0 would look like a real level.
        if (e.what != "stopMusic" && e.what != "pauseMusic" && e.what != "resumeMusic" &&
            e.what != "stopAllEffects") {
            out += ", \"volume\": ";
            appendNumber(out, e.volume);
        }
        if (e.what == "playEffect") {
            out += ", \"pitch\": ";
            appendNumber(out, e.pitch);
            out += ", \"pan\": ";
            appendNumber(out, e.pan);
            out += ", \"gain\": ";
            appendNumber(out, e.gain);
        }
        out += "}";
    }
    out += events_.empty() ? "]" : "\n]";
    return out;
}

} // namespace qe
