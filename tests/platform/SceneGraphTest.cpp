// Scene graph: drawing order, transforms, enter/exit, opacity and the
// ownership rules (parents keep children, cleanup breaks callback cycles).
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class SceneGraphTest : public PlatformTest {};

// Counts live instances, to see when the last reference went.
struct Tracked : Node {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    void onEnter() override {
        Node::onEnter();
        ++entered;
    }
    void onExit() override {
        Node::onExit();
        ++exited;
    }
    void ping() { ++pings; }
    void MenuCall(Ref*) { ++pings; }
    int entered = 0, exited = 0, pings = 0;
};
int Tracked::alive = 0;

TEST_F(SceneGraphTest, ChildrenSortByZOrderThenArrival) {
    auto parent = Node::create();
    struct Case {
        const char* name;
        int z;
    } cases[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (auto& c : cases) {
        auto n = Node::create();
        n->setName(c.name);
        parent->addChild(n, c.z);
    }
    std::string order;
    for (auto& c : parent->getChildren()) order += c->getName();
    EXPECT_EQ(order, "beadc");

    parent->reorderChild(parent->getChildByName("b"), 5);
    order.clear();
    for (auto& c : parent->getChildren()) order += c->getName();
    EXPECT_EQ(order, "eadcb");
}

TEST_F(SceneGraphTest, TransformsFollowAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    parent->addChild(child);

    // The anchor (centre) sits at the position: local (20, 10) -> parent (10, 10) -> world (120, 220).
    Vec2 w = child->convertToWorldSpace({20, 10});
    EXPECT_NEAR(w.x, 120, 1e-4);
    EXPECT_NEAR(w.y, 220, 1e-4);
    Rect box = child->getWorldBoundingBox();
    EXPECT_NEAR(box.size.width, 80, 1e-4);
    EXPECT_NEAR(box.getMinX(), 80, 1e-4);

    // 90 degrees clockwise: local +x points down the screen.
    child->setRotation(90);
    Vec2 right = child->convertToWorldSpace({40, 10});
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 220 - 40, 1e-3);
    Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);

    // Layers place their origin at the position whatever their anchor.
    auto layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(5, 6);
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).x, 5, 1e-4);
}

TEST_F(SceneGraphTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = startScene();
    auto a = make<Tracked>();
    auto b = make<Tracked>();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->entered, 1);
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->exited, 1);
}

TEST_F(SceneGraphTest, ParentsKeepChildrenAndRemovalReleasesThem) {
    Tracked::alive = 0;
    {
        auto parent = Node::create();
        Tracked* raw = new Tracked;  // no owner yet
        parent->addChild(raw);
        EXPECT_EQ(raw->getReferenceCount(), 1);
        parent->addChild(make<Tracked>());
        EXPECT_EQ(Tracked::alive, 2);
        parent->removeChild(raw);
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SceneGraphTest, CallbacksKeepTargetsAliveUntilCleanup) {
    Tracked::alive = 0;
    Scene* scene = startScene();
    {
        // A cycle: the node runs an action whose callback retains the node.
        auto n = make<Tracked>();
        n->runAction(Sequence::create(DelayTime::create(10), CallFunc::create(n.get(), &Tracked::ping)));
        scene->addChild(n);
    }
    frames(2);
    EXPECT_EQ(Tracked::alive, 1);
    // Replacing the scene cleans the old one up, which breaks the cycle.
    Director::getInstance()->replaceScene(Scene::create());
    scene_.reset();
    frames(2);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SceneGraphTest, MenuItemCallbackRetainsItsTargetAndDiesWithCleanup) {
    Tracked::alive = 0;
    auto target = make<Tracked>();
    auto item = MenuItem::create();
    item->setCallback(target.get(), &Tracked::MenuCall);
    target->addChild(item);  // target -> item -> callback -> target
    item->activate();
    EXPECT_EQ(target->pings, 1);
    Tracked* raw = target.get();
    target.reset();
    EXPECT_EQ(Tracked::alive, 1);
    raw->cleanup();  // what removal from the scene does
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SceneGraphTest, OpacityCascadesAndVisibilityCoversAncestors) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    // A dimming colour layer does not make the dialog on it transparent.
    auto dim = LayerColor::create({0, 0, 0, 100});
    auto label = Node::create();
    dim->addChild(label);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);

    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(SceneGraphTest, TagsAndNamesFindChildren) {
    auto parent = Node::create();
    parent->addChild(Node::create(), 0, 10007);
    auto named = Node::create();
    named->setName("board");
    parent->addChild(named);
    ASSERT_NE(parent->getChildByTag(10007), nullptr);
    EXPECT_EQ(parent->getChildByTag(1), nullptr);
    EXPECT_EQ(parent->getChildByName("board"), named.get());
    parent->removeChildByTag(10007);
    EXPECT_EQ(parent->getChildByTag(10007), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace platform::test
