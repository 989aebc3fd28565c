/*
 * Turns one number into the place of a thumb and the cut of a progress picture, and turns touches
 * back into that number. Touches go through valueAt and dragTo, key steps through nudge, and both
 * report a change to the callback, while setValue and the range setters stay silent. Whichever
 * path changes value_ then calls layoutPictures, which derives the picture positions from value_,
 * min_ and max_ alone.
 */
#include "engine/widget/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonWriter.h"
#include "engine/input/Touch.h"
#include "engine/sprite/Sprite.h"

namespace qe {

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile,
                       const std::string& thumbFile) {
    return create(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

Slider* Slider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    auto* s = new Slider();
    if (!s->initWithSprites(track, progress, thumb)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Slider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!Node::init()) return false;
    // Missing pictures were logged by the sprite; an empty one keeps the slider usable.
    track_ = track ? track : Sprite::create();
    progress_ = progress ? progress : Sprite::create();
    thumb_ = thumb ? thumb : Sprite::create();
    if (!track_ || !progress_ || !thumb_) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(track_->getContentSize());
    // Kept before the first layout cuts the picture, since later cuts are measured from this full
    // rectangle.
    progressRect_ = progress_->getTextureRect();

    track_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    progress_->setAnchorPoint(Vec2(0.0f, 0.5f));
    thumb_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(track_);
    addChild(progress_);
    addChild(thumb_);

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) {
        if (dragging_) dragTo(t->getLocation());
    };
    listener->onTouchEnded = [this](Touch* t) {
        if (!dragging_) return;
        dragging_ = false;
        retain(); // the callback may take the slider off the screen
        dragTo(t->getLocation());
        release();
    };
    listener->onTouchCancelled = [this](Touch*) { dragging_ = false; };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, this);

    layoutPictures();
    return true;
}

void Slider::setMinimumValue(float value) {
    min_ = value;
    if (max_ < min_) max_ = min_;
    // Runs even when the value still fits, because the thumb's place depends on the range: 0.5
    // sits halfway in 0..1 but a quarter along in 0..2.
    setValue(value_);
}

void Slider::setMaximumValue(float value) {
    max_ = value;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

void Slider::setValue(float value) {
    // NaN is the one value unequal to itself; std::clamp would let it through, as its comparisons
    // with NaN are false.
    if (!(value == value)) value = min_; // NaN from a broken setting
    value_ = std::clamp(value, min_, max_);
    layoutPictures();
}

void Slider::nudge(float delta) {
    if (!enabled_ || delta == 0.0f) return;
    const float step = std::fabs(delta);
    // The grid counts from zero, not from min_: 0.37 nudged by 0.1 gives 4.7 steps, rounded to 5,
    // so 0.5. Clamping comes last, so a range end may lie off the grid: with a maximum of 1, 0.9
    // plus 0.3 stops at 1, and a nudge back by 0.3 lands on 0.6.
    float v = std::clamp(std::round((value_ + delta) / step) * step, min_, max_);
    if (v == value_) return;
    value_ = v;
    layoutPictures();
    retain(); // the callback may take the slider off the screen
    if (callback_) callback_(this, EventType::ValueChanged);
    release();
}

void Slider::layoutPictures() {
    const Size size = getContentSize();
    const float range = max_ - min_;
    // An empty range would divide by zero; the thumb rests at the left end instead.
    const float fraction = range > 0.0f ? (value_ - min_) / range : 0.0f;
    track_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    progress_->setPosition(Vec2(0.0f, size.height * 0.5f));
    // The progress picture is cut, not squeezed, so its texture stays put under the thumb.
    if (progressRect_.size.width > 0.0f && !progress_->isTextureRectRotated()) {
        Rect cut = progressRect_;
        cut.size.width = progressRect_.size.width * fraction;
        progress_->setTextureRect(cut);
        // A cut of no width is hidden rather than drawn. This also shows the picture again once
        // the value rises, overriding a visibility set from outside.
        progress_->setVisible(cut.size.width > 0.0f);
    }
    thumb_->setPosition(Vec2(size.width * fraction, size.height * 0.5f));
}

float Slider::valueAt(const Vec2& worldPoint) const {
    const float w = getContentSize().width;
    if (w <= 0.0f) return value_;
    // Clamping lets a finger run past the ends: on a track 200 wide with range 0..10, x = 50 gives
    // 2.5 and x = -30 gives 0.
    const float fraction = std::clamp(convertToNodeSpace(worldPoint).x / w, 0.0f, 1.0f);
    return min_ + fraction * (max_ - min_);
}

void Slider::dragTo(const Vec2& worldPoint) {
    float v = valueAt(worldPoint);
    if (v == value_) return;
    value_ = v;
    layoutPictures();
    if (callback_) callback_(this, EventType::ValueChanged);
}

bool Slider::onTouchBegan(Touch* touch) {
    // Refusing while dragging_ is set keeps a second finger from taking over the thumb.
    if (dragging_ || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
    // The track, widened by the thumb so its ends are easy to catch.
    const Size size = getContentSize();
    const Size thumb = thumb_->getContentSize();
    // A 200 by 10 track with a 30 by 40 thumb gives x from -15 to 215 and y from -15 to 25. A
    // thumb lower than the track leaves the track's own height.
    Rect area(-thumb.width * 0.5f, std::min(0.0f, (size.height - thumb.height) * 0.5f),
              size.width + thumb.width, std::max(size.height, thumb.height));
    if (!area.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    dragging_ = true;
    retain();
    // The press itself moves the value, so a tap on the track brings the thumb there without a
    // drag.
    dragTo(touch->getLocation());
    release();
    return true;
}

void Slider::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    writer.field("value", value_);
}

} // namespace qe
