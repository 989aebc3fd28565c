// A frame animation: frames shown one after another, `delayPerUnit` seconds each, the whole
// row `loops` times. An animation holds its frames.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprite/SpriteFrame.h"

namespace qe {

class Animation : public Ref {
public:
    static Animation* create();
    // Missing (none) frames are left out, so a row with a lost frame still plays.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // Looks the name up in the sprite-frame cache; a missing one logs and is skipped.
    void addSpriteFrameWithName(const std::string& name);
    // A frame of the whole picture; a missing file logs and is skipped.
    void addSpriteFrameWithFile(const std::string& file);

    const Vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    // frames x delay x loops.
    float getDuration() const;

private:
    Animation() = default;
    Vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned int loops_ = 1;
};

} // namespace qe
