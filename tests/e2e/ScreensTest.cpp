// The loading, title and settings screens played through the real program: headless, with the
// built assets, scripted touches on the real input path, scene dumps, the silent backend's
// audio record and the settings file as the evidence.
#include <gtest/gtest.h>

#include "app/Brightness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "Support.h"
#include "data/TempFolder.h"

namespace {

using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

using e2e_test::slurp;

// ---- the scene dump ------------------------------------------------------------------------

void collect(const Json& node, const std::function<bool(const Json&)>& match, std::vector<const Json*>& out) {
    if (match(node)) out.push_back(&node);
    if (node.contains("children"))
        for (const Json& c : node["children"])
            collect(c, match, out);
}

std::vector<const Json*> findAll(const Json& root, const std::function<bool(const Json&)>& match) {
    std::vector<const Json*> out;
    collect(root, match, out);
    return out;
}

const Json* findFirst(const Json& root, const std::function<bool(const Json&)>& match) {
    auto all = findAll(root, match);
    return all.empty() ? nullptr : all.front();
}

const Json* ofType(const Json& root, const std::string& type) {
    return findFirst(root, [&](const Json& n) { return n.value("type", "") == type; });
}

const Json* withTag(const Json& root, int tag) {
    return findFirst(root, [&](const Json& n) { return n.value("tag", -1) == tag; });
}

const Json* labelSaying(const Json& root, const std::string& text) {
    return findFirst(
        root, [&](const Json& n) { return n.value("type", "") == "Label" && n.value("text", "") == text; });
}

float x(const Json& n) {
    return n["position"][0].get<float>();
}
float y(const Json& n) {
    return n["position"][1].get<float>();
}
float width(const Json& n) {
    return n["size"][0].get<float>();
}
float height(const Json& n) {
    return n["size"][1].get<float>();
}

// ---- the audio record and the settings file ---------------------------------------------------

std::vector<Json> audioEvents(const Json& audio, const std::string& what, const std::string& file = "") {
    std::vector<Json> out;
    for (const Json& e : audio)
        if (e.value("what", "") == what && (file.empty() || e.value("file", "") == file)) out.push_back(e);
    return out;
}

// The value stored under a key in the settings file, or NaN when absent.
double stored(const std::string& settingsText, const std::string& key) {
    std::istringstream lines(settingsText);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "\t", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
    return std::nan("");
}

double meanBrightness(const std::string& pngPath) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!e2e_test::readPng(pngPath, w, h, rgba)) return -1.0;
    double sum = 0.0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
    return sum / (static_cast<double>(w) * h);
}

// ---- one run of the program ---------------------------------------------------------------------

struct Played {
    int code = -1;
    std::map<long, Json> dumps; // by frame; a frame the run never reached has none
    Json audio;
    std::string log;      // what this run logged
    std::string settings; // the settings file after the run
};

// Runs the game for up to `frames` frames over the built assets, in a writable folder that
// lives as long as the object, so that later runs are later launches of the same install.
class Install {
public:
    Install() : folder_("qm-screens-"), dir_(folder_.path()), writable_(dir_ + "/writable/") {}
    Install(const Install&) = delete;
    Install& operator=(const Install&) = delete;

    const std::string& dir() const { return dir_; }

    Played play(long frames, const std::vector<std::string>& script, const std::vector<long>& dumpFrames,
                const std::vector<long>& shotFrames = {}) {
        std::string scriptPath = dir_ + "/script.txt";
        {
            std::ofstream out(scriptPath);
            for (const std::string& line : script)
                out << line << "\n";
        }
        std::remove((writable_ + "quillmoth.log").c_str());
        std::string args = "--headless --assets '" + std::string(QM_TEST_ASSET_ROOT) + "' --writable '" +
                           writable_ + "' --frames " + std::to_string(frames) + " --script '" + scriptPath +
                           "' --audio-log '" + dir_ + "/audio.json'";
        for (long f : dumpFrames) {
            std::remove(dumpPath(f).c_str());
            args += " --dump-at " + std::to_string(f) + ":'" + dumpPath(f) + "'";
        }
        for (long f : shotFrames)
            args += " --screenshot-at " + std::to_string(f) + ":'" + shotPath(f) + "'";

        Played p;
        int status = std::system((std::string(QM_EXE) + " " + args + " 2>/dev/null").c_str());
        p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        for (long f : dumpFrames) {
            std::string text = slurp(dumpPath(f));
            if (!text.empty()) p.dumps[f] = Json::parse(text, nullptr, false);
        }
        p.audio = Json::parse(slurp(dir_ + "/audio.json"), nullptr, false);
        p.log = slurp(writable_ + "quillmoth.log");
        p.settings = slurp(writable_ + "settings.txt");
        return p;
    }

    std::string shotPath(long frame) const { return dir_ + "/shot" + std::to_string(frame) + ".png"; }

private:
    std::string dumpPath(long frame) const { return dir_ + "/dump" + std::to_string(frame) + ".json"; }
    TempFolder folder_;
    std::string dir_, writable_;
};

std::vector<long> range(long from, long to) {
    std::vector<long> out;
    for (long f = from; f <= to; ++f)
        out.push_back(f);
    return out;
}

std::string tap(long frame, float px, float py) {
    char line[160];
    std::snprintf(line, sizeof line, "%ld touch down 0 %.2f %.2f\n%ld touch up 0 %.2f %.2f", frame, px, py,
                  frame + 1, px, py);
    return line;
}

std::string touch(long frame, const char* phase, float px, float py) {
    char line[96];
    std::snprintf(line, sizeof line, "%ld touch %s 0 %.2f %.2f", frame, phase, px, py);
    return line;
}

// ---- the first launch, frame by frame: every test below times its touches from it -----------

struct Timeline {
    Played run;
    long titleFrame = -1;                           // first frame whose running scene is the title
    long menuFrame = -1;                            // first frame with the title's menu
    std::map<int, std::pair<float, float>> entries; // tag -> position of the title's entries
};

const Timeline& firstLaunch() {
    static Timeline t = [] {
        Timeline tl;
        static Install install;
        tl.run = install.play(140, {}, range(0, 140));
        for (auto& [frame, dump] : tl.run.dumps) {
            if (tl.titleFrame < 0 && ofType(dump, "MainMenuLayer")) tl.titleFrame = frame;
            if (tl.menuFrame < 0 && ofType(dump, "Menu")) {
                tl.menuFrame = frame;
                for (int tag : {301, 302, 303, 305})
                    if (const Json* e = withTag(dump, tag)) tl.entries[tag] = {x(*e), y(*e)};
            }
        }
        return tl;
    }();
    return t;
}

// The world position of a title entry (the menu sits at the visible origin, here (0, 0)).
std::pair<float, float> entry(int tag) {
    return firstLaunch().entries.at(tag);
}

// A script prefix that opens the settings screen as soon as the title's menu is there, and the
// first frame at which the settings screen takes touches (its push fade of 60 frames is over).
long openSettings(std::vector<std::string>& script) {
    long at = firstLaunch().menuFrame + 2;
    script.push_back(tap(at, entry(302).first, entry(302).second));
    return at + 1 + 60 + 2;
}

// The settings screen of a first launch, opened as early as the flow allows; later tests aim
// their touches at the controls where this dump puts them.
struct SettingsScreen {
    Played run;
    long ready = -1;
    const Json* dump = nullptr;
    const Json* music = nullptr;
    const Json* effect = nullptr;
    const Json* box = nullptr;
    const Json* back = nullptr;
    bool complete() const { return dump && music && effect && box && back; }
};

const SettingsScreen& firstSettings() {
    static SettingsScreen s = [] {
        SettingsScreen sc;
        static Install install;
        std::vector<std::string> script;
        sc.ready = openSettings(script);
        sc.run = install.play(sc.ready, script, {sc.ready});
        return sc;
    }();
    if (!s.dump && s.run.dumps.count(s.ready)) {
        s.dump = &s.run.dumps.at(s.ready);
        auto sliders = findAll(*s.dump, [](const Json& n) { return n.value("type", "") == "Slider"; });
        if (sliders.size() == 2) {
            s.music = sliders[0];
            s.effect = sliders[1];
        }
        s.box = withTag(*s.dump, 3000);
        s.back = withTag(*s.dump, 3001);
    }
    return s;
}

// The world x of a slider's value (the slider is centred on its position, the layer at (0, 0)).
float sliderX(const Json& slider, float value) {
    return x(slider) - width(slider) / 2 + value * width(slider);
}

} // namespace

TEST(Screens, LoadingCountsEachTextureAndFadesToTheTitle) {
    const Timeline& t = firstLaunch();
    ASSERT_EQ(t.run.code, 0);
    ASSERT_TRUE(t.run.dumps.count(0));

    // Before the first frame and after each of the three first completions (one per frame).
    const std::vector<std::string> shown = {"0%", "25%", "50%", "75%"};
    for (long f = 0; f < 4; ++f) {
        const Json& d = t.run.dumps.at(f);
        ASSERT_NE(ofType(d, "LoadingLayer"), nullptr) << "frame " << f;
        const Json* caption = labelSaying(d, "已加载:");
        const Json* percent = labelSaying(d, shown[static_cast<size_t>(f)]);
        ASSERT_NE(caption, nullptr) << "frame " << f;
        ASSERT_NE(percent, nullptr) << "frame " << f << " should read " << shown[static_cast<size_t>(f)];
        EXPECT_FLOAT_EQ(x(*caption), 665.0f / 2 - 30);
        EXPECT_FLOAT_EQ(y(*caption), 80.0f);
        EXPECT_FLOAT_EQ(x(*percent), 665.0f / 2 + 60);
        EXPECT_FLOAT_EQ(y(*percent), 80.0f);
        EXPECT_EQ((*caption)["z"], 1);
        EXPECT_EQ((*percent)["z"], 2);
        const Json* splash = ofType(d, "Sprite");
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->value("frame", ""), "splash1.png");
        EXPECT_FLOAT_EQ(x(*splash), 332.5f);
        EXPECT_FLOAT_EQ(y(*splash), 190.0f);
    }
    // The labels go with the last completion, in the frame it arrives; the game logs each step.
    const std::string& log = t.run.log;
    size_t at = 0;
    for (const char* step : {"25%", "50%", "75%", "100%"}) {
        size_t next = log.find(std::string(", ") + step, at);
        ASSERT_NE(next, std::string::npos) << step << " missing or out of order in:\n" << log;
        at = next + 1;
    }
    EXPECT_EQ(log.find("missing"), std::string::npos) << log;
    EXPECT_EQ(t.titleFrame, 4) << "the fourth completion starts the fade to the title";
    EXPECT_EQ(labelSaying(t.run.dumps.at(4), "100%"), nullptr);
    EXPECT_EQ(labelSaying(t.run.dumps.at(4), "已加载:"), nullptr);

    auto bird = audioEvents(t.run.audio, "playEffect", "bird1.mp3");
    ASSERT_EQ(bird.size(), 1u);
    EXPECT_EQ(bird[0]["time"], 0);
    EXPECT_EQ(bird[0]["loop"], false);
}

TEST(Screens, TheTitleFadesInAndShowsItsMenuTwoSecondsLater) {
    const Timeline& t = firstLaunch();
    ASSERT_GT(t.titleFrame, 0);
    // The title starts with the fade; 2.0 s = 120 frames later the picture cracks.
    EXPECT_EQ(t.menuFrame, t.titleFrame + 120);
    for (long f = t.titleFrame; f < t.menuFrame; ++f) {
        const Json& d = t.run.dumps.at(f);
        EXPECT_EQ(ofType(d, "Menu"), nullptr) << "frame " << f;
        EXPECT_EQ(ofType(d, "Sprite")->value("frame", ""), "splash1.png") << "frame " << f;
    }

    const Json& d = t.run.dumps.at(t.menuFrame);
    EXPECT_EQ(ofType(d, "Sprite")->value("frame", ""), "splash2.png");
    const Json* menu = ofType(d, "Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ((*menu)["z"], 1);
    EXPECT_TRUE((*menu)["visible"].get<bool>());

    struct Case {
        int tag;
        const char* text;
    };
    // A first run has no saved game: start, then the endings page, settings and quit.
    const Case cases[] = {{301, "开   始"}, {305, "结   局"}, {302, "设   置"}, {303, "退   出"}};
    float expectY = 200.0f;
    for (const Case& c : cases) {
        const Json* item = withTag(*menu, c.tag);
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_EQ(item->value("type", ""), "MenuItemSprite");
        ASSERT_EQ((*item)["children"].size(), 2u) << "normal and selected, no disabled image";
        const Json& normal = (*item)["children"][0];
        const Json& selected = (*item)["children"][1];
        EXPECT_EQ(normal.value("text", ""), c.text);
        EXPECT_EQ(selected.value("text", ""), c.text);
        EXPECT_TRUE(normal["visible"].get<bool>());
        EXPECT_FALSE(selected["visible"].get<bool>()) << "the larger label shows only while pressed";
        EXPECT_FLOAT_EQ(y(selected), 5.0f);
        EXPECT_GT(height(selected), height(normal)) << "size 35 over size 30";
        EXPECT_FLOAT_EQ(x(*item), 665.0f - width(normal) - 20.0f) << c.text;
        EXPECT_FLOAT_EQ(y(*item), expectY) << c.text;
        expectY -= height(*item) + 20.0f;
    }

    auto stinger = audioEvents(t.run.audio, "playEffect", "break.mp3");
    ASSERT_EQ(stinger.size(), 1u);
    // The clock reads frame / 60 inside a frame: 2.0 s after the frame the title started in.
    EXPECT_NEAR(stinger[0]["time"].get<double>() - t.titleFrame * kFrame, 2.0, 1e-3);

    // The title comes through black: dark halfway through the fade, whole after it.
    Install install;
    long mid = t.titleFrame + 30, after = t.titleFrame + 62;
    Played shots = install.play(after, {}, {}, {mid, after});
    ASSERT_EQ(shots.code, 0);
    double dark = meanBrightness(install.shotPath(mid)), lit = meanBrightness(install.shotPath(after));
    ASSERT_GT(lit, 0.0);
    // The brightness lifts every pixel alike, black included.
    const double lift = brightness::liftFor(brightness::kDefault);
    EXPECT_LT(dark - lift, (lit - lift) * 0.15) << "mid-fade " << dark << ", after " << lit;
}

TEST(Screens, TouchesBeforeTheMenuExistChooseNothing) {
    const Timeline& t = firstLaunch();
    Install install;
    // Right where the entries will stand, twice before the menu exists.
    std::vector<std::string> script = {tap(t.titleFrame + 60, entry(302).first, entry(302).second),
                                       tap(t.menuFrame - 2, entry(303).first, entry(303).second)};
    Played p = install.play(t.menuFrame + 10, script, {t.menuFrame + 10});
    ASSERT_EQ(p.code, 0) << "quit was not chosen";
    EXPECT_TRUE(audioEvents(p.audio, "playEffect", "cursor.mp3").empty());
    ASSERT_TRUE(p.dumps.count(t.menuFrame + 10));
    EXPECT_NE(ofType(p.dumps.at(t.menuFrame + 10), "MainMenuLayer"), nullptr);
}

TEST(Screens, SettingsOpenWithTheFirstRunValuesAndTheLayout) {
    const SettingsScreen& sc = firstSettings();
    ASSERT_EQ(sc.run.code, 0);
    ASSERT_EQ(audioEvents(sc.run.audio, "playEffect", "cursor.mp3").size(), 1u);
    ASSERT_NE(sc.dump, nullptr);
    const Json& d = *sc.dump;
    ASSERT_NE(ofType(d, "SettingScene"), nullptr);

    const Json* musicCaption = labelSaying(d, "音  乐");
    const Json* effectCaption = labelSaying(d, "音  效");
    const Json* joystickCaption = labelSaying(d, "固定摇杆位置");
    ASSERT_TRUE(musicCaption && effectCaption && joystickCaption && sc.complete());
    const Json& music = *sc.music;
    const Json& effect = *sc.effect;
    const Json* box = sc.box;
    const Json* back = sc.back;

    // First run: the volumes of the launch, and the box ticked since the joystick kind is absent.
    EXPECT_NEAR(music["value"].get<double>(), 0.4, 1e-6);
    EXPECT_NEAR(effect["value"].get<double>(), 0.6, 1e-6);
    EXPECT_EQ((*box)["selectedIndex"], 0);
    EXPECT_EQ((*box)["children"][0]["children"][0].value("file", ""), "checkbox_checked.png");
    EXPECT_EQ(music["children"][0].value("file", ""), "sliderTrack.png");
    EXPECT_EQ(music["children"][1].value("file", ""), "sliderProgress.png");
    EXPECT_EQ(music["children"][2].value("file", ""), "sliderThumb.png");

    // The reader's settings of a first run: typing as the game always typed, no auto-forward,
    // the delay of the box's own rhythm.
    const Json* speedCaption = labelSaying(d, "文字速度");
    const Json* autoCaption = labelSaying(d, "自动播放");
    const Json* speed = withTag(d, 3002);
    const Json* autoBox = withTag(d, 3003);
    const Json* delay = withTag(d, 3004);
    const Json* light = withTag(d, 3005);
    const Json* wholeCaption = labelSaying(d, "像素整倍缩放");
    const Json* wholeBox = withTag(d, 3006);
    ASSERT_TRUE(speedCaption && autoCaption && speed && autoBox && delay && light && wholeCaption &&
                wholeBox);
    EXPECT_EQ(ofType(*speed, "Label")->value("text", ""), "中");
    EXPECT_EQ((*autoBox)["selectedIndex"], 1) << "not ticked";
    EXPECT_EQ(ofType(*delay, "Label")->value("text", ""), "3.5 秒");
    EXPECT_EQ((*wholeBox)["selectedIndex"], 1) << "whole multiples off: the window fills its frame";

    // Each control hangs below the one above it: the volumes, then a row per setting with its
    // caption left of the middle and its control right of it.
    const float cx = 665.0f / 2;
    struct Case {
        const char* what;
        const Json& node;
        float x, y;
    };
    const Case cases[] = {
        {"music caption", *musicCaption, cx, 380.0f - 34},
        {"music slider", music, cx, y(*musicCaption) - height(*musicCaption)},
        {"effect caption", *effectCaption, cx, y(music) - 40},
        {"effect slider", effect, cx, y(*effectCaption) - height(*effectCaption)},
        {"joystick caption", *joystickCaption, cx - 100, y(effect) - 42},
        {"joystick box", *box, cx + 100, y(effect) - 42},
        {"speed caption", *speedCaption, cx - 100, y(*box) - 34},
        {"speed", *speed, cx + 100, y(*box) - 34},
        {"auto-forward caption", *autoCaption, cx - 100, y(*speed) - 34},
        {"auto-forward box", *autoBox, cx + 55, y(*speed) - 34},
        {"delay", *delay, cx + 145, y(*speed) - 34},
        {"whole-pixels caption", *wholeCaption, cx - 100, y(*autoBox) - 34},
        {"whole-pixels box", *wholeBox, cx + 100, y(*autoBox) - 34},
        {"back", *back, cx, y(*wholeBox) - 36},
        {"brightness page", *light, cx - 140, y(*back)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(x(c.node), c.x) << c.what;
        EXPECT_FLOAT_EQ(y(c.node), c.y) << c.what;
    }
    // The top caption and back stay inside the panel's frame (about 15 px in from the top and 37
    // from the bottom of the screen).
    EXPECT_LE(y(*musicCaption) + height(*musicCaption) / 2, 380.0f - 14);
    EXPECT_GE(y(*back) - height(*back) / 2, 30.0f);
    ASSERT_EQ((*back)["children"].size(), 2u);
    EXPECT_EQ((*back)["children"][0].value("text", ""), "返   回");
    EXPECT_GT(height((*back)["children"][1]), height((*back)["children"][0]));
    EXPECT_FALSE((*back)["children"][1]["visible"].get<bool>());
}

TEST(Screens, DraggingTheMusicSliderStoresAndAppliesEveryStep) {
    const SettingsScreen& sc = firstSettings();
    ASSERT_TRUE(sc.complete());
    const Json& slider = *sc.music;
    Install install;
    std::vector<std::string> script;
    long ready = openSettings(script);
    script.push_back(touch(ready, "down", sliderX(slider, 0.4f), y(slider))); // on the thumb: no change
    script.push_back(touch(ready + 1, "move", sliderX(slider, 0.5f), y(slider)));
    script.push_back(touch(ready + 2, "move", sliderX(slider, 0.7f), y(slider)));
    // The run stops with the finger still down: what is stored was stored while dragging.
    Played p = install.play(ready + 2, script, {ready + 2});
    ASSERT_EQ(p.code, 0);

    auto volumes = audioEvents(p.audio, "setMusicVolume");
    ASSERT_EQ(volumes.size(), 3u) << p.audio.dump();
    EXPECT_NEAR(volumes[0]["volume"].get<double>(), 0.4, 1e-6) << "the launch";
    EXPECT_NEAR(volumes[1]["volume"].get<double>(), 0.5, 1e-4);
    EXPECT_NEAR(volumes[1]["time"].get<double>(), ready * kFrame, 1e-3) << "in the frame of the first move";
    EXPECT_NEAR(volumes[2]["volume"].get<double>(), 0.7, 1e-4);
    EXPECT_NEAR(volumes[2]["time"].get<double>(), (ready + 1) * kFrame, 1e-3);
    EXPECT_NEAR(stored(p.settings, "music_volum"), 0.7, 1e-4);
    EXPECT_NEAR(stored(p.settings, "effect_volum"), 0.6, 1e-6) << "the other slider is untouched";
    EXPECT_TRUE(audioEvents(p.audio, "setEffectsVolume").size() == 1u);
    auto sliders =
        findAll(p.dumps.at(ready + 2), [](const Json& n) { return n.value("type", "") == "Slider"; });
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_NEAR((*sliders[0])["value"].get<double>(), 0.7, 1e-4);

    // The next launch applies the stored volume and the screen shows it.
    std::vector<std::string> again;
    long ready2 = openSettings(again);
    Played next = install.play(ready2, again, {ready2});
    auto launchVolumes = audioEvents(next.audio, "setMusicVolume");
    ASSERT_FALSE(launchVolumes.empty());
    EXPECT_NEAR(launchVolumes[0]["volume"].get<double>(), 0.7, 1e-4);
    sliders = findAll(next.dumps.at(ready2), [](const Json& n) { return n.value("type", "") == "Slider"; });
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_NEAR((*sliders[0])["value"].get<double>(), 0.7, 1e-4);
}

TEST(Screens, TheEffectSliderSetsTheEffectVolume) {
    const SettingsScreen& sc = firstSettings();
    ASSERT_TRUE(sc.complete());
    const Json& slider = *sc.effect;
    Install install;
    std::vector<std::string> script;
    long ready = openSettings(script);
    script.push_back(touch(ready, "down", sliderX(slider, 0.6f), y(slider)));
    script.push_back(touch(ready + 1, "move", sliderX(slider, 0.2f), y(slider)));
    script.push_back(touch(ready + 2, "up", sliderX(slider, 0.2f), y(slider)));
    Played p = install.play(ready + 3, script, {});
    auto volumes = audioEvents(p.audio, "setEffectsVolume");
    ASSERT_EQ(volumes.size(), 2u) << p.audio.dump();
    EXPECT_NEAR(volumes[1]["volume"].get<double>(), 0.2, 1e-4);
    EXPECT_NEAR(stored(p.settings, "effect_volum"), 0.2, 1e-4);
    EXPECT_EQ(audioEvents(p.audio, "setMusicVolume").size(), 1u);
}

TEST(Screens, TheJoystickBoxFlipsTheStoredKindAndTwoTogglesRestoreIt) {
    const SettingsScreen& sc = firstSettings();
    ASSERT_TRUE(sc.complete());
    const float bx = x(*sc.box), by = y(*sc.box);
    Install install;

    // One toggle, then the run ends: unticked, and the floating joystick stored.
    std::vector<std::string> once;
    long ready = openSettings(once);
    once.push_back(tap(ready, bx, by));
    Played p = install.play(ready + 2, once, {ready + 2});
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(stored(p.settings, "controller_state"), 1.0);
    EXPECT_EQ(withTag(p.dumps.at(ready + 2), 3000)->value("selectedIndex", -1), 1);

    // The next launch shows what is stored; two toggles in one visit leave it as it was.
    std::vector<std::string> twice;
    ready = openSettings(twice);
    twice.push_back(tap(ready, bx, by));
    twice.push_back(tap(ready + 3, bx, by));
    Played q = install.play(ready + 5, twice, {ready - 1, ready + 2, ready + 5});
    ASSERT_EQ(q.code, 0);
    const int shown[] = {1, 0, 1};
    const long at[] = {ready - 1, ready + 2, ready + 5};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(withTag(q.dumps.at(at[i]), 3000)->value("selectedIndex", -1), shown[i])
            << "frame " << at[i];
    EXPECT_EQ(stored(q.settings, "controller_state"), 1.0);
}

TEST(Screens, BackReturnsToTheTitleWithItsMenuAtOnce) {
    const SettingsScreen& sc = firstSettings();
    ASSERT_TRUE(sc.complete());
    Install install;
    std::vector<std::string> script;
    long ready = openSettings(script);
    script.push_back(tap(ready, x(*sc.back), y(*sc.back)));
    // The pop fades for 60 frames from the lift; the title is there, menu and all, throughout.
    long popped = ready + 1, settled = popped + 61;
    Played p = install.play(settled + 2, script, {popped, popped + 30, settled});
    ASSERT_EQ(p.code, 0);
    for (long f : {popped, popped + 30, settled}) {
        const Json& d = p.dumps.at(f);
        ASSERT_NE(ofType(d, "MainMenuLayer"), nullptr) << "frame " << f;
        EXPECT_EQ(ofType(d, "Sprite")->value("frame", ""), "splash2.png") << "frame " << f;
        const Json* menu = ofType(d, "Menu");
        ASSERT_NE(menu, nullptr) << "frame " << f;
        for (int tag : {301, 302, 303})
            EXPECT_NE(withTag(*menu, tag), nullptr) << tag;
    }
    EXPECT_EQ(audioEvents(p.audio, "playEffect", "break.mp3").size(), 1u) << "no second stinger";

    // And the settings screen opens again from there.
    std::vector<std::string> reopen = script;
    reopen.push_back(tap(settled + 2, entry(302).first, entry(302).second));
    Played q = install.play(settled + 70, reopen, {settled + 70});
    EXPECT_NE(ofType(q.dumps.at(settled + 70), "SettingScene"), nullptr);
}

TEST(Screens, StartPushesTheGameSceneAndQuitEndsTheProgram) {
    const Timeline& t = firstLaunch();
    Install install;
    // Start fades for 60 frames from the lift of the finger; the game then sets itself up.
    long at = t.menuFrame + 2;
    long inGame = at + 1 + 62;
    Played p = install.play(inGame, {tap(at, entry(301).first, entry(301).second)}, {inGame});
    ASSERT_EQ(p.code, 0);
    ASSERT_TRUE(p.dumps.count(inGame));
    EXPECT_EQ(p.dumps.at(inGame).value("name", ""), "game");
    EXPECT_NE(ofType(p.dumps.at(inGame), "GameScene"), nullptr);
    EXPECT_EQ(audioEvents(p.audio, "playEffect", "cursor.mp3").size(), 1u);

    // Quit, on a later launch, ends the program at once.
    long quit = t.menuFrame + 2;
    Played q = install.play(quit + 10, {tap(quit, entry(303).first, entry(303).second)}, {quit + 10});
    ASSERT_EQ(q.code, 0);
    EXPECT_FALSE(q.dumps.count(quit + 10)) << "quit ends the program at once";
    EXPECT_EQ(audioEvents(q.audio, "playEffect", "cursor.mp3").size(), 1u);
}

// ---- keys only ----------------------------------------------------------------------------------

namespace {

std::string press(long frame, const char* key) {
    return std::to_string(frame) + " press " + key;
}

// The focus of the screen in a dump: the index and the tag of the focused entry of the group the
// keys go to.
std::pair<int, int> focusOf(const Json& dump) {
    const Json* group = findFirst(
        dump, [](const Json& n) { return n.value("type", "") == "FocusGroup" && n.value("keys", false); });
    if (!group) return {-2, -2};
    return {group->value("focused", -1), group->value("focusedTag", -1)};
}

} // namespace

TEST(Screens, KeysAloneOpenTheSettingsChangeThemAndStartTheGame) {
    const Timeline& t = firstLaunch();
    Install install;
    const long m = t.menuFrame;
    // Down past the endings to settings, open it; right twice on music, down, left once on
    // effects, down, right on the joystick box; Escape back, where settings keeps the focus; up
    // twice to start, and start. Each fade lasts 60 frames.
    const long ready = m + 6 + 1 + 60 + 2;
    const long back = ready + 13, title = back + 1 + 60 + 2, game = title + 4 + 1 + 62;
    std::vector<std::string> script = {
        press(m + 2, "down"),       press(m + 4, "down"),      press(m + 6, "return"),
        press(ready + 1, "right"),  press(ready + 3, "right"), press(ready + 5, "down"),
        press(ready + 7, "left"),   press(ready + 9, "down"),  press(ready + 11, "right"),
        press(back, "escape"),      press(title, "up"),        press(title + 2, "up"),
        press(title + 4, "return"),
    };
    struct Step {
        long frame;
        const char* screen;
        std::pair<int, int> focus; // index, tag
    };
    const Step steps[] = {
        {m + 1, "MainMenuLayer", {0, 301}},     {m + 3, "MainMenuLayer", {1, 305}},
        {m + 5, "MainMenuLayer", {2, 302}},     {ready, "SettingScene", {0, -1}},
        {ready + 6, "SettingScene", {1, -1}},   {ready + 12, "SettingScene", {2, 3000}},
        {title - 1, "MainMenuLayer", {2, 302}}, {title + 1, "MainMenuLayer", {1, 305}},
        {title + 3, "MainMenuLayer", {0, 301}},
    };
    std::vector<long> dumps = {ready + 4, ready + 8, ready + 12, game};
    for (const Step& s : steps)
        dumps.push_back(s.frame);
    Played p = install.play(game, script, dumps);
    ASSERT_EQ(p.code, 0);
    for (const std::string& line : script)
        ASSERT_EQ(line.find("touch"), std::string::npos);

    for (const Step& s : steps) {
        ASSERT_TRUE(p.dumps.count(s.frame)) << s.frame;
        const Json& d = p.dumps.at(s.frame);
        EXPECT_NE(ofType(d, s.screen), nullptr) << "frame " << s.frame;
        EXPECT_EQ(focusOf(d), s.focus) << "frame " << s.frame;
    }
    // The values change on the screen as the keys go, and are stored at once.
    auto sliders = [&](long f) {
        return findAll(p.dumps.at(f), [](const Json& n) { return n.value("type", "") == "Slider"; });
    };
    ASSERT_EQ(sliders(ready + 4).size(), 2u);
    EXPECT_NEAR((*sliders(ready + 4)[0])["value"].get<double>(), 0.6, 1e-5);
    EXPECT_NEAR((*sliders(ready + 8)[1])["value"].get<double>(), 0.5, 1e-5);
    EXPECT_EQ((*withTag(p.dumps.at(ready + 12), 3000))["selectedIndex"], 1);
    auto music = audioEvents(p.audio, "setMusicVolume");
    ASSERT_EQ(music.size(), 3u) << "the launch, then one per step";
    EXPECT_NEAR(music[1]["volume"].get<double>(), 0.5, 1e-5);
    EXPECT_NEAR(music[2]["volume"].get<double>(), 0.6, 1e-5);
    EXPECT_NEAR(stored(p.settings, "music_volum"), 0.6, 1e-5);
    EXPECT_NEAR(stored(p.settings, "effect_volum"), 0.5, 1e-5);
    EXPECT_EQ(stored(p.settings, "controller_state"), 1.0);

    EXPECT_EQ(p.dumps.at(game).value("name", ""), "game") << "start ran the game";
}

TEST(Screens, EscapeOnTheTitleAsksBeforeQuitting) {
    const Timeline& t = firstLaunch();
    Install install;
    const long m = t.menuFrame;
    // Escape asks; Escape again is its cancel; Escape once more and Enter on "确定" quits.
    const long asked = m + 2 + 20, cancelled = asked + 3;
    std::vector<std::string> script = {press(m + 2, "escape"), press(asked, "escape"),
                                       press(cancelled + 1, "escape"), press(cancelled + 21, "return")};
    Played p = install.play(cancelled + 40, script, {asked - 1, cancelled, cancelled + 20, cancelled + 30});
    ASSERT_EQ(p.code, 0);
    const Json* popup = ofType(p.dumps.at(asked - 1), "PopupLayer");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(labelSaying(*popup, "确定要退出吗？"), nullptr);
    EXPECT_EQ(focusOf(p.dumps.at(asked - 1)), std::make_pair(0, 0)) << "on \"确定\"";
    EXPECT_EQ(ofType(p.dumps.at(cancelled), "PopupLayer"), nullptr);
    EXPECT_EQ(focusOf(p.dumps.at(cancelled)), std::make_pair(0, 301)) << "the title has its focus back";
    EXPECT_NE(ofType(p.dumps.at(cancelled + 20), "PopupLayer"), nullptr);
    EXPECT_FALSE(p.dumps.count(cancelled + 30)) << "quit ends the program";
}
