// Table views: layout from the top, visible cells only, reuse on scrolling,
// taps versus drags, and the phone-like motion after release: the speed of
// the last moments of the drag, a smooth decay, elastic ends; the mouse wheel.
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

// A list of `rows` rows, 455 x 80, that logs the delegate calls.
struct Rows : Layer, TableViewDataSource, TableViewDelegate {
    explicit Rows(unsigned n) : rows(n) {}
    Size cellSizeForTable(TableView*) override { return {455, 80}; }
    unsigned numberOfCellsInTableView(TableView*) override { return rows; }
    Ptr<TableViewCell> tableCellAtIndex(TableView* t, unsigned idx) override {
        Ptr<TableViewCell> cell = t->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(Label::create("", "Helvetica", 32));
            ++created;
        }
        static_cast<Label*>(cell->getChildren()[0].get())->setString(std::to_string(idx + 1) + ".");
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* c) override {
        log += "touch" + std::to_string(c->getIdx()) + " ";
    }
    void tableCellHighlight(TableView*, TableViewCell* c) override {
        log += "hi" + std::to_string(c->getIdx()) + " ";
    }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override {
        log += "lo" + std::to_string(c->getIdx()) + " ";
    }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    unsigned rows;
    int created = 0, recycled = 0, scrolls = 0;
    std::string log;
};

class TableViewTest : public PlatformTest {
protected:
    TableView* makeTable(unsigned rows) {
        Scene* scene = startScene();
        owner_ = make<Rows>(rows);
        table_ = TableView::create(owner_.get(), {455, 480});
        table_->setDelegate(owner_.get());
        table_->setPosition(100, 200);
        owner_->addChild(table_);
        scene->addChild(owner_);
        return table_;
    }
    std::vector<unsigned> visibleRows() const {
        std::vector<unsigned> v;
        for (unsigned i = 0; i < table_->getNumberOfCells(); ++i)
            if (table_->cellAtIndex(i)) v.push_back(i);
        return v;
    }
    // A finger moving from `from` to `to` in `steps` frames, then resting
    // `holdFrames` frames before it lifts.
    void drag(Vec2 from, Vec2 to, int steps, int holdFrames = 0) {
        auto* d = Director::getInstance();
        d->injectTouchBegan(0, from);
        for (int i = 1; i <= steps; ++i) {
            d->injectTouchMoved(0, from + (to - from) * (float(i) / steps));
            frames(1);
        }
        frames(holdFrames);
        d->injectTouchEnded(0, to);
    }
    // Offsets frame by frame until the table rests (at most `limit` frames).
    std::vector<float> settle(int limit = 600) {
        std::vector<float> path;
        for (int i = 0; i < limit && (i == 0 || table_->isScrolling()); ++i) {
            frames(1);
            path.push_back(table_->getContentOffset().y);
        }
        return path;
    }
    Ptr<Rows> owner_;
    Ptr<TableView> table_;
};

TEST_F(TableViewTest, FirstLoadShowsTheTopRowsOnly) {
    TableView* t = makeTable(20);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 480 - 80 * 20);
    EXPECT_FLOAT_EQ(t->getMinContainerOffset().y, 480 - 80 * 20);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    // Row 0 fills the top 80 units of the view.
    Rect top = t->cellAtIndex(0)->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(top.getMaxY(), 200 + 480);
    EXPECT_FLOAT_EQ(top.getMinY(), 200 + 400);
}

TEST_F(TableViewTest, ScrollingReusesCells) {
    TableView* t = makeTable(100);
    for (int step = 1; step <= 94; ++step)
        t->setContentOffset({0, t->getMinContainerOffset().y + 80.f * step});
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 0);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned>{94, 95, 96, 97, 98, 99}));
    EXPECT_LE(owner_->created, 7);
    EXPECT_GE(owner_->recycled, 94);
    EXPECT_EQ(t->getUsedCellCount(), 6u);
    auto* label = static_cast<Label*>(t->cellAtIndex(99)->getChildren()[0].get());
    EXPECT_EQ(label->getString(), "100.");
}

TEST_F(TableViewTest, TapTouchesARowAndDragDoesNot) {
    TableView* t = makeTable(20);
    // Row 2 spans view y 240..320 -> world 440..520.
    tap({200, 480});
    EXPECT_EQ(owner_->log, "hi2 lo2 touch2 ");
    owner_->log.clear();
    const float before = t->getContentOffset().y;
    drag({200, 480}, {200, 560}, 8);
    EXPECT_EQ(owner_->log, "hi2 lo2 ");
    EXPECT_GT(t->getContentOffset().y, before + 60);
    // A tap outside the view reaches no row.
    owner_->log.clear();
    tap({50, 50});
    EXPECT_EQ(owner_->log, "");
}

TEST_F(TableViewTest, DragPastTheTopBouncesBack) {
    TableView* t = makeTable(20);
    const float top = t->getMinContainerOffset().y;
    drag({200, 600}, {200, 300}, 10);  // pull the first row down
    EXPECT_LT(t->getContentOffset().y, top);
    frames(120);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, top);
    // A flick upwards keeps moving after the finger left, then stops in range.
    drag({200, 300}, {200, 500}, 4);
    const float released = t->getContentOffset().y;
    frames(10);
    EXPECT_GT(t->getContentOffset().y, released);
    frames(300);
    EXPECT_GE(t->getContentOffset().y, top);
    EXPECT_LE(t->getContentOffset().y, 0);
    EXPECT_GT(owner_->scrolls, 10);
}

TEST_F(TableViewTest, AFingerThatStoppedBeforeLiftingThrowsNothing) {
    TableView* t = makeTable(100);
    const float start = t->getContentOffset().y;
    // 160 units over a second, then 0.2 s at rest.
    drag({200, 300}, {200, 460}, 60, 11);
    EXPECT_NEAR(t->getContentOffset().y, start + 160, 1);
    EXPECT_FALSE(t->isScrolling());
    frames(120);
    EXPECT_NEAR(t->getContentOffset().y, start + 160, 1);
    // Resting only half the window (0.05 s) still throws, at about half the speed.
    drag({200, 300}, {200, 460}, 60, 2);
    EXPECT_TRUE(t->isScrolling());
    EXPECT_NEAR(t->getScrollVelocity().y, 160 / 2, 25);
}

TEST_F(TableViewTest, TheSpeedAtReleaseIsTheLastMomentsOfTheDrag) {
    TableView* t = makeTable(100);
    auto* d = Director::getInstance();
    // A slow start (60 units in a second), then 120 units in the last 0.1 s.
    d->injectTouchBegan(0, {200, 200});
    for (int i = 1; i <= 60; ++i) {
        frames(1);
        d->injectTouchMoved(0, {200, 200 + float(i)});
    }
    for (int i = 1; i <= 6; ++i) {
        frames(1);
        d->injectTouchMoved(0, {200, 260 + 20.f * i});
    }
    const float released = t->getContentOffset().y;
    d->injectTouchEnded(0, {200, 380});
    EXPECT_NEAR(t->getScrollVelocity().y, 1200, 150);
    // It decays smoothly: every frame a little slower, never a jump.
    std::vector<float> path = settle();
    float lastStep = 1e9f;
    for (size_t i = 1; i < path.size(); ++i) {
        const float step = path[i] - path[i - 1];
        EXPECT_GE(step, 0);
        EXPECT_LE(step, lastStep + 0.01f) << "frame " << i;
        lastStep = step;
    }
    // About speed x half a second further, resting where it stopped.
    EXPECT_NEAR(t->getContentOffset().y - released, 1200 * 0.5f, 120);
    frames(60);
    EXPECT_EQ(path.back(), t->getContentOffset().y);
}

TEST_F(TableViewTest, AFlickStopsAtTheEndWithAShortBounce) {
    TableView* t = makeTable(30);  // 2400 units, the end at offset 0
    t->setContentOffset({0, -1200});
    drag({200, 250}, {200, 650}, 6);  // 400 units in 0.1 s: far more than the rest of the list
    std::vector<float> path = settle();
    const float furthest = *std::max_element(path.begin(), path.end());
    EXPECT_GT(furthest, 0) << "it springs past the end";
    EXPECT_LE(furthest, 60) << "by a short stretch only";
    EXPECT_LT(path.size(), 120u) << "and is back within two seconds";
    EXPECT_EQ(t->getContentOffset().y, 0);
    frames(60);
    EXPECT_EQ(t->getContentOffset().y, 0);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned>{24, 25, 26, 27, 28, 29}));
}

TEST_F(TableViewTest, ATouchCatchesAMovingListWithoutTouchingARow) {
    TableView* t = makeTable(100);
    drag({200, 250}, {200, 450}, 6);
    frames(5);
    ASSERT_TRUE(t->isScrolling());
    owner_->log.clear();
    tap({200, 480});
    EXPECT_FALSE(t->isScrolling());
    EXPECT_EQ(owner_->log, "") << "the touch only stopped the list";
    const float stopped = t->getContentOffset().y;
    frames(30);
    EXPECT_EQ(t->getContentOffset().y, stopped);
    tap({200, 480});
    EXPECT_NE(owner_->log.find("touch"), std::string::npos) << "the next tap is a tap again";
}

TEST_F(TableViewTest, ShortListStaysAtTheTop) {
    TableView* t = makeTable(3);
    EXPECT_FLOAT_EQ(t->getMinContainerOffset().y, 240);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 240);
    EXPECT_EQ(visibleRows(), (std::vector<unsigned>{0, 1, 2}));
    drag({200, 600}, {200, 400}, 5);
    frames(200);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 240);
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndHiddenTablesIgnoreTouches) {
    TableView* t = makeTable(20);
    t->setContentOffset({0, -400});
    owner_->rows = 30;
    t->reloadData();
    EXPECT_FLOAT_EQ(t->getContentOffset().y, -400);
    EXPECT_EQ(t->getNumberOfCells(), 30u);
    EXPECT_FLOAT_EQ(t->getMinContainerOffset().y, 480 - 80 * 30);
    owner_->setVisible(false);
    tap({200, 480});
    EXPECT_EQ(owner_->log, "");
}

// The mouse wheel over the list: a notch down shows later rows, up earlier
// ones, the ends hold it, notches in quick succession add up, and a wheel
// beside the list or over a hidden one moves nothing.
TEST_F(TableViewTest, MouseWheelScrollsTheListUnderThePointer) {
    TableView* t = makeTable(30);
    const float top = t->getMinContainerOffset().y;
    auto* d = Director::getInstance();
    const Vec2 over(300, 400), beside(50, 400);
    const struct {
        const char* step;
        Vec2 at;
        float notches;
        float offset;  // rows below the top, once the slide is over
    } cases[] = {
        {"one notch down", over, -1, 90}, {"two more, quickly", over, -2, 270},
        {"back up one", over, 1, 180},    {"beside the list", beside, -1, 180},
        {"up past the top", over, 10, 0}, {"down past the end", over, -100, 80 * 30 - 480},
    };
    for (const auto& c : cases) {
        d->injectWheel(c.at, {0, c.notches});
        frames(30);
        EXPECT_FLOAT_EQ(t->getContentOffset().y, top + c.offset) << c.step;
        EXPECT_FALSE(t->isScrolling()) << c.step;
    }
    owner_->setVisible(false);
    d->injectWheel(over, {0, 3});
    frames(30);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 0) << "hidden";
}

TEST_F(TableViewTest, SliderFollowsTheFingerWithinItsRange) {
    Scene* scene = startScene();
    ASSERT_TRUE(writePng(dir_.file("res/track.png"), 200, 20, {90, 90, 90, 255}));
    ASSERT_TRUE(writePng(dir_.file("res/thumb.png"), 20, 20, {250, 250, 250, 255}));
    auto s = Slider::create("track.png", "thumb.png");
    ASSERT_TRUE(s);
    s->setMinimumValue(-1120);
    s->setMaximumValue(0);
    s->setPosition(320, 100);  // spans x 220..420
    std::vector<float> seen;
    s->onValueChanged = [&](Slider*, float v) { seen.push_back(v); };
    scene->addChild(s);
    auto* d = Director::getInstance();
    d->injectTouchBegan(0, {320, 100});
    d->injectTouchMoved(0, {1000, 100});
    d->injectTouchEnded(0, {1000, 100});
    EXPECT_EQ(seen, (std::vector<float>{-560, 0}));
    s->setValue(-5000);
    EXPECT_FLOAT_EQ(s->getValue(), -1120);
    EXPECT_FALSE(Slider::create("track.png", "missing.png"));
}

}  // namespace
}  // namespace platform::test
