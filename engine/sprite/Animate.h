// The action that plays a frame animation on a sprite.
//
// It lasts frames x delay x loops and shows frame i during [i * delay, (i + 1) * delay) of
// each loop, the first at once when it starts; it ends on the last frame and never puts
// back the frame the sprite had before. Stopped early, the sprite keeps the frame it shows.
// Of two animations on one sprite the later started one shows, as it updates last.
#pragma once

#include "engine/action/Action.h"

namespace qe {

class Animation;
class Sprite;

class Animate : public IntervalAction {
public:
    // None without an animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The frame index shown at t in [0, 1] (for tests and tools).
    int frameIndexAt(float t) const;

private:
    Animate() = default;
    void show(int index);

    Animation* animation_ = nullptr; // retained
    Sprite* sprite_ = nullptr;       // the target when it is a sprite
};

} // namespace qe
