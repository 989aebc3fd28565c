// Screen shakes: bounded jolts that grow or die away, and the node back in place at the end.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "StageFixture.h"
#include "actors/Shake.h"

namespace {

class ShakeTest : public stage::StageTest {
protected:
    // Offsets in the tests are measured from this start, (120, 80), so the numbers here and in the
    // checks have to change together.
    qe::Node* makeTarget() {
        qe::Node* n = qe::Node::create();
        n->setPosition(120.0f, 80.0f);
        scene->addChild(n);
        return n;
    }
};

TEST_F(ShakeTest, JoltsStayInsideTheirEnvelopeAndTheNodeEndsWhereItStarted) {
    struct Case {
        const char* what;
        float duration, strengthX, strengthY;
        bool fallsOff;
    };
    // The game's own shakes, and one with a still axis.
    const Case cases[] = {
        {"short and weak", 0.5f, 2.0f, 2.0f, false}, {"long", 1.3f, 10.0f, 10.0f, false},
        {"longest", 2.0f, 10.0f, 10.0f, false},      {"sideways only", 1.0f, 8.0f, 0.0f, false},
        {"dying away", 1.0f, 10.0f, 10.0f, true},    {"dying, up and down only", 1.0f, 0.0f, 6.0f, true},
    };
    // A fixed seed gives the drand48 family the same sequence on each run, so a failure can be
    // repeated.
    srand48(7);
    for (const Case& c : cases) {
        qe::Node* target = makeTarget();
        Shake* shake = c.fallsOff
                           ? FallOffShake::createWithStrength(c.duration, c.strengthX, c.strengthY, target)
                           : Shake::createWithStrength(c.duration, c.strengthX, c.strengthY, target);
        ASSERT_NE(shake, nullptr);
        target->runAction(shake);
        bool movedX = false, movedY = false;
        // The extra 0.1 s bounds the wait: a shake that does not finish leaves the loop anyway and
        // fails the running-action check below instead of hanging the test.
        for (double t0 = now(); now() - t0 < c.duration + 0.1;) {
            frames(1);
            if (!target->getNumberOfRunningActions()) break;
            float t = std::fmin(1.0f, static_cast<float>((now() - t0) / c.duration));
            // The plain shake may jolt further as time passes, the falling-off one less. At t 0.25
            // with strength 10 the limits are 2.5 and 7.5, each with 0.3 of slack.
            float scale = c.fallsOff ? 1.0f - t : t;
            float dx = target->getPositionX() - 120.0f;
            float dy = target->getPositionY() - 80.0f;
            EXPECT_LE(std::fabs(dx), c.strengthX * scale + 0.3f) << c.what << " at t " << t;
            EXPECT_LE(std::fabs(dy), c.strengthY * scale + 0.3f) << c.what << " at t " << t;
            movedX = movedX || dx != 0.0f;
            movedY = movedY || dy != 0.0f;
        }
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << c.what;
        EXPECT_EQ(target->getPosition(), qe::Vec2(120.0f, 80.0f)) << c.what;
        // Checked both ways: an axis with strength must have left its start at least once, and a
        // still axis must read exactly zero in each sampled frame, which is stricter than the 0.3
        // slack above.
        EXPECT_EQ(movedX, c.strengthX > 0.0f) << c.what;
        EXPECT_EQ(movedY, c.strengthY > 0.0f) << c.what;
        target->removeFromParent();
    }
}

TEST_F(ShakeTest, StoppedEarlyTheNodeStillGoesBack) {
    qe::Node* target = makeTarget();
    target->runAction(Shake::create(2.0f, 10.0f, target));
    runFor(1.0);
    target->stopAllActions();
    EXPECT_EQ(target->getPosition(), qe::Vec2(120.0f, 80.0f));
}

TEST_F(ShakeTest, ASecondShakeRestsOnTheDisplacedPointItStartedFrom) {
    srand48(3);
    qe::Node* target = makeTarget();
    target->runAction(Shake::create(0.5f, 10.0f, target));
    runFor(0.3);
    qe::Vec2 jolted = target->getPosition();
    // Without a displacement here, the last check could not tell the jolted point from the
    // original one.
    ASSERT_NE(jolted, qe::Vec2(120.0f, 80.0f));
    target->runAction(Shake::create(0.5f, 10.0f, target));
    // The clock reaches 1.0 s, past the first shake's end at 0.5 s and the second's at about 0.8
    // s.
    runFor(0.7);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    // The first one put the node back at 0.5 s, but the second had taken the jolted point.
    EXPECT_EQ(target->getPosition(), jolted);
}

TEST_F(ShakeTest, RangeRandomCoversItsHalfOpenRange) {
    srand48(11);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        float v = Shake::rangeRandom(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LT(v, 2.0f);
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
    }
    // Evenly spread draws would put about 1 in 400, some 50 of the 20000, within 0.01 of each end.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 1.99f);
    EXPECT_EQ(Shake::rangeRandom(3.0f, 3.0f), 3.0f);
}

} // namespace
