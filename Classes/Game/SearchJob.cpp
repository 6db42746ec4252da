// The computer's search on a worker thread; see SearchJob.h.
#include "Game/SearchJob.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>

#include "Util/WorkQueue.h"

namespace board {

namespace {

// Process-wide and never destroyed: a detached worker may still be finishing
// while static objects are torn down at exit.
struct WorkerCount {
    std::mutex mutex;
    std::condition_variable idle;
    int active = 0;
};

WorkerCount& Workers() {
    static WorkerCount* workers = new WorkerCount;
    return *workers;
}

void WorkerStarted() {
    std::lock_guard<std::mutex> lock(Workers().mutex);
    ++Workers().active;
}

void WorkerFinished() {
    WorkerCount& w = Workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    // Only the last worker out wakes the waiters, and it does so under the lock, so the count they
    // test cannot change meanwhile.
    if (--w.active == 0) w.idle.notify_all();
}

}  // namespace

CSearchJob::CSearchJob(const Chess::PositionStruct& pos, const board::SearchLevel& strength,
                       Searcher searcher, Receiver receiver)
    : strength_(strength), searcher_(std::move(searcher)), receiver_(std::move(receiver)) {
    snapshot_.CopyFrom(pos);
}

CSearchJob* CSearchJob::Start(const Chess::PositionStruct& pos, const board::SearchLevel& strength,
                              Searcher searcher, Receiver receiver) {
    auto* job = new CSearchJob(pos, strength, std::move(searcher), std::move(receiver));
    // Taken before the thread exists, because a quick worker may drop its reference before Start
    // returns.
    job->retain();  // the worker's reference
    // Counted on the starting thread, so a WaitForWorkers right after Start cannot miss a worker
    // that has not begun to run.
    WorkerStarted();
    pthread_t thread;
    if (pthread_create(&thread, nullptr, &CSearchJob::ThreadMain, job) != 0) {
        WorkerFinished();
        // No thread will drop the worker's reference, so both go here: the count falls from 2 to 0
        // and the second call deletes the job.
        job->release();
        job->release();
        return nullptr;
    }
    pthread_detach(thread);
    return job;
}

void* CSearchJob::ThreadMain(void* job) {
    static_cast<CSearchJob*>(job)->Run();
    return nullptr;
}

namespace {

thread_local const std::atomic<bool>* tRunningJobStop = nullptr;

}  // namespace

const std::atomic<bool>* CSearchJob::CurrentStopFlag() {
    return tRunningJobStop;
}

void CSearchJob::Run() {
    tRunningJobStop = &stop_;
    bestMove_ = searcher_(snapshot_, strength_);
    // Cleared while the job is still held, since the pointer leads into it and release() below may
    // free it.
    tRunningJobStop = nullptr;
    // Pairs with the acquire load in IsSearchDone: whoever reads true also sees bestMove_ written.
    searchDone_.store(true, std::memory_order_release);
    // Without a work queue (no application running) the answer has nowhere to go.
    PushWorkQ(this, &CSearchJob::OnSearchDone, nullptr);
    // The job may be gone after this line; WorkerFinished touches only the process-wide count.
    release();
    WorkerFinished();
}

void CSearchJob::OnSearchDone(CSearchJob*, void*) {
    if (!receiver_) return;
    // Moved to a local first, so a receiver that calls Cancel() does not destroy the function it
    // is running in.
    Receiver receiver = std::move(receiver_);
    receiver_ = nullptr;
    receiver(bestMove_);
}

void CSearchJob::release() {
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

int CSearchJob::ActiveWorkers() {
    std::lock_guard<std::mutex> lock(Workers().mutex);
    return Workers().active;
}

void CSearchJob::WaitForWorkers() {
    WorkerCount& w = Workers();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.idle.wait(lock, [&w] { return w.active == 0; });
}

}  // namespace board
