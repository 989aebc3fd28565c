#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <mutex>
#include <unordered_set>

#include "engine/base/Log.h"

namespace qe {

namespace {
// Every live texture, so that a renderer going away can take its backend textures with it.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<Texture2D*>& registry() {
    static auto* r = new std::unordered_set<Texture2D*>();
    return *r;
}

SDL_ScaleMode scaleModeFor(Texture2D::Filter f) {
    return f == Texture2D::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}
} // namespace

Texture2D* Texture2D::createWithRGBA(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    std::vector<uint8_t> copy(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return createWithRGBA(width, height, std::move(copy));
}

Texture2D* Texture2D::createWithRGBA(int width, int height, std::vector<uint8_t>&& rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        QE_LOG("texture", "pixel buffer too small for %d x %d", width, height);
        return nullptr;
    }
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        registry().insert(t);
    }
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    releaseHandle();
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().erase(this);
}

void Texture2D::setFilter(Filter filter) {
    filter_ = filter;
    if (handle_) SDL_SetTextureScaleMode(handle_, scaleModeFor(filter_));
}

SDL_Texture* Texture2D::getHandle(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    if (handle_ && handleOwner_ == renderer) return handle_;
    releaseHandle();
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!t) {
        QE_LOG("texture", "cannot upload a %d x %d texture (%s): %s", width_, height_, path_.c_str(),
               SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels_.data(), width_ * 4);
    // A new texture blends as NONE until told otherwise; ours always carry alpha.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scaleModeFor(filter_));
    handle_ = t;
    handleOwner_ = renderer;
    return handle_;
}

void Texture2D::releaseHandle() {
    if (handle_) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
    handleOwner_ = nullptr;
}

void Texture2D::releaseHandlesFor(SDL_Renderer* renderer) {
    std::lock_guard<std::mutex> lock(registryMutex());
    for (Texture2D* t : registry())
        if (t->handleOwner_ == renderer) t->releaseHandle();
}

size_t Texture2D::getLiveCount() {
    std::lock_guard<std::mutex> lock(registryMutex());
    return registry().size();
}

} // namespace qe
