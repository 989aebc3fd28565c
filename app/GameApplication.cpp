#include "app/GameApplication.h"

#include "app/Brightness.h"

#include "BuildSettings.h"
#include "app/LoadingLayer.h"
#include "app/SoundControl.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/DatabaseInstall.h"
#include "data/StorageNotice.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"
#include "util/SettingKeys.h"

namespace {
constexpr float kDesignWidth = 665.0f;
constexpr float kDesignHeight = 380.0f;
} // namespace

// Returns a size with the window's aspect that is never smaller than 665 x 380 on either side. The
// base aspect is 1.75: a 1280 x 720 window is wider and gives about 675.6 x 380, while 1024 x 768
// is narrower and gives 665 x 498.75.
qe::Size GameApplication::fitDesignSize(float w, float h) {
    // A window without area has no usable aspect, and a zero height would divide by zero below.
    if (w <= 0.0f || h <= 0.0f) return qe::Size(kDesignWidth, kDesignHeight);
    float aspect = w / h;
    float design = kDesignWidth / kDesignHeight;
    if (aspect > design) return qe::Size(kDesignHeight * w / h, kDesignHeight);
    if (aspect < design) return qe::Size(kDesignWidth, kDesignWidth / aspect);
    return qe::Size(kDesignWidth, kDesignHeight);
}

void GameApplication::installOnFirstRun() {
    qe::FileUtils* files = qe::FileUtils::getInstance();
    std::string source = files->fullPathForFilename(kDatabaseName);
    std::string destination = files->getWritablePath() + kDatabaseName;
    storage::resetNotices();
    qe::UserDefault* store = qe::UserDefault::getInstance();
    // Only a database that is not there at all makes a first run: the defaults go in with it,
    // once. One that is there is never overwritten (see DatabaseInstall).
    bool firstRun = !install::databaseExists(destination);
    if (firstRun) store->setIntegerForKey(settings::kLastSaveId, 0);
    install::Result result = install::ensureDatabase(source, destination);
    // The check's connection is the game's: the key is derived once per launch, before any frame.
    DBUtil::getInstance()->adopt(result.connection.release());
    if (firstRun) {
        store->setFloatForKey(settings::kMusicVolume, 0.4f);
        store->setFloatForKey(settings::kEffectVolume, 0.6f);
        store->setFloatForKey(settings::kMapScale, 1.0f);
    }
    if (!result.movedTo.empty()) {
        // The fresh database has only empty slots: resuming the old one would load nothing.
        store->setIntegerForKey(settings::kLastSaveId, 0);
        storage::setLaunchNotice(storage::Notice::DatabaseMovedAside, result.movedTo + ": " + result.why);
    } else if (!result.usable) {
        storage::setLaunchNotice(storage::Notice::CannotRead, result.why);
    } else if (!result.writable) {
        storage::setLaunchNotice(storage::Notice::CannotSave, result.why);
    }
    if (result.usable && result.movedTo.empty()) preferNewestSave();
}

void GameApplication::preferNewestSave() {
    // The database says which save committed last; the setting is written only after it, so a
    // save cut short there (or a settings file that could not be written) leaves it behind.
    qe::UserDefault* store = qe::UserDefault::getInstance();
    const int newest = Dao::newestSave();
    const int named = store->getIntegerForKey(settings::kLastSaveId);
    if (newest < 1 || newest == named) return;
    QE_LOG("launch", "%s names slot %d, but the newest save is slot %d: continuing that one",
           settings::kLastSaveId, named, newest);
    store->setIntegerForKey(settings::kLastSaveId, newest);
}

bool GameApplication::applicationDidFinishLaunching() {
    qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
    qe::Director* director = qe::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(qe::GLView::createWithTitle(QM_DISPLAY_TITLE));
    director->setProjection(qe::Director::Projection::TwoD);

    qe::GLView* view = director->getOpenGLView();
    qe::Size window = director->getWinSize();
    qe::Size design = fitDesignSize(window.width, window.height);
    view->setDesignResolutionSize(design.width, design.height, qe::ResolutionPolicy::NoBorder);

    qe::FileUtils::getInstance()->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    installOnFirstRun();
    brightness::apply();

    qe::UserDefault* store = qe::UserDefault::getInstance();
    SoundControl::setVolumes(store->getFloatForKey(settings::kMusicVolume),
                             store->getFloatForKey(settings::kEffectVolume));

    director->runWithScene(LoadingLayer::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    qe::Director::getInstance()->stopAnimation();
    SoundControl::pauseMusic();
}

void GameApplication::applicationWillEnterForeground() {
    qe::Director::getInstance()->startAnimation();
    SoundControl::resumeMusic();
}
