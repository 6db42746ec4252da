// A verdict of the board's rules in plain English, for the programs that speak
// to other engines and GUIs (the engine front end's result claims, the match
// runner's game records): "Red mates", "repetition" and so on.
#pragma once

#include <string>

#include "Game/GameJudge.h"

namespace board {

// Why the game ended: `verdict` as JudgeAfterMove gave it for the move just
// made, `pos` the position it judged. Empty when the game goes on.
std::string VerdictReason(const Verdict& verdict, const Chess::PositionStruct& pos);

}  // namespace board
