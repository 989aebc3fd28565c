/*
 * Shows a long list through a small set of cells. reloadData measures the rows into offsets_ and
 * heights_, and nothing appears until it has run. Dragging, gliding, resizing and reloading all
 * end in setScrollOffset, which clamps the offset, moves the container and has updateCells trade
 * cells between used_ and freeCells_. Rows are measured downwards from the content's top, while
 * cells are placed by their bottom edge with y pointing up, so cellBottom converts between the
 * two.
 */
#include "engine/widget/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace qe {
namespace {

// A finger that moves less than this is tapping, not scrolling.
constexpr float kTapSlop = 8.0f;
// The glide after a flick loses this share of its speed per second, and stops when slow.
constexpr float kGlideDecay = 0.0025f;
constexpr float kGlideStop = 20.0f;
const char* const kGlideKey = "tableview_glide";

} // namespace

// ---- TableViewCell ------------------------------------------------------------------------

TableViewCell* TableViewCell::create() {
    auto* c = new TableViewCell();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

void TableViewCell::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    writer.field("idx", static_cast<long long>(idx_));
}

// ---- TableView ----------------------------------------------------------------------------

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* t = new TableView();
    if (!t->initWithViewSize(viewSize)) {
        delete t;
        return nullptr;
    }
    t->dataSource_ = dataSource;
    t->autorelease();
    return t;
}

bool TableView::initWithViewSize(const Size& viewSize) {
    if (!Layer::init()) return false;
    setContentSize(viewSize);
    container_ = Node::create();
    if (!container_) return false;
    addChild(container_);

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch*) {
        tracking_ = false;
        dragging_ = false;
    };
    TouchDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, this);
    return true;
}

TableView::~TableView() {
    // Only queued cells carry a reference of the list's own, taken in recycle; the cells in used_
    // are held by the container.
    for (TableViewCell* c : freeCells_)
        c->release();
}

void TableView::setDirection(Direction direction) {
    if (direction != Direction::VERTICAL) QE_LOG("tableview", "only vertical lists scroll; staying vertical");
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order != VerticalFillOrder::TOP_DOWN) QE_LOG("tableview", "cells fill from the top; order unchanged");
}

void TableView::setViewSize(const Size& size) {
    setContentSize(size);
    // The largest offset depends on the view's height, so the old one may no longer fit: with 500
    // of content, offset 300 is the end for a view of 200, but a view of 400 pulls it back to 100.
    setScrollOffset(scroll_);
}

float TableView::contentHeight() const {
    return offsets_.empty() ? 0.0f : offsets_.back() + heights_.back();
}

float TableView::cellBottom(size_t idx) const {
    // Heights 50, 30 and 20 make 100 of content, so the bottoms lie at 50, 20 and 0. The index
    // must be below offsets_.size(); it is not checked here.
    return contentHeight() - offsets_[idx] - heights_[idx];
}

float TableView::getMaxScrollOffset() const {
    return std::max(0.0f, contentHeight() - getContentSize().height);
}

void TableView::setScrollOffset(float offset) {
    scroll_ = std::clamp(offset, 0.0f, getMaxScrollOffset());
    placeContainer();
    updateCells();
}

// At offset 0 the content's top meets the view's top; a short list stays at the top.
void TableView::placeContainer() {
    // With a view of 200 and content of 500, offset 0 puts the container at -300 and the largest
    // offset, 300, puts it at 0. Content of 120 sits at 80, leaving the gap below it.
    container_->setPosition(Vec2(0.0f, getContentSize().height - contentHeight() + scroll_));
}

void TableView::reloadData() {
    // The old cells are queued before the source is asked for new ones, so it can dequeue them for
    // the fresh rows.
    for (TableViewCell* c : std::vector<TableViewCell*>(used_))
        recycle(c);
    used_.clear();
    offsets_.clear();
    heights_.clear();
    // Without a source, or with a count of zero or less, the list ends up empty.
    ssize_t n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    float top = 0.0f;
    for (ssize_t i = 0; i < n; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        offsets_.push_back(top);
        // A negative height counts as zero, which keeps the tops in offsets_ from running
        // backwards.
        heights_.push_back(std::max(0.0f, s.height));
        top += heights_.back();
    }
    container_->setContentSize(Size(getContentSize().width, contentHeight()));
    velocity_ = 0.0f;
    // A glide left running would carry the new content away from the top.
    unschedule(kGlideKey);
    // Needed even when the offset is already 0, because this call places the container for the new
    // height and makes the first cells.
    setScrollOffset(0.0f);
}

void TableView::recycle(TableViewCell* cell) {
    // Taken before the removal, which may drop the last other reference. It becomes the queue's
    // reference, given up in dequeueCell, in updateCells or in the destructor. used_ is left alone
    // here, so callers take the cell out of it themselves.
    cell->retain();
    cell->removeFromParentAndCleanup(true);
    cell->reset();
    freeCells_.push_back(cell);
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    // The cell that has waited longest goes first.
    TableViewCell* c = freeCells_.front();
    freeCells_.erase(freeCells_.begin());
    c->autorelease(); // the queue's reference goes to whoever takes the cell
    return c;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (TableViewCell* c : used_)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

// Hidden cells are queued first and empty rows filled second, so a cell that just scrolled out can
// serve a row that scrolls in during the same call.
void TableView::updateCells() {
    if (!dataSource_) return;
    const float viewH = getContentSize().height;
    // The rows of the content that show: from `scroll_` down to `scroll_ + viewH`.
    auto shows = [&](size_t i) {
        // Both comparisons are strict, so a row that only touches an edge does not show. With rows
        // of 50, a view of 100 and offset 50, rows 1 and 2 show; row 0 ends at 50 and row 3 starts
        // at 150.
        return offsets_[i] < scroll_ + viewH && offsets_[i] + heights_[i] > scroll_;
    };

    // Runs over a copy because the body erases from used_.
    for (TableViewCell* c : std::vector<TableViewCell*>(used_)) {
        ssize_t idx = c->getIdx();
        // The range tests must come before shows, which indexes offsets_ unchecked.
        if (idx < 0 || static_cast<size_t>(idx) >= offsets_.size() || !shows(static_cast<size_t>(idx))) {
            used_.erase(std::find(used_.begin(), used_.end(), c));
            recycle(c);
        }
    }
    for (size_t i = 0; i < offsets_.size(); ++i) {
        // A row that already has its cell keeps it, so the source is asked only for rows without
        // one.
        if (!shows(i) || cellAtIndex(static_cast<ssize_t>(i))) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, static_cast<ssize_t>(i));
        if (!cell) continue;
        // A cell still in the queue that the source made again by hand.
        auto queued = std::find(freeCells_.begin(), freeCells_.end(), cell);
        if (queued != freeCells_.end()) {
            // Left in the queue, the cell could be handed out for another row while it is on
            // screen.
            freeCells_.erase(queued);
            cell->autorelease();
        }
        // Set here for the source; cellAtIndex and cellAtWorldPoint find the row by this index.
        cell->setIdx(static_cast<ssize_t>(i));
        cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        cell->setPosition(Vec2(0.0f, cellBottom(i)));
        if (cell->getParent() != container_) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            container_->addChild(cell);
        }
        used_.push_back(cell);
    }
}

TableViewCell* TableView::cellAtWorldPoint(const Vec2& worldPoint) const {
    Vec2 p = container_->convertToNodeSpace(worldPoint);
    for (TableViewCell* c : used_) {
        size_t i = static_cast<size_t>(c->getIdx());
        float bottom = cellBottom(i);
        // The lower edge belongs to the row and the upper one does not, so a point on a shared
        // border hits just one cell. Only y is tested; onTouchEnded checks that the point is
        // inside the view.
        if (p.y >= bottom && p.y < bottom + heights_[i]) return c;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch) {
    if (tracking_ || !isRunning() || !isVisibleInTree()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size s = getContentSize();
    if (p.x < 0.0f || p.y < 0.0f || p.x > s.width || p.y > s.height) return false;
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch->getId();
    velocity_ = 0.0f;
    // Touching a gliding list stops it at once.
    unschedule(kGlideKey);
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    Vec2 start = convertToNodeSpace(touch->getStartLocation());
    Vec2 now = convertToNodeSpace(touch->getLocation());
    // Measured in any direction, so 6 across and 6 up (about 8.5) is a drag too. Once set, the
    // flag lasts for the rest of the touch, and coming back to the start does not make it a tap.
    if (!dragging_ && (now - start).length() > kTapSlop) dragging_ = true;
    if (!dragging_) return;
    float dy = now.y - convertToNodeSpace(touch->getPreviousLocation()).y;
    // Content follows the finger: dragging up shows the cells further down.
    setScrollOffset(scroll_ + dy);
    // Turns the last step into a speed as if 60 moves came each second: 5 units become 300 per
    // second.
    velocity_ = dy * 60.0f;
}

void TableView::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // Cleared before the delegate is called, so whatever it does finds the list no longer
    // tracking.
    tracking_ = false;
    if (dragging_) {
        dragging_ = false;
        if (std::fabs(velocity_) > kGlideStop) schedule([this](float dt) { glide(dt); }, 0.0f, kGlideKey);
        return;
    }
    TableViewCell* cell = cellAtWorldPoint(touch->getLocation());
    Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size s = getContentSize();
    // A cell half scrolled out reaches beyond the view, so hitting a cell is not enough.
    bool inside = p.x >= 0.0f && p.y >= 0.0f && p.x <= s.width && p.y <= s.height;
    if (cell && inside && delegate_) {
        retain(); // the delegate may close the list
        delegate_->tableCellTouched(this, cell);
        release();
    }
}

void TableView::glide(float dt) {
    float before = scroll_;
    setScrollOffset(scroll_ + velocity_ * dt);
    // Raising to the power dt makes the slowing independent of the frame rate. In a frame of 1/60
    // s a speed of 300 moves the list 5 units and drops to about 271; after a full second 0.25% of
    // it is left.
    velocity_ *= std::pow(kGlideDecay, dt);
    // An unchanged offset means the clamp held it at the top or bottom, so the glide ends there
    // too.
    if (std::fabs(velocity_) < kGlideStop || scroll_ == before) {
        velocity_ = 0.0f;
        unschedule(kGlideKey);
    }
}

void TableView::onExit() {
    // If the touch's end never arrives after leaving the scene, a flag left set would make
    // onTouchBegan refuse every later touch.
    tracking_ = false;
    dragging_ = false;
    Layer::onExit();
}

void TableView::visit(Renderer& renderer, const Affine& parent, uint8_t opacity, const Color3B& color) {
    if (!isVisible()) return;
    Affine world = parent.compose(getNodeToParentTransform());
    const Size s = getContentSize();
    // The clip rectangle is in the view's own coordinates, hence the composed transform;
    // Layer::visit still gets the parent's. Each push needs its pop, so the hidden case returns
    // before this.
    renderer.pushClip(world, Rect(0.0f, 0.0f, s.width, s.height));
    Layer::visit(renderer, parent, opacity, color);
    renderer.popClip();
}

} // namespace qe
