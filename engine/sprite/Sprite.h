// A textured quad: a whole picture, a rectangle of one, or an atlas frame (trimmed and
// rotated frames are drawn where their untrimmed original would put them).
//
// A sprite holds its texture and the frame it shows. Sprites are anchored at their middle.
// A sprite asked for a file or frame that is missing logs one line and comes out empty
// (zero size, draws nothing, may hold children): game code never checks for none.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace qe {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // Empty: no texture, zero content size.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the frame; the content size becomes the frame's original size. A missing name
    // logs and changes nothing.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // The frame shown, or none for a sprite made from a texture or an empty one.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == frame_; }

    // Shows the whole picture: rect and content size reset to it. A missing file logs and
    // leaves the sprite as it was.
    void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // Shows a rectangle of the current texture (texture pixels, y down); the content size
    // becomes the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "Sprite"; }
    void dumpFields(JsonWriter& writer) const override;

    // The file the sprite was made from ("" for frames and empty sprites).
    const std::string& getFileName() const { return fileName_; }

protected:
    Sprite() = default;
    void showTexture(Texture2D* texture, const Rect& rect);
    void clearPicture();

    Texture2D* texture_ = nullptr; // retained
    SpriteFrame* frame_ = nullptr; // retained
    Rect rect_;                    // source in the texture, upright size
    bool rotated_ = false;
    Rect quad_; // where the pixels go, node space
    BlendMode blend_ = BlendMode::Alpha;
    std::string fileName_;
};

} // namespace qe
