// The position the board controller, the engine and the game record work on:
// squares, side to move, piece-square totals, the owned position key and the
// two move lists (since the last irreversible point, and since the game began).
// Making and unmaking moves and the check test are defined inline below: they
// run at every node of the search and of perft. Move generation and legality
// live in MoveGen.cpp, the repetition and perpetual-attack rules in
// Repetition.cpp.
#pragma once

#include <cstdint>

#include "Chess/ChessArithmetic.h"
#include "Chess/ChessData.h"
#include "Chess/PieceSquare.h"

namespace Chess {

class PositionStruct {
public:
    int side;
    uint8_t squares[256];
    int redValue;
    int blackValue;
    int distance;
    int reversibleCount;
    ChessData::MoveStruct reversibleMoves[ChessData::kMaxReversibleMoves];
    ChessData::ZobristStruct* zobrist;
    ChessData::MoveStruct gameMoves[ChessData::kMaxGameMoves];
    int gameMoveCount;

    PositionStruct();
    ~PositionStruct();
    PositionStruct(const PositionStruct&) = delete;
    PositionStruct& operator=(const PositionStruct&) = delete;
    // Copies every field, the key into this position's own key object.
    void CopyFrom(const PositionStruct& other);

    // Board set-up.
    void ClearBoard();
    void ChangeSide();
    void AddPiece(int sq, int pc);
    void DelPiece(int sq, int pc);
    void Startup();
    void SetIrrev();
    void SetInitHistory();
    void Mirror(PositionStruct& out) const;

    // Moves.
    int MovePiece(int mv);
    void UndoMovePiece(int mv, int captured);
    int MakeMove(int mv);
    void UndoMakeMove();
    // True when both move lists have room for one more record.
    bool HasHistoryRoom() const {
        return reversibleCount < ChessData::kMaxReversibleMoves && gameMoveCount < ChessData::kMaxGameMoves;
    }

    // Move generation and tests (MoveGen.cpp).
    int GenerateMoves(int* moves, bool capturesOnly = false) const;
    int LegalMove(int mv) const;
    int Checked() const;
    // Whether making the move would leave the mover's own king attacked. Only the
    // squares are touched (and restored), so it is cheaper than MovePiece/UndoMovePiece.
    int LeavesKingAttacked(int mv);
    int IsMate();
    int InCheck() const { return gameMoves[gameMoveCount - 1].check; }
    int Captured() const { return gameMoves[gameMoveCount - 1].captured != 0; }
    int Evaluate() const { return (side == 0 ? redValue - blackValue : blackValue - redValue) + 3; }
    int ISHasProgChess() const;
    // Square of the side's king, or 0 when it has none (only possible from FEN text).
    int KingSquare(int sd) const { return kingSquare[sd]; }

    // Repetition, null move and perpetual attacks (Repetition.cpp).
    int DrawValue() const { return (distance & 1) == 0 ? -20 : 20; }
    int RepStatus(int count = 1) const;
    int RepValue(int status) const;
    void NullMove();
    void UndoNullMove();
    int NullOkay() const;
    int IsOppMoveSamePiece(int n);
    int IsAlwaysChecked(int n);
    int IsCaptured2(unsigned char* board, int sq);
    void UndoMovePiece2(unsigned char* board, int mv);
    int IsAlwaysCaptured(int n);
    int IsViolation();

    // Full recount of values, key, king squares and occupancy against the incremental ones.
    bool IsConsistent() const;

    // The first and the second occupied square from `sq` in direction KingDelta[dir],
    // 0 where there is none: the blocker and the cannon's target of a line.
    void LineBlockers(int sq, int dir, int& first, int& second) const;
    // The squares holding pieces of side `sd`, one bit per square in four words of 64.
    const uint64_t* SideSquares(int sd) const { return sideBits[sd]; }

private:
    void SetOccupied(int sq);
    void ClearOccupied(int sq);
    // Flips the occupancy bits a move changes: its source, its destination unless
    // that held a capture, and the sides' squares. Applied twice it undoes itself.
    void ToggleMoveBits(int src, int dst, int pc, int captured);

    int kingSquare[2];
    // Occupancy kept with the squares: a bit per file in each rank and a bit per
    // rank in each file, so the rook, cannon and facing-king lines are found by a
    // bit scan instead of a walk; and each side's squares, for the generator.
    uint16_t rankBits[16];
    uint16_t fileBits[16];
    uint64_t sideBits[2][4];
};

namespace detail {

inline const ZobristTables& Keys() {
    return *CChessArithmetic::ShareChessAri()->zobrist;
}

// Piece-square value of a piece: Black's tables are Red's turned half a turn.
inline int PieceValue(int sq, int pc) {
    return pc < 16 ? PieceSquareValue[pc - 8][sq] : PieceSquareValue[pc - 16][254 - sq];
}

inline const ChessData::ZobristStruct& PieceKey(const ZobristTables& keys, int sq, int pc) {
    return keys.pieces[CChessArithmetic::KeyRow(pc)][sq];
}

inline int LowestBit(unsigned bits) {
    return __builtin_ctz(bits);
}
inline int HighestBit(unsigned bits) {
    return 31 - __builtin_clz(bits);
}

}  // namespace detail

inline void PositionStruct::SetOccupied(int sq) {
    const int rank = ChessData::RankOf(sq), file = ChessData::FileOf(sq);
    rankBits[rank] = static_cast<uint16_t>(rankBits[rank] | (1u << file));
    fileBits[file] = static_cast<uint16_t>(fileBits[file] | (1u << rank));
    sideBits[squares[sq] >> 4][sq >> 6] |= uint64_t{1} << (sq & 63);
}

inline void PositionStruct::ClearOccupied(int sq) {
    const int rank = ChessData::RankOf(sq), file = ChessData::FileOf(sq);
    rankBits[rank] = static_cast<uint16_t>(rankBits[rank] & ~(1u << file));
    fileBits[file] = static_cast<uint16_t>(fileBits[file] & ~(1u << rank));
    sideBits[0][sq >> 6] &= ~(uint64_t{1} << (sq & 63));
    sideBits[1][sq >> 6] &= ~(uint64_t{1} << (sq & 63));
}

inline void PositionStruct::ToggleMoveBits(int src, int dst, int pc, int captured) {
    using namespace ChessData;
    const unsigned srcRank = RankOf(src), srcFile = FileOf(src), dstRank = RankOf(dst), dstFile = FileOf(dst);
    rankBits[srcRank] = static_cast<uint16_t>(rankBits[srcRank] ^ (1u << srcFile));
    fileBits[srcFile] = static_cast<uint16_t>(fileBits[srcFile] ^ (1u << srcRank));
    const uint64_t dstBit = uint64_t{1} << (dst & 63);
    if (captured == 0) {
        rankBits[dstRank] = static_cast<uint16_t>(rankBits[dstRank] ^ (1u << dstFile));
        fileBits[dstFile] = static_cast<uint16_t>(fileBits[dstFile] ^ (1u << dstRank));
    } else {
        sideBits[captured >> 4][dst >> 6] ^= dstBit;
    }
    uint64_t* own = sideBits[pc >> 4];
    own[src >> 6] ^= uint64_t{1} << (src & 63);
    own[dst >> 6] ^= dstBit;
}

inline void PositionStruct::LineBlockers(int sq, int dir, int& first, int& second) const {
    using detail::HighestBit;
    using detail::LowestBit;
    const int rank = ChessData::RankOf(sq), file = ChessData::FileOf(sq);
    unsigned bits;
    switch (dir) {
        case 0:  // towards rank 0: the highest lower rank first
            bits = fileBits[file] & ((1u << rank) - 1);
            first = bits != 0 ? HighestBit(bits) * 16 + file : 0;
            bits &= bits != 0 ? ~(1u << HighestBit(bits)) : 0;
            second = bits != 0 ? HighestBit(bits) * 16 + file : 0;
            return;
        case 1:  // towards file 0
            bits = rankBits[rank] & ((1u << file) - 1);
            first = bits != 0 ? rank * 16 + HighestBit(bits) : 0;
            bits &= bits != 0 ? ~(1u << HighestBit(bits)) : 0;
            second = bits != 0 ? rank * 16 + HighestBit(bits) : 0;
            return;
        case 2:  // towards file 15
            bits = rankBits[rank] & ~((2u << file) - 1);
            first = bits != 0 ? rank * 16 + LowestBit(bits) : 0;
            bits &= bits - 1;
            second = bits != 0 ? rank * 16 + LowestBit(bits) : 0;
            return;
        default:  // towards rank 15
            bits = fileBits[file] & ~((2u << rank) - 1);
            first = bits != 0 ? LowestBit(bits) * 16 + file : 0;
            bits &= bits - 1;
            second = bits != 0 ? LowestBit(bits) * 16 + file : 0;
            return;
    }
}

inline void PositionStruct::ChangeSide() {
    side = 1 - side;
    zobrist->Xor(detail::Keys().side);
}

// MovePiece and UndoMovePiece do what DelPiece/AddPiece would do, written out in
// one place.
inline int PositionStruct::MovePiece(int mv) {
    using namespace detail;
    const int src = ChessData::Src(mv), dst = ChessData::Dst(mv);
    const int captured = squares[dst];
    const int pc = squares[src];
    const ZobristTables& keys = Keys();
    if (captured != 0) {
        (captured < 16 ? redValue : blackValue) -= PieceValue(dst, captured);
        if ((captured & 7) == ChessData::KING && kingSquare[captured >> 4] == dst)
            kingSquare[captured >> 4] = 0;
        zobrist->Xor(PieceKey(keys, dst, captured));
    }
    ToggleMoveBits(src, dst, pc, captured);
    squares[src] = 0;
    squares[dst] = static_cast<uint8_t>(pc);
    (pc < 16 ? redValue : blackValue) += PieceValue(dst, pc) - PieceValue(src, pc);
    if ((pc & 7) == ChessData::KING) kingSquare[pc >> 4] = dst;
    zobrist->Xor(PieceKey(keys, src, pc), PieceKey(keys, dst, pc));
    return captured;
}

inline void PositionStruct::UndoMovePiece(int mv, int captured) {
    using namespace detail;
    const int src = ChessData::Src(mv), dst = ChessData::Dst(mv);
    const int pc = squares[dst];
    const ZobristTables& keys = Keys();
    ToggleMoveBits(src, dst, pc, captured);
    squares[dst] = static_cast<uint8_t>(captured);
    squares[src] = static_cast<uint8_t>(pc);
    (pc < 16 ? redValue : blackValue) += PieceValue(src, pc) - PieceValue(dst, pc);
    if ((pc & 7) == ChessData::KING) kingSquare[pc >> 4] = src;
    zobrist->Xor(PieceKey(keys, src, pc), PieceKey(keys, dst, pc));
    if (captured != 0) {
        (captured < 16 ? redValue : blackValue) += PieceValue(dst, captured);
        if ((captured & 7) == ChessData::KING) kingSquare[captured >> 4] = dst;
        zobrist->Xor(PieceKey(keys, dst, captured));
    }
}

inline int PositionStruct::Checked() const {
    using namespace ChessData;
    const int king = kingSquare[side];
    if (king == 0) return 0;
    const int oppTag = OppSideTag(side);

    const int pawn = oppTag + PAWN;
    if (squares[SquareForward(king, side)] == pawn || squares[king - 1] == pawn || squares[king + 1] == pawn)
        return 1;

    const int knight = oppTag + KNIGHT;
    for (int i = 0; i < 4; ++i) {
        if (squares[king + AdvisorDelta[i]] != 0) continue;
        if (squares[king + KnightCheckDelta[i * 2]] == knight ||
            squares[king + KnightCheckDelta[i * 2 + 1]] == knight)
            return 1;
    }

    for (int dir = 0; dir < 4; ++dir) {
        int first, second;
        LineBlockers(king, dir, first, second);
        if (first == 0) continue;
        const int pc = squares[first];
        if (pc == oppTag + ROOK || pc == oppTag + KING) return 1;
        if (second != 0 && squares[second] == oppTag + CANNON) return 1;
    }
    return 0;
}

inline int PositionStruct::MakeMove(int mv) {
    // A full list would be written past its end: refuse the move instead. The
    // board controller ends a game long before this, the search never gets here.
    if (!HasHistoryRoom()) return 0;
    const uint32_t keyBefore = zobrist->key;
    const int captured = MovePiece(mv);
    if (Checked()) {
        UndoMovePiece(mv, captured);
        return 0;
    }
    ChangeSide();
    const bool givesCheck = Checked() != 0;
    reversibleMoves[reversibleCount].Set(mv, captured, givesCheck, keyBefore);
    gameMoves[gameMoveCount].Set(mv, captured, givesCheck, keyBefore);
    ++gameMoveCount;
    ++reversibleCount;
    ++distance;
    return 1;
}

inline void PositionStruct::UndoMakeMove() {
    --distance;
    --reversibleCount;
    --gameMoveCount;
    ChangeSide();
    const ChessData::MoveStruct& rec = reversibleMoves[reversibleCount];
    UndoMovePiece(rec.move, rec.captured);
}

}  // namespace Chess
