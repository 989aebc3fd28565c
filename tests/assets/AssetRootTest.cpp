// Walks the built asset root: every file the game names is there and loads, with the build's
// key where it is encrypted.
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "data/Files.h"
#include "engine/codec/Ccz.h"
#include "engine/codec/Plist.h"
#include "engine/codec/Png.h"
#include "engine/codec/Pvr.h"
#include "engine/texture/Image.h"
#include "tools/atlaspack/AtlasReader.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dirent.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Checks that the assets under one root folder can be found and decoded, and that they have the
// sizes, pixels and loudness the game relies on. Expected names come from lists in the code, from
// folder listings and from text sources such as the story files and the sound table. An atlas is
// checked from its plist to the texture that the plist names, and then frame by frame in the
// decoded pixels. The sound tests decode whole files into sample buffers and measure those, so
// they need the audio device that their fixture opens once for the suite.
const std::string kRoot = QM_TEST_ASSET_ROOT;

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

// The same four words that loadTexture gives the engine, packed for tests that call cczDecode
// directly and want to alter the key.
qe::codec::CczKey buildKey() {
    return {{QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3}};
}

// Pixels lie row after row, four bytes each, with no padding. In a picture 10 wide, pixel (3, 2)
// begins at byte (2 * 10 + 3) * 4 = 92 and its alpha is byte 95. Neither accessor checks bounds,
// so the caller must keep x below w and y below h.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// A texture by file name through the engine's decoder: PNG, or .pvr.ccz opened with the build key.
bool loadTexture(const std::string& path, Image& img, std::string& error) {
    // The key is set through a static call, so each load sets it again. A test then works alone or
    // in any order, without another test having run first.
    qe::Image::setCczKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
    qe::Image decoded;
    // img is filled only after a successful decode, so a failed load leaves the caller's picture
    // as it was.
    if (!decoded.initWithPath(path, error)) return false;
    img.w = decoded.getWidth();
    img.h = decoded.getHeight();
    img.rgba = std::move(decoded.getPixels());
    return true;
}

std::vector<std::string> sheet(const std::string& prefix, int rows, int cols) {
    std::vector<std::string> names;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            names.push_back(prefix + std::to_string(r) + "_" + std::to_string(c) + ".png");
    return names;
}

// The first list is taken by value, so it can be extended and returned without changing the
// caller's list.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// frames holds the names that must be present. An empty list demands no names, but checkAtlas
// still cuts and inspects whatever frames the plist holds.
struct AtlasCase {
    std::string plist;
    std::string texture;
    std::vector<std::string> frames;
};

std::vector<AtlasCase> sharedAtlases() {
    std::vector<std::string> gameover = {"blood.png", "goast_face.png", "gameover_bear.png", "gameover.png"};
    // Adds end1 to end5 and tips1 to tips5, which with the four names above makes 14 required
    // frames.
    for (int i = 1; i <= 5; ++i) {
        gameover.push_back("end" + std::to_string(i) + ".png");
        gameover.push_back("tips" + std::to_string(i) + ".png");
    }
    return {
        {"splash.plist", "splash.png", {"splash1.png", "splash2.png"}},
        // the save point and the forest ghosts show on maps that have no atlas of their own
        {"gamesheet1.plist", "gamesheet1.pvr.ccz",
         join({"dhk.png"}, join(sheet("SavePoint_", 1, 4), sheet("guih_", 4, 3)))},
        {"player.plist", "player.png", join(sheet("player_", 4, 3), sheet("father_", 4, 3))},
        {"balloon.plist", "balloon.pvr.ccz", sheet("Balloon_", 10, 8)},
        {"gameover.plist", "gameover.pvr.ccz", gameover},
    };
}

// Every per-map object atlas that the build made, with whatever frames it holds.
std::vector<AtlasCase> itemAtlases() {
    std::vector<AtlasCase> out;
    // rfind with position 0 can match only at the start, so this is a prefix test. The 6 is the
    // length of ".plist": item07.plist expects the texture item07.pvr.ccz.
    for (const std::string& p : atlaspack::listFiles(kRoot + "/images", ".plist"))
        if (p.rfind("item", 0) == 0) out.push_back({p, p.substr(0, p.size() - 6) + ".pvr.ccz", {}});
    return out;
}

// An ASSERT that fails here returns from this function only, so the loops that call it still go on
// to the next atlas.
void checkAtlas(const AtlasCase& c) {
    SCOPED_TRACE(c.plist);
    atlaspack::AtlasLayout plist;
    std::string error;
    ASSERT_TRUE(atlaspack::readPlist(readFile(kRoot + "/images/" + c.plist), plist, error)) << error;
    EXPECT_EQ(plist.texture, c.texture);
    Image tex;
    // Loads the texture that the plist names, not the expected one. If the two differ, the line
    // above reports it and the remaining checks still run on the file the plist points at.
    ASSERT_TRUE(loadTexture(kRoot + "/images/" + plist.texture, tex, error)) << error;
    // Frame rectangles are given in texture pixels, so they fit only when the plist and the
    // picture agree on the size.
    EXPECT_EQ(tex.w, plist.width);
    EXPECT_EQ(tex.h, plist.height);
    std::set<std::string> names;
    for (const atlaspack::PackedFrame& f : plist.frames)
        names.insert(f.name);
    // The check goes one way: each required name must be in the plist, while extra frames are
    // allowed.
    for (const std::string& name : c.frames)
        EXPECT_TRUE(names.count(name)) << "no frame " << name;
    for (const atlaspack::PackedFrame& f : plist.frames) {
        // An empty result stands for a frame outside the texture. It has to stop the check here,
        // or the scan below would report the frame as merely invisible.
        std::vector<uint8_t> px = atlaspack::cutFrame(tex.rgba, tex.w, tex.h, f);
        ASSERT_FALSE(px.empty()) << f.name << " lies outside its texture";
        bool visible = false;
        // Starts at the first alpha byte and steps a whole pixel at a time, stopping at the first
        // pixel that is not fully clear.
        for (size_t i = 3; i < px.size() && !visible; i += 4)
            visible = px[i] != 0;
        EXPECT_TRUE(visible) << f.name << " is empty";
    }
}

} // namespace

TEST(AssetRoot, HasTheFoldersOfTheSearchOrder) {
    for (const char* folder : {"fonts", "images", "sounds", "maps", "daojus"}) {
        DIR* d = opendir((kRoot + "/" + folder).c_str());
        EXPECT_NE(d, nullptr) << folder;
        if (d) closedir(d);
    }
}

TEST(AssetRoot, SharedAtlasesDecodeWithTheBuildKeyAndHoldEveryFrame) {
    for (const AtlasCase& c : sharedAtlases())
        checkAtlas(c);
}

TEST(AssetRoot, ItemAtlasesDecodeWithTheBuildKey) {
    for (const AtlasCase& c : itemAtlases())
        checkAtlas(c);
}

TEST(AssetRoot, EncryptedTexturesRefuseAWrongOrMissingKey) {
    qe::codec::CczKey right = buildKey();
    // When keyed is false the decoder gets a null pointer and the key field is not used.
    struct Case {
        const char* name;
        qe::codec::CczKey key;
        bool keyed;
    };
    qe::codec::CczKey offByOne = right;
    // Flipping the lowest bit changes the word whatever its value, so this key is sure to differ
    // from the right one.
    offByOne.words[3] ^= 1u;
    Case cases[] = {{"one bit off in the last word", offByOne, true},
                    {"all zero", qe::codec::CczKey{}, true},
                    {"no key at all", right, false}};
    for (const char* file : {"gamesheet1.pvr.ccz", "balloon.pvr.ccz", "gameover.pvr.ccz"}) {
        std::string bytes = readFile(kRoot + "/images/" + file);
        // An unreadable file must stop the test here, because a decoder given no bytes could
        // refuse them for a reason that has nothing to do with the key.
        ASSERT_FALSE(bytes.empty()) << file;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            std::vector<uint8_t> out;
            std::string error;
            // Calls the codec directly because it takes the key as an argument, so the wrong keys
            // never enter the engine's shared key setting.
            EXPECT_FALSE(qe::codec::cczDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                              c.keyed ? &c.key : nullptr, out, error));
            EXPECT_TRUE(out.empty());
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(AssetRoot, LoosePicturesLoad) {
    const char* files[] = {"sight_shadow.png",
                           "sight_shadow_full.png",
                           "sliderTrack.png",
                           "sliderProgress.png",
                           "sliderThumb.png",
                           "checkbox_checked.png",
                           "checkbox_normal.png",
                           "button_bg_normal.png",
                           "popwindow_bg.png",
                           "inputsprite_bg.png",
                           "Head.png",
                           "actionbtn_normal.png",
                           "actionbtn_pressed.png",
                           "yaogan_bg.png",
                           "yaogan_fg.png",
                           "fog2.png"};
    for (const char* f : files) {
        Image img;
        std::string error;
        EXPECT_TRUE(loadTexture(kRoot + "/images/" + f, img, error)) << f << ": " << error;
    }
}

TEST(AssetRoot, ItemPicturesLoadAtMenuSize) {
    auto pictures = atlaspack::listFiles(kRoot + "/daojus", ".png");
    // Without this, an empty folder would pass, since the loop below would have nothing to check.
    EXPECT_FALSE(pictures.empty());
    for (const std::string& f : pictures) {
        Image img;
        std::string error;
        ASSERT_TRUE(loadTexture(kRoot + "/daojus/" + f, img, error)) << f << ": " << error;
        // a table cell is 60 high and the icon sits 7 up from its bottom
        EXPECT_LE(img.h, 53) << f;
        EXPECT_LE(img.w, 60) << f;
    }
}

TEST(AssetRoot, EveryItemOfTheStoryHasAPicture) {
    std::string storyDir = std::string(QM_SOURCE_ROOT) + "/content/story";
    auto files = atlaspack::listFiles(storyDir, ".story");
    ASSERT_FALSE(files.empty()) << "no story sources in " << storyDir;
    for (const std::string& f : files) {
        std::istringstream in(readFile(storyDir + "/" + f));
        std::string line;
        while (std::getline(in, line)) {
            // The space after the tag belongs to the match, so a longer word that starts with
            // "@item" is not taken for an item line.
            if (line.rfind("@item ", 0) != 0) continue;
            std::istringstream words(line.substr(6));
            std::string key;
            // Only the first word after the tag is the key: "@item lamp old" looks for lamp.png.
            // Reading by word also drops a carriage return at the end of the line.
            words >> key;
            EXPECT_TRUE(exists(kRoot + "/daojus/" + key + ".png"))
                << f << ": item " << key << " has no picture";
        }
    }
}

TEST(AssetRoot, SightShadowCoversTheScreenAroundAClearMiddle) {
    Image s, full;
    std::string error;
    ASSERT_TRUE(loadTexture(kRoot + "/images/sight_shadow.png", s, error)) << error;
    ASSERT_TRUE(loadTexture(kRoot + "/images/sight_shadow_full.png", full, error)) << error;
    // Drawn at scale 12 around the player, who may stand in a corner of a 16:9 screen
    // (380 x 16/9 = 676 units wide): the picture must reach a screen away in every direction.
    EXPECT_GE(s.w * 12 / 2, 676);
    // Half the picture lies on each side of its centre, so it must be at least 64 high: 64 * 12 /
    // 2 = 384 is enough, 63 gives 378 and fails.
    EXPECT_GE(s.h * 12 / 2, 380);
    EXPECT_EQ(s.alpha(s.w / 2, s.h / 2), 0) << "the player must stay visible";
    for (int corner = 0; corner < 4; ++corner) {
        // The low bit of the number picks left or right and the high bit picks top or bottom, so
        // corner 2 is x = 0, y = h - 1.
        int x = corner % 2 ? s.w - 1 : 0, y = corner / 2 ? s.h - 1 : 0;
        EXPECT_GE(s.alpha(x, y), 220) << "corner " << corner;
    }
    // The full darkness hangs at the map's origin at scale 16 and must cover big maps.
    EXPECT_GE(full.w * 16 / 2, 2048);
    EXPECT_GE(full.h * 16 / 2, 2048);
    EXPECT_GE(full.alpha(full.w / 2, full.h / 2), 128);
}

TEST(AssetRoot, NumberPadKeysSitUnderTheKeyPositions) {
    Image pad;
    std::string error;
    ASSERT_TRUE(loadTexture(kRoot + "/images/inputsprite_bg.png", pad, error)) << error;
    // The size is asserted exactly because the sample points below are worked out for this
    // picture, and at() does not check bounds.
    ASSERT_EQ(pad.w, 236);
    ASSERT_EQ(pad.h, 300);
    // The key menu is at (-5, 190) inside the pad, y up; key k at x 49 (k % 4 + 1),
    // y 5 / -55 / -118 by row. Each key's centre shows a key cap, not the wooden case.
    const uint8_t* wood = pad.at(8, pad.h / 2);
    for (int k = 0; k < 12; ++k) {
        // The columns fall at x = 44, 93, 142 and 191.
        int x = 49 * (k % 4 + 1) - 5;
        // Turns the menu's upward y into a picture row counted from the top. The three rows give
        // 300 - 195 = 105, 300 - 135 = 165 and 300 - 72 = 228.
        int y = pad.h - (190 + (k / 4 == 0 ? 5 : k / 4 == 1 ? -55 : -118));
        const uint8_t* c = pad.at(x, y);
        EXPECT_FALSE(c[0] == wood[0] && c[1] == wood[1] && c[2] == wood[2]) << "key " << k;
        // and the keys stand apart: halfway to the next key is not a cap any more
        if (k % 4 != 3) {
            // Keys are 49 apart, so 24 is about halfway. The last column is left out because it
            // has no key to its right.
            const uint8_t* gap = pad.at(x + 24, y);
            EXPECT_FALSE(gap[0] == c[0] && gap[1] == c[1] && gap[2] == c[2]) << "gap after key " << k;
        }
    }
}

TEST(AssetRoot, FontsOpenAndTheDigitFontHasDigits) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* cjk = TTF_OpenFont((kRoot + "/fonts/wqy-microhei.ttc").c_str(), 20);
    ASSERT_NE(cjk, nullptr) << TTF_GetError();
    // Unicode code points: three Chinese characters and the fullwidth question mark.
    for (Uint32 cp : {0x4F60u, 0x5B58u, 0x6863u, 0xFF1Fu})
        EXPECT_TRUE(TTF_GlyphIsProvided32(cjk, cp)) << cp;
    TTF_CloseFont(cjk);
    TTF_Font* digits = TTF_OpenFont((kRoot + "/fonts/digifacewide.ttf").c_str(), 25);
    ASSERT_NE(digits, nullptr) << TTF_GetError();
    for (Uint32 cp = '0'; cp <= '9'; ++cp)
        EXPECT_TRUE(TTF_GlyphIsProvided32(digits, cp)) << cp;
    EXPECT_TRUE(TTF_GlyphIsProvided32(digits, ' '));
    TTF_CloseFont(digits);
    // Comes after both fonts are closed, since a font must not be closed once the library has shut
    // down.
    TTF_Quit();
}

TEST(AssetRoot, MenuMapAndFogPointAtPicturesThatExist) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kRoot + "/maps/menu.tmx").c_str()));
    // pugixml returns empty nodes and attributes for anything absent, which read as "" or 0. A
    // missing attribute therefore fails the checks below instead of crashing.
    pugi::xml_node map = doc.child("map");
    EXPECT_STREQ(map.attribute("orientation").value(), "orthogonal");
    // the panel runs behind the entries (x 40) and the table (x 100 to 400, y 25 to 335)
    EXPECT_GE(map.attribute("width").as_int() * map.attribute("tilewidth").as_int(), 400);
    EXPECT_GE(map.attribute("height").as_int() * map.attribute("tileheight").as_int(), 380);
    std::string image = map.child("tileset").child("image").attribute("source").value();
    EXPECT_TRUE(exists(kRoot + "/maps/" + image)) << image;
    std::string csv = map.child("layer").child("data").text().get();
    // Commas stand between cells, so there is one more cell than commas: "1,2,3,4" has three
    // commas and four cells, which fits a 2 by 2 map. A trailing comma would count as an extra
    // cell.
    int cells = 1 + static_cast<int>(std::count(csv.begin(), csv.end(), ','));
    EXPECT_EQ(cells, map.attribute("width").as_int() * map.attribute("height").as_int());

    std::string fogText = readFile(kRoot + "/images/fog2.plist");
    qe::Value fog;
    std::string error;
    ASSERT_TRUE(
        qe::codec::plistParse(reinterpret_cast<const uint8_t*>(fogText.data()), fogText.size(), fog, error))
        << error;
    // This name is read from the top level of the plist.
    std::string texture = fog.asValueMap().get("textureFileName").asString();
    EXPECT_TRUE(exists(kRoot + "/images/" + texture)) << texture;
}

// ---------------------------------------------------------------------------
// Sounds
// ---------------------------------------------------------------------------

namespace {

struct SoundRow {
    std::string name;
    bool music;
    std::string mix; // the mix group: how loud the sound is made for its role
};

// The published list: the table rows of assets-src/sounds/README.md.
std::vector<SoundRow> soundList() {
    std::vector<SoundRow> rows;
    std::istringstream in(readFile(std::string(QM_SOURCE_ROOT) + "/assets-src/sounds/README.md"));
    std::string line;
    while (std::getline(in, line)) {
        // Table rows start with a bar and a space, so a divider written as "|---" is passed over
        // along with ordinary text.
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the first piece the first column, not an empty string.
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|')) {
            size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
            // A blank cell is kept as an empty string, so the later columns keep their positions.
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        // The .mp3 ending keeps out header rows and other tables. The third cell counts as the mix
        // group only in rows of four or more cells; a shorter row gets an empty group, which the
        // loudness test rejects.
        if (cells.size() >= 2 && cells[0].size() > 4 && cells[0].compare(cells[0].size() - 4, 4, ".mp3") == 0)
            rows.push_back({cells[0], cells[1] == "music", cells.size() >= 4 ? cells[2] : ""});
    }
    return rows;
}

// Opens the audio device once for all the tests that use it. A failure is only recorded in ok_, so
// each test must assert ok_ before it touches the mixer.
class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which reads the variable to choose a driver. The dummy driver
        // lets the tests run on a machine with no sound card, and the 1 overrides a value already
        // set.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
        if (ok_) Mix_Init(MIX_INIT_MP3);
    }
    static void TearDownTestSuite() {
        if (ok_) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static bool ok_;
};
bool Mixer::ok_ = false;

} // namespace

TEST(Sounds, EveryNamedSoundIsListedAndBuilt) {
    // The table is the reference for both directions: names the game plays must be in it, and the
    // built folder must match it exactly.
    auto rows = soundList();
    ASSERT_FALSE(rows.empty()) << "the sound list is missing";
    std::set<std::string> listed;
    for (const SoundRow& r : rows)
        EXPECT_TRUE(listed.insert(r.name).second) << r.name << " listed twice";
    // the sounds the game code itself plays
    for (const char* n : {"bird1.mp3",     "break.mp3",      "cursor.mp3",         "cursor02.mp3",
                          "cursor03.mp3",  "door.mp3",       "louti.mp3",          "magic.mp3",
                          "hole.mp3",      "jianjiao.mp3",   "gameover.mp3",       "gameover_end2.mp3",
                          "bgm2.mp3",      "goast_dead.mp3", "jiuping_break.mp3",  "key_open_door.mp3",
                          "lock_door.mp3", "note_fy.mp3",    "book.mp3",           "rat.mp3",
                          "tvswitch.mp3",  "fall_down.mp3",  "footstep_grass.mp3", "footstep_wood.mp3"})
        EXPECT_TRUE(listed.count(n)) << n << " is not in the list";
    std::set<std::string> built;
    for (const std::string& f : atlaspack::listFiles(kRoot + "/sounds", ".mp3"))
        built.insert(f);
    EXPECT_EQ(built, listed) << "the built sounds and the published list differ";
}

TEST_F(Mixer, EverySoundDecodesWithItsLength) {
    ASSERT_TRUE(ok_) << Mix_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format actually in use, because the length calculation below depends on its
    // rate and channel count.
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    for (const SoundRow& r : soundList()) {
        SCOPED_TRACE(r.name);
        std::string path = kRoot + "/sounds/" + r.name;
        // Decodes the whole file into the device's sample format, which is what lets the code
        // below read abuf as 16-bit samples.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // alen counts bytes, and a frame is one 2-byte sample per channel. In mono at 22050 Hz,
        // 44100 bytes are 22050 frames, or one second.
        size_t frames = chunk->alen / (2 * channels);
        double seconds = static_cast<double>(frames) / freq;
        if (r.music) {
            EXPECT_GE(seconds, 20.0);
            Mix_Music* music = Mix_LoadMUS(path.c_str());
            EXPECT_NE(music, nullptr) << Mix_GetError();
            if (music) Mix_FreeMusic(music);
        } else {
            EXPECT_LT(seconds, 3.0);
            EXPECT_GT(seconds, 0.05);
        }
        // A loop must not click where it wraps: the jump from the last sample to the first is
        // no bigger than the usual step between neighbours.
        auto s = reinterpret_cast<const int16_t*>(chunk->abuf);
        size_t n = frames * channels;
        double sumStep = 0;
        for (size_t i = 1; i < n; ++i)
            sumStep += std::fabs(double(s[i]) - s[i - 1]);
        // The average over n - 1 steps; the guard avoids dividing by zero when there are fewer
        // than two samples.
        double typical = sumStep / (n > 1 ? n - 1 : 1);
        double seam = std::fabs(double(s[n - 1]) - s[0]);
        // The fixed floor keeps quiet sounds from failing on a tiny seam. A typical step of 50
        // gives 400, so 600 applies; a typical step of 100 allows 800.
        EXPECT_LE(seam, std::max(8.0 * typical, 600.0)) << "seam " << seam << ", typical step " << typical;
        Mix_FreeChunk(chunk);
    }
}

namespace {

// The loudness of a decoded sound over its whole length, and its loudest sample, in dB of full scale.
void loudness(const Mix_Chunk* chunk, double& rmsDb, double& peakDb) {
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t n = chunk->alen / 2;
    double sum = 0.0, peak = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double v = s[i] / 32768.0;
        sum += v * v;
        peak = std::max(peak, std::fabs(v));
    }
    // Ten times the log of the mean square equals twenty times the log of the RMS. Samples all at
    // 16384 are 0.5 of full scale, so both results are about -6 dB. The floors keep silence away
    // from log of zero, giving -120 dB here and -180 dB for the peak.
    rmsDb = 10.0 * std::log10(std::max(1e-12, sum / std::max<size_t>(1, n)));
    peakDb = 20.0 * std::log10(std::max(1e-9, peak));
}

} // namespace

TEST_F(Mixer, EachMixGroupIsAsLoudAsItsRole) {
    ASSERT_TRUE(ok_) << Mix_GetError();
    // The mix by role: the interface and the soft sounds quiet, objects between, stingers and
    // deaths loud, the music under the effects (RMS in dB, each file within 1.5 dB of its group).
    const std::map<std::string, double> target = {
        {"interface", -25.0}, {"soft", -25.0}, {"object", -20.5}, {"stinger", -13.5}, {"music", -22.0},
    };
    std::map<std::string, std::vector<double>> heard;
    for (const SoundRow& r : soundList()) {
        SCOPED_TRACE(r.name);
        // Must stop the test before target.at below, which throws for an unknown group.
        ASSERT_TRUE(target.count(r.mix)) << "no mix group \"" << r.mix << "\" in the list";
        Mix_Chunk* chunk = Mix_LoadWAV((kRoot + "/sounds/" + r.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double rms = 0.0, peak = 0.0;
        loudness(chunk, rms, peak);
        // Freed as soon as it is measured, before the checks, which need only the two numbers.
        Mix_FreeChunk(chunk);
        EXPECT_NEAR(rms, target.at(r.mix), 1.5) << r.mix;
        EXPECT_LT(peak, -0.1) << "clips";
        heard[r.mix].push_back(rms);
    }
    auto mean = [&](const char* group) {
        const auto& v = heard[group];
        double sum = 0.0;
        for (double x : v)
            sum += x;
        // A group with no sounds counts as -100 dB, so a comparison that expects it to be the
        // louder one fails instead of dividing by zero.
        return v.empty() ? -100.0 : sum / static_cast<double>(v.size());
    };
    EXPECT_GT(mean("stinger"), mean("object") + 4.0);
    // The tolerance per file is not enough for this: objects at -22 and music at -20.5 would each
    // pass, with the music louder. Comparing the group averages rules that out.
    EXPECT_GT(mean("object"), mean("music") + 1.0) << "the music stays under the effects";
    EXPECT_GT(mean("music"), mean("interface"));
    EXPECT_GT(mean("object"), mean("soft") + 3.0);
}
