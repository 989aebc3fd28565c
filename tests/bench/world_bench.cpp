// What the game world costs, on the headless software renderer at 665 x 380 over the built
// assets:
//  - a map switch's build (resetGameLayer without its fades) on every map the story builds on
//    arrival, each switching from the one before: the median over the maps and the worst one;
//  - the game scene's whole frame on the map that draws the most, against the same frame's draw
//    calls replayed straight to SDL;
//  - the game's own logic of a frame there (the walk with its tile tests), and the whole frame
//    without drawing.
// Medians of rounds. `--quick` runs one short round of each, for ctest to see that it still runs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/DBUtil.h"
#include "data/Dao.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMap.h"
#include "game/GameScene.h"
#include "platform/desktop/BenchClock.h"
#include "platform/desktop/RawBackend.h"
#include "platform/desktop/ScratchFolder.h"
#include "platform/desktop/Views.h"
#include "rules/MapRules.h"
#include "util/SettingKeys.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using qe::desktop::median;
using qe::desktop::nowMs;

// The first entry point of a map, as its file lists them.
std::string firstPoint(const std::string& map) {
    qe::TileMap* m = qe::TileMap::create(map);
    if (!m) return std::string();
    for (const qe::Value& v : m->findObjectGroup("objects")->getObjects())
        if (v.asValueMap().get("shape").asString() == "point") return v.asValueMap().get("name").asString();
    return std::string();
}

void build(GameScene* game, const std::string& map, const std::string& point) {
    game->currentMapName = map;
    game->entryPointName = point;
    game->resetGameLayer();
}

} // namespace

int main(int argc, char** argv) {
    bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 1 : 7;
    const int framesPerRound = quick ? 5 : 60;

    qe::setLogToStderr(false);
    qe::desktop::ScratchFolder folder;
    if (!folder.make("qm-world-bench-")) return 1;
    const std::string& writable = folder.path();
    qe::FileUtils* files = qe::FileUtils::getInstance();
    files->setAssetRoot(QM_ASSET_ROOT);
    files->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
    files->setWritablePath(writable);
    fs::copy_file(std::string(QM_ASSET_ROOT) + "/quillmoth.sqlite3", writable + "/quillmoth.sqlite3");
    qe::UserDefault::getInstance()->setFilePath(writable + "/settings.txt");
    qe::UserDefault::getInstance()->setFloatForKey(settings::kMapScale, 1.0f);
    Dao::setSqlEcho(nullptr);
    qe::AudioEngine::getInstance()->selectBackend(qe::AudioEngine::BackendKind::Silent);
    // Every monologue heard: its balloon and its box would stop the walk that is timed.
    for (int n = 1; n <= 39; ++n) {
        char flag[32];
        std::snprintf(flag, sizeof flag, "map%02d.tmx_zibai", n);
        Dao::saveItemStatus(flag);
    }
    qe::TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
    // What the loading screen leaves in the caches.
    for (const char* atlas : {"player.plist", "balloon.plist", "gamesheet1.plist"})
        qe::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    qe::TextureCache::getInstance()->addImage("sight_shadow.png");

    qe::Director* director = qe::Director::getInstance();
    auto* view = qe::desktop::HeadlessView::create(665, 380, "world bench");
    if (!view) return 1;
    view->setDesignResolutionSize(665, 380, qe::ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);
    qe::Scene* scene = qe::Scene::create();
    director->runWithScene(scene);
    GameScene::requestStart("map01.tmx", "a");
    GameScene* game = GameScene::create();
    scene->addChild(game);
    director->mainLoop(kFrame);

    // ---- the builds ---------------------------------------------------------------------------
    std::vector<std::string> maps;
    for (int n = 1; n <= 39; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "map%02d.tmx", n);
        if (rules::buildsOnArrival(name)) maps.push_back(name);
    }
    if (quick) maps.resize(3);
    std::vector<std::string> points;
    for (const std::string& m : maps)
        points.push_back(firstPoint(m));
    std::vector<std::vector<double>> perMap(maps.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < maps.size(); ++i) {
            double t0 = nowMs();
            build(game, maps[i], points[i]);
            perMap[i].push_back(nowMs() - t0);
            director->mainLoop(kFrame); // the pool drains, as between two switches
        }
    }
    // The first round decodes every picture once: a first visit.
    std::vector<double> firstVisits;
    for (const std::vector<double>& times : perMap)
        firstVisits.push_back(times.front());
    std::vector<double> builds;
    std::vector<size_t> slowest;
    for (size_t i = 0; i < maps.size(); ++i) {
        builds.push_back(median(perMap[i]));
        slowest.push_back(i);
    }
    std::sort(slowest.begin(), slowest.end(), [&](size_t a, size_t b) { return builds[a] > builds[b]; });
    size_t worst = slowest.front();

    // ---- the heaviest frame -----------------------------------------------------------------------
    size_t heaviest = 0;
    int mostCalls = 0;
    for (size_t i = 0; i < maps.size(); ++i) {
        build(game, maps[i], points[i]);
        for (int f = 0; f < 3; ++f)
            director->mainLoop(kFrame);
        int calls = director->getRenderer()->getDrawCalls();
        if (calls > mostCalls) {
            mostCalls = calls;
            heaviest = i;
        }
    }
    build(game, maps[heaviest], points[heaviest]);
    for (int f = 0; f < 30; ++f)
        director->mainLoop(kFrame);
    std::vector<qe::Renderer::DrawRecord> list;
    director->getRenderer()->setRecord(&list);
    director->mainLoop(kFrame);
    director->getRenderer()->setRecord(nullptr);
    // The raw side draws in the formats SDL draws this list fastest in: the backend's limit.
    std::string formats;
    std::unique_ptr<qe::desktop::RawBackend> rawSide =
        qe::desktop::fastestRaw(list, static_cast<int>(view->getFrameSize().width),
                                static_cast<int>(view->getFrameSize().height), framesPerRound, formats);
    if (!rawSide) return 1;
    std::vector<double> engine, raw;
    for (int round = 0; round < rounds; ++round) {
        double t0 = nowMs();
        for (int f = 0; f < framesPerRound; ++f)
            director->mainLoop(kFrame);
        double t1 = nowMs();
        for (int f = 0; f < framesPerRound; ++f)
            rawSide->draw(list);
        double t2 = nowMs();
        engine.push_back((t1 - t0) / framesPerRound);
        raw.push_back((t2 - t1) / framesPerRound);
    }

    // ---- the logic of a frame ---------------------------------------------------------------------
    // The player walks to and fro; each frame is one report of the controls, as they make it.
    const qe::Vec2 ways[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<double> walk, logic;
    director->setDrawingEnabled(false);
    // Map 39, built on the way, hid the controls for its ending; this walk is an ordinary one.
    game->inputLayer->setVisible(true);
    game->headButton->setVisible(true);
    int steps = 0;
    for (int round = 0; round < rounds; ++round) {
        double spent = 0.0;
        double t0 = nowMs();
        for (int f = 0; f < framesPerRound; ++f) {
            qe::Vec2 before = game->player->getPosition();
            double s0 = nowMs();
            game->updatingPosition(ways[(f / 15) % 4]);
            spent += nowMs() - s0;
            steps += game->player->getPosition() != before ? 1 : 0;
            director->mainLoop(kFrame);
        }
        logic.push_back((nowMs() - t0) / framesPerRound);
        walk.push_back(spent / framesPerRound);
    }

    bool walked = steps > 0;

    double e = median(engine), r = median(raw);
    std::printf("world bench: %zu maps built on arrival, %d round(s), 665 x 380 software renderer\n",
                maps.size(), rounds);
    std::printf("map switch build: median %.2f ms, worst %.2f ms (%s) (goal under 10); then", median(builds),
                builds[worst], maps[worst].c_str());
    for (size_t k = 1; k < std::min<size_t>(4, slowest.size()); ++k)
        std::printf(" %s %.2f", maps[slowest[k]].c_str(), builds[slowest[k]]);
    std::printf("\n");
    std::printf("the same on a first visit (pictures decoded): median %.2f ms, worst %.2f ms\n",
                median(firstVisits), *std::max_element(firstVisits.begin(), firstVisits.end()));
    std::printf("steps taken in the walk: %d\n", steps);
    std::printf("heaviest map: %s, %d draw calls, %zu recorded\n", maps[heaviest].c_str(), mostCalls,
                list.size());
    std::printf("game frame: %.3f ms, raw SDL (%s): %.3f ms, ratio %.3f (goal at most 1.2)\n", e,
                formats.c_str(), r, r > 0 ? e / r : 0.0);
    std::printf(
        "walk and tile tests of a frame: %.4f ms; the whole frame without drawing: %.4f ms (goal under "
        "0.8)%s\n",
        median(walk), median(logic), walked ? "" : "; the player did not move, so this timed no step");
    std::fflush(stdout);

    director->reset();
    director->setOpenGLView(nullptr);
    qe::AutoreleasePool::getInstance()->clear();
    DBUtil::getInstance()->closeDB_finlally();
    return 0;
}
