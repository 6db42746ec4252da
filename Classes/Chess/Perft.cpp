// Perft with bulk counting at the last ply: there only the legality of each move
// is tested, without writing the move lists, and a move that cannot touch its
// king's lines is counted without being made.
#include "Chess/Perft.h"

namespace Chess {

namespace {

// Whether a move could leave its own king attacked when the king is not in
// check before it. Pawn attacks never change; a horse attack needs its leg, a
// square diagonally next to the king, to be vacated; rook, cannon and facing-king
// attacks run along the king's rank and file, where leaving a square opens a
// line and entering one adds a cannon screen. Every other move is safe.
inline bool MayExposeKing(const CChessArithmetic& t, int king, int src, int dst) {
    using namespace ChessData;
    return src == king || SameRank(src, king) || SameFile(src, king) || SameRank(dst, king) ||
           SameFile(dst, king) || t.legalSpan[src - king + 256] == 2;
}

}  // namespace

int CountLegalMoves(PositionStruct& pos) {
    int moves[ChessData::kMaxGenMoves];
    const int n = pos.GenerateMoves(moves);
    const CChessArithmetic& t = *CChessArithmetic::ShareChessAri();
    const int king = pos.KingSquare(pos.side);
    const bool inCheck = pos.Checked() != 0;
    int legal = 0;
    for (int i = 0; i < n; ++i) {
        const int mv = moves[i];
        if (!inCheck && !MayExposeKing(t, king, ChessData::Src(mv), ChessData::Dst(mv))) {
            ++legal;
            continue;
        }
        legal += pos.LeavesKingAttacked(mv) == 0;
    }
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
