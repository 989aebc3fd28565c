// The emitter reader, and a second of the emitter running on what it read (embedded pictures
// included), so that numbers that cannot be run are found as well as files that cannot be read.
#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/texture/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::writeInput("emitter.plist", data, size);
    qe::ParticleSystem::setDefaultSeed(1);
    if (qe::ParticleSystem* ps = qe::ParticleSystem::create(path)) {
        for (int i = 0; i < 60; ++i)
            ps->update(1.0f / 60.0f);
    }
    qe::AutoreleasePool::getInstance()->clear();
    // The next input must decode its own embedded picture, not find this one's in the cache.
    qe::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
