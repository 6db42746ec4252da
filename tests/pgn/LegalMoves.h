// The legal moves of a position, for the tests that walk games move by move.
#pragma once

#include <vector>

#include "Chess/Position.h"

namespace pgn_test {

inline std::vector<int> LegalMoves(Chess::PositionStruct* pos) {
    int moves[ChessData::kMaxGenMoves];
    const int n = pos->GenerateMoves(moves);
    std::vector<int> legal;
    for (int i = 0; i < n; ++i) {
        if (!pos->MakeMove(moves[i])) continue;
        pos->UndoMakeMove();
        legal.push_back(moves[i]);
    }
    return legal;
}

}  // namespace pgn_test
