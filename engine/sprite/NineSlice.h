// A picture cut into nine parts so that it can be stretched to any size: the corners keep
// their size, the edges stretch along their length and the middle both ways.
//
// The slices are drawn by the node itself and are not children, so a caller's first child
// is child 0. Smaller than its corners, the picture shrinks its corners to fit.
#pragma once

#include "engine/sprite/Sprite.h"

namespace qe {

class NineSlice : public Sprite {
public:
    // The middle is the centre third of the picture each way. A missing file logs and gives
    // an empty node of zero size.
    static NineSlice* create(const std::string& file);
    // `middle` is the stretched part, in picture pixels, y down from the top-left.
    static NineSlice* create(const std::string& file, const Rect& middle);
    static NineSlice* createWithSpriteFrameName(const std::string& name);

    // The stretched part; an empty rectangle puts back the default third.
    void setMiddleRect(const Rect& middle);
    const Rect& getMiddleRect() const { return middle_; }
    // The size of the picture before stretching.
    const Size& getOriginalSize() const { return original_; }

    void setSpriteFrame(SpriteFrame* frame) override;
    void setTexture(Texture2D* texture) override;
    void setTextureRect(const Rect& rect) override;
    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "NineSlice"; }

private:
    NineSlice() = default;
    void pictureChanged();

    Size original_;
    Rect middle_;
    bool customMiddle_ = false;
};

} // namespace qe
