/*
 * Draws a picture over the node as a grid of three by three cells, so that the corners keep their
 * size while the edges and middle stretch. pictureChanged() records the picture's size and middle
 * rectangle, and the setters call it after the Sprite part has taken the new picture. draw() turns
 * both into source and drawn cell borders.
 */
#include "engine/sprite/NineSlice.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace qe {

NineSlice* NineSlice::create(const std::string& file) {
    return create(file, Rect());
}

NineSlice* NineSlice::create(const std::string& file, const Rect& middle) {
    auto* s = new NineSlice();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    // An empty middle, as the overload above passes, selects the default thirds.
    s->setMiddleRect(middle);
    s->autorelease();
    return s;
}

NineSlice* NineSlice::createWithSpriteFrameName(const std::string& name) {
    auto* s = new NineSlice();
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) QE_LOG("sprite", "no sprite frame named %s; the nine-slice stays empty", name.c_str());
    if (!s->initWithSpriteFrame(frame)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// A custom middle is kept when the picture changes; otherwise it is the central third: a 30 x 60
// picture has its middle at (10, 20), 10 wide and 20 high.
void NineSlice::pictureChanged() {
    original_ = rect_.size;
    if (!customMiddle_) {
        middle_ = Rect(original_.width / 3.0f, original_.height / 3.0f, original_.width / 3.0f,
                       original_.height / 3.0f);
    }
}

void NineSlice::setMiddleRect(const Rect& middle) {
    customMiddle_ = middle.size.width > 0 && middle.size.height > 0;
    if (customMiddle_) middle_ = middle;
    pictureChanged();
}

void NineSlice::setSpriteFrame(SpriteFrame* frame) {
    Sprite::setSpriteFrame(frame);
    pictureChanged();
    // Replaces any stretched size, so set the content size again after changing the frame.
    setContentSize(original_);
}

void NineSlice::setTexture(Texture2D* texture) {
    Sprite::setTexture(texture);
    pictureChanged();
}

void NineSlice::setTextureRect(const Rect& rect) {
    Sprite::setTextureRect(rect);
    pictureChanged();
}

void NineSlice::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (!texture_ || original_.width <= 0 || original_.height <= 0) return;
    const float W = original_.width, H = original_.height;
    const float cw = contentSize_.width, ch = contentSize_.height;
    if (cw <= 0 || ch <= 0) return;

    // Picture edges: left, right, top, bottom widths (y down in the picture).
    float left = std::clamp(middle_.getMinX(), 0.0f, W);
    // Limiting right to what left has not used keeps the source borders in ascending order,
    // whatever middle was given.
    float right = std::clamp(W - middle_.getMaxX(), 0.0f, W - left);
    float top = std::clamp(middle_.getMinY(), 0.0f, H);
    float bottom = std::clamp(H - middle_.getMaxY(), 0.0f, H - top);
    const float srcX[4] = {0, left, W - right, W};
    const float srcY[4] = {0, top, H - bottom, H};

    // Drawn edges shrink together when the node is smaller than its corners.
    float dl = left, dr = right, dt = top, db = bottom;
    if (dl + dr > cw) {
        // Edges of 10 and 10 on a node 12 wide get k = 0.6 and become 6 and 6, which leaves no
        // room for the middle column.
        float k = cw / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > ch) {
        float k = ch / (dt + db);
        dt *= k;
        db *= k;
    }
    const float dstX[4] = {0, dl, cw - dr, cw};
    // Node space is y up: picture row 0 (the top) lands at the top of the node.
    const float dstY[4] = {ch, ch - dt, db, 0};

    const Rect& r = rect_;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float sw = srcX[col + 1] - srcX[col];
            float sh = srcY[row + 1] - srcY[row];
            float w = dstX[col + 1] - dstX[col];
            float h = dstY[row] - dstY[row + 1];
            if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) continue;
            Rect source;
            // Going down the upright picture means going left in the packed one, so a cell's x
            // comes from its lower edge: with H = 30 and a top row 10 high, the offset is 30 - 0 -
            // 10 = 20. The size is passed upright, with kQuadRotated marking the turn.
            if (rotated_) {
                // Packed a quarter turn clockwise: upright (u, v) sits at (H - v, u) in the texture.
                source = Rect(r.origin.x + H - srcY[row] - sh, r.origin.y + srcX[col], sw, sh);
            } else {
                source = Rect(r.origin.x + srcX[col], r.origin.y + srcY[row], sw, sh);
            }
            renderer.drawTexture(texture_, source, rotated_ ? kQuadRotated : 0u, transform,
                                 Rect(dstX[col], dstY[row + 1], w, h), color, opacity, blend_);
        }
    }
}

} // namespace qe
