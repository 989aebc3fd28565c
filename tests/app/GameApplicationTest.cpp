/*
 * Starts the game application in-process over temporary asset and writable folders, then reads
 * what a launch leaves in the engine's singletons and on disk: design size, settings, volumes, the
 * installed database and the storage notice. The Launch fixture points the singletons at its
 * folders, and its launch() stands for one start of the program, so a test that calls it twice
 * plays a second run over the same files. Singletons outlive a test, so the fixture resets the
 * director and the audio engine on both sides of each case. The last test has no fixture and calls
 * only the step that picks the save to continue, over a copy of the built database.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/MainMenuLayer.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/Files.h"
#include "data/StorageNotice.h"
#include "data/TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "ui/StorageNoticeLabel.h"
#include "util/SettingKeys.h"

namespace {

// The two folders keep what ships apart from what the player's device holds. A test sets up a
// situation by writing files into either one before it calls launch(), and both start out empty
// for each test.
class Launch : public ::testing::Test {
protected:
    // The folder checks come first because an empty path would become "/" below, and the tests
    // would then write at the root of the file system. A failed assertion here also keeps the test
    // body from running.
    void SetUp() override {
        ASSERT_FALSE(assetsFolder_.path().empty());
        ASSERT_FALSE(writableFolder_.path().empty());
        assets = assetsFolder_.path() + "/";
        writable = writableFolder_.path() + "/";
        auto* files = qe::FileUtils::getInstance();
        files->setAssetRoot(assets);
        files->setWritablePath(writable);
        qe::UserDefault::getInstance()->setFilePath(writable + "settings.txt");
        qe::Director::getInstance()->reset();
        qe::AudioEngine::end();
        qe::AudioEngine::getInstance()->selectBackend(qe::AudioEngine::BackendKind::Silent);
    }
    // gtest runs this before it destroys the fixture's members, so audio and scenes are shut down
    // while the folder objects still exist.
    void TearDown() override {
        qe::AudioEngine::end();
        qe::Director::getInstance()->reset();
        qe::Director::getInstance()->setOpenGLView(nullptr);
    }
    // One launch in a "process": a fresh view of the given frame size, a fresh read of the store.
    void launch(float w, float h) {
        qe::Director::getInstance()->reset();
        qe::GLView* v = qe::GLView::create();
        v->setFrameSize(w, h);
        qe::Director::getInstance()->setOpenGLView(v);
        // Whatever a test set between two launches has to be in the settings file by now, or the
        // second launch won't see it.
        qe::UserDefault::getInstance()->reload();
        // The application object ends with this call. What the tests check afterwards is held by
        // the singletons and the files.
        GameApplication app;
        EXPECT_TRUE(app.applicationDidFinishLaunching());
    }
    // The database the build ships, as the asset the launch installs; its bytes.
    std::string shipDatabase() {
        // The copy goes into the asset folder and not the writable one, so putting the database in
        // place is still left to the launch.
        std::string bytes = readFile(std::string(QM_TEST_ASSET_ROOT) + "/" + GameApplication::kDatabaseName);
        writeFile(assets + GameApplication::kDatabaseName, bytes);
        return bytes;
    }
    TempFolder assetsFolder_{"qm-app-"}, writableFolder_{"qm-app-"};
    std::string assets, writable;
};

} // namespace

TEST(GameApplicationFit, DesignSizeFollowsTheScreenAspect) {
    struct Case {
        float w, h, designW, designH;
    };
    // The design size starts from 665 x 380, an aspect of 1.75, and grows on one side only. 1920 x
    // 1080 is wider (1.778), so the height stays 380 and the width becomes 675.56; 1024 x 768 is
    // narrower (1.333), so the width stays 665 and the height becomes 498.75. 1330 x 760 has
    // exactly the base aspect and changes neither side.
    const std::vector<Case> cases = {
        {1920, 1080, 380.0f * 1920 / 1080, 380},
        {1024, 768, 665, 665.0f / (1024.0f / 768.0f)},
        {1330, 760, 665, 380},
        {665, 380, 665, 380},
    };
    for (const auto& c : cases) {
        qe::Size s = GameApplication::fitDesignSize(c.w, c.h);
        EXPECT_NEAR(s.width, c.designW, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(s.height, c.designH, 1e-3) << c.w << "x" << c.h;
    }
    // Plain numbers beside the table, whose expected values repeat the formula and would share a
    // mistake made in it.
    EXPECT_NEAR(GameApplication::fitDesignSize(1920, 1080).width, 675.56f, 0.01f);
    EXPECT_NEAR(GameApplication::fitDesignSize(1024, 768).height, 498.75f, 0.01f);
}

TEST_F(Launch, FitsTheScreenSetsTheSearchOrderAndTheFrameRate) {
    launch(1920, 1080);
    qe::Director* d = qe::Director::getInstance();
    EXPECT_NEAR(d->getWinSize().width, 675.56f, 0.01f);
    EXPECT_NEAR(d->getVisibleSize().width, d->getWinSize().width, 0.01f) << "nothing is cut off";
    EXPECT_NEAR(d->getVisibleOrigin().x, 0.0f, 0.01f);
    EXPECT_EQ(qe::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"fonts", "images", "sounds", "maps", "daojus"}));
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(d->isDisplayStats());
    ASSERT_NE(d->getRunningScene(), nullptr);
}

TEST_F(Launch, FirstRunInstallsOnceAndSecondRunKeepsTheSettings) {
    const std::string shipped = shipDatabase();
    ASSERT_FALSE(shipped.empty());
    launch(665, 380);
    auto* store = qe::UserDefault::getInstance();
    EXPECT_EQ(readFile(writable + GameApplication::kDatabaseName), shipped);
    EXPECT_EQ(store->getIntegerForKey(settings::kLastSaveId), 0);
    EXPECT_FLOAT_EQ(store->getFloatForKey(settings::kMusicVolume), 0.4f);
    EXPECT_FLOAT_EQ(store->getFloatForKey(settings::kEffectVolume), 0.6f);
    EXPECT_FLOAT_EQ(store->getFloatForKey(settings::kMapScale), 1.0f);
    // A getter's value wouldn't show whether the key exists, so absence is asked for directly.
    EXPECT_FALSE(store->hasKey(settings::kControllerState));
    EXPECT_FALSE(store->hasKey(settings::kGameOverFlag));

    // The player turns the music down; the next launch copies nothing and overwrites nothing.
    store->setFloatForKey(settings::kMusicVolume, 0.1f);
    // The asset now differs from the installed file. With the same bytes in both, a second copy
    // would go unnoticed.
    writeFile(assets + GameApplication::kDatabaseName, "a newer asset");
    launch(665, 380);
    EXPECT_FLOAT_EQ(qe::UserDefault::getInstance()->getFloatForKey(settings::kMusicVolume), 0.1f);
    EXPECT_EQ(readFile(writable + GameApplication::kDatabaseName), shipped);
}

TEST_F(Launch, MissingDatabaseAssetInstallsNothing) {
    // No asset: no empty file may pass for an installed database on the next launch.
    launch(665, 380);
    // Opening the file tells a missing database from an empty one, which a comparison of contents
    // might not.
    std::FILE* f = std::fopen((writable + GameApplication::kDatabaseName).c_str(), "rb");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
    // The default volumes are stored even though no database could be installed.
    EXPECT_FLOAT_EQ(qe::UserDefault::getInstance()->getFloatForKey(settings::kMusicVolume), 0.4f);
    // Once the asset is there the install happens after all.
    const std::string shipped = shipDatabase();
    launch(665, 380);
    EXPECT_EQ(readFile(writable + GameApplication::kDatabaseName), shipped);
}

TEST_F(Launch, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    launch(665, 380);
    // A second application object can take over here because what it stops and restarts is the
    // shared director, not something the launched object kept.
    GameApplication app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(qe::Director::getInstance()->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(qe::Director::getInstance()->isAnimating());
}

TEST_F(Launch, StoredVolumesReachTheAudioEngine) {
    shipDatabase();
    launch(665, 380);
    auto* audio = qe::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.6f);

    // Settings cleared while the database stayed: both volumes are 0.
    std::remove((writable + "settings.txt").c_str());
    // The defaults belong to a launch that finds no database. This one finds it installed, so it
    // writes no 0.4 and 0.6, and the missing volumes read as 0.
    launch(665, 380);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
}

TEST_F(Launch, BackgroundPausesOnlyTheMusic) {
    shipDatabase();
    writeFile(assets + "bgm2.mp3", "not decoded by the silent backend");
    writeFile(assets + "step.mp3", "nor this");
    launch(665, 380);
    auto* audio = qe::AudioEngine::getInstance();
    audio->playBackgroundMusic("bgm2.mp3");
    // The effect loops so that it is still listed after the switch to the background; the check
    // below counts looping effects.
    audio->playEffect("step.mp3", true);
    GameApplication app;
    app.applicationDidEnterBackground();
    qe::SilentAudioBackend* silent = audio->getSilentBackend();
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(silent->isMusicPaused());
    EXPECT_EQ(silent->getLoopingEffects().size(), 1u) << "effects run out by themselves";
    app.applicationWillEnterForeground();
    EXPECT_FALSE(silent->isMusicPaused());
}

TEST_F(Launch, AnUnusableDatabaseIsKeptAsideAndTheTitleScreenSaysSo) {
    const std::string shipped = shipDatabase();
    writeFile(writable + GameApplication::kDatabaseName, "a power cut ate these pages");
    auto* store = qe::UserDefault::getInstance();
    // Two settings with different fates: the save number points into the database that is about to
    // be replaced and must fall back to 0, while the volume has nothing to do with it and must
    // stay.
    store->setIntegerForKey(settings::kLastSaveId, 3);
    store->setFloatForKey(settings::kMusicVolume, 0.1f);
    launch(665, 380);

    EXPECT_EQ(storage::launchNotice(), storage::Notice::DatabaseMovedAside) << storage::launchDetail();
    EXPECT_EQ(readFile(writable + GameApplication::kDatabaseName), shipped);
    EXPECT_EQ(store->getIntegerForKey(settings::kLastSaveId), 0) << "the fresh slots are empty";
    EXPECT_FLOAT_EQ(store->getFloatForKey(settings::kMusicVolume), 0.1f) << "no setting is reset";
    bool kept = false;
    // The name the old file gets has a varying end, so the folder is searched by prefix, and the
    // bytes prove that it is the damaged file that was kept.
    for (const auto& entry : std::filesystem::directory_iterator(writable)) {
        if (entry.path().filename().string().rfind("quillmoth.sqlite3.unusable-", 0) == 0)
            kept = readFile(entry.path().string()) == "a power cut ate these pages";
    }
    EXPECT_TRUE(kept);

    // The title screen tells it once.
    qe::Scene* title = MainMenuLayer::createScene();
    ASSERT_NE(title, nullptr);
    qe::Node* layer = title->getChildren().at(0);
    auto* line = dynamic_cast<qe::Label*>(layer->getChildByName(StorageNoticeLabel::kName));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), storage::noticeText(storage::Notice::DatabaseMovedAside));
    // Building the first title used the notice up, so a second one in the same run gets no label.
    qe::Scene* again = MainMenuLayer::createScene();
    EXPECT_EQ(again->getChildren().at(0)->getChildByName(StorageNoticeLabel::kName), nullptr);

    // The next launch finds a usable database and has nothing to say.
    launch(665, 380);
    EXPECT_EQ(storage::launchNotice(), storage::Notice::None);
}

// A save number recorded in the database wins over the setting, and the setting stands only when
// nothing is recorded. With 4 recorded and 2 in the settings the launch continues 4; with 0
// recorded and 5 in the settings it keeps 5.
TEST(LaunchSlot, TheNewestCommittedSaveIsContinuedWhateverTheSettingSays) {
    struct Case {
        const char* name;
        int newest;    // the save the database recorded last (0: none)
        int setting;   // LAST_SAVE_ID as the file holds it
        int continued; // LAST_SAVE_ID after the launch
    } cases[] = {
        {"the setting written after the save", 4, 4, 4},
        {"killed between the commit and the settings", 4, 2, 4},
        {"a first save killed before the settings", 3, 0, 3},
        {"a database from before the record", 0, 5, 5},
        {"never saved", 0, 0, 0},
    };
    TempFolder folder;
    qe::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setFilePath(folder.path() + "/settings.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before its file is swapped, or the next save could go through a connection to the
        // removed database. The removal must also precede the copy, since copy_file refuses an
        // existing target.
        DBUtil::getInstance()->closeDB_finlally();
        std::filesystem::remove(folder.path() + "/" + GameApplication::kDatabaseName);
        std::filesystem::copy_file(std::string(QM_TEST_ASSET_ROOT) + "/" + GameApplication::kDatabaseName,
                                   folder.path() + "/" + GameApplication::kDatabaseName);
        if (c.newest > 0) {
            SaveData data(c.newest, "t", "map02.tmx", 1, 2, 1, "");
            ASSERT_TRUE(Dao::saveGame(&data));
        }
        store->setIntegerForKey(settings::kLastSaveId, c.setting);
        // Reading the file back makes the setting come from disk, as it would in a new process;
        // the second reload below shows the same for the result.
        store->reload();
        GameApplication::preferNewestSave();
        EXPECT_EQ(store->getIntegerForKey(settings::kLastSaveId), c.continued);
        store->reload();
        EXPECT_EQ(store->getIntegerForKey(settings::kLastSaveId), c.continued) << "and written";
    }
    DBUtil::getInstance()->closeDB_finlally();
}
