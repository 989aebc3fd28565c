// The self-playing run's two pieces: the sheet of one picture per moment, and the key caps that
// follow the keys.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/TempFolder.h"
#include "engine/codec/Png.h"
#include "engine/input/InputState.h"
#include "engine/scene/Layer.h"
#include "platform/desktop/DemoSheet.h"
#include "platform/desktop/KeyOverlay.h"
#include "platform/desktop/Views.h"

using namespace qe;
using qe::desktop::DemoSheet;
using qe::desktop::KeyOverlay;

namespace {

bool readPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return !bytes.empty() && codec::pngDecode(bytes.data(), bytes.size(), w, h, rgba, error);
}

class DemoSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        view_ = desktop::HeadlessView::create(60, 30, "sheet");
        ASSERT_NE(view_, nullptr);
        view_->setDesignResolutionSize(60, 30, ResolutionPolicy::NoBorder);
        d->setOpenGLView(view_);
        layer_ = ColorLayer::create(Color4B(0, 0, 0, 255));
        Scene* scene = Scene::create();
        scene->addChild(layer_);
        d->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
        AutoreleasePool::getInstance()->clear();
    }
    // One frame of that colour, then the sheet is told what it shows.
    void frame(DemoSheet& sheet, const std::string& moment, uint8_t red) {
        layer_->setColor(Color3B(red, 0, 0));
        Director::getInstance()->mainLoop(1.0f / 60);
        sheet.afterFrame(moment);
    }
    GLView* view_ = nullptr;
    ColorLayer* layer_ = nullptr;
};

// A moment is pictured once, after it has held; one that passes too soon, or comes back, is not.
TEST_F(DemoSheetTest, EachMomentOnceAfterItHeldInOrderOnRows) {
    DemoSheet sheet(2, 2, 3);
    struct Step {
        const char* moment;
        int frames;
        uint8_t red;
    } steps[] = {
        {"", 5, 10},     // nothing worth a picture
        {"a", 2, 20},    // gone before it held
        {"b", 4, 100},   // taken on its third frame
        {"", 1, 10},     // a fade between
        {"a", 3, 200},   // now it holds
        {"b", 6, 30},    // back again: not twice
        {"c", 3, 250},   // a second row
        {"c:x", 2, 250}, // too short
    };
    for (const Step& s : steps)
        for (int i = 0; i < s.frames; ++i)
            frame(sheet, s.moment, s.red);
    EXPECT_EQ(sheet.moments(), (std::vector<std::string>{"b", "a", "c"}));

    TempFolder folder("qm-sheet-");
    const std::string path = folder.path() + "/sheet.png";
    ASSERT_TRUE(sheet.write(path));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(readPng(path, w, h, rgba));
    // Pictures of 30 x 15 with a gap of 4 around each: two to a row, two rows.
    EXPECT_EQ(w, 4 + 2 * (30 + 4));
    EXPECT_EQ(h, 4 + 2 * (15 + 4));
    auto red = [&](int x, int y) { return static_cast<int>(rgba[(static_cast<size_t>(y) * w + x) * 4]); };
    EXPECT_EQ(red(4 + 15, 4 + 7), 100) << "b first";
    EXPECT_EQ(red(4 + 34 + 15, 4 + 7), 200) << "then a";
    EXPECT_EQ(red(4 + 15, 4 + 19 + 7), 250) << "c begins the second row";
    EXPECT_EQ(red(1, 1), red(4 + 34 + 15, 4 + 19 + 7)) << "the empty cell is background";
    EXPECT_NE(red(1, 1), 250);
}

TEST_F(DemoSheetTest, NothingToWriteOrNowhereToWriteItFails) {
    DemoSheet empty;
    TempFolder folder("qm-sheet-");
    EXPECT_FALSE(empty.write(folder.path() + "/none.png"));
    DemoSheet sheet(1, 6, 1);
    frame(sheet, "a", 50);
    ASSERT_EQ(sheet.count(), 1u);
    EXPECT_FALSE(sheet.write(folder.path() + "/no/such/folder/sheet.png"));
    EXPECT_TRUE(sheet.write(folder.path() + "/sheet.png"));
}

// A cap lights while its key is down, whichever of its keys it is, and fades out after.
TEST(KeyOverlay, ACapLightsWithItsKeysAndFadesAfter) {
    Director* d = Director::getInstance();
    d->reset();
    GLView* view = GLView::create();
    view->setFrameSize(665, 380);
    view->setDesignResolutionSize(665, 380, ResolutionPolicy::NoBorder);
    d->setOpenGLView(view);
    InputState* input = InputState::getInstance();
    input->reset();
    KeyOverlay* caps = KeyOverlay::create();
    ASSERT_NE(caps, nullptr);
    // up, left, down, right, Space, Enter, Esc, Tab
    auto levels = [&](float dt) {
        caps->refresh(dt);
        return caps->levels();
    };
    EXPECT_EQ(levels(0.1f), std::vector<float>(8, 0.0f));
    input->setKey("w", true);
    input->setKey("gamepad_a", true);
    std::vector<float> lit = levels(0.1f);
    EXPECT_EQ(lit[0], 1.0f) << "w is up";
    EXPECT_EQ(lit[4], 1.0f) << "the pad's A is Space";
    EXPECT_EQ(lit[5], 0.0f);
    input->setKey("w", false);
    EXPECT_NEAR(levels(0.1f)[0], 0.6f, 1e-4) << "a press of one frame still shows";
    EXPECT_EQ(levels(0.1f)[4], 1.0f) << "still held";
    EXPECT_EQ(levels(0.5f)[0], 0.0f) << "and goes out";
    // It sits in the upper right, inside the visible area.
    const Vec2 at = caps->getPosition();
    EXPECT_GT(at.x, 665.0f / 2);
    EXPECT_GT(at.y, 380.0f / 2);
    EXPECT_LT(at.x, 665.0f);
    EXPECT_LT(at.y, 380.0f);
    input->reset();
    d->reset();
    d->setOpenGLView(nullptr);
    AutoreleasePool::getInstance()->clear();
}

} // namespace
