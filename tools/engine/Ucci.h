// The UCCI dialect of the engine front end (protocol 3.0, as Chinese xiangqi
// programs speak it): ucci, isready, setoption without "name"/"value"
// (usemillisec, usebook, newgame; others accepted and ignored), position,
// banmoves, go with depth, nodes, time (movestogo or increment) or ponder,
// ponderhit, stop, quit ("bye"). Answers "bestmove M [ponder M2]", or
// "nobestmove" when there is no legal move or no valid position.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Frontend.h"
#include "TimeBudget.h"

namespace engine {

class UcciDialect : public Dialect {
public:
    UcciDialect(EngineCore& core, Output& out);

    bool OnRead(const InputLine& line, bool workPending) override;
    bool StartsWork(const InputLine& line) const override;
    bool Execute(const InputLine& line) override;
    // A GUI that closes the pipe is gone: as "quit".
    void OnInputEnded() override;

private:
    // What "go" asks for; false for a malformed request.
    struct GoRequest {
        SearchLimits limits;
        bool ponder = false;
        long ponderHitMs = 0;  // the budget once a ponder search is told "ponderhit"
    };
    bool ParseGo(std::istream& args, GoRequest& request) const;
    void CmdSetOption(std::istream& args);
    void CmdBanMoves(std::istream& args);
    void Search(uint64_t seq, const GoRequest& request);

    EngineCore& core_;
    Output& out_;
    // Read on the reader thread too (to parse "go" for its budget).
    std::atomic<bool> milliseconds_{false};
    bool useBook_ = true;
    std::vector<int> banned_;
    std::string refusal_;
    // The budget of the ponder search begun last, for a "ponderhit" read while it runs.
    std::atomic<long> ponderHitMs_{0};
    // A ponder search answers only after "ponderhit", "stop" or "quit".
    AnswerGate answerGate_;
};

}  // namespace engine
