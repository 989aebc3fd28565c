/*
 * Draws the same list through one RawBackend per pair of pixel formats and returns the quickest,
 * with its textures already uploaded.
 */
#include "platform/desktop/RawBackend.h"

#include "platform/desktop/BenchClock.h"

namespace qe {
namespace desktop {

namespace {

struct FormatPair {
    uint32_t surface, texture;
};

// The surface and texture formats SDL's software renderer takes, paired as a program would.
const FormatPair kFormatPairs[] = {
    {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
    {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
    {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888},
    {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888},
    {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBA8888},
    {SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_BGRA8888},
};

// Names the texture format first, as in "ARGB8888 on RGB888"; a name without the prefix is kept
// whole.
std::string pairName(const FormatPair& p) {
    auto shortName = [](uint32_t f) {
        std::string n = SDL_GetPixelFormatName(f);
        const std::string prefix = "SDL_PIXELFORMAT_";
        return n.compare(0, prefix.size(), prefix) == 0 ? n.substr(prefix.size()) : n;
    };
    return shortName(p.texture) + " on " + shortName(p.surface);
}

} // namespace

// The frame count must be above zero, as each trial's time is divided by it. With no usable pair
// the result is null and the chosen name is left untouched.
std::unique_ptr<RawBackend> fastestRaw(const std::vector<Renderer::DrawRecord>& list, int width, int height,
                                       int frames, std::string& chosen) {
    std::unique_ptr<RawBackend> best;
    double bestMs = 0.0;
    for (const FormatPair& pair : kFormatPairs) {
        auto raw = std::make_unique<RawBackend>(width, height, pair.surface, pair.texture);
        if (!raw->ok()) continue;
        raw->draw(list); // uploads
        double fastest = 0.0;
        for (int trial = 0; trial < 3; ++trial) {
            double t0 = nowMs();
            for (int f = 0; f < frames; ++f)
                raw->draw(list);
            double ms = (nowMs() - t0) / frames;
            // The best of three trials counts, since interruptions from other work only add time.
            if (trial == 0 || ms < fastest) fastest = ms;
        }
        // The first usable pair has to win outright, because bestMs starts at 0 and no time would
        // beat it. Replacing the best destroys the previous one.
        if (!best || fastest < bestMs) {
            best = std::move(raw);
            bestMs = fastest;
            chosen = pairName(pair);
        }
    }
    return best;
}
} // namespace desktop
} // namespace qe
