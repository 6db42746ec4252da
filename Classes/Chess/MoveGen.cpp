// Move generation, the pseudo-legality test of a single move, the self-check
// test and mate (stalemate counts as mate in Xiangqi). The check test itself is
// inline in Position.h.
#include "Chess/ChessArithmetic.h"
#include "Chess/Position.h"

namespace Chess {

using namespace ChessData;

namespace {

inline const CChessArithmetic& Tables() {
    return *CChessArithmetic::ShareChessAri();
}

// The last square of the board from `sq` in direction KingDelta[dir].
template <int dir>
inline int LineEnd(int sq) {
    if (dir == 0) return kRankTop * 16 + FileOf(sq);
    if (dir == 1) return (sq & 0xF0) + kFileLeft;
    if (dir == 2) return (sq & 0xF0) + kFileRight;
    return kRankBottom * 16 + FileOf(sq);
}

// The moves of a rook or cannon along direction KingDelta[dir]: the empty squares
// up to the first piece (not in captures-only mode), then the rook's capture of
// that piece or the cannon's of the one beyond it.
template <bool capturesOnly, int dir, bool rook>
inline void GenerateLine(const PositionStruct& pos, int src, int oppTag, int* moves, int& n) {
    const Occupancy& occupied = pos.Occupied();
    const int first = occupied.First<dir>(src);
    if (!capturesOnly) {
        // Up to the first piece, or past the last square of the board that way.
        const int delta = KingDelta[dir];
        const int beyond = first != 0 ? first : LineEnd<dir>(src) + delta;
        for (int dst = src + delta; dst != beyond; dst += delta) moves[n++] = Move(src, dst);
    }
    const int target = rook ? first : occupied.Second<dir>(src);
    if (target != 0 && (pos.squares[target] & oppTag) != 0) moves[n++] = Move(src, target);
}

// The generator, compiled once per mode so the inner loops carry no mode test.
template <bool capturesOnly>
int GenerateFor(const PositionStruct& pos, int* moves) {
    const CChessArithmetic& t = Tables();
    const uint8_t* squares = pos.squares;
    const int side = pos.side;
    const int selfTag = SideTag(side), oppTag = OppSideTag(side);
    int n = 0;
    // A destination on the board is taken when it holds an opponent piece, or (not
    // captures only) when it holds no own piece. Off-board squares hold 0, so
    // captures need no board test; tested first, they are rarely met.
    auto target = [&](int dst) {
        return capturesOnly ? (squares[dst] & oppTag) != 0 : t.inBoard[dst] && (squares[dst] & selfTag) == 0;
    };

    // The side's pieces are visited in square order, one bit of its square set each.
    const SquareSet& own = pos.Occupied().sides[side];
    for (int word = 0; word < 4; ++word) {
        for (uint64_t bits = own[word]; bits != 0; bits &= bits - 1) {
            const int src = word * 64 + __builtin_ctzll(bits);
            const int pc = squares[src];
            switch (pc & 7) {
                case KING:
                    for (int i = 0; i < 4; ++i) {
                        const int dst = src + KingDelta[i];
                        if (target(dst) && t.inFort[dst]) moves[n++] = Move(src, dst);
                    }
                    break;
                case ADVISOR:
                    for (int i = 0; i < 4; ++i) {
                        const int dst = src + AdvisorDelta[i];
                        if (target(dst) && t.inFort[dst]) moves[n++] = Move(src, dst);
                    }
                    break;
                case BISHOP:
                    // The destination, not only the eye, must be on the own half: the same
                    // rule as LegalMove also for an elephant that FEN text put across the river.
                    for (int i = 0; i < 4; ++i) {
                        const int eye = src + AdvisorDelta[i];
                        const int dst = eye + AdvisorDelta[i];
                        if (target(dst) && HomeHalf(dst, side) && squares[eye] == 0) moves[n++] = Move(src, dst);
                    }
                    break;
                case KNIGHT:
                    for (int i = 0; i < 4; ++i) {
                        const int first = src + KnightDelta[i * 2], second = src + KnightDelta[i * 2 + 1];
                        const bool takeFirst = target(first), takeSecond = target(second);
                        if (!(takeFirst || takeSecond) || squares[src + KingDelta[i]] != 0) continue;
                        if (takeFirst) moves[n++] = Move(src, first);
                        if (takeSecond) moves[n++] = Move(src, second);
                    }
                    break;
                case ROOK:
                    GenerateLine<capturesOnly, 0, true>(pos, src, oppTag, moves, n);
                    GenerateLine<capturesOnly, 1, true>(pos, src, oppTag, moves, n);
                    GenerateLine<capturesOnly, 2, true>(pos, src, oppTag, moves, n);
                    GenerateLine<capturesOnly, 3, true>(pos, src, oppTag, moves, n);
                    break;
                case CANNON:
                    GenerateLine<capturesOnly, 0, false>(pos, src, oppTag, moves, n);
                    GenerateLine<capturesOnly, 1, false>(pos, src, oppTag, moves, n);
                    GenerateLine<capturesOnly, 2, false>(pos, src, oppTag, moves, n);
                    GenerateLine<capturesOnly, 3, false>(pos, src, oppTag, moves, n);
                    break;
                default: {  // pawn
                    const int forward = SquareForward(src, side);
                    if (target(forward)) moves[n++] = Move(src, forward);
                    if (AwayHalf(src, side)) {
                        if (target(src - 1)) moves[n++] = Move(src, src - 1);
                        if (target(src + 1)) moves[n++] = Move(src, src + 1);
                    }
                    break;
                }
            }
        }
    }
    return n;
}

}  // namespace

int PositionStruct::GenerateMoves(int* moves, bool capturesOnly) const {
    return capturesOnly ? GenerateFor<true>(*this, moves) : GenerateFor<false>(*this, moves);
}

int PositionStruct::LegalMove(int mv) const {
    // Moves read from outside can name any 16-bit value: squares off the board are simply illegal.
    if (mv <= 0 || mv > 0xFFFF) return 0;
    const CChessArithmetic& t = Tables();
    const int src = Src(mv), dst = Dst(mv);
    if (!t.inBoard[src] || !t.inBoard[dst]) return 0;
    const int selfTag = SideTag(side);
    const int pc = squares[src];
    if ((pc & selfTag) == 0) return 0;
    if ((squares[dst] & selfTag) != 0) return 0;
    const int diff = dst - src + 256;

    switch (pc & 7) {
        case KING:
            return t.inFort[dst] && t.legalSpan[diff] == 1;
        case ADVISOR:
            return t.inFort[dst] && t.legalSpan[diff] == 2;
        case BISHOP:
            return HomeHalf(dst, side) && t.legalSpan[diff] == 3 && squares[(src + dst) >> 1] == 0;
        case KNIGHT: {
            const int pin = t.knightPin[diff];
            return pin != 0 && squares[src + pin] == 0;
        }
        case ROOK:
        case CANNON: {
            int delta;
            if (SameRank(src, dst)) {
                delta = dst < src ? -1 : 1;
            } else if (SameFile(src, dst)) {
                delta = dst < src ? -16 : 16;
            } else {
                return 0;
            }
            int sq = src + delta;
            while (sq != dst && squares[sq] == 0) sq += delta;
            if (sq == dst) return squares[dst] == 0 || (pc & 7) == ROOK;
            if (squares[dst] == 0 || (pc & 7) != CANNON) return 0;
            sq += delta;
            while (sq != dst && squares[sq] == 0) sq += delta;
            return sq == dst;
        }
        default:  // pawn
            if (AwayHalf(dst, side) && (dst == src - 1 || dst == src + 1)) return 1;
            return dst == SquareForward(src, side);
    }
}

int PositionStruct::LeavesKingAttacked(int mv) {
    // Only what Checked reads is moved and put back: the squares, their
    // occupancy and the king's square.
    const int src = Src(mv), dst = Dst(mv);
    const uint8_t pc = squares[src], captured = squares[dst];
    const int movesKing = (pc & 7) == KING && kingSquare[side] == src;
    occupancy.Move(src, dst, pc, captured);
    squares[src] = 0;
    squares[dst] = pc;
    if (movesKing) kingSquare[side] = dst;
    const int attacked = Checked();
    if (movesKing) kingSquare[side] = src;
    squares[src] = pc;
    squares[dst] = captured;
    occupancy.Move(src, dst, pc, captured);
    return attacked;
}

int PositionStruct::IsMate() {
    int moves[kMaxGenMoves];
    const int n = GenerateMoves(moves);
    for (int i = 0; i < n; ++i) {
        if (!LeavesKingAttacked(moves[i])) return 0;
    }
    return 1;
}

}  // namespace Chess
