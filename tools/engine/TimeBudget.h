// How long the engine front end thinks on a move of a GUI's game, and when it
// may give its answer: the think time out of a clock (the share of a move and
// the increment, never more than a safe part of what is left) or out of a fixed
// time per move, and the hold on the answer of a search that ponders or runs
// without end until the GUI releases it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace engine {

// thinkMs: the search's think time (processor time of its thread); wallMs:
// the ceiling of real time, which is what the GUI's clock counts.
struct MoveTime {
    long thinkMs = 0;
    long wallMs = 0;
};
// Out of a clock: remaining and increment in milliseconds, movesToGo 0 when the
// clock runs to the end of the game.
MoveTime BudgetFromClock(long remainingMs, long incrementMs, int movesToGo);
// A fixed time per move, in milliseconds.
MoveTime BudgetPerMove(long moveMs);

// A ponder or infinite search must not answer before the GUI says so
// ("ponderhit", "stop", "quit"): its worker waits here once the search is over.
class AnswerGate {
public:
    // Reader thread: lets every search asked for before line `seq` answer.
    void Release(uint64_t seq);
    // Worker: blocks until the search asked for on line `seq` may answer.
    void Wait(uint64_t seq);

private:
    std::mutex mutex_;
    std::condition_variable released_;
    uint64_t releaseSeq_ = 0;
};

}  // namespace engine
