#include "platform/desktop/Bench.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/Views.h"

namespace qe {
namespace desktop {

namespace {

constexpr int kSprites = 2000;
constexpr int kMapTiles = 100;
constexpr int kLayers = 4;
constexpr int kTile = 32;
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

// A minimal atlas sprite: one cell of the sheet, a quarter of them packed rotated.
class BenchSprite : public Node {
public:
    static BenchSprite* create(Texture2D* sheet, int cell, bool rotated) {
        auto* s = new BenchSprite();
        s->sheet_ = sheet;
        sheet->retain();
        s->source_ = Rect(static_cast<float>((cell % 8) * 32), static_cast<float>((cell / 8) * 32), 32, 32);
        s->rotated_ = rotated;
        s->setContentSize(Size(32, 32));
        s->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        s->autorelease();
        return s;
    }
    ~BenchSprite() override { sheet_->release(); }
    void draw(Renderer& r, const Affine& t, uint8_t opacity, const Color3B& color) override {
        r.drawTexture(sheet_, source_, rotated_ ? kQuadRotated : 0u, t, Rect(0, 0, 32, 32), color, opacity);
    }

private:
    Texture2D* sheet_ = nullptr;
    Rect source_;
    bool rotated_ = false;
};

// A minimal tile layer: gids with flip bits, drawn only where the screen shows.
class BenchTileLayer : public Node {
public:
    static BenchTileLayer* create(Texture2D* tiles, uint32_t seed, int fillPercent) {
        auto* l = new BenchTileLayer();
        l->tiles_ = tiles;
        tiles->retain();
        std::mt19937 rng(seed);
        l->gids_.resize(kMapTiles * kMapTiles);
        for (auto& g : l->gids_) {
            if (static_cast<int>(rng() % 100) >= fillPercent) continue;
            g = 1 + rng() % 64;
            if (rng() % 8 == 0) g |= 0x80000000u;
            if (rng() % 16 == 0) g |= 0x20000000u;
        }
        l->setContentSize(Size(kMapTiles * kTile, kMapTiles * kTile));
        l->autorelease();
        return l;
    }
    ~BenchTileLayer() override { tiles_->release(); }
    void draw(Renderer& r, const Affine& t, uint8_t opacity, const Color3B& color) override {
        Rect vis = r.getVisibleWorldRect();
        Affine inv = t.inverse();
        Vec2 a = inv.apply(vis.origin);
        Vec2 b = inv.apply(Vec2(vis.getMaxX(), vis.getMaxY()));
        int c0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) / kTile)));
        int c1 = std::min(kMapTiles - 1, static_cast<int>(std::floor(std::max(a.x, b.x) / kTile)));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) / kTile)));
        int y1 = std::min(kMapTiles - 1, static_cast<int>(std::floor(std::max(a.y, b.y) / kTile)));
        for (int yUp = y0; yUp <= y1; ++yUp) {
            int row = kMapTiles - 1 - yUp;
            for (int col = c0; col <= c1; ++col) {
                uint32_t gid = gids_[row * kMapTiles + col];
                uint32_t id = gid & 0x0FFFFFFFu;
                if (id == 0) continue;
                unsigned flags = 0;
                if (gid & 0x80000000u) flags |= kQuadFlipX;
                if (gid & 0x40000000u) flags |= kQuadFlipY;
                if (gid & 0x20000000u) flags |= kQuadFlipDiagonal;
                uint32_t local = id - 1;
                Rect src(static_cast<float>((local % 8) * kTile), static_cast<float>((local / 8) * kTile),
                         kTile, kTile);
                r.drawTexture(
                    tiles_, src, flags, t,
                    Rect(static_cast<float>(col * kTile), static_cast<float>(yUp * kTile), kTile, kTile),
                    color, opacity);
            }
        }
    }

private:
    Texture2D* tiles_ = nullptr;
    std::vector<uint32_t> gids_;
};

// The draw list replayed straight to SDL, as a program without an engine would draw it.
void drawRaw(SDL_Renderer* sdl, const std::vector<Renderer::DrawRecord>& list) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& d : list) {
        SDL_FRect dst{d.dx, d.dy, d.dw, d.dh};
        SDL_BlendMode blend = d.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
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

    Scene* scene = Scene::create();
    Node* map = Node::create();
    scene->addChild(map, 0, 1001);
    for (int i = 0; i < kLayers; ++i)
        map->addChild(BenchTileLayer::create(tiles, 100 + i, i == 0 ? 100 : 30), i);
    map->setPosition(-600, -600);
    map->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(4.0f, Vec2(-200, -100)), MoveBy::create(4.0f, Vec2(200, 100))})));
    std::mt19937 rng(3);
    for (int i = 0; i < kSprites; ++i) {
        BenchSprite* s = BenchSprite::create(sheet, static_cast<int>(rng() % 64), i % 4 == 0);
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
