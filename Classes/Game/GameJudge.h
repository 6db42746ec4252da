// The end-of-game rules the board applies after every move: mate (stalemate
// included, a loss in Xiangqi), threefold repetition (lost by a side that
// checked throughout it, else by a side that chased one piece throughout it,
// else drawn), the no-capture limit and the draw when
// no attacking piece is left. Pure functions over the
// position so that the rules can be checked without a screen.
#pragma once

#include <string>

#include "Chess/Position.h"

namespace board {

// Game result codes shared with the game record: 0 none, 1 Red wins, 2 draw, 3 Black wins.
enum GameResult { kResultNone = 0, kResultRedWins = 1, kResultDraw = 2, kResultBlackWins = 3 };

// The sound that goes with a move that did not end the game by rules 1 to 3
// (mate, repetition, the no-capture limit).
enum class MoveSound { kNone, kCheckNow, kCaptureLater, kMoveLater };

// The texts of a repetition lost by perpetual check and by perpetual chase.
constexpr char kPerpetualCheckLoss[] = "长将判负";
constexpr char kPerpetualChaseLoss[] = "长捉判负";

// More than this many moves since the last capture draws the game.
constexpr int kNoCaptureMoveLimit = 100;

struct Verdict {
    int result = kResultNone;
    // Fading prompt to show over the board (empty: none).
    std::string prompt;
    // Why the game ended, handed to the result callback and shown on the result
    // panel (empty for a mate, which needs no reason).
    std::string text;
    // kNone when the game ended before the move sound would be played.
    MoveSound sound = MoveSound::kNone;
};

// Judges the position right after a move by `moverSide` (0 Red, 1 Black).
// Restarts the position's since-capture list after a capture (as the board
// does after every capture), so call it exactly once per move made.
Verdict JudgeAfterMove(Chess::PositionStruct& pos, int moverSide);

// Why the rules refuse a move that leaves the mover's own king attacked: the kings
// would face each other on an open file, the king was in check and stays so, or the
// move uncovers the king (or walks it) into an attack.
enum class Refusal { kKingsFacing, kStillInCheck, kKingExposed };
Refusal WhyRefused(const Chess::PositionStruct& pos, int move);

// The sound for the move just made: check, capture or a quiet move.
MoveSound SoundOfLastMove(const Chess::PositionStruct& pos);

// Sound file of a move sound (null for kNone) and its delay in seconds.
const char* SoundFile(MoveSound sound);
float SoundDelay(MoveSound sound);

int WinnerCode(int side);

}  // namespace board
