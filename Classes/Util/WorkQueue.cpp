// CWorkQueue: the locked hand-off between worker threads and the main thread.
#include "Util/WorkQueue.h"

#include <atomic>

namespace {
// Carries calls from any thread to the thread that pumps the queue. Push stores an item under the
// mutex; RunOne takes out the oldest one and runs its call and release with the mutex free. The
// atomic pointer lets PushWorkQ and PumpWorkQ find the application's queue without a lock.
std::atomic<CWorkQueue*> g_mainQueue{nullptr};
}

std::unique_ptr<CWorkQueue> CWorkQueue::create() {
    auto queue = std::make_unique<CWorkQueue>();
    if (!queue->Init()) return nullptr;
    return queue;
}

CWorkQueue::~CWorkQueue() {
    CWorkQueue* self = this;
    // Withdraws the pointer only if it still names this queue, so destroying another queue leaves
    // the application's one in place.
    g_mainQueue.compare_exchange_strong(self, nullptr);
    Clear();
}

int CWorkQueue::Push(WorkItem* item) {
    bool queued;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        queued = m_items.PushTail(item);
    }
    // A refused item is still owned here; its release undoes the retain made in PushItem.
    if (queued) return 1;
    if (item->release) item->release();
    delete item;
    return 0;
}

// The call runs outside the lock, so it may push further calls itself.
bool CWorkQueue::RunOne() {
    WorkItem* item;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        item = static_cast<WorkItem*>(m_items.PopHead());
    }
    if (!item) return false;
    item->call();
    if (item->release) item->release();
    delete item;
    return true;
}

void CWorkQueue::Clear() {
    CPtrQueue dropped;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        while (void* item = m_items.PopHead()) dropped.PushTail(item);
    }
    while (auto* item = static_cast<WorkItem*>(dropped.PopHead())) {
        if (item->release) item->release();
        delete item;
    }
}

int CWorkQueue::GetPendingCount() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_items.GetCount();
}

void CWorkQueue::SetMainQueue(CWorkQueue* queue) {
    g_mainQueue.store(queue);
}

CWorkQueue* CWorkQueue::GetMainQueue() {
    return g_mainQueue.load();
}

bool PumpWorkQ() {
    CWorkQueue* queue = CWorkQueue::GetMainQueue();
    return queue && queue->RunOne();
}
