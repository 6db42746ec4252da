// Fairy-Stockfish writes Xiangqi moves with ranks 1-10 ("h3e3"); we write 0-9
// ("h2e2"). Conversions both ways, and its score text.
#pragma once

#include <string>

namespace engines {

// Our move code (Src + Dst * 256) from Fairy-Stockfish text; 0 if malformed.
int FsfToMove(const std::string& text);
std::string MoveToFsf(int move);
// Fairy-Stockfish's FEN of a position of ours: our board and side, no counters.
std::string FsfFen(const std::string& ourFen);

// Parses "... score cp 23 ..." or "... score mate -3 ...": centipawns, mates as
// +-(30000 - moves). False if the line has no score.
bool ParseScore(const std::string& infoLine, int& score);

}  // namespace engines
