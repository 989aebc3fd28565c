// A horizontal slider: a track picture, a progress picture that fills it from the left up to
// the value, and a thumb that follows the finger.
//
// The value-changed callback fires on every change while the thumb is dragged, not only on
// release; setting the value from code fires nothing. A hidden slider (or one under a hidden
// ancestor) and a disabled one refuse touches. Anchor (0.5, 0.5); size = the track's.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace qe {

class Sprite;
class Touch;

class Slider : public Node {
public:
    enum class EventType { ValueChanged };
    using Callback = std::function<void(Ref* sender, EventType event)>;

    // Pictures by file name. A missing one logs and leaves an empty picture.
    static Slider* create(const std::string& trackFile, const std::string& progressFile,
                          const std::string& thumbFile);
    static Slider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    // The range keeps min <= max; the value is clamped into it.
    void setMinimumValue(float value);
    void setMaximumValue(float value);
    float getMinimumValue() const { return min_; }
    float getMaximumValue() const { return max_; }
    // Fires nothing.
    void setValue(float value);
    // Moves the value by `delta` as a drag would (keys, gamepad): clamped, kept on the grid of
    // `delta`'s size so that repeated steps land on round values, and the callback fires when
    // the value changed.
    void nudge(float delta);
    float getValue() const { return value_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setValueChangedCallback(const Callback& callback) { callback_ = callback; }

    Sprite* getTrack() const { return track_; }
    Sprite* getProgress() const { return progress_; }
    Sprite* getThumb() const { return thumb_; }

    const char* getTypeName() const override { return "Slider"; }
    void dumpFields(JsonWriter& writer) const override;

protected:
    Slider() = default;
    void layoutPictures();
    // The value a finger at this world point stands for.
    float valueAt(const Vec2& worldPoint) const;
    void dragTo(const Vec2& worldPoint);
    bool onTouchBegan(Touch* touch);

    Sprite* track_ = nullptr; // children
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressRect_; // the whole progress picture
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool enabled_ = true;
    bool dragging_ = false;
    Callback callback_;
};

} // namespace qe
