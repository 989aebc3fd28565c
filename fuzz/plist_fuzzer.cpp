// The property-list reader, and the atlas frames read from what it gives.
#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/codec/Plist.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/SpriteFrameCache.h"

// Bytes that fail to parse, or whose root is not a map, end here, so only a map reaches the file
// and the frame cache.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    static qe::Texture2D* texture = [] {
        std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        qe::Texture2D* t = qe::Texture2D::createWithRGBA(64, 64, pixels.data());
        // The texture outlives the call that made it: without this reference, clearing the pool
        // below could free it while later inputs still use the static pointer.
        t->retain();
        return t;
    }();
    qe::Value value;
    std::string error;
    if (!qe::codec::plistParse(data, size, value, error)) return 0;
    if (value.getType() != qe::Value::Type::Map) return 0;
    std::string path = fuzz::writeInput("atlas.plist", data, size);
    qe::SpriteFrameCache* frames = qe::SpriteFrameCache::getInstance();
    (void)frames->addSpriteFramesWithFile(path, texture);
    // The cache is shared by all runs, so one input's frames must not stay for the next.
    frames->removeSpriteFrames();
    qe::AutoreleasePool::getInstance()->clear();
    return 0;
}
