/*
 * Feeds hand-made SDL events to AndroidEvents and checks what comes out at the far end: touches at
 * a listener in the running scene, lifecycle hooks on the application, and the return value that
 * keeps the main loop going. The fixture sets up the director, view and scene, and its listener
 * writes each touch as a line of text, so whole sequences can be compared in order. Positions pass
 * from SDL's 0 to 1 range through the view's fit into design units, so the expected numbers depend
 * on the frame and design sizes set there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "platform/android/native/AndroidEvents.h"

using qm::android::AndroidEvents;

namespace {

// Writes down the two lifecycle hooks, in order.
class RecordingApplication : public qe::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }
    std::vector<std::string> hooks;
};

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
// rest of the event is zeroed so that no stray field varies between runs.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event down(SDL_FingerID id, float x, float y) {
    return finger(SDL_FINGERDOWN, id, x, y);
}
SDL_Event move(SDL_FingerID id, float x, float y) {
    return finger(SDL_FINGERMOTION, id, x, y);
}
SDL_Event up(SDL_FingerID id, float x, float y) {
    return finger(SDL_FINGERUP, id, x, y);
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
// SDL puts the new width in data1 and the new height in data2. A window event needs both its type
// and its inner event code set.
SDL_Event resized(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// A phone in landscape, 1920 x 1080, fitted the way the launch fits it: 380 high, as wide as
// the screen's aspect makes it.
class AndroidEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qe::Director* d = qe::Director::getInstance();
        // Clears what an earlier test left in the shared director before the new view and scene go
        // in.
        d->reset();
        view_ = qe::GLView::create();
        view_->setFrameSize(1920, 1080);
        // The design width comes to 380 * 1920 / 1080 = 675.6, the same aspect as the frame, so
        // nothing is cut off and fractions map straight onto the design area.
        view_->setDesignResolutionSize(380.0f * 1920.0f / 1080.0f, 380.0f, qe::ResolutionPolicy::NoBorder);
        d->setOpenGLView(view_);
        qe::Scene* scene = qe::Scene::create();
        d->runWithScene(scene);

        qe::TouchListener* listener = qe::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](qe::Touch* t) {
            note("began", t);
            // Returning true claims the touch. Without the claim the later moved, ended and
            // cancelled calls would not reach this listener.
            return true;
        };
        listener->onTouchMoved = [this](qe::Touch* t) { note("moved", t); };
        listener->onTouchEnded = [this](qe::Touch* t) { note("ended", t); };
        listener->onTouchCancelled = [this](qe::Touch* t) { note("cancelled", t); };
        qe::TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, scene);
    }
    void TearDown() override {
        qe::Director::getInstance()->reset();
        qe::Director::getInstance()->setOpenGLView(nullptr);
    }

    // Expects each event to keep the loop going, so it does not suit quit or termination events,
    // which return false.
    void feed(AndroidEvents& events, const std::vector<SDL_Event>& sequence) {
        for (const auto& e : sequence)
            EXPECT_TRUE(events.handle(e));
    }

    // One decimal hides float rounding, so positions can be compared as text, and the id in each
    // line shows which touch it belongs to.
    void note(const char* phase, qe::Touch* t) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %d (%.1f, %.1f)", phase, t->getId(), t->getLocation().x,
                      t->getLocation().y);
        touches.push_back(text);
    }

    qe::GLView* view_ = nullptr;
    std::vector<std::string> touches;
};

} // namespace

TEST_F(AndroidEventsTest, FingersBecomeTouchesInDesignUnitsWithSmallIds) {
    AndroidEvents events(view_);
    feed(events,
         {
             down(90001, 0.5f, 0.5f),                          // the middle of the screen
             down(90002, 0.0f, 0.0f),                          // top left: y is up in the game
             move(90001, 1.0f, 1.0f),                          // bottom right
             move(777, 0.3f, 0.3f),                            // a finger never seen down: nothing
             up(90001, 1.0f, 1.0f), down(90003, 0.25f, 0.75f), // takes the freed id 0
             up(90002, 0.0f, 0.0f), up(90003, 0.25f, 0.75f), up(90003, 0.25f, 0.75f), // lifted twice: nothing
         });
    // A finger at (0.25, 0.75) lands at x 0.25 * 675.6 = 168.9 and y (1 - 0.75) * 380 = 95.0. The
    // unknown finger and the second lift leave no line.
    EXPECT_EQ(touches, (std::vector<std::string>{
                           "began 0 (337.8, 190.0)",
                           "began 1 (0.0, 380.0)",
                           "moved 0 (675.6, 0.0)",
                           "ended 0 (675.6, 0.0)",
                           "began 0 (168.9, 95.0)",
                           "ended 1 (0.0, 380.0)",
                           "ended 0 (168.9, 95.0)",
                       }));
    // The repeated lift must not disturb the count either.
    EXPECT_EQ(events.getFingerCount(), 0u);
}

TEST_F(AndroidEventsTest, GoingToTheBackgroundCancelsFingersAndCallsEachHookOnce) {
    // The application is not passed to the events object, yet its hooks must fill, so it has to be
    // alive while the sequence is fed.
    RecordingApplication app;
    AndroidEvents events(view_);
    feed(events, {
                     down(1, 0.5f, 0.5f), down(2, 0.1f, 0.1f), plain(SDL_APP_WILLENTERBACKGROUND),
                     plain(SDL_APP_DIDENTERBACKGROUND), down(3, 0.5f, 0.5f), // while paused: nothing
                     move(1, 0.6f, 0.6f), // a finger from before the pause: forgotten
                     plain(SDL_APP_WILLENTERFOREGROUND), plain(SDL_APP_DIDENTERFOREGROUND),
                     up(1, 0.6f, 0.6f),   // its lift, after the return: nothing either
                     down(4, 0.5f, 0.5f), // a new finger is a new touch 0
                 });
    // Two events announce each change of state, but the hook may run only once per change.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"background", "foreground"}));
    // Cancelled touches carry the last position of their finger. Finger 2 at (0.1, 0.1) gives x
    // 67.6 and y 0.9 * 380 = 342.0.
    EXPECT_EQ(touches, (std::vector<std::string>{
                           "began 0 (337.8, 190.0)",
                           "began 1 (67.6, 342.0)",
                           "cancelled 0 (337.8, 190.0)",
                           "cancelled 1 (67.6, 342.0)",
                           "began 0 (337.8, 190.0)",
                       }));
    EXPECT_FALSE(events.isInBackground());
    // Finger 4 is still down at the end. A count of 1 shows that the two cancelled touches were
    // released and that the finger pressed during the pause left nothing behind.
    EXPECT_EQ(qe::TouchDispatcher::getInstance()->getActiveTouchCount(), 1u);
}

TEST_F(AndroidEventsTest, QuitAndTerminationEndTheLoopAndNothingElseDoes) {
    AndroidEvents events(view_);
    struct Case {
        const char* name;
        SDL_Event event;
        bool goesOn;
    };
    const Case cases[] = {
        {"quit", plain(SDL_QUIT), false},
        {"terminating", plain(SDL_APP_TERMINATING), false},
        {"low memory", plain(SDL_APP_LOWMEMORY), true},
        {"render device reset", plain(SDL_RENDER_DEVICE_RESET), true},
        {"a key", plain(SDL_KEYDOWN), true},
        {"a mouse click made from a finger", plain(SDL_MOUSEBUTTONDOWN), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(events.handle(c.event), c.goesOn) << c.name;
    // SDL can make mouse events out of finger events. Were the click turned into a touch too, one
    // finger would count twice.
    EXPECT_TRUE(touches.empty());
}

TEST_F(AndroidEventsTest, ASurfaceOfAnotherSizeRefitsWhereFingersLand) {
    AndroidEvents events(view_);
    // The resize has to come before the finger, because the position is worked out with the fit in
    // force when the finger lands.
    feed(events, {resized(1080, 540), down(5, 1.0f, 0.0f)});
    EXPECT_EQ(view_->getFrameSize().width, 1080.0f);
    // The design size stays what the launch chose; on the wider surface the no-border fit
    // fills the width and cuts a strip off the top and the bottom, so the top right corner
    // lands below the design area's top.
    ASSERT_EQ(touches.size(), 1u);
    // The larger scale wins: 1080 / 675.6 = 1.599 against 540 / 380 = 1.421. The surface then
    // shows 540 / 1.599 = 337.8 of the 380 units, so 21.1 are lost at each edge and the top sits
    // at 380 - 21.1 = 358.9.
    EXPECT_EQ(touches[0], "began 0 (675.6, 358.9)");
}
