// CSearchJob: one computer search on a worker thread. The job owns a snapshot
// of the board's position, so the worker never touches the board; the answer
// comes back to the main thread through the work queue, and the board can
// cancel the job at any time (leaving the screen, a new game) so that a late
// answer is dropped instead of reaching a board that is gone or has moved on.
//
// Lifetime: the job is reference counted (the board, the worker and a queued
// hand-back each hold a reference), so whichever lets go last frees it.
// Workers do not wait for each other: an engine that two of them share takes
// them in turn.
#pragma once

#include <atomic>
#include <functional>

#include "Chess/Position.h"

namespace board {

// How a search is limited: its depth and its think time (the search thread's
// processor time, in milliseconds; 0 for none); and whether it is the strong
// search of the top and the custom level rather than the classic one.
struct SearchLevel {
    int depth = 1;
    int thinkMs = 0;
    bool strong = false;
};

class CSearchJob {
public:
    // Searches `pos` within `strength` (depth limit, think time) and returns the
    // chosen move (0: none). Runs on the worker.
    using Searcher = std::function<int(Chess::PositionStruct& pos, const board::SearchLevel& strength)>;
    // Receives the chosen move on the main thread, unless the job was cancelled.
    using Receiver = std::function<void(int move)>;

    // Copies the position and starts the worker. Returns the job with one
    // reference for the caller, or null when no thread could be started.
    static CSearchJob* Start(const Chess::PositionStruct& pos, const board::SearchLevel& strength,
                             Searcher searcher, Receiver receiver);

    // Main thread only: the answer of this job will not be delivered, and its
    // search is told to stop (a long think ends at once instead of running on).
    void Cancel() {
        receiver_ = nullptr;
        stop_.store(true, std::memory_order_relaxed);
    }
    // On a worker, the stop flag of the job it runs, for the searcher to watch; null elsewhere.
    static const std::atomic<bool>* CurrentStopFlag();
    // True once the worker has left the search (its answer may still be queued).
    bool IsSearchDone() const { return searchDone_.load(std::memory_order_acquire); }

    void retain() { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release();

    // Number of workers still searching or about to queue their answer.
    static int ActiveWorkers();
    // Blocks until no worker is left (application exit, tests). Never call it
    // from a frame: it waits for whole searches.
    static void WaitForWorkers();

private:
    CSearchJob(const Chess::PositionStruct& pos, const board::SearchLevel& strength, Searcher searcher,
               Receiver receiver);
    ~CSearchJob() = default;
    static void* ThreadMain(void* job);
    void Run();
    // Queued on the work queue: runs on the main thread.
    void OnSearchDone(CSearchJob* self, void* unused);

    Chess::PositionStruct snapshot_;
    board::SearchLevel strength_;
    Searcher searcher_;
    Receiver receiver_;
    int bestMove_ = 0;
    std::atomic<bool> searchDone_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> refs_{1};
};

}  // namespace board
