#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"

using namespace qe;
using qetest::EngineTest;

namespace {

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
    log.clear();
    director()->popScene(1.0f);
    frames(62);
    EXPECT_EQ(log, (std::vector<std::string>{"T.enter@92", "G.exit@152", "G.dtor", "T.finish@152"}));
    EXPECT_GT(ticks, ticksWhenCovered) << "its timers run again once back";
    EXPECT_EQ(director()->getRunningScene(), title);
    director()->reset();
}

TEST_F(EngineTest, PopOfTheLastSceneEndsTheProgram) {
    runScene();
    EXPECT_FALSE(director()->isEnded());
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
