// Perft with bulk counting at the last ply: there only the legality of each move
// is tested, without writing the move lists.
#include "Chess/Perft.h"

namespace Chess {

int CountLegalMoves(PositionStruct& pos) {
    int moves[ChessData::kMaxGenMoves];
    const int n = pos.GenerateMoves(moves);
    int legal = 0;
    for (int i = 0; i < n; ++i) {
        const int captured = pos.MovePiece(moves[i]);
        legal += pos.Checked() == 0;
        pos.UndoMovePiece(moves[i], captured);
    }
    return legal;
}

uint64_t Perft(PositionStruct& pos, int depth) {
    if (depth <= 0) return 1;
    if (depth == 1) return static_cast<uint64_t>(CountLegalMoves(pos));
    int moves[ChessData::kMaxGenMoves];
    const int n = pos.GenerateMoves(moves);
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        total += Perft(pos, depth - 1);
        pos.UndoMakeMove();
    }
    return total;
}

}  // namespace Chess
