// Scroll views (drag, scrolling on after release, elastic ends) and table
// views (layout, visible cells, reuse, delegate calls).
#include "Platform/TableView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Director.h"
#include "Platform/Renderer.h"
#include "Platform/Touch.h"

namespace platform {

namespace {
// Turns touches, wheel notches and elapsed time into the position of a container node, and keeps
// table cells only for the stretch that position shows. A finger moves the container directly;
// afterwards update() steps either a timed slide or a free motion, and starting one cancels the
// other. The container's position is the content offset, running from a negative minimum up to 0
// when the content is larger than the view. Moves end in didScroll(), which the table overrides to
// recycle and place cells before the delegate hears of it.
constexpr float kMoveThreshold = 7;  // design units before a touch counts as a drag
constexpr float kBounceSeconds = 0.15f;
// The speed at release is the finger's over this last stretch of the drag.
constexpr double kVelocityWindow = 0.1;
// Content scrolling on loses speed as e^(-t / kGlideSeconds): it travels
// speed x kGlideSeconds in all, and stops once slower than kStopSpeed.
constexpr float kGlideSeconds = 0.5f;
constexpr float kStopSpeed = 10;
constexpr float kMaxSpeed = 9000;
// Beyond an end a critically damped spring brings the content back: it
// overshoots by speed / (kSpring e) and is home within about 0.3 s.
constexpr float kSpring = 24;
constexpr float kMaxOvershoot = 60;
// A drag past an end moves the content less and less: at most this share of
// the view, approached as the finger goes on.
constexpr float kStretchShare = 0.55f;
constexpr float kStep = 1.0f / 240;  // integration step, whatever the frame rate
// One wheel notch moves the content about a row, gliding there in this long.
constexpr float kWheelNotch = 90;
constexpr float kWheelSeconds = 0.12f;
constexpr float kEuler = 2.7182818f;

double now() {
    return Director::getInstance()->getTime();
}

// How far content dragged `beyond` an end shows past it, for a view `extent` long.
float Stretch(float beyond, float extent) {
    if (extent <= 0) return 0;
    const float a = std::fabs(beyond);
    // The content first follows at 0.55 of the finger's travel, then ever less, approaching extent
    // itself. For extent 400, a finger 100 past the end shows 400 x (1 - 1 / 1.1375), about 48.
    const float shown = (1 - 1 / (a * kStretchShare / extent + 1)) * extent;
    return std::copysign(shown, beyond);
}

// One axis of a moving container: its offset `x` and speed `v` over `dt`
// seconds between the ends lo..hi. Returns true while it still moves.
bool StepAxis(float& x, float& v, float lo, float hi, bool bounceable, float dt) {
    if (lo > hi) hi = lo;  // content shorter than the view rests at its start
    // A frame of 1/60 s is cut into four steps; a remainder runs as one shorter step, and the 1e-6
    // bound drops what float rounding leaves over.
    for (float left = dt; left > 1e-6f; left -= kStep) {
        const float h = std::min(kStep, left);
        const float end = std::clamp(x, lo, hi);
        const float beyond = x - end;
        if (beyond != 0) {
            // Stiffness k² with damping 2k is the critically damped pair. The speed is updated
            // before the position, which keeps the stepping stable. From rest 10 units past the
            // end, one full step gives v = -576 x 10 / 240 = -24 and moves x by -0.1.
            v += (-kSpring * kSpring * beyond - 2 * kSpring * v) * h;
            x += v * h;
            // Back home (the spring only approaches the end; stop on it).
            if ((beyond > 0) != (x - end > 0) || (std::fabs(x - end) < 0.5f && std::fabs(v) < 20)) {
                x = end;
                v = 0;
                return false;
            }
            continue;
        }
        // The exact exponential for h makes the speed loss independent of how the time is cut up.
        // Released at 1000 units a second, the content travels about 495 before it falls below
        // kStopSpeed.
        v *= std::exp(-h / kGlideSeconds);
        x += v * h;
        const float past = x - std::clamp(x, lo, hi);
        if (past != 0) {
            if (!bounceable) {
                x -= past;
                v = 0;
                return false;
            }
            // Overshoot no more than a short stretch, however fast it came.
            const float cap = kMaxOvershoot * kSpring * kEuler;
            // The cap is 60 x 24 x 2.718, about 3914 units a second, the speed at which the spring
            // overshoots by some 60 units. The position stays past the end, so the next step takes
            // the spring branch.
            v = std::clamp(v, -cap, cap);
        }
        // Content that has just crossed an end must keep moving however slow it is, or it would
        // stop outside and the spring would never run.
        if (std::fabs(v) < kStopSpeed && past == 0) {
            v = 0;
            return false;
        }
    }
    return true;
}

}  // namespace

// --- ScrollView -----------------------------------------------------------------

Ptr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
    auto v = make<ScrollView>();
    v->setViewSize(viewSize);
    if (container) v->setContainer(container);
    return v;
}

ScrollView::ScrollView() {
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0, 0});
    // The offset methods use container_ without testing it, so one exists from construction on;
    // setContainer ignores null, which keeps it that way.
    setContainer(Node::create());
    setTouchPriority(kScrollViewPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void ScrollView::setViewSize(Size s) {
    viewSize_ = s;
    // Qualified with Node, because setContentSize called on a scroll view sizes the container and
    // not the view.
    Node::setContentSize(s);
}

void ScrollView::setContainer(Node* c) {
    if (!c) return;
    if (container_) removeChild(container_, true);
    container_ = c;
    c->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the container's origin, its position is the content offset without any
    // correction.
    c->setAnchorPoint({0, 0});
    addChild(c);
}

void ScrollView::setContentSize(const Size& s) {
    if (container_) container_->setContentSize(s);
}

Size ScrollView::getContainerSize() const {
    return container_ ? container_->getContentSize() : Size();
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// A view 400 high over content 1000 high gives -600. Content only 300 high gives +100, above the
// maximum of 0; clampOffset and StepAxis both settle that case in favour of the minimum.
Vec2 ScrollView::getMinContainerOffset() const {
    const Size cs = getContainerSize();
    return {viewSize_.width - cs.width * container_->getScaleX(),
            viewSize_.height - cs.height * container_->getScaleY()};
}

Vec2 ScrollView::getMaxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    const Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    // When the content is smaller than the view the minimum wins: the
    // content stays at the start (the top of a top-down table).
    o.x = std::max(std::min(o.x, hi.x), lo.x);
    o.y = std::max(std::min(o.y, hi.y), lo.y);
    return o;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    // Both kinds of movement are cancelled first, otherwise the next update() would carry the
    // content away from the offset set here.
    slide_.active = false;
    motion_.active = false;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // stepAnimation divides by the duration, so zero must not reach it, and a node that is not
    // running gets no ticks to finish a slide. Both cases jump to the target at once.
    if (seconds <= 0 || !isRunning()) {
        setContentOffset(offset, false);
        return;
    }
    motion_.active = false;
    slide_ = Slide{true, getContentOffset(), offset, seconds, 0};
    scheduleUpdate();
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::onCleanup() {
    delegate_ = nullptr;
    slide_.active = false;
    motion_.active = false;
    Layer::onCleanup();
}

void ScrollView::stopScrolling() {
    motion_.active = false;
    slide_.active = false;
}

bool ScrollView::onWheel(Vec2 at, Vec2 steps) {
    // The wheel is ignored while a finger holds the content, as the next finger move would
    // overwrite its offset.
    if (!isRunning() || !isVisibleInTree() || !isTouchEnabled() || touchId_ != -1) return false;
    if (!getViewRect().containsPoint(at)) return false;
    // Wheel down shows what comes next: the content moves up (or left).
    Vec2 move;
    if (direction_ != ScrollDirection::Horizontal) move.y = -steps.y * kWheelNotch;
    // A horizontal view answers to both wheel axes, so an ordinary wheel scrolls it too: steps.y =
    // -1 and steps.x = 1 each give -90, content to the left.
    if (direction_ == ScrollDirection::Horizontal) move.x = (steps.y - steps.x) * kWheelNotch;
    if (direction_ == ScrollDirection::Both) move.x = -steps.x * kWheelNotch;
    // Notches in quick succession add up from where the last one was going.
    const Vec2 from = slide_.active ? slide_.to : getContentOffset();
    const Vec2 to = clampOffset(from + move);
    // A notch ends a glide even when the target equals the present offset and no slide is started.
    motion_.active = false;
    if (to != from) setContentOffsetInDuration(to, kWheelSeconds);
    return true;
}

bool ScrollView::onTouchBegan(Touch* t) {
    // One finger at a time: touchId_ is -1 when none holds the view, and a second touch is refused
    // until the first ends or is cancelled.
    if (touchId_ != -1 || !isRunning() || !isVisibleInTree()) return false;
    if (!getViewRect().containsPoint(t->getLocation())) return false;
    touchId_ = t->getId();
    dragging_ = true;
    touchMoved_ = false;
    // Must be read before stopScrolling() clears the motion. Above 4 x 10 = 40 units a second the
    // touch counts as catching moving content, and the table then picks no cell for it.
    caughtMotion_ = motion_.active && motion_.velocity.length() > 4 * kStopSpeed;
    stopScrolling();
    // Measured in the view's own space and not the container's, which moves with the drag and
    // would feed back into the finger's position.
    dragStartFinger_ = convertToNodeSpace(t->getLocation());
    dragStartOffset_ = getContentOffset();
    samples_.clear();
    recordSample(dragStartFinger_);
    return true;
}

void ScrollView::recordSample(Vec2 at) {
    const double t = now();
    samples_.push_back({t, at});
    // Keep the window and the one sample just before it (to interpolate its start).
    auto firstInWindow = std::find_if(samples_.begin(), samples_.end(),
                                      [t](const Sample& s) { return s.time >= t - kVelocityWindow; });
    // With samples at 0, 0.05, 0.12 and 0.16 s and the last one new, the window starts at 0.06, so
    // only the sample at 0 goes. The sample just added is always inside the window, so the search
    // finds one.
    if (firstInWindow - samples_.begin() > 1) samples_.erase(samples_.begin(), firstInWindow - 1);
}

Vec2 ScrollView::releaseVelocity(Vec2 at) const {
    if (samples_.empty()) return {};
    const double end = now(), start = end - kVelocityWindow;
    // Where the finger was when the window began: at touch-down for a drag
    // shorter than the window, where it came to rest if it moved no more.
    Sample from = samples_.front();
    // The finger rested for the whole window, so it is taken to have been at its last recorded
    // place when the window began; letting go there gives no speed.
    if (samples_.back().time <= start) {
        from = {start, samples_.back().at};
    } else {
        for (size_t i = 1; i < samples_.size(); ++i) {
            const Sample &a = samples_[i - 1], &b = samples_[i];
            if (a.time >= start || b.time < start) continue;
            // The window's start lies between these two samples, so their times differ and the
            // division is sound. For a start of 0.06 between 0.05 and 0.12, k is about 0.14.
            const float k = float((start - a.time) / (b.time - a.time));
            from = {start, a.at + (b.at - a.at) * k};
            break;
        }
    }
    // At least 1/120 s is assumed, so a release right after touch-down neither divides by zero nor
    // yields a huge speed.
    const double elapsed = std::max(end - from.time, 1.0 / 120);
    Vec2 v = (at - from.at) * float(1 / elapsed);
    if (direction_ == ScrollDirection::Vertical) v.x = 0;
    if (direction_ == ScrollDirection::Horizontal) v.y = 0;
    const float speed = v.length();
    // Both components are scaled together, which keeps the direction of the throw.
    return speed > kMaxSpeed ? v * (kMaxSpeed / speed) : v;
}

// The offset that follows the finger, stretched past the ends.
Vec2 ScrollView::dragOffset(Vec2 finger) const {
    Vec2 delta = finger - dragStartFinger_;
    if (direction_ == ScrollDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollDirection::Horizontal) delta.y = 0;
    // Worked out from the touch-down each time and not from the last offset, so the stretch never
    // compounds and a finger moving back retraces its way.
    const Vec2 raw = dragStartOffset_ + delta;
    const Vec2 inRange = clampOffset(raw);
    if (!bounceable_) return inRange;
    return {inRange.x + Stretch(raw.x - inRange.x, viewSize_.width),
            inRange.y + Stretch(raw.y - inRange.y, viewSize_.height)};
}

void ScrollView::onTouchMoved(Touch* t) {
    if (!dragging_ || t->getId() != touchId_) return;
    if (!touchMoved_) {
        if (t->getLocation().distance(t->getStartLocation()) < kMoveThreshold) return;
        // Once passed, the threshold stays passed: a finger returning to its start does not become
        // a tap again.
        touchMoved_ = true;
    }
    const Vec2 finger = convertToNodeSpace(t->getLocation());
    recordSample(finger);
    container_->setPosition(dragOffset(finger));
    didScroll();
}

void ScrollView::onTouchEnded(Touch* t) {
    if (!dragging_ || t->getId() != touchId_) return;
    dragging_ = false;
    touchId_ = -1;
    // Even a tap may have stopped the spring with the content still past an end, so it is sent
    // home from here.
    if (!touchMoved_) {
        relocateContainer(true);
        return;
    }
    Vec2 v = releaseVelocity(convertToNodeSpace(t->getLocation()));
    // Released past an end: the spring brings it back, a throw outwards is dropped.
    const Vec2 beyond = beyondEnds();
    if (beyond.x * v.x > 0) v.x = 0;
    if (beyond.y * v.y > 0) v.y = 0;
    startMotion(v);
}

void ScrollView::onTouchCancelled(Touch* t) {
    // A cancelled touch throws nothing; the content only returns if it lies past an end.
    if (t->getId() != touchId_) return;
    dragging_ = false;
    touchId_ = -1;
    relocateContainer(true);
}

// The signed distance past the nearest end, zero within range. An axis the view does not scroll
// counts as zero, so content wider than a vertical view starts no motion.
Vec2 ScrollView::beyondEnds() const {
    Vec2 beyond = getContentOffset() - clampOffset(getContentOffset());
    if (direction_ == ScrollDirection::Vertical) beyond.x = 0;
    if (direction_ == ScrollDirection::Horizontal) beyond.y = 0;
    return beyond;
}

void ScrollView::relocateContainer(bool animated) {
    const Vec2 beyond = beyondEnds();
    if (beyond == Vec2()) return;
    if (animated && isRunning()) {
        startMotion({});
    } else {
        setContentOffset(getContentOffset() - beyond, false);
    }
}

void ScrollView::startMotion(Vec2 velocity) {
    slide_.active = false;
    // Slow content within its range needs no motion, but content past an end does even at zero
    // speed, since only stepMotion applies the spring.
    if (beyondEnds() == Vec2() && velocity.length() < kStopSpeed) {
        motion_.active = false;
        return;
    }
    motion_.active = true;
    motion_.velocity = velocity;
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (slide_.active) {
        stepAnimation(dt);
    } else if (motion_.active) {
        stepMotion(dt);
    } else {
        // The update is dropped on the first idle frame and not where a movement ends; each new
        // slide or motion schedules it again.
        unscheduleUpdate();
    }
}

void ScrollView::stepMotion(float dt) {
    const Vec2 lo = getMinContainerOffset(), hi = getMaxContainerOffset();
    Vec2 at = getContentOffset();
    // A reference, so the speed StepAxis leaves behind carries over to the next frame.
    Vec2& v = motion_.velocity;
    bool moving = false;
    if (direction_ != ScrollDirection::Vertical) moving |= StepAxis(at.x, v.x, lo.x, hi.x, bounceable_, dt);
    // The |= evaluates its right side regardless, so this axis is stepped even when the other is
    // already moving.
    if (direction_ != ScrollDirection::Horizontal) moving |= StepAxis(at.y, v.y, lo.y, hi.y, bounceable_, dt);
    // Stored before didScroll(), so a delegate that stops or restarts scrolling from its callback
    // has the last word.
    motion_.active = moving;
    container_->setPosition(at);
    didScroll();
}

void ScrollView::stepAnimation(float dt) {
    slide_.elapsed += dt;
    float t = std::min(1.f, slide_.elapsed / slide_.duration);
    // Fast at first, then slowing: halfway through the time, 1 - 0.25 = 0.75 of the way is done.
    const float eased = 1 - (1 - t) * (1 - t);
    container_->setPosition(slide_.from + (slide_.to - slide_.from) * eased);
    if (t >= 1) {
        container_->setPosition(slide_.to);
        slide_.active = false;
    }
    didScroll();
}

bool ScrollView::clipsChildren(Rect& worldRect) const {
    worldRect = getViewRect();
    return true;
}

void ScrollView::visit(RenderContext& ctx, const Affine& parentWorld, float parentOpacity) {
    if (!isVisible()) return;
    const Affine world = parentWorld * nodeToParentTransform();
    ctx.pushClip(world.applyRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Node::visit(ctx, parentWorld, parentOpacity);
    ctx.popClip();
}

// --- TableView ------------------------------------------------------------------

Ptr<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
    auto t = make<TableView>();
    t->setViewSize(viewSize);
    t->source_ = source;
    t->reloadData();
    return t;
}

void TableView::setVerticalFillOrder(VerticalFillOrder o) {
    if (o == fillOrder_) return;
    fillOrder_ = o;
    if (loaded_) {
        // Makes reloadData treat this as a first load and put the content at the start belonging
        // to the new order.
        loaded_ = false;
        reloadData();
    }
}

void TableView::updateContentSize() {
    count_ = source_ ? source_->numberOfCellsInTableView(this) : 0;
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    // Running totals with count_ + 1 entries: lengths 50, 80, 50 give 0, 50, 130, 180. Cell i
    // spans starts_[i] to starts_[i + 1], and the last entry is the whole length, 0 for an empty
    // table.
    starts_.assign(1, 0.f);
    float maxCross = 0;
    for (unsigned i = 0; i < count_; ++i) {
        const Size s = source_->tableCellSizeForIndex(this, i);
        starts_.push_back(starts_.back() + (vertical ? s.height : s.width));
        maxCross = std::max(maxCross, vertical ? s.width : s.height);
    }
    const Size view = getViewSize();
    ScrollView::setContentSize(vertical ? Size(std::max(view.width, maxCross), starts_.back())
                                        : Size(starts_.back(), std::max(view.height, maxCross)));
}

Vec2 TableView::offsetOfIndex(unsigned idx) const {
    if (getDirection() == ScrollDirection::Horizontal) return {starts_[idx], 0};
    // Container y grows upwards, so the first cell gets the highest place: with lengths 50, 80,
    // 50, index 0 lies at 180 - 50 = 130 and index 2 at 0.
    if (fillOrder_ == VerticalFillOrder::TopDown) return {0, starts_.back() - starts_[idx + 1]};
    return {0, starts_[idx]};
}

unsigned TableView::indexAtContainerPoint(Vec2 p) const {
    float d;
    if (getDirection() == ScrollDirection::Horizontal) {
        d = p.x;
    } else {
        d = fillOrder_ == VerticalFillOrder::TopDown ? starts_.back() - p.y : p.y;
    }
    // Outside the cells the answer is the largest unsigned value, for which cellAtIndex finds
    // nothing.
    if (count_ == 0 || d < 0 || d >= starts_.back()) return unsigned(-1);
    // Finds the first start beyond d; the cell before it holds the point. With starts 0, 50, 130,
    // 180, d = 60 gives index 1, and so does d = 50, as an edge belongs to the later cell.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), d);
    return unsigned(it - starts_.begin()) - 1;
}

void TableView::recycle(TableViewCell* cell) {
    // Erasing from used_ may drop the last reference, so this one holds the cell until it is in
    // the pool.
    Ptr<TableViewCell> keep(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    // The cell's index must still be its key in used_; placeCell sets the two together.
    used_.erase(cell->getIdx());
    if (touched_ == keep) touched_.reset();
    if (cell->getParent()) cell->removeFromParent(false);
    cell->reset();
    freed_.push_back(keep);
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    // Holds the cell after it leaves the pool, so the raw pointer stays valid until the source
    // returns it and placeCell has its own reference.
    dequeued_ = freed_.back();
    freed_.pop_back();
    return dequeued_.get();
}

void TableView::placeCell(unsigned idx) {
    if (!source_) return;
    Ptr<TableViewCell> cell = source_->tableCellAtIndex(this, idx);
    dequeued_.reset();
    if (!cell) return;
    // A source may hand back a pooled cell without dequeuing it; left in the pool, it could be
    // given out again while on show.
    freed_.erase(std::remove(freed_.begin(), freed_.end(), cell), freed_.end());
    cell->setIdx(idx);
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetOfIndex(idx));
    cell->setContentSize(source_->tableCellSizeForIndex(this, idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    used_[idx] = cell;
}

void TableView::showVisibleCells() {
    // Until the layout matches the cell count there are no bounds to read, so nothing is placed.
    if (starts_.size() != count_ + 1) return;
    const Vec2 o = getContentOffset();
    const Size view = getViewSize();
    float a, b;
    if (getDirection() == ScrollDirection::Horizontal) {
        a = -o.x, b = -o.x + view.width;
    } else if (fillOrder_ == VerticalFillOrder::TopDown) {
        // The visible stretch a..b is measured from the table's start. For content 1000, view 400
        // and offset -600, it is 0 to 400, the first rows.
        a = starts_.back() + o.y - view.height, b = starts_.back() + o.y;
    } else {
        a = -o.y, b = -o.y + view.height;
    }
    auto visible = [&](unsigned i) { return i < count_ && starts_[i + 1] > a && starts_[i] < b; };
    std::vector<TableViewCell*> gone;
    // Collected first, because recycle() erases from used_ and would upset this loop.
    for (auto& u : used_)
        if (!visible(u.first)) gone.push_back(u.second.get());
    // Recycling comes before placing, so cells that just left the view can be dequeued for those
    // coming in.
    for (TableViewCell* c : gone) recycle(c);
    for (unsigned i = 0; i < count_; ++i) {
        if (starts_[i] >= b) break;
        if (visible(i) && !used_.count(i)) placeCell(i);
    }
}

void TableView::reloadData() {
    std::vector<TableViewCell*> all;
    for (auto& u : used_) all.push_back(u.second.get());
    for (TableViewCell* c : all) recycle(c);
    updateContentSize();
    if (!loaded_) {
        loaded_ = true;
        const bool vertical = getDirection() != ScrollDirection::Horizontal;
        // Only a first load sets the position; later reloads keep the offset. Content 1000 high in
        // a view of 400 starts at -600, which shows its top.
        getContainer()->setPosition(vertical && fillOrder_ == VerticalFillOrder::TopDown
                                        ? Vec2(0, getMinContainerOffset().y)
                                        : Vec2());
    }
    didScroll();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second.get();
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (idx >= count_) return;
    // Only the cell is replaced: starts_ is not rebuilt, so a changed cell size needs reloadData.
    if (TableViewCell* c = cellAtIndex(idx)) recycle(c);
    placeCell(idx);
}

void TableView::insertCellAtIndex(unsigned idx) {
    (void)idx;
    // A new cell shifts the indices and starts of those after it, so everything is laid out again,
    // whatever the index.
    reloadData();
}

void TableView::removeCellAtIndex(unsigned idx) {
    (void)idx;
    reloadData();
}

void TableView::didScroll() {
    // Cells are brought up to date first, so the delegate finds the ones now showing through
    // cellAtIndex.
    showVisibleCells();
    ScrollView::didScroll();
}

void TableView::onCleanup() {
    source_ = nullptr;
    tableDelegate_ = nullptr;
    touched_.reset();
    ScrollView::onCleanup();
}

bool TableView::onTouchBegan(Touch* t) {
    if (!ScrollView::onTouchBegan(t)) return false;
    if (touchCaughtMotion()) return true;
    const unsigned idx = indexAtContainerPoint(getContainer()->convertToNodeSpace(t->getLocation()));
    touched_ = cellAtIndex(idx);
    if (touched_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touched_);
    return true;
}

void TableView::onTouchMoved(Touch* t) {
    // The base goes first, since it decides whether the finger has moved far enough to be a drag,
    // which takes the highlight off the cell.
    ScrollView::onTouchMoved(t);
    if (touched_ && isTouchMoved()) {
        Ptr<TableViewCell> cell = touched_;
        touched_.reset();
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
}

void TableView::onTouchEnded(Touch* t) {
    if (touched_) {
        // The local reference keeps the cell alive and touched_ is already clear, so a delegate
        // may reload the table from these callbacks.
        Ptr<TableViewCell> cell = touched_;
        touched_.reset();
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
        tapLocation_ = t->getLocation();
        if (tableDelegate_ && getViewRect().containsPoint(t->getLocation()))
            tableDelegate_->tableCellTouched(this, cell);
    }
    // Runs last: if the delegate's answer to the tap shortened the table, the base now brings the
    // offset back within the new ends.
    ScrollView::onTouchEnded(t);
}

void TableView::onTouchCancelled(Touch* t) {
    if (touched_) {
        Ptr<TableViewCell> cell = touched_;
        touched_.reset();
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
    ScrollView::onTouchCancelled(t);
}

}  // namespace platform
