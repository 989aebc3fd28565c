/*
 * Drives the Director frame by frame and checks scene changes, timers, touches, view scaling, the
 * JSON dump and drawn pixels. A replaceScene with a duration waits for the next frame, which
 * starts the fade; at 1/60 s a frame, a fade of 1 s ends 60 frames later, on frame 61. EngineTest
 * cases get a reset director and a plain view from the fixture, while DirectorDrawing cases set up
 * a software view and clear up by hand. The Director is one shared instance, so what a test leaves
 * in it would reach the next.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "platform/desktop/Views.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// A scene that writes its life-cycle calls to the test's log as "name.event@frame", so one
// comparison checks both order and timing. The log must outlive the probe, since the destructor
// writes to it too.
class Probe : public Scene {
public:
    static Probe* create(std::vector<std::string>* log, const std::string& name) {
        auto* p = new Probe();
        p->init();
        p->log_ = log;
        p->setName(name);
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (log_) log_->push_back(getName() + ".dtor");
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("finish");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void note(const char* what) {
        log_->push_back(getName() + "." + what + "@" +
                        std::to_string(Director::getInstance()->getTotalFrames()));
    }
    std::vector<std::string>* log_ = nullptr;
};

} // namespace

TEST_F(EngineTest, ReplaceWithFadeEntersAtTheStartAndExitsAtTheEnd) {
    std::vector<std::string> log;
    director()->runWithScene(Probe::create(&log, "A"));
    // Frame 1 starts the fade and enters B; 59 more reach frame 60, still fading; frame 61 ends
    // it. A stays until then, so its exit and destruction come just before B's finish.
    director()->replaceScene(Probe::create(&log, "B"), 1.0f);
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
    frames(59);
    EXPECT_TRUE(director()->isInTransition());
    frames(1);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"A.enter@0", "A.finish@0", "B.enter@1", "A.exit@61", "A.dtor",
                                             "B.finish@61"}));
    director()->reset(); // the scenes write to the log until they go
}

TEST_F(EngineTest, PushedOverSceneStaysAliveAndGetsNothing) {
    std::vector<std::string> log;
    Scene* title = Probe::create(&log, "T");
    director()->runWithScene(title);
    int ticks = 0;
    title->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    director()->pushScene(Probe::create(&log, "G"), 1.0f);
    frames(61);
    int ticksWhenCovered = ticks;
    frames(30);
    EXPECT_EQ(ticks, ticksWhenCovered) << "a covered scene runs no timers";
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // Drops the entries of the push. 61 + 30 = 91 frames have run, so the pop starts on frame 92
    // and its fade ends on 92 + 60 = 152, one frame before the 62 are over.
    log.clear();
    director()->popScene(1.0f);
    frames(62);
    EXPECT_EQ(log, (std::vector<std::string>{"T.enter@92", "G.exit@152", "G.dtor", "T.finish@152"}));
    EXPECT_GT(ticks, ticksWhenCovered) << "its timers run again once back";
    EXPECT_EQ(director()->getRunningScene(), title);
    // TearDown resets the director as well, but by then log and ticks are out of scope, while T's
    // destructor and timer still refer to them.
    director()->reset();
}

TEST_F(EngineTest, PopOfTheLastSceneEndsTheProgram) {
    runScene();
    EXPECT_FALSE(director()->isEnded());
    // No frame runs between the pop and the check: popping the last scene ends the director at
    // once.
    director()->popScene();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(EngineTest, NoTouchReachesAnySceneDuringAFade) {
    Scene* a = runScene();
    int taps = 0;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        ++taps;
        director()->popScene(1.0f);
        return true;
    };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, a);
    director()->pushScene(Scene::create(), 1.0f);
    frames(30);
    TouchDispatcher::getInstance()->touchBegan(0, Vec2(1, 1));
    EXPECT_EQ(taps, 0);
    // 30 + 40 = 70 frames, more than the 61 the fade takes, so the second touch meets no fade. The
    // listener's scene now lies under the pushed one.
    frames(40);
    // A push then a pop asked for in the same frame: the second request waits for the frame.
    director()->pushScene(Scene::create());
    TouchDispatcher::getInstance()->touchBegan(1, Vec2(1, 1));
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(EngineTest, StoppedLoopDrawsAndUpdatesNothingAndRestartsWithOneFrame) {
    Scene* s = runScene();
    std::vector<float> told;
    s->schedule([&](float dt) { told.push_back(dt); }, 0.0f, "t");
    frames(2);
    director()->stopAnimation();
    director()->mainLoop(5.0f);
    EXPECT_EQ(told.size(), 2u);
    director()->startAnimation();
    director()->mainLoop(30.0f); // wall time spent in the background
    ASSERT_EQ(told.size(), 3u);
    // The 30 s are dropped and the timer is told one frame interval, the 1/60 s set in the
    // fixture; otherwise it would jump half a minute in one step.
    EXPECT_NEAR(told.back(), 1.0f / 60.0f, 1e-6);
}

TEST_F(EngineTest, DesignResolutionNoBorderFit) {
    struct Case {
        float frameW, frameH, designW, designH;
        float scale;
        Size visible;
        Vec2 origin;
    };
    const std::vector<Case> cases = {
        {1920, 1080, 675.5555f, 380, 1080.0f / 380.0f, Size(675.5555f, 380), Vec2(0, 0)},
        {1330, 760, 665, 380, 2.0f, Size(665, 380), Vec2(0, 0)},
        // An aspect that does not match: the taller design is cut at top and bottom.
        {1330, 380, 665, 380, 2.0f, Size(665, 190), Vec2(0, 95)},
    };
    // NoBorder takes the larger of the two ratios, so the frame is filled and the surplus cut
    // evenly. Last case: 1330 / 665 = 2 and 380 / 380 = 1 give a scale of 2, a visible height of
    // 380 / 2 = 190 and an origin y of (380 - 190) / 2 = 95.
    for (const auto& c : cases) {
        GLView* v = GLView::create();
        v->setFrameSize(c.frameW, c.frameH);
        EXPECT_EQ(v->getFrameSize(), Size(c.frameW, c.frameH));
        v->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::NoBorder);
        director()->setOpenGLView(v);
        EXPECT_NEAR(v->getScale(), c.scale, 1e-4);
        EXPECT_NEAR(director()->getVisibleSize().width, c.visible.width, 1e-2);
        EXPECT_NEAR(director()->getVisibleSize().height, c.visible.height, 1e-2);
        EXPECT_NEAR(director()->getVisibleOrigin().x, c.origin.x, 1e-2);
        EXPECT_NEAR(director()->getVisibleOrigin().y, c.origin.y, 1e-2);
        EXPECT_EQ(director()->getWinSize(), Size(c.designW, c.designH));
    }
    GLView* bare = GLView::create();
    bare->setFrameSize(1920, 1080);
    director()->setOpenGLView(bare);
    EXPECT_EQ(director()->getWinSize(), Size(1920, 1080)) << "the frame size until a design size is set";
}

TEST_F(EngineTest, DumpWritesTheTreeWithUtf8AsIs) {
    Scene* s = runScene();
    Node* n = Node::create();
    n->setName("对话框");
    n->setPosition(12.5f, 40);
    s->addChild(n, 3, 1001);
    std::string json = director()->dumpSceneJson();
    EXPECT_NE(json.find("\"type\": \"Scene\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\": \"对话框\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"tag\": 1001"), std::string::npos) << json;
    EXPECT_NE(json.find("\"z\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("12.5"), std::string::npos) << json;
}

TEST(DirectorDrawing, FadeGoesThroughBlackAndBack) {
    // A real software surface, so the fade's black overlay shows in the pixels.
    Director* d = Director::getInstance();
    d->reset();
    qe::GLView* view = qe::desktop::HeadlessView::create(64, 36, "fade");
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(64, 36, ResolutionPolicy::NoBorder);
    d->setOpenGLView(view);
    auto white = [] {
        Scene* s = Scene::create();
        s->addChild(ColorLayer::create(Color4B(255, 255, 255, 255)));
        return s;
    };
    // Red of the middle pixel: row 18, column 32, so byte (18 * 64 + 32) * 4 = 4736. An empty read
    // gives -1, below the low bound of each step.
    auto centre = [&] {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(view->readPixels(rgba, w, h));
        return rgba.empty() ? -1 : static_cast<int>(rgba[(h / 2 * w + w / 2) * 4]);
    };
    d->runWithScene(white());
    d->mainLoop(1.0f / 60);
    EXPECT_EQ(centre(), 255);
    d->replaceScene(white(), 1.0f);
    struct Step {
        int frames;
        int low, high;
    };
    // Frame counts after the fade starts: a quarter in, just past half, three quarters, done.
    const std::vector<Step> steps = {{1 + 15, 120, 136}, {15, 0, 10}, {15, 120, 136}, {16, 255, 255}};
    // The counts add up, as the fade runs on between checks. The extra 1 is the frame that starts
    // it; 15 frames later the black is half opaque, and 255 / 2 is about 127, within 120 to 136.
    // The last check comes after 62 frames, one past the end.
    for (const auto& s : steps) {
        for (int i = 0; i < s.frames; ++i)
            d->mainLoop(1.0f / 60);
        int v = centre();
        EXPECT_GE(v, s.low);
        EXPECT_LE(v, s.high);
    }
    d->reset();
    d->setOpenGLView(nullptr);
    AutoreleasePool::getInstance()->clear();
}

TEST(DirectorDrawing, TheOverlayShowsOverScenesAndFadesAndStaysOutOfTheDump) {
    Director* d = Director::getInstance();
    d->reset();
    qe::GLView* view = qe::desktop::HeadlessView::create(64, 36, "overlay");
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(64, 36, ResolutionPolicy::NoBorder);
    d->setOpenGLView(view);
    auto pixel = [&](int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(view->readPixels(rgba, w, h));
        // Rows are stored from the top, so y is flipped: (5, 5) lies in row 36 - 1 - 5 = 30,
        // inside the 10 x 10 square.
        return rgba.empty() ? -1 : static_cast<int>(rgba[((h - 1 - y) * w + x) * 4]); // red, y up
    };
    Scene* white = Scene::create();
    white->addChild(ColorLayer::create(Color4B(255, 255, 255, 255)));
    d->runWithScene(white);
    // A red square in the lower-left corner.
    ColorLayer* caps = ColorLayer::create(Color4B(200, 0, 0, 255), 10, 10);
    caps->setName("caps");
    d->setOverlay(caps);
    d->mainLoop(1.0f / 60);
    EXPECT_EQ(pixel(5, 5), 200);
    EXPECT_EQ(pixel(40, 20), 255) << "the scene around it";
    // Half way through a fade the scene is black, the overlay is not.
    d->replaceScene(Scene::create(), 1.0f);
    // One frame starts the fade and 30 more bring it to half of its 60, where the black is at full
    // strength.
    for (int i = 0; i < 31; ++i)
        d->mainLoop(1.0f / 60);
    EXPECT_EQ(pixel(5, 5), 200);
    EXPECT_LE(pixel(40, 20), 10);
    EXPECT_EQ(d->dumpSceneJson().find("caps"), std::string::npos);
    d->reset();
    EXPECT_EQ(d->getOverlay(), nullptr) << "the reset lets it go";
    d->setOpenGLView(nullptr);
    AutoreleasePool::getInstance()->clear();
}
