#include "engine/sprite/Animate.h"

#include <cmath>

#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"

namespace qe {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->animation_ = animation;
    animation->retain();
    a->initWithDuration(animation->getDuration());
    a->autorelease();
    return a;
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    show(0);
}

int Animate::frameIndexAt(float t) const {
    const int frames = static_cast<int>(animation_->getFrames().size());
    if (frames == 0) return -1;
    const int loops = static_cast<int>(animation_->getLoops() > 0 ? animation_->getLoops() : 1);
    const int units = frames * loops;
    if (t >= 1.0f) return frames - 1;
    if (t <= 0.0f) return 0;
    // t comes from elapsed / duration: a boundary such as 0.48 s / 0.16 s must not land a
    // hair below its whole number and show the previous frame for one more tick.
    int unit = static_cast<int>(std::floor(static_cast<double>(t) * units + 1e-4));
    if (unit >= units) unit = units - 1;
    return unit % frames;
}

void Animate::update(float t) {
    show(frameIndexAt(t));
}

void Animate::show(int index) {
    if (!sprite_ || index < 0) return;
    const auto& frames = animation_->getFrames();
    if (static_cast<size_t>(index) >= frames.size()) return;
    sprite_->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

} // namespace qe
