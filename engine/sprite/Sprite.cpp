/*
 * Shows one textured quad as a scene node. The factories allocate a sprite, run an init method and
 * hand back an autoreleased node; a missing picture still counts as success and leaves the sprite
 * empty. Changing the picture sets the source rectangle, the rotation flag, the destination quad
 * and the content size together, and draw() passes the first three to the renderer. The texture
 * and the frame are each retained on their own, and clearPicture() gives both back.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"

namespace qe {
namespace {

// Takes over a freshly made sprite: one whose init failed is deleted on the spot, as nothing else
// holds it yet. The others go to the autorelease pool, so a caller that wants to keep one must see
// that it is retained.
template <class T> T* finish(T* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return finish(s, s->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    if (!s->initWithFile(file)) return finish(s, false);
    // Without a texture the rectangle is dropped, so that a missing file gives zero size and not
    // an invisible node of the rectangle's size.
    if (s->texture_) s->setTextureRect(rect);
    return finish(s, true);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Rect rect;
    if (texture) rect.size = texture->getContentSize();
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) QE_LOG("sprite", "no sprite frame named %s; the sprite stays empty", name.c_str());
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite() {
    clearPicture();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture) {
        showTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
        // Set after showTexture(), which empties the name through clearPicture().
        fileName_ = file;
    }
    // A missing picture has been logged by the cache; the sprite stays empty.
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    if (texture) {
        showTexture(texture, rect);
        fileName_ = FileUtils::baseName(texture->getPath());
    }
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    if (frame) {
        setSpriteFrame(frame);
        // Comes after init(), whose middle anchor it replaces; a frame without a pivot keeps the
        // middle.
        if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
    }
    return true;
}

void Sprite::clearPicture() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
    frame_ = nullptr;
    texture_ = nullptr;
    fileName_.clear();
}

void Sprite::showTexture(Texture2D* texture, const Rect& rect) {
    // Retained before the old picture is released: when the same texture is shown again, the
    // sprite's reference could be the last one and the release would destroy it.
    texture->retain();
    clearPicture();
    texture_ = texture;
    rect_ = rect;
    rotated_ = false;
    quad_ = Rect(Vec2::ZERO, rect.size);
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || frame == frame_) return;
    frame->retain();
    // The sprite takes its own reference to the texture, so it can go on drawing from it after
    // setTextureRect() drops the frame.
    frame->getTexture()->retain();
    clearPicture();
    frame_ = frame;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    quad_ = frame->getTrimmedRect();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        QE_LOG("sprite", "no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return;
    setTexture(texture);
    fileName_ = file;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    showTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    fileName_ = FileUtils::baseName(texture->getPath());
}

void Sprite::setTextureRect(const Rect& rect) {
    // The rectangle counts from the texture's corner, not the frame's, so the frame no longer
    // describes what is shown; its texture stays.
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    rect_ = rect;
    rotated_ = false;
    quad_ = Rect(Vec2::ZERO, rect.size);
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (!texture_ || quad_.size.width <= 0 || quad_.size.height <= 0) return;
    renderer.drawTexture(texture_, rect_, rotated_ ? kQuadRotated : 0u, transform, quad_, color, opacity,
                         blend_);
}

void Sprite::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    if (frame_ && !frame_->getName().empty()) {
        writer.field("frame", frame_->getName());
    } else if (!fileName_.empty()) {
        writer.field("file", fileName_);
    }
}

} // namespace qe
