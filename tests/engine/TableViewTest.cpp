// The in-game menu's list: cells top-down, reuse while scrolling, back to the top on reload,
// and taps told apart from drags.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"
#include "engine/widget/TableView.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// The fixture is both data source and delegate of its table, so cells are requested from it and
// taps are reported to it. The counters show how many cells were built and how many came back.
class TableTest : public EngineTest, public TableViewDataSource, public TableViewDelegate {
protected:
    // A 200 x 300 view at (100, 35) over cells of 300 x 60: five show at a time.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        table_ = TableView::create(this, Size(200, 300));
        table_->setDelegate(this);
        table_->setDirection(TableView::Direction::VERTICAL);
        table_->setPosition(100, 35);
        scene_->addChild(table_);
        // The first load comes last, once delegate, direction and place are set; it already asks
        // for the five visible cells.
        table_->reloadData();
    }

    ssize_t numberOfCellsInTableView(TableView*) override { return count_; }
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return Size(300, 60); }
    // A cell from the queue is taken first, and a new one is built only when the queue has none.
    // The index goes unused because the cells are blank.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused_;
        } else {
            cell = TableViewCell::create();
            ++made_;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched_.push_back(cell->getIdx()); }

    // The world y of a cell's top edge.
    float topOf(ssize_t idx) {
        TableViewCell* c = table_->cellAtIndex(idx);
        return c ? c->convertToWorldSpace(Vec2(0, 60)).y : -1.0f;
    }
    // The finger goes in equal steps and the last one lands exactly on the target. No frame runs
    // in between, so a glide cannot add to the distance.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        auto* d = TouchDispatcher::getInstance();
        d->touchBegan(0, from);
        for (int i = 1; i <= steps; ++i)
            d->touchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
        d->touchEnded(0, to);
    }

    Scene* scene_ = nullptr;
    TableView* table_ = nullptr;
    ssize_t count_ = 20;
    int made_ = 0;
    int reused_ = 0;
    std::vector<ssize_t> touched_;
};

TEST_F(TableTest, CellZeroSitsAtTheTop) {
    // The view's top is at 35 + 300 = 335, and each further cell lies 60 lower.
    EXPECT_FLOAT_EQ(topOf(0), 335.0f);
    EXPECT_FLOAT_EQ(topOf(1), 275.0f);
    EXPECT_EQ(table_->cellAtIndex(5), nullptr) << "below the view nothing is made";
    EXPECT_EQ(made_, 5);
    count_ = 2;
    table_->reloadData();
    EXPECT_FLOAT_EQ(topOf(0), 335.0f) << "a short list stays at the top";
    EXPECT_EQ(made_, 5) << "the cells came back from the reuse queue";
}

TEST_F(TableTest, ScrollingReusesCells) {
    drag({150, 100}, {150, 280}); // up by 180: cells 3 to 8 show
    EXPECT_FLOAT_EQ(table_->getScrollOffset(), 180.0f) << "the content follows the finger";
    EXPECT_NE(table_->cellAtIndex(7), nullptr);
    EXPECT_EQ(table_->cellAtIndex(0), nullptr);
    // Each drag asks for 270 more, but from 180 only 720 are left: 20 cells of 60 less the view's
    // 300 give a limit of 900. There cells 15 to 19 fill the view, which makes the five children
    // counted below.
    for (int i = 0; i < 5; ++i)
        drag({150, 60}, {150, 330});
    EXPECT_FLOAT_EQ(table_->getScrollOffset(), table_->getMaxScrollOffset());
    EXPECT_NE(table_->cellAtIndex(19), nullptr);
    EXPECT_LE(made_, 7) << "no more cells than fit in the view at once";
    EXPECT_GT(reused_, 10);
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 5u);
}

TEST_F(TableTest, AFlickGlidesOnAndStops) {
    drag({150, 100}, {150, 200}, 4); // 25 units in the last frame
    float released = table_->getScrollOffset();
    frames(10);
    float later = table_->getScrollOffset();
    EXPECT_GT(later, released);
    // Five seconds are enough for the glide to run out, and its timer must then be gone and not
    // keep ticking on a list at rest.
    frames(300);
    EXPECT_FALSE(table_->isScheduled("tableview_glide"));
    TouchDispatcher::getInstance()->touchBegan(0, Vec2(150, 200));
    float held = table_->getScrollOffset();
    frames(5);
    EXPECT_FLOAT_EQ(table_->getScrollOffset(), held) << "a finger stops the glide";
}

TEST_F(TableTest, ReloadReturnsToTheTop) {
    drag({150, 100}, {150, 300});
    // Without a scrolled list first, the checks after the reload would prove nothing.
    ASSERT_GT(table_->getScrollOffset(), 0.0f);
    table_->reloadData();
    EXPECT_FLOAT_EQ(table_->getScrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(topOf(0), 335.0f);
}

TEST_F(TableTest, TapTouchesACellAndADragDoesNot) {
    struct Case {
        const char* name;
        Vec2 from, to;
        std::vector<ssize_t> touched;
    };
    // The cell follows from the distance below 335: y 320 is 15 down, cell 0; y 250 is 85 down,
    // cell 1; y 40 is 295 down, cell 4. A wobble of 4 along each axis is still a tap, while 60 is
    // a drag. The view begins at x 100, so 50 misses it.
    const std::vector<Case> cases = {
        {"tap on the first cell", {150, 320}, {150, 320}, {0}},
        {"tap that wobbles a little", {150, 250}, {154, 246}, {1}},
        {"tap on the fifth cell", {150, 40}, {150, 40}, {4}},
        {"drag", {150, 100}, {150, 160}, {}},
        {"tap outside the view", {50, 200}, {50, 200}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touched_.clear();
        // Back to the top before each row, as the drag row leaves the list scrolled and the
        // expected indices hold only at offset 0.
        table_->reloadData();
        drag(c.from, c.to, 2);
        EXPECT_EQ(touched_, c.touched);
    }
    // The last row leaves touched_ empty, and the check below relies on that.
    table_->setVisible(false);
    drag({150, 320}, {150, 320}, 1);
    EXPECT_TRUE(touched_.empty()) << "a hidden list takes no touch";
}

} // namespace
