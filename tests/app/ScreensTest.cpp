// The loading and settings screens in-process, over the built assets: what the caches hold
// after each completion, loads that fail or were cached already, a loading screen that is gone
// before its textures, and stored joystick kinds the box has to make sense of.
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/Brightness.h"
#include "app/BrightnessScene.h"
#include "app/LoadingLayer.h"
#include "app/MainMenuLayer.h"
#include "app/SettingScene.h"
#include "data/TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMapInfo.h"
#include "game/GameScene.h"
#include "util/SettingKeys.h"

namespace fs = std::filesystem;

namespace {

// One call of frames(n) moves the game on by n/60 of a second, so 60 frames make one second of
// fades and timers.
constexpr float kFrame = 1.0f / 60.0f;

// One frame name from each atlas the loading screen registers.
constexpr const char* kGameSheetFrame = "SavePoint_0_0.png";
constexpr const char* kPlayerFrame = "father_0_0.png";
constexpr const char* kBalloonFrame = "Balloon_0_0.png";

// Runs the screens on a view of exactly the design size, with silent audio and its own settings
// file. Picture loads are made to finish in step with the frames, so a test can say what the
// caches hold after a given number of them.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        temp = folder.path();
        fs::create_directories(temp / "writable");
        useAssets(QM_TEST_ASSET_ROOT);
        qe::FileUtils::getInstance()->setWritablePath((temp / "writable").string() + "/");
        qe::UserDefault::getInstance()->setFilePath((temp / "writable" / "settings.txt").string());
        qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        qe::AudioEngine::getInstance()->selectBackend(qe::AudioEngine::BackendKind::Silent);

        qe::Director* d = qe::Director::getInstance();
        d->reset();
        qe::GLView* view = qe::GLView::create();
        view->setFrameSize(665, 380);
        view->setDesignResolutionSize(665, 380, qe::ResolutionPolicy::NoBorder);
        d->setOpenGLView(view);
        clearCaches();
        qe::setLogToStderr(false);
        // Installed after the caches are cleared, so progress starts with this test's own lines.
        // The sink keeps a pointer to the fixture, which is why TearDown takes it out before doing
        // anything else.
        qe::setLogSink([this](const std::string& tag, const std::string& message) {
            if (tag == "loading") progress.push_back(message);
        });
    }
    void TearDown() override {
        qe::setLogSink(nullptr);
        qe::setLogToStderr(true);
        qe::Director::getInstance()->reset();
        qe::Director::getInstance()->setOpenGLView(nullptr);
        clearCaches();
        qe::AudioEngine::end();
    }
    // Earlier tests of this binary may have left loads in flight: they finish here, unheard.
    static void clearCaches() {
        // The callbacks are unbound before the queue is drained, because the screens that asked
        // for those loads may be gone. The loop then ends only when nothing is pending.
        auto* textures = qe::TextureCache::getInstance();
        textures->unbindAllImageAsync();
        // This stays on after the function returns. The tests rely on it: a frame waits for its
        // picture, so the percentages don't depend on how fast the decoder happens to be.
        textures->setWaitForDecodes(true);
        while (textures->getPendingCount() > 0)
            textures->processCompletions();
        // Sprite frames refer to textures, so they are dropped first and none is left pointing at
        // a picture the cache no longer knows.
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        textures->removeAllTextures();
    }
    // The search folders let the screens ask for pictures by bare file name. They are set again
    // with each root, so a reduced asset tree is searched just like the full one.
    static void useAssets(const fs::path& root) {
        auto* files = qe::FileUtils::getInstance();
        files->setAssetRoot(root.string() + "/");
        files->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
    }
    // The built assets with one picture left out.
    fs::path assetsWithout(const std::string& picture) {
        // Folders are created for real and files are linked, so leaving one picture out neither
        // copies nor touches the built assets. The picture is matched by file name alone, in
        // whichever folder it lies. The target must not hold links from an earlier call, because
        // create_symlink fails on a name that exists.
        fs::path root = temp / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(QM_TEST_ASSET_ROOT)) {
            fs::path relative = fs::relative(entry.path(), QM_TEST_ASSET_ROOT);
            if (entry.is_directory())
                fs::create_directories(root / relative);
            else if (entry.path().filename() != picture)
                fs::create_symlink(entry.path(), root / relative);
        }
        return root;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            qe::Director::getInstance()->mainLoop(kFrame);
    }
    // The loading layer's counter (its label at z 2), or none once it is gone.
    static qe::Label* counter(qe::Scene* scene) {
        // None can mean no scene, a scene without a layer, or a layer whose labels are gone, so a
        // test that expects none has to check the layer separately. The pointer itself isn't
        // guarded: pass the scene only while it is alive.
        if (!scene || scene->getChildren().empty()) return nullptr;
        for (qe::Node* child : scene->getChildren().front()->getChildren())
            if (child->getLocalZOrder() == 2) return dynamic_cast<qe::Label*>(child);
        return nullptr;
    }
    static qe::SpriteFrame* frame(const char* name) {
        return qe::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    static qe::Texture2D* texture(const char* name) {
        return qe::TextureCache::getInstance()->getTextureForKey(name);
    }

    TempFolder folder{"qm-screens-"};
    fs::path temp;
    std::vector<std::string> progress; // the loading screen's log lines
};

TEST_F(Screens, EachAtlasIsRegisteredOnItsOwnTextureAsItArrives) {
    qe::Scene* loading = LoadingLayer::createScene();
    qe::Director::getInstance()->runWithScene(loading);
    ASSERT_NE(counter(loading), nullptr);
    EXPECT_EQ(counter(loading)->getString(), "0%");
    ASSERT_NE(frame("splash1.png"), nullptr) << "the splash atlas is read at once";
    EXPECT_EQ(frame(kBalloonFrame), nullptr);

    // The preload table yields its keys sorted; the completions come one per frame in that order.
    struct Step {
        const char* shows;
        const char* texture;
        const char* newFrame; // registered by this completion, none for the sight picture
    };
    // Four pictures are loaded, so each completion adds 25%. The fourth isn't in this table
    // because it also removes the counter that the loop reads.
    const Step steps[] = {
        {"25%", "balloon.pvr.ccz", kBalloonFrame},
        {"50%", "gamesheet1.pvr.ccz", kGameSheetFrame},
        {"75%", "player.png", kPlayerFrame},
    };
    for (const Step& s : steps) {
        frames(1);
        ASSERT_NE(counter(loading), nullptr) << s.shows;
        EXPECT_EQ(counter(loading)->getString(), s.shows);
        ASSERT_NE(texture(s.texture), nullptr) << s.texture;
        ASSERT_NE(frame(s.newFrame), nullptr) << s.newFrame;
        // Comparing the pointers shows that the atlas was tied to the texture already in the
        // cache, not to a second copy of the same picture.
        EXPECT_EQ(frame(s.newFrame)->getTexture(), texture(s.texture)) << "one load of each picture";
    }

    // Counted just before the last completion, so a difference could only come from the sight
    // picture.
    size_t framesBefore = qe::SpriteFrameCache::getInstance()->getSpriteFrameCount();
    frames(1);
    EXPECT_NE(texture("sight_shadow.png"), nullptr);
    EXPECT_EQ(qe::SpriteFrameCache::getInstance()->getSpriteFrameCount(), framesBefore)
        << "the sight picture has no atlas";
    EXPECT_EQ(counter(loading), nullptr) << "both labels go with the last completion";
    // One child left proves that the layer is still there, and that the counter above is missing
    // because its label was removed.
    EXPECT_EQ(loading->getChildren().front()->getChildrenCount(), 1u) << "the splash stays for the fade";
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_NE(progress.back().find("sight_shadow.png ready, 100%"), std::string::npos) << progress.back();

    // 61 frames are 61/60 of a second, just over one second, by which time the title must have
    // taken over. The loading scene's pointer isn't used from here on.
    frames(61);
    qe::Scene* title = qe::Director::getInstance()->getRunningScene();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMenuLayer*>(title->getChildren().front()), nullptr);
    EXPECT_EQ(qe::Director::getInstance()->getSceneCount(), 1u) << "the title replaced the loading screen";
}

TEST_F(Screens, APictureAlreadyCachedStillPairsWithItsAtlas) {
    // This load finishes at once, before the loading screen exists, and the pointer is kept to
    // recognise the texture later.
    qe::Texture2D* early = qe::TextureCache::getInstance()->addImage("gamesheet1.pvr.ccz");
    ASSERT_NE(early, nullptr);
    qe::Scene* loading = LoadingLayer::createScene();
    qe::Director::getInstance()->runWithScene(loading);
    // Even a picture that needs no loading is reported in a later frame. If it were reported
    // during the request, its atlas would be registered by now.
    EXPECT_EQ(frame(kGameSheetFrame), nullptr) << "completions never come inside the request";
    // Four frames cover the four pictures, whatever place the cached one takes among them.
    frames(4);
    ASSERT_NE(frame(kGameSheetFrame), nullptr);
    EXPECT_EQ(frame(kGameSheetFrame)->getTexture(), early);
    ASSERT_NE(frame(kBalloonFrame), nullptr);
    EXPECT_EQ(frame(kBalloonFrame)->getTexture(), texture("balloon.pvr.ccz"));
    ASSERT_NE(frame(kPlayerFrame), nullptr);
    EXPECT_EQ(frame(kPlayerFrame)->getTexture(), texture("player.png"));
}

TEST_F(Screens, AMissingPictureStillCountsAndTheTitleFollows) {
    struct Case {
        const char* missing;
        const char* lostFrame; // none: the picture had no atlas
    };
    // Two pictures with an atlas and one without. In the last case no sprite frame may be lost,
    // only the log line tells of the failure.
    const Case cases[] = {
        {"balloon.pvr.ccz", kBalloonFrame},
        {"player.png", kPlayerFrame},
        {"sight_shadow.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Clears the links of the previous round, which would stop the new ones from being made.
        // Only the links are deleted, not the assets they lead to.
        fs::remove_all(temp / "assets");
        useAssets(assetsWithout(c.missing));
        // Must follow the change of root: a picture still cached from the round before would be
        // found there, and its missing file would never be noticed.
        clearCaches();
        progress.clear();
        qe::Director::getInstance()->reset();

        qe::Scene* loading = LoadingLayer::createScene();
        qe::Director::getInstance()->runWithScene(loading);
        std::vector<std::string> shown;
        // A failed load counts as a full quarter, so the same three percentages appear whichever
        // picture is missing.
        for (int i = 0; i < 3; ++i) {
            frames(1);
            ASSERT_NE(counter(loading), nullptr);
            shown.push_back(counter(loading)->getString());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"25%", "50%", "75%"}));
        // One frame for the fourth completion and 61 for the change to the title, as in the first
        // test.
        frames(62);
        qe::Scene* title = qe::Director::getInstance()->getRunningScene();
        ASSERT_NE(title, nullptr);
        EXPECT_NE(dynamic_cast<MainMenuLayer*>(title->getChildren().front()), nullptr);

        bool logged = false;
        for (const std::string& line : progress)
            logged = logged || line.find(std::string(c.missing) + " missing") != std::string::npos;
        EXPECT_TRUE(logged);
        for (const char* atlasFrame : {kBalloonFrame, kPlayerFrame, kGameSheetFrame}) {
            // The null check comes first because a std::string can't be compared with a null
            // pointer. For the sight picture it makes lost false for all three atlases.
            bool lost = c.lostFrame && std::string(atlasFrame) == c.lostFrame;
            EXPECT_EQ(frame(atlasFrame) == nullptr, lost) << atlasFrame;
        }
    }
}

TEST_F(Screens, ALoadingScreenGoneBeforeItsPicturesHearsNothing) {
    // Another scene takes over at the end of the first frame, after the first completion; the
    // loading screen dies with its scene while three atlases' loads are still queued, and the
    // first map's ground pictures after them.
    qe::TileMapInfo first;
    ASSERT_TRUE(qe::TileMapInfo::load(GameScene::kFirstMap, first));
    // Counts the tilesets that have a picture and no colour key, which are the ones expected in
    // the queue behind the atlases. Each match adds 1, and the check that follows makes sure the
    // map contributes something to the sum.
    size_t ground = 0;
    for (const qe::TilesetInfo& tileset : first.tilesets)
        ground += !tileset.imagePath.empty() && !tileset.hasColorKey;
    EXPECT_GT(ground, 0u);
    qe::Director::getInstance()->runWithScene(LoadingLayer::createScene());
    qe::Scene* plain = qe::Scene::create();
    // The replacement takes effect at the end of the next frame, so the loading screen still hears
    // one completion. Of its four pictures three are then pending, plus the ground pictures.
    qe::Director::getInstance()->replaceScene(plain);
    frames(1);
    EXPECT_EQ(progress.size(), 1u);
    EXPECT_EQ(qe::TextureCache::getInstance()->getPendingCount(), 3u + ground);

    // Long enough to empty the queue and to outlast the second in which a living loading screen
    // would have gone to the title.
    frames(70);
    EXPECT_EQ(qe::TextureCache::getInstance()->getPendingCount(), 0u);
    EXPECT_EQ(progress.size(), 1u) << "the later completions went to nobody";
    EXPECT_EQ(qe::Director::getInstance()->getRunningScene(), plain) << "no fade to a title nobody asked for";
}

TEST_F(Screens, TheJoystickBoxShowsAndFlipsWhatIsStored) {
    struct Case {
        const char* title;
        bool present;
        int stored;
        unsigned int shown;
        int afterToggle;
    };
    // The box has two states, so a stray value is shown as floating and replaced at the first
    // touch: a stored 5 shows 1, the touch stores 0, and the next touch stores 1. The 5 never
    // comes back.
    const Case cases[] = {
        {"absent (first run)", false, 0, 0, 1},
        {"fixed", true, 0, 0, 1},
        {"floating", true, 1, 1, 0},
        // The controls take any value but 0 for the floating joystick, so the box does too.
        {"stray positive", true, 5, 1, 0},
        {"stray negative", true, -2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Without the file and with a fresh read, the key is really absent in the first case and
        // carries nothing over from the case before.
        fs::remove(temp / "writable" / "settings.txt");
        qe::UserDefault::getInstance()->reload();
        if (c.present) qe::UserDefault::getInstance()->setIntegerForKey(settings::kControllerState, c.stored);

        SettingScene* screen = SettingScene::create();
        ASSERT_NE(screen, nullptr);
        qe::MenuItemToggle* box = nullptr;
        // The box sits one level below the screen's own children, so each child is asked for the
        // tag.
        for (qe::Node* child : screen->getChildren())
            if (qe::Node* found = child->getChildByTag(SettingScene::kTagJoystickBox))
                box = dynamic_cast<qe::MenuItemToggle*>(found);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getSelectedIndex(), c.shown);

        // Activating the item does what a touch would, without coordinates: it flips the box and
        // stores the value.
        box->activate();
        EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kControllerState),
                  c.afterToggle);
        EXPECT_EQ(box->getSelectedIndex(), static_cast<unsigned int>(c.afterToggle)) << "box and store agree";
        box->activate();
        EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kControllerState),
                  1 - c.afterToggle);
    }
}

// The desktop's whole-multiples box: only a stored 1 ticks it (what the window reads), and a
// touch stores the other value at once. Without a window (Android) the row is absent and back
// closes up under the auto-forward row.
TEST_F(Screens, TheWholePixelsRowShowsAndFlipsWhatIsStoredOnlyWhereThereIsAWindow) {
    struct Case {
        const char* title;
        bool present;
        int stored;
        unsigned int shown;
        int afterToggle;
    };
    // The index runs against the stored value here: a stored 1 shows index 0, the ticked picture,
    // and anything else shows index 1. A stray 5 is therefore unticked, and the first touch stores
    // 1, the second 0.
    const Case cases[] = {
        {"absent (first run)", false, 0, 1, 1},
        {"on", true, 1, 0, 0},
        {"off", true, 0, 1, 1},
        {"stray", true, 5, 1, 1},
    };
    // Gives none when no child holds the tag, which is how the missing row is recognised further
    // down.
    auto find = [](SettingScene* screen, int tag) -> qe::Node* {
        for (qe::Node* child : screen->getChildren())
            if (qe::Node* found = child->getChildByTag(tag)) return found;
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        fs::remove(temp / "writable" / "settings.txt");
        qe::UserDefault::getInstance()->reload();
        if (c.present)
            qe::UserDefault::getInstance()->setIntegerForKey(settings::kWindowWholePixels, c.stored);

        // The argument says whether there is a window, so both layouts can be tested on one
        // machine.
        SettingScene* screen = SettingScene::create(true);
        ASSERT_NE(screen, nullptr);
        auto* box = dynamic_cast<qe::MenuItemToggle*>(find(screen, SettingScene::kTagWholePixels));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getSelectedIndex(), c.shown);
        box->activate();
        EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kWindowWholePixels),
                  c.afterToggle);
        box->activate();
        EXPECT_EQ(qe::UserDefault::getInstance()->getIntegerForKey(settings::kWindowWholePixels),
                  1 - c.afterToggle);
    }

    SettingScene* windowless = SettingScene::create(false);
    ASSERT_NE(windowless, nullptr);
    EXPECT_EQ(find(windowless, SettingScene::kTagWholePixels), nullptr);
    qe::Node* autoBox = find(windowless, SettingScene::kTagAutoForward);
    qe::Node* back = find(windowless, SettingScene::kTagBack);
    ASSERT_TRUE(autoBox && back);
    // Back stands a single 36-unit step below the auto-forward row, so the absent row leaves no
    // gap.
    EXPECT_FLOAT_EQ(back->getPositionY(), autoBox->getPositionY() - 36.0f);
}

TEST_F(Screens, TheBrightnessPageShowsWhatIsStoredAndLiftsTheFrameAsTheSliderMoves) {
    struct Case {
        const char* title;
        const char* stored; // the line in the settings file; none: absent
        float shown;
    };
    // Values outside 0 to 1 go to the nearer end, so -3 shows 0 and 7.5 shows 1. A nan has no
    // nearer end and takes the default.
    const Case cases[] = {
        {"absent (first run)", nullptr, brightness::kDefault},
        {"darkest", "0", 0.0f},
        {"brightest", "1", 1.0f},
        // a broken value is held to the slider's range, not shown as the black it would make
        {"below the range", "-3", 0.0f},
        {"above the range", "7.5", 1.0f},
        {"not a number", "nan", brightness::kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        {
            // The file is written by hand to get text such as "nan" into it. The inner block
            // closes the stream, so the line is on disk before the store reads it again.
            std::ofstream file(temp / "writable" / "settings.txt");
            file << "# quillmoth settings 1\n";
            if (c.stored) file << settings::kBrightness << "\t" << c.stored << "\n";
        }
        qe::UserDefault::getInstance()->reload();
        EXPECT_FLOAT_EQ(brightness::stored(), c.shown);
        BrightnessScene* page = BrightnessScene::create();
        ASSERT_NE(page, nullptr);
        auto* slider = dynamic_cast<qe::Slider*>(page->getChildByTag(BrightnessScene::kTagSlider));
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->getValue(), c.shown);
    }
    // The lift runs from none to the most, and the slider stores and applies at once.
    EXPECT_EQ(brightness::liftFor(0.0f), 0);
    EXPECT_EQ(brightness::liftFor(1.0f), brightness::kMostLift);
    // With both ends fixed above, this checks that the lift grows in between.
    EXPECT_LT(brightness::liftFor(0.25f), brightness::liftFor(0.5f));
    BrightnessScene* page = BrightnessScene::create();
    auto* slider = dynamic_cast<qe::Slider*>(page->getChildByTag(BrightnessScene::kTagSlider));
    slider->setValue(0.8f);
    // The handler is called directly, with the slider already at its new value. The store must
    // then hold 0.8 and the director the lift that belongs to 0.8, without leaving the page.
    page->sliderBrightnessChange(slider, qe::Slider::EventType::ValueChanged);
    EXPECT_FLOAT_EQ(qe::UserDefault::getInstance()->getFloatForKey(settings::kBrightness), 0.8f);
    EXPECT_EQ(qe::Director::getInstance()->getFrameLift(), brightness::liftFor(0.8f));
}

} // namespace
