/*
 * Loads pictures into textures and keeps them by key, either at once or through a queue. An
 * asynchronous request enters requests_ and, if its file needs decoding, shares a Job with the
 * loader thread; the loader fills in the Job, and processCompletions later makes the texture on
 * the main thread and calls back. The mutex guards jobs_, busy_, quit_ and the Job results, while
 * textures_ and requests_ are touched without it and so belong to the main thread alone.
 */
#include "engine/texture/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/texture/Image.h"

namespace qe {
namespace {

// Only a key for the scheduler: the cache itself is no counted object.
class FrameHook : public Ref {};

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::TextureCache() : frameHook_(new FrameHook()) {}

TextureCache::~TextureCache() {
    // The scheduled lambda captures this, so it has to go before the cache does. The director may
    // already be gone at exit, hence the peek.
    if (Director* director = Director::peekInstance()) director->getScheduler()->unscheduleUpdate(frameHook_);
    frameHook_->release();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        // Queued decodes are dropped, but one already running is finished before join returns.
        // Joining is required: destroying a joinable std::thread terminates the program.
        jobs_.clear();
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
    for (auto& r : requests_) {
        // Undelivered requests still own the reference taken in addImageAsync.
        if (r.ready) r.ready->release();
    }
    requests_.clear();
}

void TextureCache::setPvrKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3) {
    Image::setCczKey(k0, k1, k2, k3);
}

std::string TextureCache::keyForName(const std::string& name) const {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

// Moves the pixels out, so the caller's image must be treated as spent afterwards. The map's own
// reference keeps the texture alive once it is inserted.
Texture2D* TextureCache::insert(const std::string& key, Image& image) {
    Texture2D* texture =
        Texture2D::createWithRGBA(image.getWidth(), image.getHeight(), std::move(image.getPixels()));
    if (!texture) return nullptr;
    texture->setPath(key);
    textures_.insert(key, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        QE_LOG("texture", "cannot load a texture without a file name");
        return nullptr;
    }
    std::string key = keyForName(name);
    // The lookup uses the resolved path, so two names that resolve to one file share a texture.
    if (Texture2D* cached = textures_.at(key)) return cached;
    if (!FileUtils::isRegularFile(key)) {
        QE_LOG("texture", "cannot find texture %s", name.c_str());
        return nullptr;
    }
    Image image;
    std::string error;
    if (!image.initWithPath(key, error)) {
        QE_LOG("texture", "cannot load texture %s: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    return insert(key, image);
}

Texture2D* TextureCache::addImage(Image& image, const std::string& key) {
    if (Texture2D* cached = textures_.at(key)) return cached;
    if (image.empty()) return nullptr;
    return insert(key, image);
}

void TextureCache::startLoader() {
    // The thread starts with the first real decode and stays joinable until the destructor, so
    // later calls do nothing.
    if (loader_.joinable()) return;
    loader_ = std::thread([this] { loaderMain(); });
}

void TextureCache::loaderMain() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_) return;
            job = jobs_.front();
            jobs_.pop_front();
            // A job being decoded is no longer in jobs_; busy_ keeps it visible to waitForDecodes.
            ++busy_;
        }
        // Reading and decoding happen outside the lock, so the main thread can go on queueing
        // meanwhile.
        auto image = std::make_unique<Image>();
        std::string error;
        bool ok = image->initWithPath(job->path, error);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->ok = ok;
            job->error = error;
            if (ok) job->image = std::move(image);
            // After done is set the loader leaves the job's results alone, which is why
            // processCompletions may read them without the lock once isReady has returned true.
            job->done = true;
            --busy_;
        }
        finished_.notify_all();
    }
}

void TextureCache::ensureFrameHook() {
    // Checked on every request: a director reset drops every update, this one too.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler->isUpdateScheduled(frameHook_)) return;
    scheduler->scheduleUpdate(frameHook_, Scheduler::kPrioritySystem + 1, false,
                              [this](float) { processCompletions(); });
}

void TextureCache::addImageAsync(const std::string& name, Completion callback) {
    ensureFrameHook();
    Request request;
    request.name = name;
    request.key = keyForName(name);
    request.callback = std::move(callback);
    if (Texture2D* cached = textures_.at(request.key)) {
        // Held until delivery, so that a clean-up pass in between cannot free it.
        cached->retain();
        request.ready = cached;
    } else if (name.empty() || !FileUtils::isRegularFile(request.key)) {
        // The failure is stored rather than reported here, so that it is delivered in its turn
        // like any other completion.
        request.failure = "cannot find texture " + name;
    } else {
        bool alreadyQueued = false;
        // Only requests with a job count: for three pending requests of one file, the first has
        // the job and the other two have neither job, ready texture nor failure.
        for (const auto& r : requests_)
            alreadyQueued = alreadyQueued || (r.job && r.key == request.key);
        // A second request for a file on its way reads the cache once the first is in.
        if (!alreadyQueued) {
            request.job = std::make_shared<Job>();
            request.job->path = request.key;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                jobs_.push_back(request.job);
            }
            startLoader();
            // The job was pushed before this, so a loader that has not begun waiting yet finds it
            // through the wait's predicate even if it misses the signal.
            wake_.notify_one();
        }
    }
    requests_.push_back(std::move(request));
}

// The requests themselves stay queued, so their order and their decodes are unaffected.
void TextureCache::unbindAllImageAsync() {
    for (auto& r : requests_)
        r.callback = nullptr;
}

bool TextureCache::isReady(const Request& request) {
    // A duplicate has no job either, yet it is ready by the time it is asked about: only the front
    // request is, and the one that owns the decode stood ahead of it.
    if (!request.job) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    if (waitForDecodes_) finished_.wait(lock, [&] { return request.job->done; });
    return request.job->done;
}

void TextureCache::processCompletions() {
    if (requests_.empty() || !isReady(requests_.front())) return;
    // Taken off the queue before the callback runs, since the callback may add requests of its
    // own.
    Request request = std::move(requests_.front());
    requests_.pop_front();

    Texture2D* texture = request.ready;
    if (!texture && request.failure.empty()) {
        // The cache is looked at before the job's image: a synchronous addImage may have loaded
        // the same file in the meantime, and its texture is then used.
        texture = textures_.at(request.key);
        if (!texture && request.job) {
            if (request.job->ok) {
                texture = insert(request.key, *request.job->image);
            } else {
                request.failure = "cannot load texture " + request.name + ": " + request.job->error;
            }
        }
        // A duplicate request whose first load failed: that one has said why already.
    }
    if (!request.failure.empty()) QE_LOG("texture", "%s", request.failure.c_str());
    if (request.callback) request.callback(texture);
    // Released only after the callback, which gets the chance to retain the texture first.
    if (request.ready) request.ready->release();
}

void TextureCache::waitForDecodes() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue alone is not enough, as the last job may still be decoding. This waits for
    // decodes only; completions are still handed out by processCompletions.
    finished_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    return textures_.at(keyForName(name));
}

void TextureCache::removeUnusedTextures() {
    for (const std::string& key : textures_.keys()) {
        Texture2D* t = textures_.at(key);
        // A count of 1 is the cache's own reference. A cached texture awaiting asynchronous
        // delivery has at least 2 and therefore survives.
        if (t && t->getReferenceCount() == 1) textures_.erase(key);
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (const std::string& key : textures_.keys()) {
        // Matches by pointer and goes on after a hit, so the texture leaves every key it is stored
        // under.
        if (textures_.at(key) == texture) textures_.erase(key);
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(keyForName(name));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

} // namespace qe
