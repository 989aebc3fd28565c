// What the objects' own life, a save and a load cost the game: the approach checks that run
// every frame, on the map with the most objects and beside an object that keeps asking its flag,
// one whole save from the menu and one whole load of a slot (the story put back, the map built).
//
//   cmake --preset release && cmake --build build/release -j6 --target ambient_bench &&
//   build/release/tests/ambient_bench
//
// Runs the real game scene on the headless clock, over the built asset root and a database of the
// shipped story in a fresh writable folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BuildSettings.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "data/Schema.h"
#include "data/TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"
#include "game/GameScene.h"
#include "tools/dbbuild/DatabaseBuilder.h"
#include "tools/story/StorySource.h"
#include "ui/MenuLayer.h"
#include "util/SettingKeys.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game on one map, as the program runs it headless.
class BenchGame {
public:
    BenchGame(const std::string& map, const std::string& point) {
        qe::setLogToStderr(false);
        Dao::setSqlEcho(nullptr);
        qe::Director* director = qe::Director::getInstance();
        director->reset();
        qe::GLView* view = qe::GLView::create();
        view->setFrameSize(665, 380);
        view->setDesignResolutionSize(665, 380, qe::ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);
        director->setAnimationInterval(1.0 / 60.0);

        qe::FileUtils* files = qe::FileUtils::getInstance();
        files->setAssetRoot(QM_ASSET_ROOT);
        files->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
        files->setWritablePath(folder_.path());
        qe::UserDefault::getInstance()->setFilePath(folder_.file("settings.txt"));
        qe::UserDefault::getInstance()->setFloatForKey(settings::kMapScale, 1.0f);
        qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        for (const char* atlas : {"player.plist", "balloon.plist", "gamesheet1.plist"})
            qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
        qe::AudioEngine::getInstance()->useBackend(
            std::make_unique<qe::SilentAudioBackend>([] { return 0.0; }));

        story::StorySource source;
        source.addFolder(std::string(QM_SOURCE_ROOT) + "/content/story");
        dbbuild::Summary summary;
        std::string error;
        ok_ = dbbuild::buildDatabase(source, folder_.file(schema::kDatabaseName), summary, error);
        DBUtil::getInstance()->closeDB_finlally();
        // Every monologue heard: nothing on the box to stop the checks.
        for (int n = 1; n <= 39; ++n)
            Dao::saveItemStatus((n < 10 ? "map0" : "map") + std::to_string(n) + ".tmx_zibai");

        qe::Scene* scene = qe::Scene::create();
        director->runWithScene(scene);
        GameScene::requestStart(map, point);
        game_ = GameScene::create();
        scene->addChild(game_);
        frames(2);
        ok_ = ok_ && game_->tileMap != nullptr;
    }
    ~BenchGame() {
        qe::Director::getInstance()->reset();
        qe::Director::getInstance()->setOpenGLView(nullptr);
        qe::AudioEngine::end();
        DBUtil::getInstance()->closeDB_finlally();
        qe::setLogToStderr(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            qe::Director::getInstance()->mainLoop(kFrame);
    }
    bool ok() const { return ok_; }
    GameScene* game() const { return game_; }
    // The slots, as a save point opens them; none when the menu did not open.
    MenuLayer* slots() const {
        game_->saveData();
        auto* menu = dynamic_cast<MenuLayer*>(game_->getChildByTag(game_->inGameMenuTag));
        return menu && menu->isVisible() ? menu : nullptr;
    }

private:
    TempFolder folder_;
    GameScene* game_ = nullptr;
    bool ok_ = false;
};

// Map 14 has the most objects of any map (seven, five of them drawn); none of them reacts.
void BM_ItemAutoLogicBusiestMap(benchmark::State& state) {
    BenchGame bench("map14.tmx", "d16");
    if (!bench.ok()) return state.SkipWithError("no game");
    for (auto _ : state)
        bench.game()->itemAutoLogic();
}
BENCHMARK(BM_ItemAutoLogicBusiestMap)->Unit(benchmark::kMicrosecond);

// The worst frame: beside the fallen flower of map 5, whose row stays and asks its flag.
void BM_ItemAutoLogicBesideAFallenFlower(benchmark::State& state) {
    BenchGame bench("map05.tmx", "d04");
    if (!bench.ok()) return state.SkipWithError("no game");
    ItemSprite* flower = bench.game()->itemSprites.at("map5_flower2");
    if (!flower) return state.SkipWithError("no flower");
    bench.game()->player->setPosition(flower->pictureSprite->getPosition());
    bench.game()->itemAutoLogic(); // it falls once
    for (auto _ : state)
        bench.game()->itemAutoLogic();
}
BENCHMARK(BM_ItemAutoLogicBesideAFallenFlower)->Unit(benchmark::kMicrosecond);

// A touch on slot 2 in save mode: the slot row and both story copies in one commit, and the
// setting that says which slot to continue.
void BM_WholeSaveFromTheMenu(benchmark::State& state) {
    BenchGame bench("map02.tmx", "a");
    if (!bench.ok()) return state.SkipWithError("no game");
    GameScene* game = bench.game();
    MenuLayer* menu = bench.slots();
    if (!menu) return state.SkipWithError("no menu");
    for (auto _ : state) {
        menu->chooseRow(1);
        state.PauseTiming();
        if (!menu->getNotice().empty()) return state.SkipWithError("the save failed");
        // "保存成功！" closed the menu; the box goes and the save point opens it again.
        game->dialogSprite->setVisible(false);
        game->saveData();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeSaveFromTheMenu)->Unit(benchmark::kMillisecond);

// A touch on a written slot in load mode: the story copied back, the map dropped, the saved map
// built with its objects and the player at the saved place. Map 7 has the most objects of the
// maps with a save point (six, five of them drawn).
void BM_WholeLoadOfASlot(benchmark::State& state) {
    BenchGame bench("map07.tmx", "a");
    if (!bench.ok()) return state.SkipWithError("no game");
    GameScene* game = bench.game();
    MenuLayer* menu = bench.slots();
    if (!menu) return state.SkipWithError("no menu");
    menu->chooseRow(0);
    game->dialogSprite->setVisible(false);
    for (auto _ : state) {
        if (!game->restart(1) || !game->tileMap) return state.SkipWithError("the load failed");
        state.PauseTiming();
        bench.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeLoadOfASlot)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
