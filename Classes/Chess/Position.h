// The position the board controller, the engine and the game record work on:
// squares, side to move, piece-square totals, the owned position key and the
// two move lists (since the last irreversible point, and since the game began).
// Making and unmaking moves and the check test are defined inline below: they
// run at every node of the search and of perft. Move generation and legality
// live in MoveGen.cpp, the repetition rules in Repetition.cpp and the chase
// test in Chase.cpp.
#pragma once

#include <cstdint>

#include "Chess/ChessArithmetic.h"
#include "Chess/ChessData.h"
#include "Chess/Occupancy.h"
#include "Chess/PieceSquare.h"

namespace Chess {

// What MakeTreeMove would do with a move, found without making it (ProbeTreeMove).
struct TreeMove {
    int move;
    bool legal;       // MakeTreeMove would make it
    bool givesCheck;  // the check flag of its record
    int captured;     // the piece it takes, 0 if none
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
    // The same, as the root of a search: distances (and so mate and repetition
    // scores) count from this position.
    void CopyAsSearchRoot(const PositionStruct& other);

    // Board set-up.
    void ClearBoard();
    void ChangeSide();
    void AddPiece(int sq, int pc);
    void DelPiece(int sq, int pc);
    void Startup();
    void SetIrrev();
    void SetInitHistory();
    // Cuts the since-capture records back to the newest capture, as SetIrrev would
    // have done right after it: for a position that followed a game without
    // restarting the list at captures (a game record's), to play on as the board does.
    void RestartSinceLastCapture();
    void Mirror(PositionStruct& out) const;

    // Moves.
    int MovePiece(int mv);
    void UndoMovePiece(int mv, int captured);
    int MakeMove(int mv);
    // MakeMove for a position below the root of a search: one reached by MakeMove
    // or by a null move from such a position, where the side to move's check flag
    // is true and the side not to move is not in check. Knowing that, only the
    // attacks a move can open or make are looked for (AttackedAfter), not every
    // attack on either king. Same result and effects as MakeMove.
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
    // The same for a side whose check state is known: out of check, a move of a
    // piece other than the king is only tested for the attacks it can open.
    int LeavesKingAttacked(int mv, bool inCheck);
    int IsMate();
    int InCheck() const { return gameMoves[gameMoveCount - 1].check; }
    int Captured() const { return gameMoves[gameMoveCount - 1].captured != 0; }
    int Evaluate() const { return (side == 0 ? redValue - blackValue : blackValue - redValue) + 3; }
    int ISHasProgChess() const;
    // Square of the side's king, or 0 when it has none (only possible from FEN text).
    int KingSquare(int sd) const { return kingSquare[sd]; }

    // Repetition and null move (Repetition.cpp), perpetual chase (Chase.cpp).
    // A repetition status is 0 when the position has not occurred `count` times
    // before since the last capture, else kRepeated with the bits of the sides
    // (own: the side to move) that gave check with every move since the
    // earliest of those occurrences; WithChases adds, where neither side did,
    // the sides that chased one and the same piece with every move that was
    // not a check. RepValue scores a status: checks come first, then chases.
    static constexpr int kRepeated = 1, kOwnChecks = 2, kOppChecks = 4, kOwnChases = 8, kOppChases = 16;
    // A game ends by repetition when a position stands on the board for the
    // third time since the last capture: now and twice before.
    static constexpr int kGameEndingRepeats = 2;
    int DrawValue() const { return DrawValueAt(distance); }
    int RepStatus(int count = 1) const;
    // The moves of the stretch are taken back and made again: the position is
    // left as it was.
    int WithChases(int status, int count);
    // The status of the repetition that ends a game, chases included.
    int GameRepetitionStatus();
    int RepValue(int status) const { return RepValueAt(status, distance); }
    // The score at a given distance from the root; the game's verdict is the
    // score at the root, 0.
    static int RepValueAt(int status, int atDistance);
    // The squares of the opponent's pieces that the side to move's move `mv`
    // newly chases, written to `targets` (room for kMaxGenMoves); returns their
    // count. The move is made and taken back.
    int NewChases(int mv, int* targets);
    void NullMove();
    void UndoNullMove();
    int NullOkay() const;

    // Full recount of values, key, king squares and occupancy against the incremental ones.
    bool IsConsistent() const;

    // Which squares hold pieces, kept with the squares (Occupancy.h).
    const Occupancy& Occupied() const { return occupancy; }

private:
    int RecordMove(int mv, int captured, uint32_t keyBefore, bool givesCheck);
    // AttackedAfter: whether a move of `pc` from src to dst makes side
    // `attackers` attack the king on `king`, which it did not attack before;
    // CrossingAttacked: the king's file or rank; LineAttacked: one direction of a
    // king's line, given its occupied squares.
    bool AttackedAfter(int king, int attackers, int src, int dst, int pc) const;
    template <bool alongFile, class At>
    bool CrossingAttacked(int king, int src, int dst, int attackerTag, const At& at) const;
    template <int dir, class At>
    static bool LineAttacked(int king, unsigned lineBits, int attackerTag, const At& at);
    static int DrawValueAt(int atDistance) { return (atDistance & 1) == 0 ? -20 : 20; }
    // The repetition walk from the newest record backwards: `ownSide` tells whose
    // record that is, `oppChecks` whether the opponent's moves checked so far;
    // `plies` (if given) receives the number of moves back to the occurrence found.
    int RepWalk(bool ownSide, bool oppChecks, uint32_t key, int count, int* plies) const;
    // The chase bits of the last `plies` moves (Chase.cpp).
    int PerpetualChases(int plies);
    // Whether the side to move's capture `capture` threatens to win the piece it
    // takes (Chase.cpp).
    bool ThreatensToWin(int capture);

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
    // with these low bits (more after RestartSinceLastCapture cuts the list, never
    // fewer): where the count is 0 no record can repeat the key, and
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

// Whether the king on `king` is attacked along direction KingDelta[dir] by a
// rook, cannon or king of the side with tag `attackerTag`, given the occupied
// squares of that line and what stands on a square.
template <int dir, class At>
inline bool PositionStruct::LineAttacked(int king, unsigned lineBits, int attackerTag, const At& at) {
    unsigned bits = Occupancy::LineOf<dir>(king, lineBits);
    if (bits == 0) return false;
    const int first = at(Occupancy::Nearest<dir>(king, bits));
    if (first == attackerTag + ChessData::ROOK || first == attackerTag + ChessData::KING) return true;
    bits = Occupancy::WithoutNearest<dir>(bits);
    return bits != 0 && at(Occupancy::Nearest<dir>(king, bits)) == attackerTag + ChessData::CANNON;
}

// Whether the move from src to dst opens or makes an attack along the king's
// file (alongFile) or rank: on the half-lines that hold src or dst, with src
// emptied and dst filled.
template <bool alongFile, class At>
inline bool PositionStruct::CrossingAttacked(int king, int src, int dst, int attackerTag, const At& at) const {
    using namespace ChessData;
    auto onLine = [&](int sq) { return alongFile ? SameFile(sq, king) : SameRank(sq, king); };
    auto bitOf = [&](int sq) { return 1u << (alongFile ? RankOf(sq) : FileOf(sq)); };
    const bool srcOn = onLine(src), dstOn = onLine(dst);
    if (!srcOn && !dstOn) return false;
    unsigned bits = alongFile ? occupancy.files[FileOf(king)] : occupancy.ranks[RankOf(king)];
    if (srcOn) bits &= ~bitOf(src);
    if (dstOn) bits |= bitOf(dst);
    // Lower square numbers lie towards rank 0 on a file, towards file 0 on a rank.
    const bool lower = (srcOn && src < king) || (dstOn && dst < king);
    const bool higher = (srcOn && src > king) || (dstOn && dst > king);
    return (lower && LineAttacked<alongFile ? 0 : 1>(king, bits, attackerTag, at)) ||
           (higher && LineAttacked<alongFile ? 3 : 2>(king, bits, attackerTag, at));
}

// Whether side `attackers` attacks the king on `king` once the piece `pc` has
// moved from src to dst (taking what stood there), given that it did not
// before: a new attack can only come along a line of the king through src or
// dst, from a horse whose leg src was, or from the moved piece itself. Seen on
// the present board with the move laid over it; the king itself must not move.
inline bool PositionStruct::AttackedAfter(int king, int attackers, int src, int dst, int pc) const {
    using namespace ChessData;
    const int tag = SideTag(attackers);
    auto at = [&](int sq) { return sq == dst ? pc : sq == src ? 0 : static_cast<int>(squares[sq]); };
    if (CrossingAttacked<true>(king, src, dst, tag, at) || CrossingAttacked<false>(king, src, dst, tag, at))
        return true;
    // A leg is diagonally next to the king; its two horse squares lie one step
    // further, straight up or down and straight sideways from the leg.
    const int knight = tag + KNIGHT;
    const int leg = src - king, legDistance = leg < 0 ? -leg : leg;
    if (legDistance == 15 || legDistance == 17) {
        const int vertical = leg < 0 ? -16 : 16;
        if (at(src + vertical) == knight || at(src + leg - vertical) == knight) return true;
    }
    if (pc == knight) {
        const int pin = CChessArithmetic::ShareChessAri()->knightPin[king - dst + 256];
        if (pin != 0 && at(dst + pin) == 0) return true;
    }
    if (pc == tag + PAWN)
        return dst == SquareForward(king, 1 - attackers) || dst == king - 1 || dst == king + 1;
    return false;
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

inline int PositionStruct::LeavesKingAttacked(int mv, bool inCheck) {
    const int src = ChessData::Src(mv), dst = ChessData::Dst(mv);
    const int pc = squares[src], king = kingSquare[side];
    if (inCheck || (pc & 7) == ChessData::KING || king == 0) return LeavesKingAttacked(mv);
    return AttackedAfter(king, 1 - side, src, dst, pc);
}

inline int PositionStruct::MakeTreeMove(int mv) {
    const TreeMove probe = ProbeTreeMove(mv);
    if (!probe.legal) return 0;
    MakeProbedMove(mv, probe);
    return 1;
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
    TreeMove probe{mv, false, false, 0};
    if (!HasHistoryRoom()) return probe;
    const int src = Src(mv), dst = Dst(mv);
    const int pc = squares[src];
    if ((pc & SideTag(side)) == 0) return probe;
    const int captured = squares[dst];
    const int ownKing = kingSquare[side], oppKing = kingSquare[1 - side];
    // The own king: with it in check, or moving, every attack is looked for on
    // the board with the piece moved for a moment; otherwise only new ones.
    if (InCheck() || (pc & 7) == KING) {
        const int kings[2] = {kingSquare[0], kingSquare[1]};
        ShiftForCheck(src, dst, pc, captured);
        const bool attacked = Checked() != 0;
        UnshiftForCheck(src, dst, pc, captured, kings);
        if (attacked) return probe;
    } else if (ownKing != 0 && AttackedAfter(ownKing, 1 - side, src, dst, pc)) {
        return probe;
    }
    // The other king is not in check below a root. A king taken (only from a
    // position out of play) leaves its side without one: no check then.
    probe.legal = true;
    probe.givesCheck = oppKing != 0 && oppKing != dst && AttackedAfter(oppKing, side, src, dst, pc);
    probe.captured = captured;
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
