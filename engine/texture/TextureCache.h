// The texture cache: every picture loaded once, keyed by its resolved path.
//
// Asynchronous loads decode on a loader thread of their own; their completions are handed
// out on the main thread by processCompletions(), which runs once per frame from the
// director's scheduler, before any node's update.
// Completions come strictly in request order, at most one per frame, never inside the
// request call: also for a texture that is already cached and for a failure (the callback
// then gets none). A caller can therefore pair the k-th completion with its k-th request.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace qe {

class Image;

class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The four key words of encrypted ".pvr.ccz" textures; set once at launch.
    static void setPvrKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);

    // Loads (or finds) the picture now. A missing or undecodable file logs one line and
    // gives none.
    Texture2D* addImage(const std::string& name);
    // Caches decoded pixels under a key of the caller's choosing (embedded textures); the
    // image's pixels are taken over. An existing texture under the key wins.
    Texture2D* addImage(Image& image, const std::string& key);

    // Queues a load; `callback` runs later on the main thread (see above). The callback
    // does not keep its receiver alive: a receiver that dies first must unbind.
    void addImageAsync(const std::string& name, Completion callback);
    // Drops the callbacks of every pending request (the loads still fill the cache).
    void unbindAllImageAsync();

    // Delivers the next completion if it is ready. Main thread, once per frame.
    void processCompletions();
    // Requests still waiting for their completion.
    size_t getPendingCount() const { return requests_.size(); }
    // When on, processCompletions waits for the next decode instead of skipping the frame,
    // so that runs on a fixed clock see completions on the same frames every time.
    void setWaitForDecodes(bool wait) { waitForDecodes_ = wait; }
    // Blocks until the loader thread has finished every queued decode (tests, shutdown).
    void waitForDecodes();

    // The texture cached for the name, resolved as for loading; none when absent.
    Texture2D* getTextureForKey(const std::string& name) const;
    // The key a name is cached under: its resolved path.
    std::string keyForName(const std::string& name) const;

    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache();

    struct Job {
        std::string path;
        bool done = false;
        bool ok = false;
        std::string error;
        std::unique_ptr<Image> image;
    };
    struct Request {
        std::string name;
        std::string key;
        Completion callback;
        Texture2D* ready = nullptr; // retained: a texture already cached at request time
        std::shared_ptr<Job> job;   // none for cached, duplicate or missing files
        std::string failure;        // set when the request failed before any decode
    };

    void startLoader();
    void ensureFrameHook();
    void loaderMain();
    bool isReady(const Request& request);
    Texture2D* insert(const std::string& key, Image& image);

    Map<std::string, Texture2D*> textures_;
    std::deque<Request> requests_;
    bool waitForDecodes_ = false;
    Ref* frameHook_ = nullptr; // the scheduler's target for the per-frame delivery

    std::thread loader_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> jobs_;
    size_t busy_ = 0;
    bool quit_ = false;
};

} // namespace qe
