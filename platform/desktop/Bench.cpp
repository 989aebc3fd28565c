#include "platform/desktop/Bench.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unordered_map>
#include <vector>

#include "BuildSettings.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/codec/Png.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileMap.h"
#include "platform/desktop/BenchClock.h"
#include "platform/desktop/HeavyFrames.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/RawBackend.h"
#include "platform/desktop/ScratchFolder.h"
#include "platform/desktop/Views.h"

namespace qe {
namespace desktop {

namespace {

constexpr int kSprites = 2000;
constexpr int kMapTiles = 100;
constexpr int kLayers = 4;
// Short rounds, many of them: the machine's other load drifts less within a round.
constexpr int kRounds = 15;
constexpr int kFramesPerRound = 20;

// A 256 x 256 sheet of 64 cells of 32 x 32, each a framed block of its own colour, partly clear.
Texture2D* makeSheet(uint32_t seed) {
    std::vector<uint8_t> px(256 * 256 * 4);
    std::mt19937 rng(seed);
    for (int cell = 0; cell < 64; ++cell) {
        uint8_t r = static_cast<uint8_t>(rng()), g = static_cast<uint8_t>(rng()),
                b = static_cast<uint8_t>(rng());
        int cx = (cell % 8) * 32, cy = (cell / 8) * 32;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                uint8_t* p = &px[((cy + y) * 256 + cx + x) * 4];
                bool edge = x == 0 || y == 0 || x == 31 || y == 31;
                bool hole = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 36;
                p[0] = edge ? 20 : r;
                p[1] = edge ? 20 : g;
                p[2] = edge ? 30 : b;
                p[3] = hole ? 0 : 255;
            }
        }
    }
    return Texture2D::createWithRGBA(256, 256, std::move(px));
}

// A 100 x 100 map of four CSV layers over one 64-tile sheet, with flipped tiles among them.
std::string makeMapText(uint32_t seed) {
    std::mt19937 rng(seed);
    std::string t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"100\" "
        "height=\"100\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
        " <tileset firstgid=\"1\" name=\"bench\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"64\" "
        "columns=\"8\">\n  <image source=\"bench_tiles.png\" width=\"256\" height=\"256\"/>\n </tileset>\n";
    for (int layer = 0; layer < kLayers; ++layer) {
        int fill = layer == 0 ? 100 : 30;
        t += " <layer id=\"" + std::to_string(layer + 1) + "\" name=\"layer" + std::to_string(layer) +
             "\" width=\"100\" height=\"100\">\n  <data encoding=\"csv\">\n";
        for (int i = 0; i < kMapTiles * kMapTiles; ++i) {
            uint32_t gid = 0;
            if (static_cast<int>(rng() % 100) < fill) {
                gid = 1 + rng() % 64;
                if (rng() % 8 == 0) gid |= 0x80000000u;
                if (rng() % 16 == 0) gid |= 0x20000000u;
            }
            t += std::to_string(gid);
            if (i + 1 < kMapTiles * kMapTiles) t += (i + 1) % kMapTiles == 0 ? ",\n" : ",";
        }
        t += "\n  </data>\n </layer>\n";
    }
    t += "</map>\n";
    return t;
}

// How long one frame takes: the engine's whole frame, the same calls raw in the fastest formats,
// and the engine's own share (the same frame with every backend call left out).
struct FrameCost {
    double engine = 0, raw = 0, own = 0;
    double ratio = 0; // the median of the rounds' engine / raw
    int calls = 0;
    std::string formats;
};

FrameCost measureFrame(HeadlessView* view, int rounds, int frames) {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    std::vector<Renderer::DrawRecord> list;
    renderer->setRecord(&list);
    director->mainLoop(1.0f / 60.0f);
    renderer->setRecord(nullptr);
    FrameCost cost;
    cost.calls = renderer->getDrawCalls();
    std::unique_ptr<RawBackend> raw =
        fastestRaw(list, static_cast<int>(view->getFrameSize().width),
                   static_cast<int>(view->getFrameSize().height), std::max(1, frames / 4), cost.formats);
    if (!raw) return cost;
    // Engine and raw take turns by rounds, each drawing its frames back to back as a program
    // does. The content moves, but its mix stays the same: each round's raw side replays the
    // calls of the frame just before it (recording every frame would load the engine's side
    // with the recording).
    std::vector<double> engine, rawMs, own, ratios;
    for (int round = 0; round < rounds; ++round) {
        list.clear();
        renderer->setRecord(&list);
        director->mainLoop(1.0f / 60.0f);
        renderer->setRecord(nullptr);
        double t0 = nowMs();
        for (int f = 0; f < frames; ++f)
            director->mainLoop(1.0f / 60.0f);
        double t1 = nowMs();
        for (int f = 0; f < frames; ++f)
            raw->draw(list);
        double t2 = nowMs();
        renderer->setDryRun(true);
        for (int f = 0; f < frames; ++f)
            director->mainLoop(1.0f / 60.0f);
        renderer->setDryRun(false);
        engine.push_back((t1 - t0) / frames);
        rawMs.push_back((t2 - t1) / frames);
        own.push_back((nowMs() - t2) / frames);
        ratios.push_back(t2 > t1 ? (t1 - t0) / (t2 - t1) : 0.0);
    }
    cost.ratio = median(ratios);
    cost.engine = median(engine);
    cost.raw = median(rawMs);
    cost.own = median(own);
    return cost;
}

// The same frames with SDL handed every copy whole, as before the cut.
double measureUncut(int frames) {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    renderer->setCutToVisible(false);
    director->mainLoop(1.0f / 60.0f);
    double t0 = nowMs();
    for (int f = 0; f < frames; ++f)
        director->mainLoop(1.0f / 60.0f);
    double ms = (nowMs() - t0) / frames;
    renderer->setCutToVisible(true);
    return ms;
}

double peakMb() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void releaseScene() {
    Director* director = Director::getInstance();
    director->replaceScene(Scene::create());
    director->mainLoop(1.0f / 60.0f);
    AutoreleasePool::getInstance()->clear();
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
}

// The game's heavy frames on the shipped maps: first a walk through all of them as a player
// would see them (for the peak memory), then each timed.
bool benchHeavyFrames(const Options& options, HeadlessView* view, int rounds, int frames) {
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRoot(options.assets.empty() ? std::string(QM_DEFAULT_ASSET_ROOT) : options.assets);
    files->setSearchPaths({"fonts", "images", "sounds", "maps", "daojus"});
    TextureCache::setPvrKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
    ParticleSystem::setDefaultSeed(1);
    SharedPictures shared;
    if (!shared.load()) {
        QE_LOG("bench", "the shared pictures are missing under %s", files->getAssetRoot().c_str());
        return false;
    }
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    director->mainLoop(1.0f / 60.0f);
    for (const HeavyFrame& frame : heavyFrames()) {
        Scene* scene = buildHeavyFrame(frame);
        if (!scene) return false;
        director->replaceScene(scene);
        if (frame.fog) settleHeavyFrame();
        for (int f = 0; f < frames; ++f)
            director->mainLoop(1.0f / 60.0f);
        releaseScene();
    }
    double walkPeak = peakMb();

    std::printf(
        "heavy frames: shipped maps at %d x %d with the player's sight shadow; medians of %d rounds of "
        "%d frames\n",
        options.width, options.height, rounds, frames);
    std::printf("  %-28s %6s %9s %9s %7s %9s %9s %8s  %s\n", "frame", "calls", "engine", "raw", "ratio",
                "own", "uncut", "blended", "raw formats");
    // The kinds of map beside the heavy frames: no shadow, the shadow alone.
    std::vector<HeavyFrame> kinds = {{12, false, false, false}, {12, false, false, true}};
    kinds.insert(kinds.end(), heavyFrames().begin(), heavyFrames().end());
    for (const HeavyFrame& frame : kinds) {
        Scene* scene = buildHeavyFrame(frame);
        if (!scene) return false;
        director->replaceScene(scene);
        if (frame.fog) settleHeavyFrame();
        for (int f = 0; f < 3; ++f)
            director->mainLoop(1.0f / 60.0f); // uploads
        FrameCost cost = measureFrame(view, rounds, frames);
        double uncut = measureUncut(std::max(1, frames / 10));
        // Screens blended: the pixels blending touched in one frame over the screen's.
        director->mainLoop(1.0f / 60.0f);
        const double blended =
            director->getRenderer()->getBlendedPixels() /
            (static_cast<double>(view->getFrameSize().width) * view->getFrameSize().height);
        std::printf("  %-28s %6d %6.3f ms %6.3f ms %7.3f %6.3f ms %6.1f ms %8.2f  %s\n", frame.name().c_str(),
                    cost.calls, cost.engine, cost.raw, cost.ratio, cost.own, uncut, blended,
                    cost.formats.c_str());
        std::fflush(stdout);
        releaseScene();
    }
    std::printf("peak memory of the walk through the dark maps: %.1f MB (target < 100)\n", walkPeak);
    director->reset();
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    return true;
}

} // namespace

int runBench(const Options& options) {
    // --frames shortens every timed round (a quick check that the bench still runs).
    const int frames = options.frames > 0 ? static_cast<int>(options.frames) : kFramesPerRound;
    const int rounds = options.frames > 0 ? 1 : kRounds;
    Director* director = Director::getInstance();
    director->reset();
    HeadlessView* view = HeadlessView::create(options.width, options.height, "bench");
    if (!view) return 1;
    view->setDesignResolutionSize(665, 380, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);

    if (!benchHeavyFrames(options, view, rounds, frames)) return 1;

    Texture2D* sheet = makeSheet(7);
    Texture2D* tiles = makeSheet(11);
    sheet->retain();
    tiles->retain();

    // The map goes through the real loader, from a file as the game's maps do.
    TileMap* map = nullptr;
    {
        ScratchFolder folder;
        if (!folder.make("qm-bench-")) {
            QE_LOG("bench", "cannot make a scratch folder");
            return 1;
        }
        const std::string& dir = folder.path();
        if (!codec::pngWriteFile(dir + "/bench_tiles.png", 256, 256, tiles->getPixels().data())) return 1;
        std::ofstream(dir + "/bench.tmx") << makeMapText(100);
        map = TileMap::create(dir + "/bench.tmx");
    }
    if (!map) return 1;

    Scene* scene = Scene::create();
    scene->addChild(map, 0, 1001);
    map->setPosition(-600, -600);
    map->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(4.0f, Vec2(-200, -100)), MoveBy::create(4.0f, Vec2(200, 100))})));
    std::mt19937 rng(3);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        int cell = static_cast<int>(rng() % 64);
        Rect rect(static_cast<float>((cell % 8) * 32), static_cast<float>((cell / 8) * 32), 32, 32);
        // A quarter of the frames packed rotated, as a packer leaves them.
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(sheet, rect, i % 4 == 0, Vec2::ZERO, Size(32, 32));
        Sprite* s = Sprite::createWithSpriteFrame(frame);
        s->setPosition(static_cast<float>(rng() % 665), static_cast<float>(rng() % 380));
        float d = 0.5f + static_cast<float>(rng() % 100) / 100.0f;
        Vec2 step(static_cast<float>(static_cast<int>(rng() % 41) - 20),
                  static_cast<float>(static_cast<int>(rng() % 41) - 20));
        if (i % 3 == 0) {
            s->runAction(RepeatForever::create(
                Sequence::create({ScaleTo::create(d, 1.3f), ScaleTo::create(d, 1.0f)})));
        } else {
            s->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(d, step), CallFunc::create([] {}), MoveBy::create(d, -step)})));
        }
        scene->addChild(s, 2);
        sprites.push_back(s);
    }
    director->runWithScene(scene);
    for (int i = 0; i < std::min(30, frames); ++i)
        director->mainLoop(1.0f / 60.0f); // upload the textures, settle

    // Two mixes of opacity: every sprite see-through by a random amount, and the game's own,
    // where a sprite is see-through only while it fades (one in twenty here).
    struct Mix {
        const char* name;
        int partialEvery; // every n-th sprite partly see-through; 1 = all
    };
    const Mix mixes[] = {{"random opacity 160-255 on every sprite", 1},
                         {"the game's mix (1 in 20 see-through)", 20}};
    std::vector<FrameCost> costs;
    for (const Mix& mix : mixes) {
        std::mt19937 alpha(5);
        for (size_t i = 0; i < sprites.size(); ++i) {
            uint8_t a = static_cast<uint8_t>(160 + alpha() % 96);
            sprites[i]->setOpacity(i % static_cast<size_t>(mix.partialEvery) == 0 ? a : 255);
        }
        costs.push_back(measureFrame(view, rounds, frames));
    }
    // The engine's share without any drawing at all: the actions and timers.
    std::vector<double> logic;
    for (int round = 0; round < rounds; ++round) {
        double t0 = nowMs();
        for (int f = 0; f < frames; ++f) {
            director->getActionManager()->update(1.0f / 60.0f);
            director->getScheduler()->update(1.0f / 60.0f);
        }
        logic.push_back((nowMs() - t0) / frames);
    }
    // Many timers: 1,000 nodes with five keyed timers each, at intervals from a frame to 2 s.
    Node* holder = Node::create();
    scene->addChild(holder);
    int fired = 0;
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        holder->addChild(n);
        for (int k = 0; k < 5; ++k)
            n->schedule([&fired](float) { ++fired; }, 0.016f * static_cast<float>(1 + (i * 5 + k) % 120),
                        "t" + std::to_string(k));
    }
    std::vector<double> timerCost;
    for (int round = 0; round < rounds; ++round) {
        double t0 = nowMs();
        for (int f = 0; f < frames; ++f)
            director->getScheduler()->update(1.0f / 60.0f);
        timerCost.push_back((nowMs() - t0) / frames);
    }

    std::printf("bench: %d atlas sprites with running actions over a %d x %d map of %d layers, %d x %d "
                "software renderer\n",
                kSprites, kMapTiles, kMapTiles, kLayers, options.width, options.height);
    for (size_t i = 0; i < costs.size(); ++i) {
        const FrameCost& c = costs[i];
        std::printf("%s: %d draw calls\n", mixes[i].name, c.calls);
        std::printf("  engine frame: %.3f ms (median of %d rounds of %d frames)\n", c.engine, rounds, frames);
        std::printf("  raw SDL frame, fastest formats (%s): %.3f ms\n", c.formats.c_str(), c.raw);
        std::printf("  ratio: %.3f (median of the rounds' ratios; target <= 1.2)\n", c.ratio);
        std::printf("  engine's own work (actions, timers, scene walk, culling, cuts, pool): %.3f ms\n",
                    c.own);
    }
    std::printf("actions and timers alone: %.3f ms\n", median(logic));
    std::printf("scheduler with 5,000 keyed timers on 1,000 nodes: %.3f ms per frame (%d calls)\n",
                median(timerCost), fired);
    std::printf("peak memory: %.1f MB (target < 150)\n", peakMb());
    std::fflush(stdout);

    director->reset();
    sheet->release();
    tiles->release();
    director->setOpenGLView(nullptr);
    AutoreleasePool::getInstance()->clear();
    return 0;
}

} // namespace desktop
} // namespace qe
