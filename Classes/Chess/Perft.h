// Move-path enumeration (perft): counts the leaves of the legal move tree, the
// standard check of a move generator against known counts and other programs.
#pragma once

#include <cstdint>

#include "Chess/Position.h"

namespace Chess {

// Number of legal move sequences of the given depth from the position (depth 0 is 1).
uint64_t Perft(PositionStruct& pos, int depth);

// Number of legal moves: pseudo-legal moves that do not leave the mover's king attacked.
int CountLegalMoves(PositionStruct& pos);

}  // namespace Chess
