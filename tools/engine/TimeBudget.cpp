// Think times out of GUI clocks and the hold on pondering answers; see TimeBudget.h.
#include "TimeBudget.h"

#include <algorithm>

namespace engine {

namespace {

// Moves a game is thought to last beyond the current one when the clock runs to the end.
constexpr int kMovesToGoGuess = 30;
// Kept in hand on every move for the pipes, the process and the GUI's own delay.
constexpr long kClockMarginMs = 50;
constexpr long kMinMoveMs = 10;

}  // namespace

MoveTime BudgetFromClock(long remainingMs, long incrementMs, int movesToGo) {
    const long usable = std::max(0L, remainingMs - kClockMarginMs);
    const int moves = movesToGo > 0 ? movesToGo : kMovesToGoGuess;
    long think = usable / moves + incrementMs * 3 / 4;
    // Never more than a third of what is left: the next moves need time too.
    think = std::max(kMinMoveMs, std::min(think, usable / 3));
    // A loaded machine may stretch the think time in real time, up to twice but
    // never past half of what is left.
    return MoveTime{think, std::max(think, std::min(think * 2, usable / 2))};
}

MoveTime BudgetPerMove(long moveMs) {
    const long usable = std::max(kMinMoveMs, moveMs - kClockMarginMs);
    return MoveTime{usable, usable};
}

void AnswerGate::Release(uint64_t seq) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        releaseSeq_ = std::max(releaseSeq_, seq);
    }
    released_.notify_all();
}

void AnswerGate::Wait(uint64_t seq) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait(lock, [&] { return releaseSeq_ > seq; });
}

}  // namespace engine
