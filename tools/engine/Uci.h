// The UCI-style dialect of the engine front end: uci, isready, ucinewgame,
// position, go (perft, or a search by any mix of depth, nodes, movetime, the
// GUI's clocks wtime/btime/winc/binc/movestogo, ponder and infinite; plain "go"
// takes the game's limits), ponderhit, stop, setoption (Depth, OwnBook,
// TimeLimitMs, ReportTimes, Style, Level), bench, d, quit. Every "go" but perft ends in exactly one
// "bestmove". Bad input is answered with one "info string" line and changes
// nothing, except that a refused position leaves no position to search until a
// valid one is set; in a "go", words that cannot be read are named and left out.
#pragma once

#include <atomic>
#include <string>

#include "Frontend.h"
#include "TimeBudget.h"

namespace engine {

// What a "go" asks for: a search with limits, or perft to a depth.
struct GoRequest {
    SearchLimits limits;
    bool gameLimits = false;  // no limit given: the Depth and TimeLimitMs options
    int perftDepth = 0;       // > 0: perft instead of a search
    bool ponder = false;      // think on the opponent's time until "ponderhit"
    bool infinite = false;    // answer only after "stop"
    long moveTimeMs = 0;
    long clockMs[2] = {-1, -1};  // wtime, btime (-1: not given)
    long incrementMs[2] = {0, 0};
    int movesToGo = 0;
    std::string error;  // what could not be read ("" when all of it could)

    // The think time on the side to move's clock and the move time (0, 0 for none).
    MoveTime Budget(int side) const;
};

class UciDialect : public Dialect {
public:
    UciDialect(EngineCore& core, Output& out);

    bool OnRead(const InputLine& line, bool workPending) override;
    bool StartsWork(const InputLine& line) const override;
    bool Execute(const InputLine& line) override;
    // No "stop" can follow: a ponder or infinite search answers once it ends.
    void OnInputEnded() override { answerGate_.Release(UINT64_MAX); }

private:
    void CmdPosition(std::istream& args);
    void CmdGo(uint64_t seq, const GoRequest& request);
    void CmdSetOption(std::istream& args);
    void CmdDisplay();
    void Perft(uint64_t seq, int depth);
    void Search(uint64_t seq, const GoRequest& request, const SearchLimits& limits);
    void Error(const std::string& message);
    // Reads the words after "go" (on either thread: it reads no option).
    static GoRequest ParseGo(std::istream& args);

    EngineCore& core_;
    Output& out_;
    int depth_;
    // Read by the reader thread too, for the think time after "ponderhit".
    std::atomic<long> timeLimitMs_;
    // The think time once the ponder search begun last is told "ponderhit".
    std::atomic<long> ponderHitMs_{0};
    AnswerGate answerGate_;
    bool ownBook_ = true;
    // After each search, the processor and real time it took (for the benchmarks).
    bool reportTimes_ = false;
    // Why the last position was refused, repeated by every "go" until a valid one comes.
    std::string refusal_;
};

// The first word of a command line.
std::string CommandOf(const std::string& line);

// Reads "startpos|fen <FEN> [moves ...]" (coordinate moves, ranks 0-9) into the
// game. A refused position leaves the game without a valid position, with the
// reason in `refusal`.
bool ReadPosition(std::istream& args, EngineCore& core, std::string& refusal);

}  // namespace engine
