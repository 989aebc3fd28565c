/*
 * Builds frames that keep their texture alive until they are destroyed, and works out where
 * trimmed pixels belong in the untrimmed picture.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/render/Texture2D.h"

namespace qe {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    texture->retain();
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

Rect SpriteFrame::getTrimmedRect() const {
    float w = rect_.size.width;
    float h = rect_.size.height;
    // Centre of the original plus the offset, less half the trimmed size: a 60x40 box in a 100x80
    // original with offset (5, -10) starts at (50 + 5 - 30, 40 - 10 - 20) = (25, 10).
    return Rect(originalSize_.width * 0.5f + offset_.x - w * 0.5f,
                originalSize_.height * 0.5f + offset_.y - h * 0.5f, w, h);
}

} // namespace qe
