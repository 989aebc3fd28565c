#include "app/GameApplication.h"

#include "BuildSettings.h"
#include "app/LoadingLayer.h"
#include "app/SoundControl.h"
#include "data/FileOption.h"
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

qe::Size GameApplication::fitDesignSize(float w, float h) {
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
    // The installed database is the only first-run marker: the defaults go in with it, once.
    if (FileOption::isFileExist(destination)) return;
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setIntegerForKey(settings::kLastSaveId, 0);
    FileOption::copyData(source, destination);
    store->setFloatForKey(settings::kMusicVolume, 0.4f);
    store->setFloatForKey(settings::kEffectVolume, 0.6f);
    store->setFloatForKey(settings::kMapScale, 1.0f);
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
