/*
 * Builds the frame list and timing that Animate plays. Frames come from a given row, from the
 * sprite-frame cache by name, or from a whole picture file.
 */
#include "engine/sprite/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace qe {

// Autoreleased, so a caller that keeps the animation must retain it, as Animate does.
Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames)
        a->addSpriteFrame(f);
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    return a;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    return createWithSpriteFrames(frames.raw(), delayPerUnit, loops);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    frames_.pushBack(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        QE_LOG("animation", "no sprite frame named %s; the animation skips it", name.c_str());
        return;
    }
    addSpriteFrame(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

// Four frames of 0.1 s with 2 loops give 0.8 s; no frames or zero loops give 0. Animate reads this
// once, when it is created, so set the delay and loops before that.
float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

} // namespace qe
