/*
 * Holds a picture's RGBA bytes in main memory until a renderer first asks for them, then converts
 * them into a backend texture and lets go of the bytes unless they must be kept. getHandle does
 * the upload and returns the same handle while the renderer stays the same; another renderer sends
 * it through releaseHandle, which reads a streaming texture back so that it can be uploaded again.
 * A registry behind a mutex lists the live objects for releaseHandlesFor, which has to run before
 * its renderer is destroyed, because SDL frees a renderer's textures along with it.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/PixelFormat.h"

namespace qe {

namespace {
// Every live texture, so that a renderer going away can take its backend textures with it.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::unordered_set<Texture2D*>& registry() {
    // Allocated once and never deleted, so a texture released late in shutdown still finds a set
    // to erase itself from.
    static auto* r = new std::unordered_set<Texture2D*>();
    return *r;
}

SDL_ScaleMode scaleModeFor(Texture2D::Filter f) {
    return f == Texture2D::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

std::atomic<bool> keepPixels{false};

// The pixels of a streaming texture, back in the layout they were given in.
std::vector<uint8_t> readBack(SDL_Texture* t, int w, int h) {
    void* p = nullptr;
    int pitch = 0;
    // Rows are packed tightly here, w * 4 bytes each, while the locked texture keeps its own
    // pitch, which may be wider.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Only a streaming texture can be locked, so both callers test handleReadable_ first.
    if (SDL_LockTexture(t, nullptr, &p, &pitch) != 0) {
        QE_LOG("texture", "cannot read a %d x %d texture back: %s", w, h, SDL_GetError());
        return {};
    }
    int ok = SDL_ConvertPixels(w, h, kPixelFormat, p, pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    SDL_UnlockTexture(t);
    if (ok != 0) return {};
    return rgba;
}
} // namespace

void Texture2D::setKeepPixels(bool keep) {
    keepPixels = keep;
}

std::vector<uint8_t> Texture2D::getPixels() const {
    // A held copy wins. Reading back does not refill pixels_, so each call on an uploaded software
    // texture locks and converts again.
    if (!pixels_.empty() || !handle_ || !handleReadable_) return pixels_;
    return readBack(handle_, width_, height_);
}

Texture2D* Texture2D::createWithRGBA(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    std::vector<uint8_t> copy(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return createWithRGBA(width, height, std::move(copy));
}

Texture2D* Texture2D::createWithRGBA(int width, int height, std::vector<uint8_t>&& rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    // A 4 x 2 picture needs 32 bytes. A longer buffer passes and is kept whole.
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
    // Skips releaseHandle, as reading the pixels back would be wasted on an object that is going
    // away.
    destroyHandle();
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
    // Does nothing on a first upload; after a change of renderer it fetches the pixels from the
    // old texture where it can.
    releaseHandle();
    if (pixels_.empty()) {
        if (!lostLogged_)
            QE_LOG("texture", "a %d x %d texture (%s) has no pixels left to upload", width_, height_,
                   path_.c_str());
        lostLogged_ = true;
        return nullptr;
    }
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A software texture is a surface that streaming access lets us read without a copy.
    SDL_Texture* t =
        SDL_CreateTexture(renderer, kPixelFormat,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!t) {
        QE_LOG("texture", "cannot upload a %d x %d texture (%s): %s", width_, height_, path_.c_str(),
               SDL_GetError());
        return nullptr;
    }
    // Stays -1 when the lock fails, which leads to the shared failure path below.
    int ok = -1;
    if (software) {
        void* p = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &p, &pitch) == 0) {
            ok = SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4,
                                   kPixelFormat, p, pitch);
            SDL_UnlockTexture(t);
        }
    } else {
        std::vector<uint8_t> converted(pixels_.size());
        ok = SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, pixels_.data(), width_ * 4,
                               kPixelFormat, converted.data(), width_ * 4);
        if (ok == 0) ok = SDL_UpdateTexture(t, nullptr, converted.data(), width_ * 4);
    }
    if (ok != 0) {
        QE_LOG("texture", "cannot fill a %d x %d texture (%s): %s", width_, height_, path_.c_str(),
               SDL_GetError());
        // pixels_ has not been touched yet, so a later call can try the upload again.
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // A new texture blends as NONE until told otherwise; ours always carry alpha.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scaleModeFor(filter_));
    handle_ = t;
    handleOwner_ = renderer;
    handleReadable_ = software;
    // The swap frees the memory, which clear() would leave reserved. Software textures drop their
    // copy whatever keepPixels says, since they can be read back.
    if (software || !keepPixels) std::vector<uint8_t>().swap(pixels_);
    return handle_;
}

void Texture2D::releaseHandle() {
    // Must come before destroyHandle, because the lock needs a live texture.
    if (handle_ && pixels_.empty() && handleReadable_) pixels_ = readBack(handle_, width_, height_);
    destroyHandle();
}

void Texture2D::destroyHandle() {
    if (handle_) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
    handleOwner_ = nullptr;
    handleReadable_ = false;
}

void Texture2D::releaseHandlesFor(SDL_Renderer* renderer) {
    // The mutex is not recursive; holding it across the loop works because releaseHandle never
    // touches the registry.
    std::lock_guard<std::mutex> lock(registryMutex());
    for (Texture2D* t : registry())
        if (t->handleOwner_ == renderer) t->releaseHandle();
}

size_t Texture2D::getLiveCount() {
    std::lock_guard<std::mutex> lock(registryMutex());
    return registry().size();
}

} // namespace qe
