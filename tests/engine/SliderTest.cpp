// The volume slider: value from the finger, a callback on every change while dragging and
// none when the value is set from code, and no touches while hidden.
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/sprite/Sprite.h"
#include "engine/widget/Slider.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// An opaque white picture of w x h pixels, four bytes each. The pixel buffer lives only until the
// function returns.
Sprite* picture(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    return Sprite::createWithTexture(Texture2D::createWithRGBA(w, h, rgba.data()));
}

class SliderTest : public EngineTest {
protected:
    // A 200 x 20 track centred at (300, 200): x 200 is the minimum, x 400 the maximum.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        slider_ = Slider::create(picture(200, 20), picture(200, 20), picture(20, 30));
        slider_->setPosition(300, 200);
        // The value is read from the slider during the call, so the list holds what a listener
        // would see at that moment and not a value passed along.
        slider_->setValueChangedCallback([this](Ref* sender, Slider::EventType) {
            values_.push_back(static_cast<Slider*>(sender)->getValue());
        });
        scene_->addChild(slider_);
    }
    TouchDispatcher* touches() { return TouchDispatcher::getInstance(); }

    Scene* scene_ = nullptr;
    Slider* slider_ = nullptr;
    std::vector<float> values_;
};

// The value is (x - 200) / 200, held between 0 and 1: 300 gives 0.5, 350 gives 0.75, 450 gives 1
// and 150 gives 0. The press counts as a change as well. The second move to 350 and the release at
// 150 alter nothing, so six touch calls leave four values.
TEST_F(SliderTest, FiresOnEveryChangeWhileDragging) {
    slider_->setValue(0.4f);
    EXPECT_TRUE(values_.empty()) << "a value from code fires nothing";
    touches()->touchBegan(0, Vec2(300, 200)); // the middle
    touches()->touchMoved(0, Vec2(350, 205));
    touches()->touchMoved(0, Vec2(350, 190)); // no change along x
    touches()->touchMoved(0, Vec2(450, 200)); // past the end
    touches()->touchMoved(0, Vec2(150, 200));
    touches()->touchEnded(0, Vec2(150, 200));
    const std::vector<float> expected = {0.5f, 0.75f, 1.0f, 0.0f};
    ASSERT_EQ(values_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(values_[i], expected[i]) << "change " << i;
    EXPECT_FLOAT_EQ(slider_->getValue(), 0.0f);
}

TEST_F(SliderTest, ThumbAndProgressFollowTheValue) {
    slider_->setValue(0.25f);
    // A quarter of the 200 wide track, measured from its left edge.
    EXPECT_FLOAT_EQ(slider_->getThumb()->getPositionX(), 50.0f);
    EXPECT_FLOAT_EQ(slider_->getProgress()->getContentSize().width, 50.0f);
    slider_->setValue(7.0f);
    EXPECT_FLOAT_EQ(slider_->getValue(), 1.0f) << "clamped to the range";
    // The new minimum lies above the maximum of 1, which has to move up with it.
    slider_->setMinimumValue(2.0f);
    EXPECT_FLOAT_EQ(slider_->getMaximumValue(), 2.0f) << "the range stays ordered";
}

TEST_F(SliderTest, RefusesTouchesItCannotTake) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        Vec2 at;
    };
    Node* parent = Node::create();
    scene_->addChild(parent);
    const std::vector<Case> cases = {
        {"hidden", [&] { slider_->setVisible(false); }, {300, 200}},
        {"under a hidden parent",
         [&] {
             // Leaving the old parent could drop the last reference and destroy the slider, so one
             // is held until the new parent owns it.
             slider_->retain();
             slider_->removeFromParent();
             parent->addChild(slider_);
             slider_->release();
             parent->setVisible(false);
         },
         {300, 200}},
        {"disabled", [&] { slider_->setEnabled(false); }, {300, 200}},
        {"off the track", [] {}, {300, 260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        touches()->touchBegan(0, c.at);
        // Taken, the press at x 300 would set 0.5 and this move 0.65, so a value still at 0 shows
        // that neither got through.
        touches()->touchMoved(0, c.at + Vec2(30, 0));
        touches()->touchEnded(0, c.at + Vec2(30, 0));
        EXPECT_TRUE(values_.empty());
        EXPECT_FLOAT_EQ(slider_->getValue(), 0.0f);
    }
}

} // namespace
