// CWorkQueue: hands calls from any thread to the main thread. A worker pushes
// "call this member function of this object with this argument"; the main thread
// pumps the queue once per frame and runs at most one call each time, in push order.
// The queue is a plain object: the platform's frame loop calls PumpWorkQ() (or the
// queue's update) every frame, so this library needs no platform code.
//
// Targets that have retain()/release() (reference-counted engine objects) are
// retained while their call is queued and released on the pumping thread after it runs.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "Util/PtrQueue.h"

namespace workqueue_detail {
template <class T, class = void>
struct IsRefCounted : std::false_type {};
template <class T>
struct IsRefCounted<
    T, std::void_t<decltype(std::declval<T&>().retain()), decltype(std::declval<T&>().release())>>
    : std::true_type {};
}  // namespace workqueue_detail

class CWorkQueue {
public:
    static std::unique_ptr<CWorkQueue> create();
    CWorkQueue() = default;
    ~CWorkQueue();
    CWorkQueue(const CWorkQueue&) = delete;
    CWorkQueue& operator=(const CWorkQueue&) = delete;

    bool Init() { return true; }

    // Queues target->fn(target, arg). Returns 1 if queued, 0 for a null target or function.
    template <class Target, class Node>
    int PushItem(Target* target, void (Target::*fn)(Node*, void*), void* arg);

    // Per-frame handler: runs at most one queued call. Must be called on the main thread.
    void update(float /*delta*/) { RunOne(); }
    // Runs the oldest queued call, if any; returns whether one ran.
    bool RunOne();

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }
    // Drops every queued call without running it; retained targets are released.
    void Clear();
    int GetPendingCount();

    // The application's queue, reached by PushWorkQ and PumpWorkQ (null when there is none).
    static void SetMainQueue(CWorkQueue* queue);
    static CWorkQueue* GetMainQueue();

private:
    struct WorkItem {
        std::function<void()> call;
        std::function<void()> release;
    };
    int Push(WorkItem* item);

    CPtrQueue m_items;
    std::mutex m_mutex;
};

template <class Target, class Node>
int CWorkQueue::PushItem(Target* target, void (Target::*fn)(Node*, void*), void* arg) {
    static_assert(std::is_convertible<Target*, Node*>::value, "the call receives its target as its node");
    if (!target || !fn) return 0;
    auto* item = new WorkItem{[target, fn, arg] { (target->*fn)(target, arg); }, nullptr};
    if constexpr (workqueue_detail::IsRefCounted<Target>::value) {
        target->retain();
        item->release = [target] { target->release(); };
    }
    return Push(item);
}

// Pushes onto the application's queue: 0 when there is none, else PushItem's answer.
template <class Target, class Node>
int PushWorkQ(Target* target, void (Target::*fn)(Node*, void*), void* arg) {
    CWorkQueue* queue = CWorkQueue::GetMainQueue();
    return queue ? queue->PushItem(target, fn, arg) : 0;
}

// The per-frame pump of the application's queue; returns whether a call ran.
bool PumpWorkQ();
