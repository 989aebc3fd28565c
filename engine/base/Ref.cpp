#include "engine/base/Ref.h"

#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"

namespace qe {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        QE_ASSERT(false, "release of an object that is already dead");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

namespace {
// Textures may be made on a loader thread; their hand-over to the pool must not race the frame.
std::mutex& poolMutex() {
    static std::mutex m;
    return m;
}
} // namespace

void AutoreleasePool::addObject(Ref* object) {
    std::lock_guard<std::mutex> lock(poolMutex());
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    if (clearing_) return;
    clearing_ = true;
    // Releasing may destroy objects whose destructors autorelease more; those wait a frame.
    std::vector<Ref*> batch;
    {
        std::lock_guard<std::mutex> lock(poolMutex());
        batch.swap(objects_);
    }
    for (Ref* o : batch)
        o->release();
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    std::lock_guard<std::mutex> lock(poolMutex());
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

RefString* RefString::create(const std::string& text) {
    auto* s = new RefString(text);
    s->autorelease();
    return s;
}

int RefString::intValue() const {
    return std::atoi(text_.c_str());
}
float RefString::floatValue() const {
    return static_cast<float>(std::atof(text_.c_str()));
}

} // namespace qe
