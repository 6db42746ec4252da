// The limits of one search as the search watches them (private to the engine
// library): the think time, counted in the search thread's own processor time
// so that the screen and engines beside it do not eat into it, with a ceiling
// of real time so that a loaded machine cannot stretch a move without bound;
// an exact node count; and the caller's stop flag. The search counts its nodes
// here and looks at the clock every few thousand of them; before each
// iteration the engine asks whether to begin it.
#pragma once

#include <atomic>
#include <cstdint>

#include "AI/AiPlayer.h"

namespace ai_Chess {

// Nodes between two looks at the clock: a look costs about a microsecond.
constexpr uint64_t kClockCheckNodes = 2048;

class SearchBudget {
public:
    // Starts counting on the calling thread (the search's).
    void Start(const SearchLimits& limits, const std::atomic<bool>& stop);

    // Whether the search must unwind now: stopped by the caller, or a limit passed.
    bool Stopped() const { return passed_ || stop_->load(std::memory_order_relaxed); }
    // One more node (a move made): at the node limit or every kClockCheckNodes the limits are looked at.
    void CountNode() {
        if (++nodes_ >= nextCheck_) Check();
    }
    uint64_t Nodes() const { return nodes_; }

    // Processor time of the search thread since Start, in microseconds.
    int64_t ElapsedUs() const;

    // Iteration bookkeeping, in processor time.
    void IterationBegun();
    void FirstRootMoveDone();
    void IterationDone();
    // Whether the next iteration may be begun: always while most of the think
    // time is left (the time is the move's; the cut iteration answers once its
    // first move is searched), after that only if its first move (the best of
    // the last iteration, which takes the largest share of an iteration) is
    // expected to be searched within the think time, judged from how the time
    // of the last iterations grew. Without that move an iteration answers nothing.
    bool NextIterationFits() const;

private:
    void Check();
    bool PastClock() const;

    const std::atomic<bool>* stop_ = nullptr;
    bool passed_ = false;
    uint64_t nodes_ = 0;
    uint64_t nodeLimit_ = 0;
    uint64_t nextCheck_ = kClockCheckNodes;
    int64_t limitUs_ = 0;
    int64_t wallLimitUs_ = 0;
    int64_t cpuStartUs_ = 0;
    int64_t wallStartUs_ = 0;
    int64_t iterationStartUs_ = 0;
    int64_t firstMoveUs_ = 0;      // of the last completed iteration
    int64_t lastIterationUs_ = 0;  // of the last completed iteration
    int64_t prevIterationUs_ = 0;  // of the one before it
    bool firstMoveSeen_ = false;
};

}  // namespace ai_Chess
