// Actions on the simulated clock: exact frame timings of intervals,
// sequences, spawns, call-backs and targeted actions.
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class ActionsTest : public PlatformTest {};

TEST_F(ActionsTest, MoveToFinishesAfterExactlyItsDuration) {
    Scene* scene = startScene();
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(MoveTo::create(0.4f, {100, 0}));
    frames(12);  // half way
    EXPECT_NEAR(n->getPositionX(), 50, 0.01);
    // Frame 23 of 24 puts the node near 95.8, so an action that ends one frame early fails here.
    frames(11);
    EXPECT_LT(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);  // the 24th frame = 0.4 s
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PromptSequenceShowsWaitsFadesAndHides) {
    Scene* scene = startScene();
    auto n = Node::create();
    n->setVisible(false);
    scene->addChild(n);
    n->runAction(
        Sequence::create(Show::create(), DelayTime::create(2), FadeOut::create(0.5f), Hide::create()));
    // Frames count from the start of the sequence. Show and Hide take no time, the delay ends at
    // frame 120 and the fade lasts 30 frames. Frame 149 leaves 1/30 of 255, about 8.5, and frame
    // 150 must both reach zero and hide the node.
    struct Step {
        int frame;
        bool visible;
        int opacity;
    } steps[] = {{1, true, 255}, {120, true, 255}, {135, true, 128}, {149, true, 9}, {150, false, 0}};
    int at = 0;
    for (auto& s : steps) {
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(n->isVisible(), s.visible) << "frame " << s.frame;
        EXPECT_NEAR(n->getOpacity(), s.opacity, 1) << "frame " << s.frame;
    }
}

TEST_F(ActionsTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    Scene* scene = startScene();
    auto n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // The spawn lasts 30 frames, set by the move, while the scaling is done at frame 15. The
    // call-back counts when the sequence passes on, which must be at frame 30 and not at 15.
    n->runAction(Sequence::create(Spawn::create(MoveBy::create(0.5f, {60, 0}), ScaleTo::create(0.25f, 2.f)),
                                  CallFunc::create([&] { ++calls; })));
    frames(15);
    EXPECT_FLOAT_EQ(n->getScale(), 2);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01);
    frames(14);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

TEST_F(ActionsTest, TargetedActionMovesAnotherNode) {
    Scene* scene = startScene();
    auto runner = Node::create();
    auto other = Node::create();
    scene->addChild(runner);
    scene->addChild(other);
    // The runner only hosts the action; its own opacity must stay untouched.
    runner->runAction(TargetedAction::create(other, FadeTo::create(0.1f, 0)));
    frames(6);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(runner->getOpacity(), 255);
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffStage) {
    Scene* scene = startScene();
    auto n = Node::create();
    // The action is started before the node has a parent. The first 30 frames must not use up any
    // of its 60, so 30 frames on stage give half of the distance.
    n->runAction(MoveBy::create(1, {60, 0}));
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01);
}

TEST_F(ActionsTest, StoppingAndRemovingSelf) {
    Scene* scene = startScene();
    auto n = Node::create();
    scene->addChild(n);
    auto forever = RepeatForever::create(RotateBy::create(1, 360));
    forever->setTag(7);
    n->runAction(forever);
    frames(15);
    EXPECT_NEAR(n->getRotation(), 90, 0.01);
    // A quarter turn is done after 15 frames; stopping keeps the angle reached instead of
    // resetting it.
    n->stopActionByTag(7);
    frames(15);
    EXPECT_NEAR(n->getRotation(), 90, 0.01);

    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    frames(6);
    EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(ActionsTest, RepeatAndEasesReachTheirEnd) {
    Scene* scene = startScene();
    auto n = Node::create();
    scene->addChild(n);
    // One round takes 12 frames, so three rounds end at frame 36, which is 6 + 30, and add up to
    // 30 units.
    n->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, {10, 0}), DelayTime::create(0.1f)), 3));
    auto m = Node::create();
    scene->addChild(m);
    m->runAction(EaseSineOut::create(MoveTo::create(0.2f, {0, 50})));
    frames(6);
    EXPECT_GT(m->getPositionY(), 25);  // eased out: ahead of linear half way
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_FLOAT_EQ(m->getPositionY(), 50);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// A call-back in the middle of a sequence that removes the running node.
TEST_F(ActionsTest, CallbackRemovingItsNodeEndsTheSequence) {
    Scene* scene = startScene();
    int after = 0;
    {
        // The block drops the test's own handle before any frame runs, so the test does not keep
        // the node alive during its removal.
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                      CallFunc::create([&after] { ++after; })));
    }
    // The delay ends at frame 6; the other frames give a wrongly surviving sequence time to reach
    // the last call-back.
    frames(20);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);  // the cleanup stopped the rest
}

}  // namespace
}  // namespace platform::test
