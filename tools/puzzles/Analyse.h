// Analysis of a candidate puzzle with Fairy-Stockfish (forced mate, its length, the
// uniqueness of the winning first move), checked again in our own rules core by
// replaying the solution, and optionally by our engine (an engine object of ours).
#pragma once

#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "Puzzle.h"
#include "UciProcess.h"

namespace puzzles {

// Starts Fairy-Stockfish in its Xiangqi variant, one thread, fixed hash: its answers
// depend only on the position, so a run is reproducible.
bool StartFairy(UciProcess& fairy, const std::string& program);

// Forced mate for Red in at most maxLength moves with a unique winning first move.
Analysis Analyse(UciProcess& fairy, const Board& board, int maxLength);

// The number of Red moves in which the solution mates when replayed in our rules
// core (every move legal, Black mated after the last one), or 0 when it does not.
int ReplayedMateLength(const std::string& fen, const std::vector<std::string>& pv);

// Our engine: true when its fixed-depth search plays the solution's first move with
// a decisive score for Red.
bool OurEngineFindsMate(ai_Chess::CAiPlayer& engine, const std::string& fen, const std::vector<std::string>& pv);

}  // namespace puzzles
