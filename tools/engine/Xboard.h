// The xboard (CECP version 2) dialect of the engine front end, as XBoard and
// WinBoard drive a xiangqi engine: feature negotiation, new/variant/force/go,
// moves with or without "usermove", setboard, level/st/sd/time/otim, undo and
// remove, ping, result, "?" to move now. The engine plays the side to move
// when it is not in force mode; after its move, or a move of the opponent,
// that ends the game by the game's rules it claims the result.
#pragma once

#include <atomic>
#include <string>

#include "Frontend.h"

namespace engine {

// Thinking time for one move out of a clock: remaining and increment in
// milliseconds, movesToGo 0 when the clock runs to the end of the game.
// soft: no iteration is begun after it; hard: the search is stopped.
struct MoveTime {
    long softMs = 0;
    long hardMs = 0;
};
MoveTime BudgetFromClock(long remainingMs, long incrementMs, int movesToGo);
// A fixed time per move.
MoveTime BudgetPerMove(long moveMs);

class XboardDialect : public Dialect {
public:
    XboardDialect(EngineCore& core, Output& out);

    bool OnRead(const InputLine& line, bool workPending) override;
    bool StartsWork(const InputLine& line) const override;
    bool Execute(const InputLine& line) override;
    // A GUI that closes the pipe is gone: as "quit".
    void OnInputEnded() override;

private:
    void NewGame();
    void CmdLevel(std::istream& args);
    void CmdSetBoard(const std::string& fen);
    void CmdUserMove(uint64_t seq, const std::string& text);
    void CmdUndo(int plies);
    // Thinks on the side to move and plays the move found (or claims the end).
    void Think(uint64_t seq);
    // Claims the result when the last move ended the game; true if it did.
    bool ClaimIfOver();
    SearchLimits Limits() const;
    int MovesMadeBySideToMove() const;

    EngineCore& core_;
    Output& out_;
    bool force_ = false;
    bool post_ = false;
    int depthLimit_ = 0;   // sd; 0: none
    long moveTimeMs_ = 0;  // st; 0: the clock decides
    int movesPerSession_ = 0;
    long incrementMs_ = 0;
    long clockCs_ = -1;  // time: the engine's clock in centiseconds (-1: never sent)
    // Commands that end the engine's turn ("force", "new", "result" ...) read
    // while it thinks: the move it finds for an earlier line is not played.
    std::atomic<uint64_t> discardBefore_{0};
};

// Whether the text names a board move ("h2e2", ranks 0-9 as XBoard writes xiangqi moves).
int ParseCoordinateMove(const std::string& text);

}  // namespace engine
