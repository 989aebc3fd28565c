// A texture: RGBA pixels that the renderer uploads on first use.
//
// Textures can be made on any thread from decoded pixels (the async loader does), but only
// the main thread draws them. Once uploaded, the pixels live only in the backend texture where
// that can give them back (the software renderer's, which is a plain surface): reading them,
// or a change of renderer, takes them from there. Elsewhere (GL) the copy is dropped too,
// unless setKeepPixels asks to hold it for a renderer that may lose its textures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace qe {

class Texture2D : public Ref {
public:
    enum class Filter { Linear, Nearest };

    // An autoreleased texture over a copy of the pixels (w * h * 4 bytes, rows top to bottom,
    // straight alpha), or none when the size is empty.
    static Texture2D* createWithRGBA(int width, int height, const uint8_t* rgba);
    // Same, taking the buffer over without a copy.
    static Texture2D* createWithRGBA(int width, int height, std::vector<uint8_t>&& rgba);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The pixels as given (RGBA, straight alpha): the held copy, or read back from the backend
    // texture on the main thread. Empty when neither exists any more (a dropped GL upload).
    std::vector<uint8_t> getPixels() const;
    // Whether this object still holds a pixel copy of its own besides the backend's.
    bool holdsPixelCopy() const { return !pixels_.empty(); }
    // Keep every texture's copy after the upload, for a GL context that can be lost (the phone);
    // off by default. Applies to later uploads.
    static void setKeepPixels(bool keep);

    // Linear by default; aliased (nearest) keeps pixel art crisp when scaled.
    void setFilter(Filter filter);
    Filter getFilter() const { return filter_; }
    void setAliasTexParameters() { setFilter(Filter::Nearest); }
    void setAntiAliasTexParameters() { setFilter(Filter::Linear); }

    // The key it was cached under (the resolved path), empty for loose textures.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // The backend texture for this renderer, created on first call. Main thread only.
    SDL_Texture* getHandle(SDL_Renderer* renderer);
    // Drops the backend texture, taking the pixels back first where it can; the next draw
    // uploads again.
    void releaseHandle();
    // Drops the backend textures of every texture made for this renderer; called before the
    // renderer itself goes.
    static void releaseHandlesFor(SDL_Renderer* renderer);
    // Textures alive right now (for leak checks and the bench).
    static size_t getLiveCount();

private:
    Texture2D() = default;
    void destroyHandle();
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    Filter filter_ = Filter::Linear;
    std::string path_;
    SDL_Texture* handle_ = nullptr;
    SDL_Renderer* handleOwner_ = nullptr;
    bool handleReadable_ = false; // a streaming texture: locking it gives its pixels
    bool lostLogged_ = false;     // said once that a dropped upload cannot be made again
};

} // namespace qe
