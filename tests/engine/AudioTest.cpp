// The audio engine over the silent recorder and over the real mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Half a second of a quiet 440 Hz tone, 16-bit mono.
void writeToneWav(const std::string& path, int rate = 22050, float seconds = 0.5f) {
    // The count is truncated to whole samples: 22050 Hz for 0.5 s gives 11025 samples, and each
    // takes two bytes, so the data chunk is 22050 bytes long.
    const int samples = static_cast<int>(rate * seconds);
    std::vector<int16_t> pcm(static_cast<size_t>(samples));
    // A peak of 3000 is under a tenth of the 32767 an int16_t can hold, so the cast never
    // overflows.
    for (int i = 0; i < samples; ++i)
        pcm[static_cast<size_t>(i)] = static_cast<int16_t>(3000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
    // Both helpers write the value's bytes as they lie in memory. WAV numbers are little-endian,
    // so the header comes out right on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes. The whole header is 44 bytes, hence 36
    // plus the samples: 22086 for the half-second tone.
    u32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of a plain PCM format chunk. The fields that follow must add up to these 16 bytes, or
    // a reader would look for "data" in the wrong place.
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame, then bits per sample. With one channel of 16 bits a
    // frame is two bytes, so the three have to change together if the format does.
    u32(out, static_cast<uint32_t>(rate * 2));
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
}

// An asset root of its own with a few sounds in "sounds", restored afterwards.
class AudioFixture : public ::testing::Test {
protected:
    // The old root and search paths are saved before they are replaced, since the file utilities
    // are shared by the whole process. The sounds are written first, so the root is complete when
    // the engine starts to look in it.
    void SetUp() override {
        files_ = qe::FileUtils::getInstance();
        oldRoot_ = files_->getAssetRoot();
        oldSearch_ = files_->getSearchPaths();
        root_ = folder_.path() + "/";
        std::string sounds = root_ + "sounds/";
        std::filesystem::create_directories(sounds);
        writeToneWav(sounds + "door.wav");
        writeToneWav(sounds + "鸟叫.wav");
        // Two seconds of music against half a second for the effects, so a play without looping is
        // still under way when a test asks about it straight afterwards.
        writeToneWav(sounds + "bgm.wav", 22050, 2.0f);
        files_->setAssetRoot(root_);
        // With this search path a test can name a sound as plain "door.wav" and have it found in
        // the sounds folder under the root.
        files_->setSearchPaths({"sounds"});
        // Lines with other tags are dropped, so the counts tests make on logged_ concern audio
        // alone. The sink holds a pointer to this fixture and must not outlive it.
        qe::setLogSink([this](const std::string& tag, const std::string& msg) {
            if (tag == "audio") logged_.push_back(msg);
        });
    }
    // The engine is ended while the sink and the asset root are still in place. The sink has to go
    // before the fixture is destroyed, because it writes to logged_.
    void TearDown() override {
        qe::AudioEngine::end();
        qe::setLogSink({});
        files_->setAssetRoot(oldRoot_);
        files_->setSearchPaths(oldSearch_);
    }

    qe::FileUtils* files_ = nullptr;
    std::string oldRoot_;
    std::vector<std::string> oldSearch_;
    TempFolder folder_{"qm_audio_"};
    std::string root_;
    // Audio messages in the order they arrived. It starts empty for each test, as GoogleTest
    // builds a new fixture object every time.
    std::vector<std::string> logged_;
};

using SilentAudio = AudioFixture;

// Each step sets the clock, makes one engine call and expects exactly one event at the same index.
// A call that recorded nothing, or two events, would fail the size check before any event is
// compared.
TEST_F(SilentAudio, RecordsEveryCallInOrderWithItsClock) {
    double now = 0.0;
    auto* audio = qe::AudioEngine::getInstance();
    audio->selectBackend(qe::AudioEngine::BackendKind::Silent);
    // The clock reads now by reference, so assigning now before a call decides the time stamped on
    // its event.
    audio->setClock([&now] { return now; });
    audio->setBackgroundMusicVolume(0.4f);
    audio->setEffectsVolume(0.5f);
    auto* rec = audio->getSilentBackend();
    ASSERT_NE(rec, nullptr);
    // Setting a volume is itself recorded, as the setEffectsVolume step below shows. Emptying the
    // record here keeps events[i] lined up with steps[i].
    rec->clearEvents();

    // One call and the event it must leave. The file is empty, and loop and volume are false and
    // zero, for calls that carry no such value.
    struct Step {
        double at;
        std::function<void()> call;
        const char* what;
        const char* file;
        bool loop;
        float volume;
    };
    // The volume expected for a play is the set volume times the gain: the second effect has 0.5 *
    // 0.5 = 0.25. Set volumes are clamped to 0..1, so 1.5 is recorded as 1 and -3 as 0. The music
    // volume then stays at 0, which is why the last playMusic expects 0 too.
    const std::vector<Step> steps = {
        {0.0, [&] { audio->playBackgroundMusic("bgm.wav"); }, "playMusic", "bgm.wav", true, 0.4f},
        {0.5, [&] { audio->playEffect("door.wav"); }, "playEffect", "door.wav", false, 0.5f},
        {0.5, [&] { audio->playEffect("鸟叫.wav", true, 1.0f, 0.0f, 0.5f); }, "playEffect", "鸟叫.wav", true,
         0.25f},
        {1.0, [&] { audio->setEffectsVolume(1.5f); }, "setEffectsVolume", "", false, 1.0f},
        {1.5, [&] { audio->pauseBackgroundMusic(); }, "pauseMusic", "", false, 0.0f},
        {2.0, [&] { audio->resumeBackgroundMusic(); }, "resumeMusic", "", false, 0.0f},
        {2.0, [&] { audio->setBackgroundMusicVolume(-3.0f); }, "setMusicVolume", "", false, 0.0f},
        {2.5, [&] { audio->stopAllEffects(); }, "stopAllEffects", "", false, 0.0f},
        {3.0, [&] { audio->stopBackgroundMusic(); }, "stopMusic", "", false, 0.0f},
        {3.5, [&] { audio->playBackgroundMusic("bgm.wav", false); }, "playMusic", "bgm.wav", false, 0.0f},
    };
    for (const Step& s : steps) {
        now = s.at;
        s.call();
    }
    const auto& events = rec->getEvents();
    // An assertion rather than an expectation, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(events.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what + std::string(" #") + std::to_string(i));
        EXPECT_EQ(events[i].what, steps[i].what);
        EXPECT_EQ(events[i].file, steps[i].file);
        EXPECT_EQ(events[i].loop, steps[i].loop);
        EXPECT_FLOAT_EQ(events[i].volume, steps[i].volume);
        EXPECT_DOUBLE_EQ(events[i].time, steps[i].at);
        EXPECT_TRUE(events[i].found);
    }
    // The gain is kept apart from the volume it was multiplied into.
    EXPECT_FLOAT_EQ(events[2].gain, 0.5f);
    // The record reads as UTF-8, names unescaped.
    EXPECT_NE(rec->toJson().find("\"file\": \"鸟叫.wav\""), std::string::npos);
    // Late in a long run a time still tells its frame from the next.
    now = 1234.0 + 34.0 / 60.0;
    // 34/60 is 0.5666..., so the time must be written as 1234.567, while the next frame would be
    // 1234.583. The comma in the searched text marks the end of the number, so more digits would
    // fail as well.
    audio->playEffect("door.wav");
    EXPECT_NE(rec->toJson().find("\"time\": 1234.567,"), std::string::npos) << rec->toJson();
    EXPECT_NE(rec->toJson().find("\"time\": 0.5,"), std::string::npos);
}

TEST_F(SilentAudio, MusicStateFollowsPlayPauseStop) {
    auto* audio = qe::AudioEngine::getInstance();
    audio->selectBackend(qe::AudioEngine::BackendKind::Silent);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bgm.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "paused music still holds its place";
    EXPECT_TRUE(audio->getSilentBackend()->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->getSilentBackend()->isMusicPaused());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getSilentBackend()->getMusicFile(), "");
}

// Every attempt leaves an event with found set to false, but the log speaks once for each name:
// three calls on two names give three events and two lines. An id of 0 means that nothing was
// started.
TEST_F(SilentAudio, MissingFileIsRecordedLoggedOnceAndDoesNotPlay) {
    auto* audio = qe::AudioEngine::getInstance();
    audio->selectBackend(qe::AudioEngine::BackendKind::Silent);
    EXPECT_EQ(audio->playEffect("nothing.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("nothing.mp3"), 0u);
    audio->playBackgroundMusic("nomusic.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const auto& events = audio->getSilentBackend()->getEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FALSE(events[0].found);
    EXPECT_FALSE(events[2].found);
    ASSERT_EQ(logged_.size(), 2u) << "one line per missing name";
    EXPECT_NE(logged_[0].find("nothing.mp3"), std::string::npos);
    EXPECT_NE(audio->getSilentBackend()->toJson().find("\"found\": false"), std::string::npos);
}

// The real mixer on SDL's dummy device, which every Debian build carries.
class MixerAudio : public AudioFixture {
protected:
    // The driver hint has to be set before the backend is selected, because SDL reads it when
    // audio is opened. A skip here leaves out the test body, yet TearDown still runs and restores
    // the shared state.
    void SetUp() override {
        AudioFixture::SetUp();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        auto* audio = qe::AudioEngine::getInstance();
        audio->selectBackend(qe::AudioEngine::BackendKind::Mixer);
        // The cast gives null when the engine holds some other backend or none, and that is how a
        // failed device shows itself here.
        mixer_ = dynamic_cast<qe::MixerAudioBackend*>(audio->getBackend());
        if (!mixer_) GTEST_SKIP() << "no sound device opened here; the mixer backend is not exercised";
    }
    qe::MixerAudioBackend* mixer_ = nullptr;
};

TEST_F(MixerAudio, MusicPlaysPausesAndStopsOnTheDevice) {
    auto* audio = qe::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("bgm.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Passing -1 asks SDL_mixer for the volume without changing it. Its scale ends at 128, so 0.5
    // reads as 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->setBackgroundMusicVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "volume reaches the playing music";
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("bgm.wav", false); // kept data plays again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerAudio, EffectsOverlapAndVolumeReachesPlayingOnes) {
    auto* audio = qe::AudioEngine::getInstance();
    audio->setEffectsVolume(0.5f);
    // Both effects loop, so they still hold their channels when the volumes are read, however slow
    // the machine is.
    unsigned a = audio->playEffect("door.wav", true);
    unsigned b = audio->playEffect("鸟叫.wav", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // The engine's ids are not mixer channels. The backend translates them and answers -1 once the
    // effect is gone, as checked after the stop.
    int ca = mixer_->channelOfEffect(a), cb = mixer_->channelOfEffect(b);
    ASSERT_GE(ca, 0);
    ASSERT_GE(cb, 0);
    EXPECT_NE(ca, cb);
    EXPECT_EQ(Mix_Volume(ca, -1), 64);
    // Volume 0.5 times gain 0.5 times 128 is 32. After the volume goes to 1 the same effect reads
    // 64, so its gain must be remembered while it plays.
    EXPECT_EQ(Mix_Volume(cb, -1), 32);
    audio->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(ca, -1), 128);
    EXPECT_EQ(Mix_Volume(cb, -1), 64) << "the gain is kept when the volume changes";
    audio->stopAllEffects();
    EXPECT_EQ(mixer_->channelOfEffect(a), -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudio, MissingOrBrokenFileLogsAndPlaysNothing) {
    auto* audio = qe::AudioEngine::getInstance();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the engine opens the file.
    std::ofstream(root_ + "sounds/broken.mp3") << "not a sound at all";
    EXPECT_EQ(audio->playEffect("absent.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("broken.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("broken.mp3"), 0u);
    audio->playBackgroundMusic("absent.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Four failed calls on two names leave two lines. The music attempt on absent.mp3 adds none,
    // since the effect has already reported that name.
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_NE(logged_[0].find("absent.mp3"), std::string::npos);
    EXPECT_NE(logged_[1].find("broken.mp3"), std::string::npos);
}

// The MP3 is made at run time from the fixture's own tone, and the test is skipped where the
// encoder is absent. It is decoded along both paths, as an effect and as music.
TEST_F(MixerAudio, DecodesAnMp3MadeFromTheTone) {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "no MP3 encoder to make a file";
    std::string wav = root_ + "sounds/door.wav", mp3 = root_ + "sounds/door.mp3";
    ASSERT_EQ(std::system(("lame --quiet '" + wav + "' '" + mp3 + "'").c_str()), 0);
    auto* audio = qe::AudioEngine::getInstance();
    unsigned id = audio->playEffect("door.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_GE(mixer_->channelOfEffect(id), 0);
    audio->playBackgroundMusic("door.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

} // namespace

TEST_F(MixerAudio, AWavClaimingWhatNoSoundHoldsIsRefusedBeforeTheMixerSizesIt) {
    // A real 16-bit mono tone, spoiled one field at a time, as an effect and as music.
    std::ifstream in(root_ + "sounds/door.wav", std::ios::binary);
    const std::string tone((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Offsets are counted from the chunk names: the size is at +4, and in the format chunk the
    // channels are at +10 and the sample rate at +12.
    const size_t data = tone.find("data"), fmt = tone.find("fmt ");
    ASSERT_NE(data, std::string::npos);
    ASSERT_NE(fmt, std::string::npos);
    struct Case {
        const char* name;
        size_t at;
        std::string bytes;
        const char* logPart;
    };
    // Replacement bytes are little-endian: 40 1f 45 00 reads as 0x00451f40, which is 4529984.
    // Values with a zero byte need the explicit length, or the string would end at that zero.
    const Case cases[] = {
        {"a data chunk of 4 GiB", data + 4, "\xf0\xff\xff\xff", "'data' chunk claims 4294967280 bytes"},
        {"4.5 million samples a second", fmt + 12, std::string("\x40\x1f\x45\x00", 4), "4529984 Hz"},
        {"no channels", fmt + 10, std::string("\x00\x00", 2), "0 channels"},
    };
    auto* audio = qe::AudioEngine::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = tone;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        // The address difference gives the case's index. A file name for each case keeps anything
        // remembered about an earlier one from answering for it.
        std::string name = std::string("spoiled_") + std::to_string(&c - cases) + ".wav";
        std::ofstream(root_ + "sounds/" + name, std::ios::binary) << bytes;
        logged_.clear();
        EXPECT_EQ(audio->playEffect(name), 0u);
        audio->playBackgroundMusic(name);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        // One line from the effect and one from the music. The first must give the reason, with
        // the offending number in it.
        ASSERT_EQ(logged_.size(), 2u);
        EXPECT_NE(logged_[0].find(c.logPart), std::string::npos) << logged_[0];
    }
    // The sound they were made from still plays.
    EXPECT_NE(audio->playEffect("door.wav"), 0u);

    // Files the game does not play: the mixer would guess a decoder (a tracker module's) or use
    // its FLAC one, both leaking on broken files, or fail without closing its stream. They are refused first
    // (the sanitizer build checks that nothing leaks).
    const std::string unknown[] = {
        std::string("fLaC\x00\x00\x00R\x00\x00\x00\x00\x00IFFD\x03\x00\x00WAVEfmt \x10\x00\x00\x00", 32),
        std::string("R\x91*   \xff\xffRI", 10),
        std::string("K:IFFD\x03\x00\x00WAVEfmt0\x00 \x00\x00\x00\x00\x00\x1a+\xfc\x00\x00\x00\x00\x00\x00\x00"
                    "\x00*\x0b\x1f",
                    38),
    };
    // The name ends in .wav although the contents are not, so the refusal has to come from the
    // bytes and not from the extension. The last line logged must say so.
    for (const std::string& bytes : unknown) {
        std::ofstream(root_ + "sounds/unknown.wav", std::ios::binary | std::ios::trunc) << bytes;
        logged_.clear();
        EXPECT_EQ(audio->playEffect("unknown.wav"), 0u);
        audio->playBackgroundMusic("unknown.wav");
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        ASSERT_FALSE(logged_.empty());
        EXPECT_NE(logged_.back().find("not a sound file the game plays"), std::string::npos)
            << logged_.back();
    }
}
