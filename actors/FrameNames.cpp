/*
 * Cuts a sprite sheet into animations: each row's frame names are looked up in the shared frame
 * cache, and the row goes into the caller's map as a single-pass animation.
 */
#include "actors/FrameNames.h"

#include "engine/sprite/SpriteFrameCache.h"

namespace actors {

void addRowAnimations(qe::Map<int, qe::Animation*>& animations, const std::string& format, int rows,
                      int columns, float delay, std::vector<std::string>& missing) {
    qe::SpriteFrameCache* cache = qe::SpriteFrameCache::getInstance();
    for (int row = 0; row < rows; ++row) {
        std::vector<qe::SpriteFrame*> frames;
        for (int column = 0; column < columns; ++column) {
            std::string name = frameName(format, row, column);
            qe::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            if (!frame) missing.push_back(name);
            frames.push_back(frame);
        }
        // Row indexes become 1-based keys, so four rows fill keys 1 to 4.
        animations.insert(row + 1, qe::Animation::createWithSpriteFrames(frames, delay, 1));
    }
}

} // namespace actors
