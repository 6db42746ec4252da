// Scrolling: ScrollView moves a container inside a clipped view by dragging
// and scrolls on like a phone's list after the finger lifts: the speed at
// release is measured over the last 0.1 s of the drag (a finger that stopped
// throws nothing), decays smoothly, and the ends stop the content with a
// short elastic bounce (a drag past an end stretches, then springs back).
// TableView lays out rows (or columns) supplied by a data source, creates
// only the visible cells and reuses the ones that scroll away (dequeueCell),
// and tells its delegate about touched, highlighted and recycled cells.
//
// Offsets follow the container's position: for a vertical table filled from
// the top, getMinContainerOffset().y (view height - content height) shows the
// first rows and 0 the last ones; content shorter than the view sits at the
// top with a positive offset.
#pragma once

#include <map>
#include <vector>

#include "Platform/Layer.h"

namespace platform {

class ScrollView;
class TableView;

enum class ScrollDirection { Horizontal, Vertical, Both };
enum class VerticalFillOrder { TopDown, BottomUp };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    static Ptr<ScrollView> create(Size viewSize, Node* container = nullptr);
    ScrollView();

    void setViewSize(Size s);
    Size getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_.get(); }
    void setContainer(Node* c);
    // The scrolled content's size (the container's).
    void setContentSize(const Size& s) override;
    Size getContainerSize() const;

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Not clamped; `animated` slides there in 0.15 s.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Still moving after the finger left (scrolling on or springing back).
    bool isScrolling() const { return motion_.active; }
    // The speed of that motion, in the view's units per second.
    Vec2 getScrollVelocity() const { return motion_.active ? motion_.velocity : Vec2(); }
    // Stops a motion where the content is (a touch on a moving list catches it).
    void stopScrolling();
    // The view's rectangle in world coordinates.
    Rect getViewRect() const;

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    // A wheel notch over the view scrolls it by about a row, sliding there
    // briefly and stopping at the ends (no bounce).
    bool onWheel(Vec2 at, Vec2 steps) override;
    void update(float dt) override;

    bool clipsChildren(Rect& worldRect) const override;
    void visit(RenderContext& ctx, const Affine& parentWorld, float parentOpacity) override;

protected:
    // Called whenever the offset changed.
    virtual void didScroll();
    void onCleanup() override;
    // Moves the container back into range (animated: springs back).
    void relocateContainer(bool animated);
    Vec2 clampOffset(Vec2 o) const;
    // True when the touch now being handled landed on content that was
    // still moving: it only stops the list, it is no tap.
    bool touchCaughtMotion() const { return caughtMotion_; }

private:
    // The finger's position in the view's own space at one moment.
    struct Sample {
        double time;
        Vec2 at;
    };
    void recordSample(Vec2 at);
    // The finger's speed over the last moments before `at` (units per second).
    Vec2 releaseVelocity(Vec2 at) const;
    Vec2 dragOffset(Vec2 finger) const;
    // How far the content stands past its ends along the scrolling axes.
    Vec2 beyondEnds() const;
    void startMotion(Vec2 velocity);
    void stepMotion(float dt);
    void stepAnimation(float dt);

    Ptr<Node> container_;
    Size viewSize_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounceable_ = true, dragging_ = false, touchMoved_ = false, caughtMotion_ = false;
    ScrollViewDelegate* delegate_ = nullptr;
    int touchId_ = -1;
    Vec2 dragStartFinger_, dragStartOffset_;
    std::vector<Sample> samples_;
    struct Motion {
        bool active = false;
        Vec2 velocity;
    } motion_;
    struct Slide {
        bool active = false;
        Vec2 from, to;
        float duration = 0, elapsed = 0;
    } slide_;
};

class TableViewCell : public Node {
public:
    static Ptr<TableViewCell> create() { return make<TableViewCell>(); }
    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned i) { idx_ = i; }
    void reset() { idx_ = unsigned(-1); }

private:
    unsigned idx_ = unsigned(-1);
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return {};
    }
    // Return a cell for the row, from dequeueCell() when it has one.
    virtual Ptr<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

class TableView : public ScrollView {
public:
    static Ptr<TableView> create(TableViewDataSource* source, Size viewSize);
    void setDataSource(TableViewDataSource* s) { source_ = s; }
    TableViewDataSource* getDataSource() const { return source_; }
    void setDelegate(TableViewDelegate* d) {
        tableDelegate_ = d;
        ScrollView::setDelegate(d);
    }
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // Top-down (the default): row 0 at the top.
    void setVerticalFillOrder(VerticalFillOrder o);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything. The first load shows the
    // first cells (the top of a top-down table); later loads keep the offset.
    void reloadData();
    TableViewCell* dequeueCell();
    // The visible cell of a row, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);
    unsigned getNumberOfCells() const { return count_; }
    // Where (world coordinates) the tap being reported to tableCellTouched
    // ended, for rows that hold more than one thing to pick.
    Vec2 getTapLocation() const { return tapLocation_; }
    // Rows currently shown (not recycled), for tests and diagnostics.
    size_t getUsedCellCount() const { return used_.size(); }

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;

protected:
    void didScroll() override;
    void onCleanup() override;

private:
    void updateContentSize();
    Vec2 offsetOfIndex(unsigned idx) const;
    unsigned indexAtContainerPoint(Vec2 p) const;
    void recycle(TableViewCell* cell);
    void placeCell(unsigned idx);
    void showVisibleCells();

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    bool loaded_ = false;
    Ptr<TableViewCell> dequeued_;
    unsigned count_ = 0;
    std::vector<float> starts_;  // start of each cell along the scroll axis, plus the total
    std::map<unsigned, Ptr<TableViewCell>> used_;
    std::vector<Ptr<TableViewCell>> freed_;
    Ptr<TableViewCell> touched_;
    Vec2 tapLocation_;
};

}  // namespace platform
