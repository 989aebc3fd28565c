// Labels as nodes: the content size layout code reads right after setString, the font
// lookups and their fallbacks, the dump, and what lands on screen.
#include <SDL.h>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/label/FontFace.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// Checks labels from two sides: the numbers they report, and the pixels they leave on a software
// surface. The first group of tests builds a label, changes it and reads its size, layout, log
// lines or dump with nothing drawn. The drawing tests add a renderer on top of the same setup,
// draw a label onto a cleared surface and measure the bounds of its bright pixels in design units.
// Both fixtures depend on the default system font being found, and skip their tests otherwise.
class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (FontFace::resolveSystemFont(Label::getDefaultSystemFont()).empty())
            GTEST_SKIP() << "the CJK system font is not installed";
    }
};

TEST_F(LabelTest, ContentSizeFollowsTheTextAtOnce) {
    Label* label = Label::createWithSystemFont("开   始", "", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(label->getTextColor(), Color4B::WHITE);
    const float line = label->getLineHeight();
    EXPECT_GT(line, 30.0f);
    Size one = label->getContentSize();
    EXPECT_FLOAT_EQ(one.height, line);

    struct Case {
        const char* name;
        std::function<void(Label*)> change;
        std::function<void(Size)> check;
    };
    // The checks capture `one` and `line` by reference, so both are measured before the table is
    // used.
    const std::vector<Case> cases = {
        {"longer text is wider", [](Label* l) { l->setString("开   始   游戏"); },
         [&](Size s) { EXPECT_GT(s.width, one.width); }},
        {"a newline adds a line", [](Label* l) { l->setString("开\n始"); },
         [&](Size s) { EXPECT_FLOAT_EQ(s.height, 2 * line); }},
        {"empty text has no size", [](Label* l) { l->setString(""); },
         [](Size s) { EXPECT_EQ(s, Size::ZERO); }},
        {"fixed width wraps Chinese",
         [](Label* l) {
             // At size 30 two full-width characters take about 60 of the 65 units and a third
             // would need 90, so six characters wrap to three lines.
             l->setDimensions(65, 0);
             l->setString("一二三四五六");
         },
         [&](Size s) {
             EXPECT_FLOAT_EQ(s.width, 65);
             EXPECT_FLOAT_EQ(s.height, 3 * line);
         }},
        {"fixed box keeps its size",
         [](Label* l) {
             l->setDimensions(100, 50);
             l->setString("一\n二\n三");
         },
         [](Size s) { EXPECT_EQ(s, Size(100, 50)); }},
        {"bigger font is bigger", [](Label* l) { l->setSystemFontSize(35); },
         [&](Size s) { EXPECT_GT(s.height, line); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh label for each case keeps one change from leaking into the next.
        Label* l = Label::createWithSystemFont("开   始", "", 30);
        c.change(l);
        c.check(l->getContentSize());
    }
}

TEST_F(LabelTest, TrueTypeSpacingWidensByTheGaps) {
    // The resolved font file is handed to the TTF path, so the spacing test needs no font of its
    // own.
    std::string font = FontFace::resolveSystemFont(Label::getDefaultSystemFont());
    Label* plain = Label::createWithTTF("0191", font, 40, Size(200, 0));
    Label* spaced = Label::createWithTTF("0191", font, 40, Size(200, 0));
    spaced->setAdditionalKerning(20);
    ASSERT_TRUE(plain->isTrueTypeFont());
    EXPECT_EQ(plain->getContentSize(), spaced->getContentSize()) << "the box is fixed at 200";
    // The box hides the difference in content size, so the laid-out line is measured instead. Four
    // digits have three gaps, 3 * 20 = 60, with no spacing counted after the last.
    float plainWidth = plain->getLayout().lines.at(0).width;
    float spacedWidth = spaced->getLayout().lines.at(0).width;
    EXPECT_FLOAT_EQ(spacedWidth - plainWidth, 60.0f) << "three gaps of 20";
}

TEST_F(LabelTest, MissingFontFileFallsBackAndLogsOnce) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& tag, const std::string& msg) {
        if (tag == "label") lines.push_back(msg);
    });
    Label* a = Label::createWithTTF("12", "no_such_font_here.ttf", 25);
    Label* b = Label::createWithTTF("34", "no_such_font_here.ttf", 25);
    // The sink captures the local `lines` by reference, so it has to go before the test returns,
    // which a failing ASSERT below could do early.
    setLogSink({});
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->getContentSize().width, 0.0f) << "the system font stands in";
    EXPECT_GT(b->getContentSize().height, 0.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_font_here.ttf"), std::string::npos);
}

TEST_F(LabelTest, CodePadFontComesFromTheAssets) {
    FileUtils* files = FileUtils::getInstance();
    // FileUtils is shared by the whole process, so its root and paths are saved here and put back
    // on both ways out.
    const std::string oldRoot = files->getAssetRoot();
    const std::vector<std::string> oldPaths = files->getSearchPaths();
    files->setAssetRoot(QM_TEST_ASSET_ROOT);
    files->setSearchPaths({"fonts"});
    // FAIL returns from the test at once, hence the restore before it.
    if (!files->isFileExist("digifacewide.ttf")) {
        files->setAssetRoot(oldRoot);
        files->setSearchPaths(oldPaths);
        FAIL() << "the asset root " << QM_TEST_ASSET_ROOT << " has no digifacewide.ttf";
    }
    std::vector<std::string> lines;
    setLogSink([&](const std::string& tag, const std::string& msg) {
        if (tag == "label") lines.push_back(msg);
    });
    Label* digits = Label::createWithTTF("0191", "digifacewide.ttf", 40, Size(200, 0));
    Label* system = Label::createWithSystemFont("0191", "", 40, Size(200, 0));
    setLogSink({});
    files->setAssetRoot(oldRoot);
    files->setSearchPaths(oldPaths);
    // The message is only evaluated when the expectation fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    // Text, size and box are the same for both labels, so equal widths would suggest that the
    // system font had stood in.
    EXPECT_NE(digits->getLayout().lines.at(0).width, system->getLayout().lines.at(0).width)
        << "the digital font has metrics of its own";
}

TEST_F(LabelTest, DumpWritesTheTextAsUtf8) {
    Label* label = Label::createWithSystemFont("存档1:\n空", "", 18);
    label->setTag(1001);
    JsonWriter w;
    Director::dumpNode(w, label);
    EXPECT_NE(w.str().find("\"type\": \"Label\""), std::string::npos) << w.str();
    // The line break must appear in the JSON as a backslash and an n, while the Chinese characters
    // stay as they are.
    EXPECT_NE(w.str().find("\"text\": \"存档1:\\n空\""), std::string::npos) << w.str();
}

// Draws a label into a software surface and finds where its light pixels landed.
class LabelDrawTest : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it is checked again before
        // anything is created.
        if (IsSkipped()) return;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 665, 380, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<Renderer>(sdl_);
        // Design size and output size match at scale 1, so one design unit is one pixel.
        renderer_->setViewport(Size(665, 380), 665, 380, 1.0f, Vec2());
    }
    void TearDown() override {
        // Torn down in reverse order of creation: the Renderer uses sdl_, which draws into
        // surface_. After a skip the pointers are still null, hence the checks.
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        LabelTest::TearDown();
    }
    // Bounds (design units, y up) of the pixels brighter than `level` in channel `ch`.
    Rect inkBounds(int ch = 0, int level = 128) {
        float minX = 1e9f, minY = 1e9f, maxX = -1, maxY = -1;
        const auto* px = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < 380; ++y)
            for (int x = 0; x < 665; ++x) {
                // RGBA32 stores its bytes as R, G, B, A, so `ch` 0 is red and 1 is green. Rows are
                // `pitch` bytes apart.
                if (px[y * surface_->pitch + x * 4 + ch] <= level) continue;
                minX = std::min(minX, float(x));
                maxX = std::max(maxX, float(x));
                // Surface rows count downwards: row 379, the bottom one, becomes y 0.
                minY = std::min(minY, float(379 - y));
                maxY = std::max(maxY, float(379 - y));
            }
        // With no bright pixel maxX stays -1 and the result is an empty Rect. The + 1 counts the
        // last pixel, so a lone pixel is 1 wide.
        return maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }
    void draw(Node* n) {
        // Clearing first keeps ink from an earlier draw in the same test out of the bounds.
        renderer_->clear(Color4B::BLACK);
        n->visit(*renderer_, Affine::IDENTITY, 255, Color3B::WHITE);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(LabelDrawTest, TextLandsInItsBoxTheRightWayUp) {
    Label* label = Label::createWithSystemFont("中\n", "", 30); // ink on the upper line only
    label->setPosition(300, 200);
    draw(label);
    Rect ink = inkBounds();
    Rect box = label->getBoundingBox();
    ASSERT_GT(ink.size.width, 10.0f);
    EXPECT_GE(ink.getMinX(), box.getMinX() - 1);
    EXPECT_LE(ink.getMaxX(), box.getMaxX() + 1);
    // The text has two lines and only the first has ink, so an upside-down drawing would put it
    // below the middle of the box.
    EXPECT_GT(ink.getMinY(), box.getMidY()) << "the first line is drawn at the top";
    EXPECT_LE(ink.getMaxY(), box.getMaxY() + 1);
}

TEST_F(LabelDrawTest, NodeColourTintsAndShadowDrawsBelow) {
    Label* label = Label::createWithSystemFont("口", "", 30);
    label->setPosition(300, 200);
    label->setColor(Color3B::RED);
    draw(label);
    EXPECT_GT(inkBounds(0).size.width, 10.0f) << "red stays";
    EXPECT_EQ(inkBounds(1).size.width, 0.0f) << "green is tinted away";

    label->setColor(Color3B::WHITE);
    // Black text on the black background leaves the green shadow as the only thing channel 1 can
    // see.
    label->setTextColor(Color4B(0, 0, 0, 255));
    label->enableShadow(Color4B(0, 255, 0, 255), Size(2, -2), 0);
    draw(label);
    Rect shadow = inkBounds(1);
    ASSERT_GT(shadow.size.width, 10.0f);
    label->disableEffect();
    // The text itself turns green with the shadow off, so both bounds come from the same glyph in
    // the same channel.
    label->setTextColor(Color4B(0, 255, 0, 255));
    draw(label);
    Rect text = inkBounds(1);
    // World y points up, so the offset (2, -2) moves the shadow right and down: its right edge
    // lies 2 further and its bottom 2 lower, give or take a pixel.
    EXPECT_NEAR(shadow.getMaxX() - text.getMaxX(), 2.0f, 1.0f);
    EXPECT_NEAR(text.getMinY() - shadow.getMinY(), 2.0f, 1.0f);
}

} // namespace
