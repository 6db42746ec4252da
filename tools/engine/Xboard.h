// The xboard (CECP version 2) dialect of the engine front end, as XBoard and
// WinBoard drive a xiangqi engine: feature negotiation, new/variant/force/go,
// moves with or without "usermove", setboard, level/st/sd/time/otim, undo and
// remove, ping, result, "?" to move now. The engine plays the side to move
// when it is not in force mode; after its move, or a move of the opponent,
// that mates it claims the result. Other endings (repetition, the no-capture
// limit) are judged by XBoard by rules of its own: they are left to it, and
// the engine plays on until it says the game is over.
#pragma once

#include <atomic>
#include <string>

#include "Frontend.h"
#include "TimeBudget.h"

namespace engine {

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
    // Claims the result when the last move mated; true if it did.
    bool ClaimIfMated();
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

// A search score as xboard GUIs read it: centipawns, or 100000 + N for a mate
// in N moves and -100000 - N for being mated in N.
long XboardScore(int score);

// Whether the text names a board move ("h2e2", ranks 0-9 as XBoard writes xiangqi moves).
int ParseCoordinateMove(const std::string& text);

}  // namespace engine
