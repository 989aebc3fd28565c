// A vertical list of cells that scrolls under a finger, clipped to its own rectangle.
//
// The data source says how many cells there are, how large each is, and makes the cell for
// an index (taking a cell off the reuse queue with dequeueCell when one is there). Only the
// cells that show exist; a cell scrolled out goes to the reuse queue. Cell 0 is at the top,
// and reloadData scrolls back to the top. A tap (a touch that barely moves) on a cell tells
// the delegate; a drag scrolls. The view sits like a layer: its position is its lower-left
// corner. A hidden view (or one under a hidden ancestor) refuses touches.
#pragma once

#include <sys/types.h>
#include <vector>

#include "engine/scene/Layer.h"

namespace qe {

class TableView;
class Touch;

// The base of every cell; game cells derive from it.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    // The index the cell shows now, -1 while it waits for reuse.
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Called when the cell goes to the reuse queue.
    virtual void reset() { idx_ = -1; }

    const char* getTypeName() const override { return "TableViewCell"; }
    void dumpFields(JsonWriter& writer) const override;

protected:
    TableViewCell() = default;
    ssize_t idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // By default every cell has the size cellSizeForTable gives.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size::ZERO; }
    // A new or dequeued cell for the index, autoreleased; none leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
};

class TableView : public Layer {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // Neither the data source nor the delegate is retained.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(const Size& viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }

    // Only vertical lists are made; asking for horizontal logs and stays vertical.
    void setDirection(Direction direction);
    Direction getDirection() const { return Direction::VERTICAL; }
    // Top-down (cell 0 at the top) is the only order.
    void setVerticalFillOrder(VerticalFillOrder order);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }

    // Asks the data source again and scrolls to the top.
    void reloadData();
    // A cell waiting for reuse, autoreleased, or none.
    TableViewCell* dequeueCell();
    // The cell showing an index, or none when it is scrolled out or absent.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    ssize_t getNumberOfCells() const { return static_cast<ssize_t>(offsets_.size()); }

    // How far the list is scrolled down from its top, in design units (0 at the top).
    float getScrollOffset() const { return scroll_; }
    void setScrollOffset(float offset);
    float getMaxScrollOffset() const;
    // The node that holds the cells (moves as the list scrolls).
    Node* getContainer() const { return container_; }
    bool isDragging() const { return dragging_; }

    void visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "TableView"; }
    void onExit() override;

protected:
    TableView() = default;
    float contentHeight() const;
    // Cell tops and bottoms in the container, which is as tall as the content.
    float cellBottom(size_t idx) const;
    void placeContainer();
    // Makes the showing cells exist and sends the others to the reuse queue.
    void updateCells();
    void recycle(TableViewCell* cell);
    TableViewCell* cellAtWorldPoint(const Vec2& worldPoint) const;

    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void glide(float dt);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Node* container_ = nullptr;             // a child
    std::vector<TableViewCell*> used_;      // in the container, by index order
    std::vector<TableViewCell*> freeCells_; // retained, waiting for reuse
    std::vector<float> offsets_;            // top of cell i, from the content's top
    std::vector<float> heights_;
    float scroll_ = 0.0f;
    bool tracking_ = false;
    bool dragging_ = false;
    int touchId_ = -1;
    float velocity_ = 0.0f; // units per second, for the glide after a flick
};

} // namespace qe
