// Touch dispatch: priorities, swallowing, claiming, menus and modal layers.
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

// Drives injected touches and keys through the Director and checks which nodes react, and in what
// order. A test builds a scene with startScene(), adds nodes whose handlers log or count, injects
// input, then compares the result. The handlers write mainly to locals of the test, reached by
// pointer or reference, so input must not reach a node whose locals are gone. Two rules run
// through the expectations: the lower priority number is asked first, and the answer of
// onTouchBegan decides who hears the rest of the touch.
class TouchTest : public PlatformTest {};

// A layer that records what it saw and claims touches when told to.
struct Recorder : Layer {
    // The log is borrowed, not owned: recorders share one string so that their calls interleave in
    // dispatch order, and it must outlive every touch they can still receive.
    Recorder(std::string n, std::string* log, bool claim) : name(std::move(n)), log(log), claim(claim) {}
    bool onTouchBegan(Touch*) override {
        *log += name + "b ";
        return claim;
    }
    void onTouchMoved(Touch*) override { *log += name + "m "; }
    void onTouchEnded(Touch*) override { *log += name + "e "; }
    std::string name;
    std::string* log;
    bool claim;
};

// Priority -129 is asked before -128. When A claims and swallows, B never hears of the touch; when
// A claims without swallowing, both claim it and each phase visits A, then B.
TEST_F(TouchTest, PrioritiesOrderAndSwallowingStops) {
    struct Case {
        const char* what;
        bool swallowA;
        const char* expected;
    } cases[] = {
        {"a swallows", true, "Ab Am Ae "},
        {"a shares", false, "Ab Bb Am Bm Ae Be "},
    };
    Scene* scene = startScene();
    for (auto& c : cases) {
        std::string log;
        auto a = make<Recorder>("A", &log, true);
        auto b = make<Recorder>("B", &log, true);
        a->setTouchPriority(-129);
        a->setSwallowsTouches(c.swallowA);
        b->setTouchPriority(-128);
        b->setSwallowsTouches(false);
        a->setTouchEnabled(true);
        b->setTouchEnabled(true);
        scene->addChild(b);
        scene->addChild(a);
        auto* d = Director::getInstance();
        d->injectTouchBegan(0, {10, 10});
        d->injectTouchMoved(0, {20, 10});
        d->injectTouchEnded(0, {20, 10});
        EXPECT_EQ(log, c.expected) << c.what;
        // The next case starts with a new log, so the layers pointing at this one have to leave
        // the scene first.
        scene->removeAllChildren();
    }
}

// N joins last at the same priority, so it is asked first. It declines, the touch passes on to O,
// and only O gets the end: "Nb Ob Oe ".
TEST_F(TouchTest, OnlyClaimersGetMovesAndEqualPrioritiesPreferTheNewest) {
    Scene* scene = startScene();
    std::string log;
    auto older = make<Recorder>("O", &log, true);
    auto newer = make<Recorder>("N", &log, false);
    older->setTouchEnabled(true);
    newer->setTouchEnabled(true);
    scene->addChild(older);
    scene->addChild(newer);
    Director::getInstance()->injectTouchBegan(0, {1, 1});
    Director::getInstance()->injectTouchEnded(0, {1, 1});
    EXPECT_EQ(log, "Nb Ob Oe ");
}

TEST_F(TouchTest, ListenersLeaveWithTheirNode) {
    Scene* scene = startScene();
    std::string log;
    auto a = make<Recorder>("A", &log, true);
    a->setTouchEnabled(true);
    scene->addChild(a);
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher().listenerCount(), 1u);
    // The local pointer still holds the layer here, so the listener count falls to 0 because the
    // node left the scene, not because it was destroyed.
    a->removeFromParent();
    tap({1, 1});
    EXPECT_EQ(log, "");
    EXPECT_EQ(Director::getInstance()->getTouchDispatcher().listenerCount(), 0u);
}

TEST_F(TouchTest, MenuActivatesTheItemUnderTheLiftedFinger) {
    Scene* scene = startScene();
    std::vector<int> hits;
    // The callback reads the tag from its sender when it runs, so the tag may be set after
    // create().
    auto make_item = [&](int tag, Vec2 at) {
        auto item =
            MenuItem::create([&hits](Ref* sender) { hits.push_back(static_cast<Node*>(sender)->getTag()); });
        item->setContentSize({100, 50});
        item->setPosition(at);
        item->setTag(tag);
        return item;
    };
    auto first = make_item(0, {100, 100});
    auto second = make_item(1, {300, 100});
    auto menu = Menu::createWithItems(first, second);
    scene->addChild(menu);

    // Items are centred on their position: the first covers x 50..150 and y 75..125, the second x
    // 250..350. In the second case the finger moves but stays inside its item, so the item still
    // fires.
    struct Case {
        Vec2 down, up;
        std::vector<int> expected;
    } cases[] = {
        {{100, 100}, {100, 100}, {0}},
        {{300, 110}, {310, 90}, {1}},
        {{100, 100}, {500, 500}, {}},  // slid off: nothing
        {{500, 500}, {100, 100}, {}},  // began outside every item
    };
    for (auto& c : cases) {
        hits.clear();
        Director::getInstance()->injectTouchBegan(0, c.down);
        Director::getInstance()->injectTouchMoved(0, c.up);
        Director::getInstance()->injectTouchEnded(0, c.up);
        EXPECT_EQ(hits, c.expected);
    }

    hits.clear();
    // Two separate reasons to ignore a tap: first a disabled item in a visible menu, then an
    // enabled item whose menu is hidden.
    second->setEnabled(false);
    tap({300, 100});
    first->getParent()->setVisible(false);
    tap({100, 100});
    EXPECT_TRUE(hits.empty());
}

// A modal layer: claims every touch while visible, at a priority below menus,
// and its own menu sits one step further below.
struct Modal : LayerColor {
    Modal() : LayerColor({0, 0, 0, 128}) {
        setTouchPriority(-129);
        setTouchEnabled(true);
    }
    // Once hidden, the layer declines the touch, which leaves it to whatever lies beneath.
    bool onTouchBegan(Touch*) override { return isVisible(); }
};

TEST_F(TouchTest, VisibleModalLayerBlocksTheScreenBeneath) {
    Scene* scene = startScene();
    int below = 0, own = 0;
    auto under = MenuItem::create([&](Ref*) { ++below; });
    under->setContentSize({640, 960});
    under->setPosition(320, 480);
    scene->addChild(Menu::createWithItems(under));

    auto modal = make<Modal>();
    auto button = MenuItem::create([&](Ref*) { ++own; });
    button->setContentSize({100, 100});
    button->setPosition(320, 480);
    auto dialogMenu = Menu::createWithItems(button);
    // The dialog's menu has to come before its own layer at -129, or that layer would claim the
    // touch and the button would never fire.
    dialogMenu->setHandlerPriority(-130);
    modal->addChild(dialogMenu);
    scene->addChild(modal);

    // The first tap lies over both buttons and goes to the dialog's. The second misses that button
    // (x 270..370) but lies over the full-screen one, so only the modal layer keeps below at 0.
    tap({320, 480});
    tap({10, 10});
    EXPECT_EQ(own, 1);
    EXPECT_EQ(below, 0);
    modal->setVisible(false);
    tap({10, 10});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(own, 1);
}

TEST_F(TouchTest, ToggleCyclesAndKeysReachEnabledNodes) {
    Scene* scene = startScene();
    std::vector<unsigned> seen;
    auto toggle = MenuItemToggle::create(
        {MenuItem::create(), MenuItem::create(), MenuItem::create()},
        [&](Ref* s) { seen.push_back(static_cast<MenuItemToggle*>(s)->getSelectedIndex()); });
    for (auto& i : toggle->getSubItems()) i->setContentSize({50, 50});
    // Starting from index 1 of three, the taps give 2 and then wrap to 0. The callback runs after
    // the index has advanced, and this direct call does not trigger it, as seen holds just the two
    // taps.
    toggle->setSelectedIndex(1);
    toggle->setPosition(100, 100);
    scene->addChild(Menu::createWithItems(toggle));
    tap({100, 100});
    tap({100, 100});
    EXPECT_EQ(seen, (std::vector<unsigned>{2, 0}));

    struct Keys : Node {
        void keyBackClicked() override { log += "back "; }
        void keyMenuClicked() override { log += "menu "; }
        std::string log;
    };
    auto k = make<Keys>();
    k->setKeypadEnabled(true);
    // Sent before the node is in the scene, this key must not be logged: the expected text holds a
    // single "back ".
    Director::getInstance()->injectKey(Key::Back);
    scene->addChild(k);
    Director::getInstance()->injectKey(Key::Back);
    Director::getInstance()->injectKey(Key::Menu);
    EXPECT_EQ(k->log, "back menu ");
}

// While a fade still shows the old scene nothing takes touches or keys; once the
// new scene shows, fading in, it takes them and the old one no longer does.
TEST_F(TouchTest, TouchesAndKeysWaitUntilTheNewSceneShows) {
    Scene* scene = startScene();
    int hits = 0;
    struct Keys : Node {
        void keyBackClicked() override { ++backs; }
        int backs = 0;
    };
    // The local pointer keeps the node readable after its scene has been replaced, so backs can
    // still be checked at the end.
    auto k = make<Keys>();
    k->setKeypadEnabled(true);
    scene->addChild(k);
    auto item = MenuItem::create([&](Ref*) { ++hits; });
    item->setContentSize({640, 960});
    item->setPosition(320, 480);
    auto next = Scene::create();
    next->addChild(Menu::createWithItems(item));
    Director::getInstance()->replaceScene(next, 1.0f);
    frames(1);
    tap({320, 480});
    Director::getInstance()->injectKey(Key::Back);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(k->backs, 0);
    // At 60 frames a second this makes 31 frames, about 0.52 s into the one-second fade: just past
    // the middle, where the new scene has taken over but the transition still runs. The next 30
    // carry it past the end.
    frames(30);
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    tap({320, 480});
    Director::getInstance()->injectKey(Key::Back);
    EXPECT_EQ(hits, 1) << "the new scene shows: its button works";
    EXPECT_EQ(k->backs, 0) << "the old scene has left";
    frames(30);
    tap({320, 480});
    EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// A dialog whose button removes the dialog (and with it the menu and the
// item that is running the callback): nothing may be used after it is gone.
TEST_F(TouchTest, ButtonThatRemovesItsOwnDialog) {
    Scene* scene = startScene();
    int closed = 0;
    {
        auto dialog = Layer::create();
        // The callback holds the dialog by raw pointer, since an owning one would form a ring from
        // dialog to menu to item and back, and the dialog would never be freed. The counter is
        // raised after the removal on purpose: it is reached through the callback's own captures,
        // so the item has to stay alive until the call returns.
        auto item = MenuItem::create([&closed, d = dialog.get()](Ref*) {
            d->removeFromParent();
            ++closed;
        });
        item->setContentSize({100, 100});
        item->setPosition(320, 480);
        dialog->addChild(Menu::createWithItems(item));
        // When this block ends the local pointers are gone and the scene is what keeps the dialog
        // alive, so removing it inside the callback really lets go of it.
        scene->addChild(dialog);
    }
    tap({320, 480});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A second tap on the same spot finds no leftover listener, so the count stays at 1.
    tap({320, 480});
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace platform::test
