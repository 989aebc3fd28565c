// One picture inside a texture: the rectangle it occupies, whether it was packed rotated,
// and where its trimmed pixels sit inside the untrimmed original.
//
// A frame holds its texture. Atlas rectangles are in texture pixels, y down from the
// texture's top-left, with the upright (unrotated) width and height; the offset is the
// centre of the trimmed box minus the centre of the original, y up.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // A whole-texture or sub-rectangle frame with nothing trimmed. None without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    // The trimmed pixels' box inside the original, in the sprite's space (y up, origin at
    // the original's lower left).
    Rect getTrimmedRect() const;

    // Normalised pivot an atlas may give a frame; sprites created from the frame take it.
    bool hasAnchorPoint() const { return hasAnchor_; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& anchor) {
        anchor_ = anchor;
        hasAnchor_ = true;
    }

    // The name the frame was first registered under (shown in scene dumps).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame() = default;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    bool hasAnchor_ = false;
    Vec2 anchor_{0.5f, 0.5f};
    std::string name_;
};

} // namespace qe
