/*
 * Runs particle emitters on simulated time and checks what they count, draw and log. The fixture
 * resets the director, starts an empty scene and fixes the seed, so a test only has to create an
 * emitter, add it to the scene and step the main loop. Emission, ageing and self-removal are
 * observed after such steps, while pictures are read back from an offscreen canvas. The table of
 * blend pairs needs no scene and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include "Support.h"
#include "engine/base/JsonWriter.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/texture/TextureCache.h"

using qe::BlendMode;
using qe::ParticleSystem;

class ParticleTest : public qe_test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        qe::Director::getInstance()->reset();
        scene_ = qe::Scene::create();
        qe::Director::getInstance()->runWithScene(scene_);
        // Set again for each test because the default seed is shared by the whole process, and one
        // test below replaces it with its own seeds.
        ParticleSystem::setDefaultSeed(1234);
    }
    void TearDown() override {
        qe::Director::getInstance()->reset();
        qe::TextureCache::getInstance()->removeAllTextures();
        ResourceTest::TearDown();
    }
    // Steps by a constant 1/60 s instead of the real clock, so that results repeat: frames(60) is
    // one simulated second, frames(90) one and a half.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            qe::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    qe::Scene* scene_ = nullptr;
};

TEST_F(ParticleTest, ReadsTheEmitterAndRunsContinuously) {
    ParticleSystem* ps = ParticleSystem::create("smoke.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isLoaded());
    EXPECT_EQ(ps->getTotalParticles(), 20);
    // Worked backwards, a pool of 20 at 20 a second means a lifespan of 1 s in the file.
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 20.0f); // no rate in the file: pool / life
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::Mode::Gravity);
    EXPECT_EQ(ps->getBlendMode(), BlendMode::Additive);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPath(), qe_test::fixture("puff.png"));

    ps->setPosition(100, 100);
    scene_->addChild(ps);
    size_t most = 0;
    for (int second = 0; second < 5; ++second) {
        frames(60);
        most = std::max(most, ps->getParticleCount());
        // Sampled once a second. Lifetimes vary, so the lower bound is loose, while the upper one
        // is the pool size, which must hold at any moment.
        EXPECT_GT(ps->getParticleCount(), 5u) << second;
        EXPECT_LE(ps->getParticleCount(), 20u) << second;
    }
    EXPECT_TRUE(ps->isActive()); // duration -1: it never runs out

    // Removed with clean-up, it stops for good even while someone still holds it.
    ps->retain();
    ps->removeFromParentAndCleanup(true);
    // Counted after the removal. The 120 frames below last 2 s, longer than any particle lives, so
    // an emitter that was still being updated would not keep this number.
    size_t left = ps->getParticleCount();
    scene_->addChild(qe::Node::create());
    frames(120);
    EXPECT_EQ(ps->getParticleCount(), left);
    ps->release();
}

TEST_F(ParticleTest, SameSeedSamePictureOtherSeedOtherPicture) {
    auto render = [this](uint32_t seed) {
        // The seed goes in before the emitter is created, so that its whole life of 90 frames
        // draws on that seed.
        ParticleSystem::setDefaultSeed(seed);
        ParticleSystem* ps = ParticleSystem::create("smoke.plist");
        ps->setPosition(32, 16);
        scene_->addChild(ps);
        frames(90);
        qe_test::OffscreenCanvas canvas(64, 64, qe_test::OffscreenCanvas::Surface::WithAlpha);
        canvas.draw(ps);
        // Takes the emitter out before the next call, so that two renders never share the scene.
        // The pixels come from the canvas and no longer need it.
        ps->removeFromParentAndCleanup(true);
        return canvas.pixels();
    };
    auto first = render(7);
    auto again = render(7);
    auto other = render(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticleTest, AnUnplacedEmitterSitsAtItsNodeNotAtTheDesignersCanvasPosition) {
    // The file says (160, 240); the game adds its fog with no position and means the corner.
    ParticleSystem* ps = ParticleSystem::create("smoke.plist");
    scene_->addChild(ps);
    frames(60);
    EXPECT_EQ(ps->getPosition(), qe::Vec2(0, 0));
    // Large enough to contain (160, 240), so an emitter placed at the file's position would be
    // seen and counted in far rather than fall off the canvas.
    qe_test::OffscreenCanvas canvas(200, 300, qe_test::OffscreenCanvas::Surface::WithAlpha);
    canvas.draw(scene_);
    int lit = 0, far = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.world(x, y).r) { // additive: the colour shows, the alpha stays
                ++lit;
                // spread 10 + drift, rising at most 35 in a life
                if (x > 40 || y > 60) ++far;
            }
    EXPECT_GT(lit, 0) << "nothing drawn by the corner";
    EXPECT_EQ(far, 0) << "particles away from the emitter's node";
}

TEST_F(ParticleTest, EmbeddedTextureWhenTheFileIsMissing) {
    ParticleSystem* ps = ParticleSystem::create("smoke_embedded.plist");
    ASSERT_NE(ps->getTexture(), nullptr);
    qe::Texture2D* file = qe::TextureCache::getInstance()->addImage("puff.png");
    // Compares the pixels, not the pointers: the embedded picture and puff.png are separate
    // textures with the same content.
    EXPECT_EQ(ps->getTexture()->getPixels(), file->getPixels());
    // Two emitters of one file share the decoded picture.
    EXPECT_EQ(ParticleSystem::create("smoke_embedded.plist")->getTexture(), ps->getTexture());
}

TEST_F(ParticleTest, AMissingFileGivesAQuietEmitter) {
    qe_test::LogCapture log;
    ParticleSystem* ps = ParticleSystem::create("fog_gone.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isLoaded());
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_TRUE(log.contains("fog_gone.plist"));
    scene_->addChild(ps);
    frames(30);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST_F(ParticleTest, FiniteDurationStopsAndCanRemoveItself) {
    ParticleSystem* ps = ParticleSystem::create("smoke.plist");
    // The emitter is expected to leave its parent by itself further down. This reference keeps it
    // alive for the checks that follow.
    ps->retain();
    scene_->addChild(ps);
    frames(30);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // Stopping only ends the emission, so particles already in flight live on. The 2 s stepped
    // next outlast them, and only then can the emitter remove itself.
    ps->setAutoRemoveOnFinish(true);
    frames(120); // every particle lives 1.5 s at most
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    ps->release();
}

TEST(ParticleBlend, GlFunctionsToRendererModes) {
    struct Case {
        int src, dst;
        BlendMode mode;
    };
    // Different pairs may share a mode: a destination of 1 gives Additive with either source here,
    // and (774, 0) and (0, 768) both give Multiply. The last pair expects Alpha too.
    const Case cases[] = {
        {770, 771, BlendMode::Alpha}, {1, 771, BlendMode::Alpha},    {770, 1, BlendMode::Additive},
        {1, 1, BlendMode::Additive},  {774, 0, BlendMode::Multiply}, {0, 768, BlendMode::Multiply},
        {1, 0, BlendMode::None},      {772, 773, BlendMode::Alpha},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParticleSystem::blendModeFor(c.src, c.dst), c.mode) << c.src << "," << c.dst;
}

TEST_F(ParticleTest, AbsurdNumbersInTheFileStayHarmless) {
    // Written where the lookup finds it; every number far out of range or not a number.
    std::string text =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><real>1e30</real><key>emitterType</key><real>-1e30</real>"
        "<key>particleLifespan</key><real>nan</real><key>blendFuncSource</key><real>1e20</real>"
        "<key>angle</key><real>inf</real><key>emissionRate</key><real>1e9</real></dict></plist>";
    std::string path = qe_test::writeTemp("absurd.plist", text);
    qe_test::LogCapture log;
    ParticleSystem* ps = ParticleSystem::create(path);
    ASSERT_NE(ps, nullptr);
    // The requested 1e30 particles are cut to a ceiling of 100000.
    EXPECT_EQ(ps->getTotalParticles(), 100000);
    scene_->addChild(ps);
    // At 1e9 particles a second one frame of 1/60 s would ask for over 16 million, so the pool
    // limit is what has to hold the count down.
    frames(3);
    EXPECT_LE(ps->getParticleCount(), 100000u);
}
