#include "platform/desktop/Bench.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/codec/Png.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/tilemap/TileMap.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/Views.h"

namespace qe {
namespace desktop {

namespace {

constexpr int kSprites = 2000;
constexpr int kMapTiles = 100;
constexpr int kLayers = 4;
constexpr int kRounds = 7;
constexpr int kFramesPerRound = 60;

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

// The draw list replayed straight to SDL, as a program without an engine would draw it.
void drawRaw(SDL_Renderer* sdl, const std::vector<Renderer::DrawRecord>& list) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& d : list) {
        SDL_FRect dst{d.dx, d.dy, d.dw, d.dh};
        SDL_BlendMode blend = toSdlBlendMode(d.blend);
        if (!d.texture) {
            SDL_SetRenderDrawBlendMode(sdl, blend);
            SDL_SetRenderDrawColor(sdl, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(sdl, &dst);
            continue;
        }
        SDL_Texture* t = d.texture->getHandle(sdl);
        SDL_SetTextureColorMod(t, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(t, d.color.a);
        SDL_SetTextureBlendMode(t, blend);
        SDL_Rect src{d.sx, d.sy, d.sw, d.sh};
        if (d.quarterTurns == 0 && !d.mirrorX) {
            SDL_RenderCopyF(sdl, t, &src, &dst);
        } else {
            SDL_FPoint pivot{d.px, d.py};
            SDL_RenderCopyExF(sdl, t, &src, &dst, 90.0 * d.quarterTurns, d.hasPivot ? &pivot : nullptr,
                              d.mirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int runBench(const Options& options) {
    Director* director = Director::getInstance();
    director->reset();
    HeadlessView* view = HeadlessView::create(options.width, options.height, "bench");
    if (!view) return 1;
    view->setDesignResolutionSize(665, 380, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);

    Texture2D* sheet = makeSheet(7);
    Texture2D* tiles = makeSheet(11);
    sheet->retain();
    tiles->retain();

    // The map goes through the real loader, from a file as the game's maps do.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    std::vector<char> folder(pattern.begin(), pattern.end());
    folder.push_back('\0');
    if (!mkdtemp(folder.data())) {
        QE_LOG("bench", "cannot make a scratch folder");
        return 1;
    }
    std::string dir = folder.data();
    if (!codec::pngWriteFile(dir + "/bench_tiles.png", 256, 256, tiles->getPixels().data())) return 1;
    std::ofstream(dir + "/bench.tmx") << makeMapText(100);
    TileMap* map = TileMap::create(dir + "/bench.tmx");
    std::system(("rm -rf '" + dir + "'").c_str());
    if (!map) return 1;

    Scene* scene = Scene::create();
    scene->addChild(map, 0, 1001);
    map->setPosition(-600, -600);
    map->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(4.0f, Vec2(-200, -100)), MoveBy::create(4.0f, Vec2(200, 100))})));
    std::mt19937 rng(3);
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
        s->setOpacity(static_cast<uint8_t>(160 + rng() % 96));
        scene->addChild(s, 2);
    }
    director->runWithScene(scene);
    for (int i = 0; i < 30; ++i)
        director->mainLoop(1.0f / 60.0f); // upload the textures, settle

    // The same frame's calls, recorded once, replayed raw.
    std::vector<Renderer::DrawRecord> list;
    director->getRenderer()->setRecord(&list);
    director->mainLoop(1.0f / 60.0f);
    director->getRenderer()->setRecord(nullptr);
    int engineCalls = director->getRenderer()->getDrawCalls();

    std::vector<double> engine, raw;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = nowMs();
        for (int f = 0; f < kFramesPerRound; ++f)
            director->mainLoop(1.0f / 60.0f);
        double t1 = nowMs();
        for (int f = 0; f < kFramesPerRound; ++f)
            drawRaw(view->getSDLRenderer(), list);
        double t2 = nowMs();
        engine.push_back((t1 - t0) / kFramesPerRound);
        raw.push_back((t2 - t1) / kFramesPerRound);
    }
    // The engine's own share: the same frames with the actions and timers but no drawing.
    std::vector<double> logic;
    for (int round = 0; round < kRounds; ++round) {
        double t0 = nowMs();
        for (int f = 0; f < kFramesPerRound; ++f) {
            director->getActionManager()->update(1.0f / 60.0f);
            director->getScheduler()->update(1.0f / 60.0f);
        }
        logic.push_back((nowMs() - t0) / kFramesPerRound);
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
    for (int round = 0; round < kRounds; ++round) {
        double t0 = nowMs();
        for (int f = 0; f < kFramesPerRound; ++f)
            director->getScheduler()->update(1.0f / 60.0f);
        timerCost.push_back((nowMs() - t0) / kFramesPerRound);
    }
    double e = median(engine), r = median(raw);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;

    std::printf("bench: %d atlas sprites with running actions over a %d x %d map of %d layers, %d x %d "
                "software renderer\n",
                kSprites, kMapTiles, kMapTiles, kLayers, options.width, options.height);
    std::printf("draw calls per frame: %d engine, %zu raw\n", engineCalls, list.size());
    std::printf("engine frame: %.3f ms (median of %d rounds of %d frames)\n", e, kRounds, kFramesPerRound);
    std::printf("raw SDL frame: %.3f ms\n", r);
    std::printf("ratio: %.3f (target <= 1.2)\n", r > 0 ? e / r : 0.0);
    std::printf("engine work without drawing (actions, timers): %.3f ms\n", median(logic));
    std::printf("scheduler with 5,000 keyed timers on 1,000 nodes: %.3f ms per frame (%d calls)\n",
                median(timerCost), fired);
    std::printf("peak memory: %.1f MB (target < 150)\n", peakMb);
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
