// Perpetual chase: which of the opponent's pieces a move newly threatens to
// win, and whether a side went after one and the same piece with every move of
// a repetition. Worked out on the position itself, making and taking back
// moves, so that every question of legality (a pinned attacker, a pinned or
// false protector, a king that may not recapture) is answered by the rules of
// play.
#include "Chess/Position.h"

namespace Chess {

using namespace ChessData;

namespace {

// The attacker wins material even against a protected target: a horse or a
// cannon going for a rook, an advisor or an elephant for a rook, horse or cannon.
bool StrongerTarget(int attackerType, int targetType) {
    const bool minorAttacker = attackerType == ADVISOR || attackerType == BISHOP;
    if (targetType == ROOK) return minorAttacker || attackerType == KNIGHT || attackerType == CANNON;
    return minorAttacker && (targetType == KNIGHT || targetType == CANNON);
}

// The side to move's captures that can be chases: a king or a pawn chases
// nobody; a king is checked, not chased; a pawn is a target only once it has
// crossed the river.
int ChaseCaptures(const PositionStruct& pos, int* captures) {
    int moves[kMaxGenMoves];
    const int count = pos.GenerateMoves(moves, true);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const int attacker = PieceType(pos.squares[Src(moves[i])]);
        const int target = PieceType(pos.squares[Dst(moves[i])]);
        if (attacker == KING || attacker == PAWN || target == KING) continue;
        if (target == PAWN && !AwayHalf(Dst(moves[i]), 1 - pos.side)) continue;
        captures[n++] = moves[i];
    }
    return n;
}

bool IsEmpty(const SquareSet& set) {
    return (set[0] | set[1] | set[2] | set[3]) == 0;
}

bool Contains(const int* moves, int count, int mv) {
    for (int i = 0; i < count; ++i) {
        if (moves[i] == mv) return true;
    }
    return false;
}

// Whether the side to move has a legal move onto `sq`.
bool CanTakeOn(PositionStruct& pos, int sq) {
    int moves[kMaxGenMoves];
    const int count = pos.GenerateMoves(moves, true);
    for (int i = 0; i < count; ++i) {
        if (Dst(moves[i]) == sq && !pos.LeavesKingAttacked(moves[i])) return true;
    }
    return false;
}

}  // namespace

bool PositionStruct::ThreatensToWin(int capture) {
    const int src = Src(capture), dst = Dst(capture);
    const int attackerType = PieceType(squares[src]), targetType = PieceType(squares[dst]);
    if (LeavesKingAttacked(capture)) return false;
    // Rook against rook and the like: a target that can take the attacker is
    // threatened no more than it threatens.
    if (attackerType == targetType) {
        const int back = Move(dst, src);
        ChangeSide();
        const bool takesBack = LegalMove(back) && !LeavesKingAttacked(back);
        ChangeSide();
        if (takesBack) return false;
    }
    if (StrongerTarget(attackerType, targetType)) return true;
    // Otherwise only an unprotected target is threatened: after the capture its
    // side has no legal recapture. Protection that the capture itself removes,
    // and a protector that may not move, do not count.
    const int captured = MovePiece(capture);
    ChangeSide();
    const bool recaptured = CanTakeOn(*this, dst);
    ChangeSide();
    UndoMovePiece(capture, captured);
    return !recaptured;
}

int PositionStruct::NewChases(int mv, int* targets) {
    int before[kMaxGenMoves];
    const int beforeCount = ChaseCaptures(*this, before);
    if (!MakeMove(mv)) return 0;
    // Asked as if the mover were to move again: what it threatens to take next.
    ChangeSide();
    int after[kMaxGenMoves];
    const int afterCount = ChaseCaptures(*this, after);
    const int src = Src(mv), dst = Dst(mv);
    int n = 0;
    for (int i = 0; i < afterCount; ++i) {
        const int from = Src(after[i]), target = Dst(after[i]);
        // An attack the position already had (by the moved piece from where it stood) is not new.
        if (Contains(before, beforeCount, Move(from == dst ? src : from, target))) continue;
        if (Contains(targets, n, target) || !ThreatensToWin(after[i])) continue;
        targets[n++] = target;
    }
    ChangeSide();
    UndoMakeMove();
    return n;
}

int PositionStruct::PerpetualChases(int plies) {
    int moves[kMaxReversibleMoves];
    bool checks[kMaxReversibleMoves];
    for (int k = plies - 1; k >= 0; --k) {
        const MoveStruct& rec = reversibleMoves[reversibleCount - 1];
        moves[k] = rec.move;
        checks[k] = rec.check != 0;
        UndoMakeMove();
    }
    // Pieces are named by where they stood when the stretch began, so that a
    // target is followed as it moves. The stretch begins with the side now to
    // move: its moves are the even ones.
    uint8_t name[256];
    for (int sq = 0; sq < 256; ++sq) name[sq] = static_cast<uint8_t>(sq);
    SquareSet chased[2] = {};
    bool judged[2] = {false, false};
    for (int k = 0; k < plies; ++k) {
        const int party = k & 1;
        // A check needs no chase beside it: the side still chases when all its
        // other moves go after the same piece.
        if (!checks[k]) {
            int targets[kMaxGenMoves];
            const int n = NewChases(moves[k], targets);
            SquareSet named = {};
            for (int i = 0; i < n; ++i) named[name[targets[i]] >> 6] |= uint64_t{1} << (name[targets[i]] & 63);
            for (int w = 0; w < 4; ++w) chased[party][w] = judged[party] ? chased[party][w] & named[w] : named[w];
            judged[party] = true;
        }
        MakeMove(moves[k]);
        name[Dst(moves[k])] = name[Src(moves[k])];
    }
    return (judged[0] && !IsEmpty(chased[0]) ? kOwnChases : 0) |
           (judged[1] && !IsEmpty(chased[1]) ? kOppChases : 0);
}

}  // namespace Chess
