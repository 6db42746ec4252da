// Timers and the per-frame update on the simulated clock.
#include "PlatformTestSupport.h"

namespace platform::test {
namespace {

class SchedulerTest : public PlatformTest {};

struct Screen : Layer {
    // Stores the frame number, not the time, so a test can compare the firing moment exactly.
    void ShowResult(float) { fired.push_back(Director::getInstance()->getTotalFrames()); }
    void Tick(float) {
        ++ticks;
        // Removes the timer from inside its own callback, which the scheduler has to tolerate
        // while it is running timers.
        if (ticks == 3) unschedule(&Screen::Tick);
    }
    void update(float dt) override { updated += dt; }
    std::vector<unsigned long> fired;
    int ticks = 0;
    float updated = 0;
};

TEST_F(SchedulerTest, OneShotMemberTimersFireOnceAtTheirDelay) {
    Scene* scene = startScene();
    auto s = make<Screen>();
    scene->addChild(s);
    const unsigned long start = Director::getInstance()->getTotalFrames();
    s->scheduleOnce(&Screen::ShowResult, 0.4f);
    EXPECT_TRUE(s->isScheduled(&Screen::ShowResult));
    frames(60);
    ASSERT_EQ(s->fired.size(), 1u);
    // 0.4 s at 60 frames a second is 24 frames. The run goes on to 60, so a second firing would
    // show up in the size check.
    EXPECT_EQ(s->fired[0] - start, 24u);
    EXPECT_FALSE(s->isScheduled(&Screen::ShowResult));
}

TEST_F(SchedulerTest, RepeatingTimersCountRepeatsAndCanUnscheduleThemselves) {
    Scene* scene = startScene();
    auto s = make<Screen>();
    scene->addChild(s);
    int count = 0;
    // The interval is 6 frames, so all three calls are due by about frame 18 and the rest of the
    // run would reveal a fourth.
    s->schedule([&](float) { ++count; }, 0.1f, "tenth", 2);
    s->schedule(&Screen::Tick, 0.0f);
    frames(60);
    EXPECT_EQ(count, 3);  // 1 + 2 repeats
    EXPECT_EQ(s->ticks, 3);
}

TEST_F(SchedulerTest, UnscheduledTimerNeverFires) {
    Scene* scene = startScene();
    auto s = make<Screen>();
    scene->addChild(s);
    s->scheduleOnce(&Screen::ShowResult, 0.3f);
    // Ten frames are about 0.17 s, short of the 0.3 s delay, so the timer is still pending when it
    // is removed.
    frames(10);
    s->unschedule(&Screen::ShowResult);
    frames(60);
    EXPECT_TRUE(s->fired.empty());
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameOnlyWhileOnStage) {
    Scene* scene = startScene();
    auto s = make<Screen>();
    s->scheduleUpdate();
    frames(10);
    // The update was requested before the node had a running parent, so no time has reached it
    // yet.
    EXPECT_EQ(s->updated, 0);
    scene->addChild(s);
    frames(60);
    EXPECT_NEAR(s->updated, 1.0, 1e-4);
    s->removeFromParent(false);  // kept, not cleaned: resumes when added again
    frames(10);
    scene->addChild(s);
    frames(30);
    // 60 frames give 1.0 s and the last 30 add 0.5 s. The 10 frames spent off stage add nothing.
    EXPECT_NEAR(s->updated, 1.5, 1e-4);
}

TEST_F(SchedulerTest, PausedDirectorStopsTimersButNotTheClockOfFrames) {
    Scene* scene = startScene();
    auto s = make<Screen>();
    scene->addChild(s);
    s->scheduleOnce(&Screen::ShowResult, 0.1f);
    Director::getInstance()->pause();
    frames(30);
    EXPECT_TRUE(s->fired.empty());
    Director::getInstance()->resume();
    // Six frames make up the 0.1 s delay, counted from the resume.
    frames(6);
    EXPECT_EQ(s->fired.size(), 1u);
}

TEST_F(SchedulerTest, FadeReplaceEntersTheNewSceneAtOnceAndCleansTheOldAtTheEnd) {
    Scene* first = startScene();
    auto old = make<Screen>();
    first->addChild(old);
    auto next = Scene::create();
    auto incoming = make<Screen>();
    next->addChild(incoming);
    // Scheduled before the scene runs; the delay is 30 frames, half of the 60-frame fade.
    incoming->scheduleOnce(&Screen::ShowResult, 0.5f);
    Director::getInstance()->replaceScene(next, 1.0f);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.get());
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_TRUE(old->isRunning());
    frames(35);  // the new scene's timers run during the fade
    EXPECT_EQ(incoming->fired.size(), 1u);
    // This makes 66 frames since the replacement, past the end of the fade, so the old scene must
    // have exited by now.
    frames(30);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_FALSE(old->isRunning());
}

}  // namespace
}  // namespace platform::test
