// Perft with bulk counting at the last ply: there only the legality of each move
// is tested, without making it or writing the move lists.
#include "Chess/Perft.h"

namespace Chess {

int CountLegalMoves(PositionStruct& pos) {
    int moves[ChessData::kMaxGenMoves];
    const int n = pos.GenerateMoves(moves);
    const bool inCheck = pos.Checked() != 0;
    int legal = 0;
    for (int i = 0; i < n; ++i) legal += pos.LeavesKingAttacked(moves[i], inCheck) == 0;
    return legal;
}

namespace {

// Below the root every position was reached by MakeMove, so MakeTreeMove applies.
template <bool belowRoot>
uint64_t PerftFrom(PositionStruct& pos, int depth) {
    if (depth <= 0) return 1;
    if (depth == 1) return static_cast<uint64_t>(CountLegalMoves(pos));
    int moves[ChessData::kMaxGenMoves];
    const int n = pos.GenerateMoves(moves);
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        if (!(belowRoot ? pos.MakeTreeMove(moves[i]) : pos.MakeMove(moves[i]))) continue;
        total += PerftFrom<true>(pos, depth - 1);
        pos.UndoMakeMove();
    }
    return total;
}

}  // namespace

uint64_t Perft(PositionStruct& pos, int depth) {
    return PerftFrom<false>(pos, depth);
}

}  // namespace Chess
