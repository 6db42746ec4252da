// Work queue: calls pushed from several threads run on the pumping thread, one per
// pump, in push order; refused pushes; targets retained while queued.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "Util/WorkQueue.h"

namespace {

// Stands in for the engine's reference-counted node class.
class FakeNode {
public:
    virtual ~FakeNode() = default;
    void retain() { ++refs; }
    void release() { --refs; }
    // Starts at 1 for the test that owns the object, which lives on the stack, so release() only
    // counts and deletes nothing. Atomic, since workers push, and so retain, while the pumping
    // thread releases.
    std::atomic<int> refs{1};
};

class Recorder : public FakeNode {
public:
    // The argument is a small number carried in the pointer and never dereferenced. The vectors
    // have no lock, so this is sound only while all calls run on one thread.
    void OnCall(FakeNode* self, void* arg) {
        EXPECT_EQ(this, self);
        ran.push_back(reinterpret_cast<intptr_t>(arg));
        threads.push_back(std::this_thread::get_id());
        refsDuringCall.push_back(refs.load());
    }
    std::vector<intptr_t> ran;
    std::vector<std::thread::id> threads;
    std::vector<int> refsDuringCall;
};

TEST(WorkQueue, OneCallPerPumpInPushOrder) {
    auto queue = CWorkQueue::create();
    ASSERT_TRUE(queue);
    Recorder target;
    for (intptr_t v : {1, 2, 3})
        EXPECT_EQ(1, queue->PushItem(&target, &Recorder::OnCall, reinterpret_cast<void*>(v)));
    // One reference of the test's own plus one for each of the three queued calls.
    EXPECT_EQ(4, target.refs.load());
    for (size_t frame = 1; frame <= 3; ++frame) {
        queue->update(1.0f / 60);
        EXPECT_EQ(frame, target.ran.size());
    }
    EXPECT_EQ((std::vector<intptr_t>{1, 2, 3}), target.ran);
    // The reference of a running call is still held while it runs: the first sees 1 + 3 = 4, the
    // next 3, the last 2, and 1 remains when the queue is empty.
    EXPECT_EQ((std::vector<int>{4, 3, 2}), target.refsDuringCall);  // released after each call
    EXPECT_EQ(1, target.refs.load());
    EXPECT_FALSE(queue->RunOne());
}

TEST(WorkQueue, RefusesNullTargetOrFunction) {
    CWorkQueue queue;
    Recorder target;
    // A bare nullptr gives the template nothing to deduce from, hence the explicit types. The
    // outer parentheses keep their comma from splitting the macro's arguments.
    EXPECT_EQ(0, (queue.PushItem<Recorder, FakeNode>(nullptr, &Recorder::OnCall, nullptr)));
    EXPECT_EQ(0, (queue.PushItem<Recorder, FakeNode>(&target, nullptr, nullptr)));
    EXPECT_EQ(0, queue.GetPendingCount());
    // A refused push must not retain, as no later call would release the target again.
    EXPECT_EQ(1, target.refs.load());
}

TEST(WorkQueue, ClearDropsCallsAndReleasesTargets) {
    CWorkQueue queue;
    Recorder target;
    queue.PushItem(&target, &Recorder::OnCall, nullptr);
    queue.PushItem(&target, &Recorder::OnCall, nullptr);
    // Two queued calls make the count 3; dropping them must bring it back to 1 although neither
    // ran.
    queue.Clear();
    EXPECT_FALSE(queue.RunOne());
    EXPECT_TRUE(target.ran.empty());
    EXPECT_EQ(1, target.refs.load());
}

TEST(WorkQueue, PushWorkQNeedsTheApplicationQueue) {
    Recorder target;
    // The main queue is shared by the whole program, so the test first makes sure none is
    // registered.
    CWorkQueue::SetMainQueue(nullptr);
    EXPECT_EQ(0, PushWorkQ(&target, &Recorder::OnCall, nullptr));
    EXPECT_FALSE(PumpWorkQ());
    {
        // The block ends the queue's life while it is still registered. SetMainQueue gets a raw
        // pointer and does not keep the queue alive.
        auto queue = CWorkQueue::create();
        CWorkQueue::SetMainQueue(queue.get());
        EXPECT_EQ(1, PushWorkQ(&target, &Recorder::OnCall, reinterpret_cast<void*>(5)));
        EXPECT_TRUE(PumpWorkQ());
        EXPECT_EQ((std::vector<intptr_t>{5}), target.ran);
    }
    EXPECT_EQ(nullptr, CWorkQueue::GetMainQueue());  // a destroyed queue unregisters itself
}

// A queued call may push again: the mutex is not held while it runs.
class Chainer : public FakeNode {
public:
    void Step(FakeNode*, void* arg) {
        const intptr_t n = reinterpret_cast<intptr_t>(arg);
        steps.push_back(n);
        // Started with 1, the call queues 2, which queues 3, which queues nothing. Without this
        // bound the draining loop of the test would not end.
        if (n < 3) queue->PushItem(this, &Chainer::Step, reinterpret_cast<void*>(n + 1));
    }
    CWorkQueue* queue = nullptr;
    std::vector<intptr_t> steps;
};

TEST(WorkQueue, QueuedCallMayPushAgain) {
    CWorkQueue queue;
    Chainer chain;
    chain.queue = &queue;
    queue.PushItem(&chain, &Chainer::Step, reinterpret_cast<void*>(1));
    // RunOne also reports true for calls queued by the call before, so this takes three rounds and
    // stops at the first false.
    while (queue.RunOne()) {
    }
    EXPECT_EQ((std::vector<intptr_t>{1, 2, 3}), chain.steps);
}

TEST(WorkQueue, WorkersPushWhileMainThreadPumps) {
    constexpr int kWorkers = 4;
    constexpr int kPushesEach = 500;
    CWorkQueue queue;
    Recorder target;
    std::mutex orderMutex;  // makes the push order observable
    std::vector<intptr_t> pushOrder;
    std::atomic<int> started{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            ++started;
            for (int i = 0; i < kPushesEach; ++i) {
                // Unique over all workers, as i stays below 100000: push 7 of worker 2 is 200007.
                const intptr_t value = w * 100000 + i;
                // Held over both the push and its record. Otherwise another worker could push in
                // between, and pushOrder would differ from the queue's own order.
                std::lock_guard<std::mutex> guard(orderMutex);
                ASSERT_EQ(1, queue.PushItem(&target, &Recorder::OnCall, reinterpret_cast<void*>(value)));
                pushOrder.push_back(value);
            }
        });
    }
    size_t pumps = 0;
    // Reads ran without a lock, since only this thread runs the calls that fill it.
    while (target.ran.size() < static_cast<size_t>(kWorkers * kPushesEach)) {
        const size_t before = target.ran.size();
        queue.update(0);
        ++pumps;
        ASSERT_LE(target.ran.size(), before + 1);  // never more than one call per pump
    }
    // A call can run before its worker has noted it in pushOrder, so even with all calls done the
    // list is complete only after the joins.
    for (auto& worker : workers) worker.join();
    // A pump may find the queue empty, so there can be more pumps than the 2000 calls.
    EXPECT_GE(pumps, target.ran.size());
    EXPECT_EQ(pushOrder, target.ran);
    for (const auto& id : target.threads) ASSERT_EQ(std::this_thread::get_id(), id);
    EXPECT_EQ(1, target.refs.load());
}

}  // namespace
