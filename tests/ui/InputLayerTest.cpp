// The on-screen controls through the real input path: the two modes and their placements, one
// actionHit per frame however many presses, the floating rocker's area, rim and glide, the kit's
// stick, and the keys and gamepad feeding the same reports.
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Sprite.h"
#include "ui/HRocker.h"
#include "ui/InputLayer.h"
#include "ui/kit/VirtualButton.h"
#include "ui/kit/VirtualJoystick.h"
#include "util/SettingKeys.h"

namespace {

// Screen width; the action button is placed by measuring back from this right edge.
constexpr float W = 665.0f;

// Stands in for the game scene and records what the input layer tells its delegate. Since
// updatingPosition is expected once per frame, the frames counter shows both that reporting runs
// and when it stops.
struct Reports final : InputLayerDelegate {
    int frames = 0;
    std::vector<qe::Vec2> directions;
    std::vector<std::string> hits;
    std::vector<int> hitFrames;
    void updatingPosition(qe::Vec2 direction) override {
        ++frames;
        directions.push_back(direction);
    }
    void actionHit(qe::RefString* code) override {
        // A null code is recorded as text, so it fails a comparison with "0" instead of being
        // dereferenced.
        hits.push_back(code ? code->getString() : "(none)");
        hitFrames.push_back(frames);
    }
    // Before the first report this gives (-9, -9), which no test expects as a direction, since
    // calling back() on an empty vector is undefined.
    qe::Vec2 last() const { return directions.empty() ? qe::Vec2(-9, -9) : directions.back(); }
};

// Tests put an InputLayer into the running scene with reports as its delegate, send touches or
// keys, then run frames, because directions and hits are delivered by the frame update and not by
// the input event itself. catchBelow() adds a receiver under the controls, and reachedBelow counts
// the touches that the controls did not take.
class InputLayerTest : public ui_test::UiTest {
protected:
    // The mode must be stored before the layer joins the scene, since that is when the controls
    // are built from it. The delegate is set before that too, so the first frame is already
    // reported.
    InputLayer* build(int mode) {
        qe::UserDefault::getInstance()->setIntegerForKey(settings::kControllerState, mode);
        InputLayer* layer = InputLayer::create();
        layer->setDelegate(&reports);
        scene->addChild(layer); // the scene runs, so the controls are built at once
        return layer;
    }
    // Something under the controls that takes whatever reaches it, as the game scene does.
    void catchBelow() {
        qe::Node* below = qe::Node::create();
        // The negative order puts the node below the controls, so with scene graph priority its
        // listener is asked after theirs.
        scene->addChild(below, -1);
        qe::TouchListener* l = qe::TouchListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](qe::Touch*) {
            ++reachedBelow;
            return true;
        };
        qe::TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, below);
    }
    // Sizes are read from the pictures themselves, so the expected placements follow the assets
    // when these change.
    static qe::Size pictureSize(const char* file) { return qe::Sprite::create(file)->getContentSize(); }
    // The button sits half its width in from the right edge and its full height above the bottom:
    // a picture of 100 by 90 would give (615, 90).
    qe::Vec2 buttonCentre() {
        qe::Size b = pictureSize("actionbtn_normal.png");
        return qe::Vec2(W - b.width / 2, b.height);
    }
    Reports reports;
    int reachedBelow = 0;
};

// Mode 7 stands for a value with no case of its own: it must give the rocker just as 1 does. The
// expected positions and radii are derived from picture sizes, apart from the rocker's fixed
// radius of 60.
TEST_F(InputLayerTest, ModeZeroHoldsTheKitStickAndAnyOtherModeTheRocker) {
    const qe::Size button = pictureSize("actionbtn_normal.png");
    const qe::Size ring = pictureSize("yaogan_bg.png");
    const qe::Size knob = pictureSize("yaogan_fg.png");
    for (int mode : {0, 1, 7}) {
        InputLayer* layer = build(mode);
        EXPECT_EQ(controller_state_t, mode);
        ASSERT_NE(layer->actionButton, nullptr);
        EXPECT_FLOAT_EQ(layer->actionButton->getRadius(), button.width / 2);
        EXPECT_FALSE(layer->actionButton->isToggleable());
        EXPECT_FALSE(layer->actionButton->isHoldable());
        qe::Node* holder = layer->actionButton->getParent();
        EXPECT_EQ(holder->getPosition(), qe::Vec2(W - button.width / 2, button.height));
        EXPECT_EQ(holder->getContentSize(), button);
        // The button is a child of its skin, which carries the position, the size and the
        // pictures, so placement is checked on the parent.
        auto* skin = static_cast<kit::VirtualButtonSkin*>(holder);
        EXPECT_EQ(skin->getPressSprite()->getColor(), qe::Color3B(255, 0, 0));
        if (mode == 0) {
            ASSERT_NE(layer->joystick, nullptr);
            EXPECT_EQ(layer->rocker, nullptr);
            EXPECT_EQ(layer->joystick->getParent()->getPosition(), qe::Vec2(knob.width, ring.height));
            EXPECT_FLOAT_EQ(layer->joystick->getJoystickRadius(), ring.width / 2);
            EXPECT_FLOAT_EQ(layer->joystick->getThumbRadius(), knob.width / 2);
            EXPECT_FALSE(layer->joystick->isDPad());
            EXPECT_FALSE(layer->joystick->hasDeadzone());
            EXPECT_TRUE(layer->joystick->isAutoCenter());
            // The plain picture over the button, drawn after its holder.
            auto* cover = dynamic_cast<qe::Sprite*>(layer->getChildren().at(1));
            ASSERT_NE(cover, nullptr);
            EXPECT_EQ(cover->getPosition(), holder->getPosition());
        } else {
            EXPECT_EQ(layer->joystick, nullptr);
            ASSERT_NE(layer->rocker, nullptr);
            EXPECT_FLOAT_EQ(layer->rocker->radius, 60.0f);
            EXPECT_TRUE(layer->rocker->isFollowing);
            // A following rocker has no place of its own until a touch gives it one, so it starts
            // hidden.
            EXPECT_FALSE(layer->rocker->isVisible());
            EXPECT_NE(layer->rocker->getChildByTag(HRocker::kBackgroundTag), nullptr);
        }
        // The lit eye lies over the button (and its cover), dark until something answers.
        ASSERT_NE(layer->litButton, nullptr);
        // Being the last child, the lit picture is drawn over the button and, in mode 0, over the
        // cover.
        EXPECT_EQ(layer->getChildren().back(), layer->litButton);
        EXPECT_EQ(layer->litButton->getPosition(), holder->getPosition());
        EXPECT_FALSE(layer->isLit());
        layer->initUI(); // a second build changes nothing
        // Mode 0 has the button's holder, its cover, the stick's holder and the lit picture; the
        // other modes have no cover, which leaves three.
        EXPECT_EQ(layer->getChildrenCount(), mode == 0 ? 4u : 3u);
        layer->disableButtons();
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(layer->actionButton, nullptr);
        layer->removeFromParent();
    }
}

// Joining a parent is not enough to build the controls; the parent must be in the running scene.
// Until then there is no button and no report, even though a frame runs.
TEST_F(InputLayerTest, ControlsAreBuiltWhenTheirLayerJoinsTheRunningScene) {
    // The game scene's order: the controls go into the interface layer first, and that layer
    // joins the scene afterwards.
    qe::UserDefault::getInstance()->setIntegerForKey(settings::kControllerState, 0);
    qe::Layer* uiLayer = qe::Layer::create();
    uiLayer->retain(); // kept by the game scene until it adds it
    InputLayer* layer = InputLayer::create();
    layer->setDelegate(&reports);
    uiLayer->addChild(layer);
    EXPECT_EQ(layer->actionButton, nullptr);
    frames(1);
    EXPECT_EQ(reports.frames, 0);
    scene->addChild(uiLayer);
    // The scene holds its own reference by now, so the one taken by retain() can be given back.
    uiLayer->release();
    EXPECT_NE(layer->actionButton, nullptr);
    EXPECT_NE(layer->joystick, nullptr);
    frames(2);
    EXPECT_EQ(reports.frames, 2);
    // Off the stage the reports stop.
    uiLayer->removeFromParent();
    frames(2);
    EXPECT_EQ(reports.frames, 2);
}

// Reporting is tied to the layer being on stage, not to its visibility: three frames shown and two
// hidden make five reports. Presses are gathered between frames, so four of them become a single
// hit with the code "0".
TEST_F(InputLayerTest, EveryFrameReportsTheDirectionEvenHiddenAndPressesBecomeOneHitPerFrame) {
    InputLayer* layer = build(1);
    frames(3);
    EXPECT_EQ(reports.frames, 3);
    EXPECT_EQ(reports.last(), qe::Vec2::ZERO);
    layer->setVisible(false);
    frames(2);
    EXPECT_EQ(reports.frames, 5);
    // The button must be visible again before it is tapped, because hidden controls let touches
    // through.
    layer->setVisible(true);

    // Two taps, a key press and a gamepad press, all before one frame: one hit.
    tap(buttonCentre(), 1);
    tap(buttonCentre(), 2);
    qe::InputState* keys = qe::InputState::getInstance();
    keys->setKey("space", true);
    keys->setKey("space", false);
    keys->setKey("gamepad_a", true);
    frames(1);
    EXPECT_EQ(reports.hits, std::vector<std::string>{"0"});
    // The gamepad button is still down during these frames, so they also show that holding does
    // not repeat the hit.
    frames(3);
    EXPECT_EQ(reports.hits.size(), 1u);
    // Holding a key is one press; a later press is the next hit.
    keys->setKey("gamepad_a", false);
    keys->setKey("return", true);
    frames(1);
    EXPECT_EQ(reports.hits.size(), 2u);
}

// The press is kept in the button's active flag and cleared only when a hit is delivered. With no
// delegate it survives both frames, then goes out on the first frame that has one.
TEST_F(InputLayerTest, WithoutAReceiverThePressWaits) {
    InputLayer* layer = build(0);
    layer->setDelegate(nullptr);
    tap(buttonCentre());
    frames(2);
    EXPECT_TRUE(layer->actionButton->active);
    layer->setDelegate(&reports);
    frames(1);
    EXPECT_EQ(reports.hits.size(), 1u);
    EXPECT_FALSE(layer->actionButton->active);
}

// The input state is shared and outlives any one layer, so a press left over from an earlier
// screen has to be dropped when the controls are built, or it would act in the game.
TEST_F(InputLayerTest, KeysPressedBeforeTheControlsExistAreNotAHit) {
    qe::InputState::getInstance()->setKey("space", true);
    qe::InputState::getInstance()->setKey("space", false);
    build(1);
    frames(2);
    EXPECT_TRUE(reports.hits.empty());
}

// The area runs from 15 to 400 across and from 30 to 280 up, edges included. Each refused case
// lies just outside one side, and the two corner cases lie exactly on the edges.
TEST_F(InputLayerTest, FloatingRockerTakesTouchesOnlyInsideTheLeftArea) {
    struct Case {
        qe::Vec2 at;
        bool shows;
    };
    const Case cases[] = {
        {{401.0f, 100.0f}, false}, {{100.0f, 29.0f}, false}, {{14.9f, 100.0f}, false},
        {{100.0f, 280.5f}, false}, {{15.0f, 30.0f}, true},   {{400.0f, 280.0f}, true},
        {{200.0f, 150.0f}, true},
    };
    InputLayer* layer = build(1);
    catchBelow();
    HRocker* rocker = layer->rocker;
    int id = 1;
    for (const Case& c : cases) {
        reachedBelow = 0;
        touchDown(id, c.at);
        EXPECT_EQ(rocker->isVisible(), c.shows) << c.at.x << "," << c.at.y;
        // A touch goes to exactly one of the two: the rocker takes it and nothing arrives below,
        // or the rocker refuses it and the node below gets it.
        EXPECT_EQ(reachedBelow, c.shows ? 0 : 1) << c.at.x << "," << c.at.y;
        if (c.shows) {
            // The rocker moves to wherever the finger lands, so centre, knob and ring all start at
            // the touch point.
            EXPECT_EQ(rocker->centerPoint, c.at);
            EXPECT_EQ(rocker->thumbSprite->getPosition(), c.at);
            EXPECT_EQ(rocker->getChildByTag(HRocker::kBackgroundTag)->getPosition(), c.at);
        }
        touchUp(id, c.at);
        EXPECT_FALSE(rocker->isVisible());
        ++id;
    }
}

// The finger is 100 units out, so the knob's target is cut to 60 along the same line: (0.6, 0.8)
// times 60 is (36, 48). The direction is normalised separately, so it does not depend on how far
// the finger is.
TEST_F(InputLayerTest, DraggedPastTheRimTheKnobStopsAtSixtyAndTheDirectionStaysAUnitVector) {
    InputLayer* layer = build(1);
    HRocker* rocker = layer->rocker;
    const qe::Vec2 start(150.0f, 150.0f);
    touchDown(1, start);
    // 100 units away along (0.6, 0.8).
    touchMove(1, start + qe::Vec2(60.0f, 80.0f));
    EXPECT_NEAR(rocker->currentPoint.x, start.x + 36.0f, 1e-3);
    EXPECT_NEAR(rocker->currentPoint.y, start.y + 48.0f, 1e-3);
    // The velocity is the distance after the cut, 60 and not 100.
    EXPECT_NEAR(rocker->getVelocity(), 60.0f, 1e-3);
    frames(1);
    EXPECT_NEAR(reports.last().x, 0.6f, 1e-4);
    EXPECT_NEAR(reports.last().y, 0.8f, 1e-4);
    // A short push walks as fast as a long one.
    touchMove(1, start + qe::Vec2(-3.0f, 0.0f));
    // Only 3 units out, the point follows the finger exactly, yet the direction reported below
    // still has length 1.
    EXPECT_EQ(rocker->currentPoint, start + qe::Vec2(-3.0f, 0.0f));
    frames(1);
    EXPECT_EQ(reports.last(), qe::Vec2(-1.0f, 0.0f));
}

// currentPoint jumps at once, while the drawn knob covers half the remaining way each frame. With
// the target at 210, a knob starting at 150 would go to 180, 195, 202.5 and 206.25. The direction
// follows currentPoint, so the glide home never steers.
TEST_F(InputLayerTest, ReleasedTheDirectionIsZeroAtOnceAndTheKnobGlidesHomeHalvingTheGap) {
    InputLayer* layer = build(1);
    HRocker* rocker = layer->rocker;
    const qe::Vec2 start(150.0f, 150.0f);
    touchDown(1, start);
    touchMove(1, start + qe::Vec2(200.0f, 0.0f));
    // The start is read and not assumed, so the test checks only the halving of the gap.
    float x = rocker->thumbSprite->getPositionX();
    for (int i = 0; i < 4; ++i) {
        frames(1);
        float gap = start.x + 60.0f - x;
        EXPECT_NEAR(rocker->thumbSprite->getPositionX(), x + gap / 2, 1e-3) << "frame " << i;
        x = rocker->thumbSprite->getPositionX();
    }
    touchUp(1, start + qe::Vec2(200.0f, 0.0f));
    EXPECT_EQ(rocker->currentPoint, rocker->centerPoint);
    frames(1);
    EXPECT_EQ(reports.last(), qe::Vec2::ZERO);
    float gap = rocker->thumbSprite->getPositionX() - start.x;
    frames(1);
    EXPECT_NEAR(rocker->thumbSprite->getPositionX() - start.x, gap / 2, 1e-3);
}

// The last argument, false, makes the rocker stay at its given centre and be visible from the
// start. It is added to the scene directly, without an InputLayer, so its direction is asked for
// and not reported.
TEST_F(InputLayerTest, AFixedRockerRefusesTouchesBeyondItsRadius) {
    catchBelow();
    HRocker* rocker =
        HRocker::HRockerWithCenter(qe::Vec2(100.0f, 100.0f), 60.0f, qe::Sprite::create("yaogan_fg.png"),
                                   qe::Sprite::create("yaogan_bg.png"), false);
    scene->addChild(rocker);
    EXPECT_TRUE(rocker->isVisible());
    EXPECT_EQ(rocker->centerPoint, qe::Vec2(100.0f, 100.0f));
    // This is 61 units from the centre, one beyond the radius: the touch passes to the node below
    // and the knob does not stir.
    touchDown(1, qe::Vec2(100.0f, 161.0f));
    EXPECT_EQ(reachedBelow, 1);
    EXPECT_EQ(rocker->currentPoint, rocker->centerPoint);
    frames(3);
    EXPECT_EQ(rocker->thumbSprite->getPosition(), qe::Vec2(100.0f, 100.0f));
    touchUp(1, qe::Vec2(100.0f, 161.0f));

    // Exactly 60 units out still counts as inside, so the count below stays at 1.
    touchDown(2, qe::Vec2(100.0f, 160.0f));
    EXPECT_EQ(reachedBelow, 1);
    EXPECT_EQ(rocker->getDirection(), qe::Vec2(0.0f, 1.0f));
    touchUp(2, qe::Vec2(100.0f, 160.0f));

    // An inactive rocker lets even a touch within its radius through, which raises the count to 2;
    // after Active() the same point is taken again.
    rocker->Inactive();
    touchDown(3, qe::Vec2(100.0f, 120.0f));
    EXPECT_EQ(reachedBelow, 2);
    touchUp(3, qe::Vec2(100.0f, 120.0f));
    rocker->Active();
    touchDown(4, qe::Vec2(100.0f, 120.0f));
    EXPECT_EQ(reachedBelow, 2);
}

// Unlike controls that merely wait undrawn for a first touch, ones hidden with setVisible(false)
// must not take touches. The point (56, 128) serves both modes, as it also lies within the
// floating rocker's area.
TEST_F(InputLayerTest, HiddenControlsLetTouchesThroughToTheScene) {
    for (int mode : {0, 1}) {
        reachedBelow = 0;
        InputLayer* layer = build(mode);
        // Each pass adds another receiver, but a swallowed touch goes to one of them only, so two
        // taps still count as 2.
        catchBelow();
        layer->setVisible(false);
        tap(qe::Vec2(56.0f, 128.0f), 1); // on the stick
        tap(buttonCentre(), 2);
        EXPECT_EQ(reachedBelow, 2) << "mode " << mode;
        frames(1);
        EXPECT_TRUE(reports.hits.empty()) << "mode " << mode;
        layer->setVisible(true);
        tap(qe::Vec2(56.0f, 128.0f), 3);
        tap(buttonCentre(), 4);
        // The count is still 2 from the hidden taps, so the visible stick and button took both new
        // ones.
        EXPECT_EQ(reachedBelow, 2) << "mode " << mode;
        layer->removeFromParent();
        frames(1);
        reports.hits.clear();
    }
}

// The kit stick is proportional, unlike the rocker: half the radius gives 0.5. A pull of three
// radii is capped at length 1.
TEST_F(InputLayerTest, TheKitStickReportsOffsetOverRadiusAndRestsWhenReleased) {
    InputLayer* layer = build(0);
    kit::VirtualJoystick* stick = layer->joystick;
    const qe::Vec2 centre = stick->getParent()->getPosition();
    const float r = stick->getJoystickRadius();
    touchDown(1, centre + qe::Vec2(r / 2, 0.0f));
    frames(1);
    EXPECT_NEAR(reports.last().x, 0.5f, 1e-4);
    EXPECT_NEAR(reports.last().y, 0.0f, 1e-4);
    touchMove(1, centre + qe::Vec2(0.0f, -3.0f * r));
    frames(1);
    EXPECT_NEAR(reports.last().x, 0.0f, 1e-4);
    EXPECT_NEAR(reports.last().y, -1.0f, 1e-4);
    // The thumb stays inside the ring.
    auto* skin = static_cast<kit::VirtualJoystickSkin*>(stick->getParent());
    // The thumb's centre stops one thumb radius short of the rim, so its edge just meets the ring:
    // with radii of 50 and 20 it would stop at -30. The position is relative to the skin, which is
    // why rest is zero.
    EXPECT_NEAR(skin->getThumbSprite()->getPositionY(), -(r - stick->getThumbRadius()), 1e-3);
    touchUp(1, centre + qe::Vec2(0.0f, -3.0f * r));
    frames(1);
    EXPECT_EQ(reports.last(), qe::Vec2::ZERO);
    EXPECT_EQ(skin->getThumbSprite()->getPosition(), qe::Vec2::ZERO);
    // A touch that begins outside the ring is not the stick's.
    catchBelow();
    touchDown(2, centre + qe::Vec2(r + 1.0f, 0.0f));
    EXPECT_EQ(reachedBelow, 1);
    touchUp(2, centre + qe::Vec2(r + 1.0f, 0.0f));
}

// Each control follows its own finger. The button still reads as held after its hit has been
// delivered, and its pressed picture stays until that finger lifts.
TEST_F(InputLayerTest, StickAndButtonWorkAtTheSameTimeWithTwoFingers) {
    InputLayer* layer = build(1);
    touchDown(1, qe::Vec2(100.0f, 100.0f));
    touchMove(1, qe::Vec2(100.0f, 150.0f));
    touchDown(2, buttonCentre());
    frames(1);
    EXPECT_EQ(reports.last(), qe::Vec2(0.0f, 1.0f));
    EXPECT_EQ(reports.hits.size(), 1u);
    EXPECT_TRUE(layer->actionButton->isHeld());
    auto* skin = static_cast<kit::VirtualButtonSkin*>(layer->actionButton->getParent());
    EXPECT_TRUE(skin->getActivatedSprite()->isVisible());
    EXPECT_FALSE(skin->getDefaultSprite()->isVisible());
    touchUp(2, buttonCentre());
    EXPECT_TRUE(skin->getDefaultSprite()->isVisible());
    // A second finger on the left does not steal the rocker.
    touchDown(3, qe::Vec2(300.0f, 250.0f));
    EXPECT_EQ(layer->rocker->centerPoint, qe::Vec2(100.0f, 100.0f));
}

// Two keys at right angles give (0.7071, -0.7071), so walking diagonally is no faster, and
// opposite keys cancel out. The gamepad stick keeps its strength, as -0.5 shows, and a key and the
// stick pushed the same way give 1, not 2.
TEST_F(InputLayerTest, KeysAndTheGamepadSteerWhileTheTouchStickRests) {
    struct Case {
        std::vector<const char*> keys;
        qe::Vec2 stick;
        qe::Vec2 expected;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{"left"}, {}, {-1.0f, 0.0f}},      {{"w"}, {}, {0.0f, 1.0f}},
        {{"down", "d"}, {}, {d, -d}},       {{"left", "right"}, {}, {0.0f, 0.0f}},
        {{}, {0.0f, -0.5f}, {0.0f, -0.5f}}, {{"up"}, {0.0f, 1.0f}, {0.0f, 1.0f}},
    };
    for (int mode : {0, 1}) {
        InputLayer* layer = build(mode);
        qe::InputState* keys = qe::InputState::getInstance();
        for (const Case& c : cases) {
            // The input state is shared between cases and modes, so keys and stick left from the
            // last case would mix into this one.
            keys->reset();
            for (const char* k : c.keys)
                keys->setKey(k, true);
            keys->setStick(c.stick.x, c.stick.y);
            frames(1);
            EXPECT_NEAR(reports.last().x, c.expected.x, 1e-4) << "mode " << mode;
            EXPECT_NEAR(reports.last().y, c.expected.y, 1e-4) << "mode " << mode;
        }
        // The finger wins over the keys.
        keys->reset();
        keys->setKey("left", true);
        // In mode 0 the touch must begin on the stick, so its centre is used; the rocker accepts
        // any point in its area.
        qe::Vec2 at = mode == 0 ? layer->joystick->getParent()->getPosition() : qe::Vec2(200.0f, 200.0f);
        touchDown(9, at);
        touchMove(9, at + qe::Vec2(0.0f, 30.0f));
        frames(1);
        EXPECT_NEAR(reports.last().x, 0.0f, 1e-4) << "mode " << mode;
        // Only the sign is checked, since the same 30 units give 30 over the radius on the kit
        // stick but a full 1 on the rocker. The zero across shows that the held left key was
        // ignored.
        EXPECT_GT(reports.last().y, 0.0f) << "mode " << mode;
        touchUp(9, at);
        keys->reset();
        layer->removeFromParent();
    }
}

// Counts how often it is drawn.
class DrawCounter : public qe::Node {
public:
    // The node is autoreleased, so it must be given a parent at once to stay alive.
    static DrawCounter* create() {
        auto* n = new DrawCounter();
        n->init();
        n->autorelease();
        return n;
    }
    // Added as a child, it counts the visits that get through to the layer's contents, with no
    // need to look at pixels.
    void draw(qe::Renderer&, const qe::Affine&, uint8_t, const qe::Color3B&) override { ++draws; }
    int draws = 0;
};

// On a desktop no one has touched yet, the controls are not drawn, yet the first touch already
// presses the button, and from then on they are drawn.
TEST_F(InputLayerTest, UntouchedControlsAreNotDrawnYetTheFirstTouchWorks) {
    qe::TouchDispatcher::getInstance()->setTouchSeen(false);
    InputLayer* layer = build(0);
    ASSERT_FALSE(layer->areControlsShown());
    DrawCounter* counter = DrawCounter::create();
    layer->addChild(counter);
    qe::Renderer renderer(nullptr);
    // The renderer is built on a null pointer, so dry run is switched on before anything is
    // visited with it.
    renderer.setDryRun(true);
    layer->visit(renderer, qe::Affine::IDENTITY, 255, qe::Color3B::WHITE);
    EXPECT_EQ(counter->draws, 0);

    const qe::Vec2 centre = layer->actionButton->getParent()->getPosition();
    // The button is tapped while nothing is drawn yet. The same touch marks the screen as touched,
    // so the next visit draws the children.
    touchDown(1, centre);
    touchUp(1, centre);
    frames(1);
    EXPECT_EQ(reports.hits, std::vector<std::string>{"0"});
    EXPECT_TRUE(layer->areControlsShown());
    layer->visit(renderer, qe::Affine::IDENTITY, 255, qe::Color3B::WHITE);
    EXPECT_EQ(counter->draws, 1);
}

// The lit picture is the one exception to the wait for a touch. One counter hangs on the layer and
// the other inside litButton, so a visit shows which of the two was drawn.
TEST_F(InputLayerTest, BeforeATouchOnlyTheLitEyeIsDrawn) {
    qe::TouchDispatcher::getInstance()->setTouchSeen(false);
    InputLayer* layer = build(0);
    DrawCounter* controls = DrawCounter::create();
    layer->addChild(controls);
    DrawCounter* eye = DrawCounter::create();
    layer->litButton->addChild(eye);
    qe::Renderer renderer(nullptr);
    renderer.setDryRun(true);
    struct Case {
        const char* name;
        bool lit;
        int eyeDraws;
    } cases[] = {{"nothing in front", false, 0}, {"something answers", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts add up over visits, so both start from zero for each case.
        controls->draws = eye->draws = 0;
        layer->setLit(c.lit);
        layer->visit(renderer, qe::Affine::IDENTITY, 255, qe::Color3B::WHITE);
        EXPECT_EQ(eye->draws, c.eyeDraws);
        EXPECT_EQ(controls->draws, 0) << "the controls wait for a touch";
    }
}

} // namespace
