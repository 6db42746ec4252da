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
#include "Chess/Occupancy.h"
#include "Chess/PieceSquare.h"

namespace Chess {

// What MakeTreeMove would do with a move, found without making it (ProbeTreeMove).
struct TreeMove {
    bool legal;         // MakeTreeMove would make it
    bool givesCheck;    // the check flag of its record
    int captured;       // the piece it takes, 0 if none
    uint32_t keyAfter;  // the position key's first word after it
};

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
    // MakeMove for a position below the root of a search: one reached by MakeMove
    // or by a null move from such a position, where the side to move's check flag
    // is true and the side not to move is not in check. Knowing that, a move that
    // touches neither king's lines nor a square a horse could check through needs
    // no full check test. Same result and effects as MakeMove.
    int MakeTreeMove(int mv);
    void UndoMakeMove();
    // The search's children that end at once (a repetition, the ply limit, a
    // static score that already refutes) need the move only to be judged, not
    // made: ProbeTreeMove answers what MakeTreeMove would do (same conditions),
    // RepStatusAfter, RepValueAfter, EvaluateAfter and HasHistoryRoomAfter what
    // RepStatus, RepValue, Evaluate and HasHistoryRoom would answer after it, and
    // MakeProbedMove makes a legal probed move without testing it again.
    TreeMove ProbeTreeMove(int mv);
    void MakeProbedMove(int mv, const TreeMove& probe);
    int RepStatusAfter(const TreeMove& probe, int count) const;
    int RepValueAfter(int status) const { return RepValueAt(status, distance + 1); }
    int EvaluateAfter(int mv, const TreeMove& probe) const;
    bool HasHistoryRoomAfter() const {
        return reversibleCount + 1 < ChessData::kMaxReversibleMoves &&
               gameMoveCount + 1 < ChessData::kMaxGameMoves;
    }
    // First word of the position key after the move (or after a null move for 0),
    // without making it: lets the search fetch the hash entry early.
    uint32_t KeyAfter(int mv) const;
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
    int DrawValue() const { return DrawValueAt(distance); }
    int RepStatus(int count = 1) const;
    int RepValue(int status) const { return RepValueAt(status, distance); }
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

    // Which squares hold pieces, kept with the squares (Occupancy.h).
    const Occupancy& Occupied() const { return occupancy; }

private:
    int RecordMove(int mv, int captured, uint32_t keyBefore, bool givesCheck);
    bool MayChangeAttacks(int king, int attackers, int src, int dst, int pc) const;
    static int DrawValueAt(int atDistance) { return (atDistance & 1) == 0 ? -20 : 20; }
    static int RepValueAt(int status, int atDistance);
    // The repetition walk from the newest record backwards: `ownSide` tells whose
    // record that is, `oppChecks` whether the opponent's moves checked so far.
    int RepWalk(bool ownSide, bool oppChecks, uint32_t key, int count) const;

    // Whether the side to move's king at `king` is attacked along direction
    // KingDelta[dir] by a rook, a cannon or the facing king.
    template <int dir>
    bool LineChecks(int king, int oppTag) const;
    // Moves a piece on what Checked reads only (squares, line bits, piece-code
    // sets, king squares), for ProbeTreeMove to test a move; the same call with
    // the saved king squares takes it back.
    void ShiftForCheck(int src, int dst, int pc, int captured);
    void UnshiftForCheck(int src, int dst, int pc, int captured, const int (&kings)[2]);

    int kingSquare[2];
    Occupancy occupancy;
    // How many records of reversibleMoves since the last SetIrrev hold a key
    // with these low bits (more after the board controller takes moves back by
    // hand, never fewer): where the count is 0 no record can repeat the key, and
    // the repetition walk is not needed.
    static constexpr int kRecordKeySlots = 1024;
    uint16_t recordKeys[kRecordKeySlots];
};

namespace detail {

inline const ZobristTables& Keys() {
    return *CChessArithmetic::ShareChessAri()->zobrist;
}

// Piece-square value of a piece: Black's tables are Red's turned half a turn.
inline int PieceValue(int sq, int pc) {
    return PieceCodeValue[pc][sq];
}

inline const ChessData::ZobristStruct& PieceKey(const ZobristTables& keys, int sq, int pc) {
    return keys.pieces[CChessArithmetic::KeyRow(pc)][sq];
}

}  // namespace detail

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
    occupancy.Move(src, dst, pc, captured);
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
    occupancy.Move(src, dst, pc, captured);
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

template <int dir>
inline bool PositionStruct::LineChecks(int king, int oppTag) const {
    unsigned bits = occupancy.Line<dir>(king);
    if (bits == 0) return false;
    const int pc = squares[Occupancy::Nearest<dir>(king, bits)];
    if (pc == oppTag + ChessData::ROOK || pc == oppTag + ChessData::KING) return true;
    bits = Occupancy::WithoutNearest<dir>(bits);
    return bits != 0 && squares[Occupancy::Nearest<dir>(king, bits)] == oppTag + ChessData::CANNON;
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
    if (Intersects(occupancy.pieces[knight], detail::kKnightCheckSquares[king])) {
        for (int i = 0; i < 4; ++i) {
            if (squares[king + AdvisorDelta[i]] != 0) continue;
            if (squares[king + KnightCheckDelta[i * 2]] == knight ||
                squares[king + KnightCheckDelta[i * 2 + 1]] == knight)
                return 1;
        }
    }

    return LineChecks<0>(king, oppTag) || LineChecks<1>(king, oppTag) || LineChecks<2>(king, oppTag) ||
           LineChecks<3>(king, oppTag);
}

inline uint32_t PositionStruct::KeyAfter(int mv) const {
    using namespace detail;
    const ZobristTables& keys = Keys();
    uint32_t key = zobrist->key ^ keys.side.key;
    if (mv == 0) return key;
    const int src = ChessData::Src(mv), dst = ChessData::Dst(mv);
    const int pc = squares[src], captured = squares[dst];
    if (pc == 0) return key;
    key ^= PieceKey(keys, src, pc).key ^ PieceKey(keys, dst, pc).key;
    if (captured != 0) key ^= PieceKey(keys, dst, captured).key;
    return key;
}

// Whether moving `pc` from src to dst can change what side `attackers` attacks
// the king on `king` with, apart from the reach of a horse moved to dst: along
// a line of the king that src or dst lies on (opened, closed, a cannon screen
// added or taken away) when that side has a rook, cannon or king on it, the
// moved piece included; by a pawn of that side moved next to the king; or by a
// horse of that side near the king when src, diagonally next to it, was a leg.
// Moves of the king itself are left to the caller.
inline bool PositionStruct::MayChangeAttacks(int king, int attackers, int src, int dst, int pc) const {
    using namespace ChessData;
    const int type = pc & 7;
    const bool attackersMove = (pc >> 4) == attackers;
    const bool moverOnLines =
        attackersMove && (type == ROOK || type == CANNON || type == KING || type == PAWN);
    if (SameRank(src, king) || SameRank(dst, king)) {
        if ((moverOnLines && SameRank(dst, king)) || occupancy.LinePieceOnRank(attackers, RankOf(king)))
            return true;
    }
    if (SameFile(src, king) || SameFile(dst, king)) {
        if ((moverOnLines && SameFile(dst, king)) || occupancy.LinePieceOnFile(attackers, FileOf(king)))
            return true;
    }
    const int leg = src - king;
    return (leg == -17 || leg == -15 || leg == 15 || leg == 17) &&
           Intersects(occupancy.pieces[SideTag(attackers) + KNIGHT], detail::kKnightCheckSquares[king]);
}

inline int PositionStruct::RecordMove(int mv, int captured, uint32_t keyBefore, bool givesCheck) {
    ++recordKeys[keyBefore & (kRecordKeySlots - 1)];
    reversibleMoves[reversibleCount].Set(mv, captured, givesCheck, keyBefore);
    gameMoves[gameMoveCount].Set(mv, captured, givesCheck, keyBefore);
    ++gameMoveCount;
    ++reversibleCount;
    ++distance;
    return 1;
}

inline int PositionStruct::MakeTreeMove(int mv) {
    using namespace ChessData;
    if (!HasHistoryRoom()) return 0;
    const int src = Src(mv), dst = Dst(mv);
    const int pc = squares[src];
    if ((pc & SideTag(side)) == 0) return 0;
    const uint32_t keyBefore = zobrist->key;
    const int ownKing = kingSquare[side], oppKing = kingSquare[1 - side];
    const int captured = MovePiece(mv);
    // Not in check before and nothing changed around it: the own king is still safe.
    if ((InCheck() || (pc & 7) == KING || MayChangeAttacks(ownKing, 1 - side, src, dst, pc)) && Checked()) {
        UndoMovePiece(mv, captured);
        return 0;
    }
    ChangeSide();
    bool givesCheck;
    if (oppKing == 0) {
        givesCheck = false;
    } else if (MayChangeAttacks(oppKing, 1 - side, src, dst, pc)) {
        givesCheck = Checked() != 0;
    } else {
        // Off the king's lines only a horse can give check, from its new square.
        const int pin =
            (pc & 7) == KNIGHT ? CChessArithmetic::ShareChessAri()->knightPin[oppKing - dst + 256] : 0;
        givesCheck = pin != 0 && squares[dst + pin] == 0;
    }
    return RecordMove(mv, captured, keyBefore, givesCheck);
}

inline void PositionStruct::ShiftForCheck(int src, int dst, int pc, int captured) {
    occupancy.MoveForCheck(src, dst, pc, captured);
    squares[src] = 0;
    squares[dst] = static_cast<uint8_t>(pc);
    // As in MovePiece: the king goes along; a king taken leaves its side without one.
    if ((captured & 7) == ChessData::KING && kingSquare[captured >> 4] == dst) kingSquare[captured >> 4] = 0;
    if ((pc & 7) == ChessData::KING) kingSquare[pc >> 4] = dst;
}

inline void PositionStruct::UnshiftForCheck(int src, int dst, int pc, int captured, const int (&kings)[2]) {
    kingSquare[0] = kings[0];
    kingSquare[1] = kings[1];
    squares[src] = static_cast<uint8_t>(pc);
    squares[dst] = static_cast<uint8_t>(captured);
    occupancy.MoveForCheck(src, dst, pc, captured);
}

inline TreeMove PositionStruct::ProbeTreeMove(int mv) {
    using namespace ChessData;
    TreeMove probe{false, false, 0, 0};
    if (!HasHistoryRoom()) return probe;
    const int src = Src(mv), dst = Dst(mv);
    const int pc = squares[src];
    if ((pc & SideTag(side)) == 0) return probe;
    const int captured = squares[dst];
    const int ownKing = kingSquare[side], oppKing = kingSquare[1 - side];
    // The same tests as MakeTreeMove, with the piece moved for a moment.
    const bool testOwn = InCheck() || (pc & 7) == KING || MayChangeAttacks(ownKing, 1 - side, src, dst, pc);
    const bool testOpp = oppKing != 0 && MayChangeAttacks(oppKing, side, src, dst, pc);
    bool legal = true, givesCheck = false;
    if (testOwn || testOpp) {
        const int kings[2] = {kingSquare[0], kingSquare[1]};
        ShiftForCheck(src, dst, pc, captured);
        legal = !testOwn || Checked() == 0;
        if (legal && testOpp) {
            side = 1 - side;
            givesCheck = Checked() != 0;
            side = 1 - side;
        }
        UnshiftForCheck(src, dst, pc, captured, kings);
    }
    if (!legal) return probe;
    if (oppKing != 0 && !testOpp) {
        // The horse's leg is next to the other king, so neither src nor dst: the
        // board before the move shows it as after.
        const int pin =
            (pc & 7) == KNIGHT ? CChessArithmetic::ShareChessAri()->knightPin[oppKing - dst + 256] : 0;
        givesCheck = pin != 0 && squares[dst + pin] == 0;
    }
    probe.legal = true;
    probe.givesCheck = givesCheck;
    probe.captured = captured;
    probe.keyAfter = KeyAfter(mv);
    return probe;
}

inline void PositionStruct::MakeProbedMove(int mv, const TreeMove& probe) {
    const uint32_t keyBefore = zobrist->key;
    const int captured = MovePiece(mv);
    ChangeSide();
    RecordMove(mv, captured, keyBefore, probe.givesCheck);
}

inline int PositionStruct::EvaluateAfter(int mv, const TreeMove& probe) const {
    const int src = ChessData::Src(mv), dst = ChessData::Dst(mv);
    const int pc = squares[src];
    const int mover =
        (side == 0 ? redValue : blackValue) + detail::PieceValue(dst, pc) - detail::PieceValue(src, pc);
    int other = side == 0 ? blackValue : redValue;
    if (probe.captured != 0) other -= detail::PieceValue(dst, probe.captured);
    // Evaluate() of the other side, to move after it.
    return other - mover + 3;
}

inline int PositionStruct::MakeMove(int mv) {
    // A full list would be written past its end: refuse the move instead. The
    // board controller ends a game long before this, the search never gets here.
    if (!HasHistoryRoom()) return 0;
    // Only a piece of the side to move can move: a move from a hash entry whose
    // locks matched another position by chance must not move an empty square.
    if ((squares[ChessData::Src(mv)] & ChessData::SideTag(side)) == 0) return 0;
    const uint32_t keyBefore = zobrist->key;
    const int captured = MovePiece(mv);
    if (Checked()) {
        UndoMovePiece(mv, captured);
        return 0;
    }
    ChangeSide();
    return RecordMove(mv, captured, keyBefore, Checked() != 0);
}

inline void PositionStruct::UndoMakeMove() {
    --distance;
    --reversibleCount;
    --gameMoveCount;
    ChangeSide();
    const ChessData::MoveStruct& rec = reversibleMoves[reversibleCount];
    --recordKeys[rec.key & (kRecordKeySlots - 1)];
    UndoMovePiece(rec.move, rec.captured);
}

}  // namespace Chess
