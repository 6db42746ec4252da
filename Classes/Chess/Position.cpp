// Placing and removing pieces with incremental values and keys, making and
// unmaking moves, and the set-up operations of a position.
#include "Chess/Position.h"

#include <cstring>

#include "Chess/PieceSquare.h"

namespace Chess {

using namespace ChessData;

namespace {

inline const ZobristTables& Keys() { return *CChessArithmetic::ShareChessAri()->zobrist; }

// Piece-square value of a piece: Black's tables are Red's turned half a turn.
inline int PieceValue(int sq, int pc) {
    return pc < 16 ? PieceSquareValue[pc - 8][sq] : PieceSquareValue[pc - 16][254 - sq];
}

inline const ZobristStruct& PieceKey(const ZobristTables& keys, int sq, int pc) {
    return keys.pieces[CChessArithmetic::KeyRow(pc)][sq];
}

}  // namespace

PositionStruct::PositionStruct() : zobrist(new ZobristStruct()) {
    zobrist->InitZero();
    reversibleCount = gameMoveCount = 0;
    ClearBoard();
    SetIrrev();
    SetInitHistory();
}

PositionStruct::~PositionStruct() { delete zobrist; }

void PositionStruct::CopyFrom(const PositionStruct& o) {
    side = o.side;
    redValue = o.redValue;
    blackValue = o.blackValue;
    distance = o.distance;
    reversibleCount = o.reversibleCount;
    gameMoveCount = o.gameMoveCount;
    *zobrist = *o.zobrist;
    std::memcpy(squares, o.squares, sizeof squares);
    std::memcpy(reversibleMoves, o.reversibleMoves, sizeof(MoveStruct) * reversibleCount);
    std::memcpy(gameMoves, o.gameMoves, sizeof(MoveStruct) * gameMoveCount);
    kingSquare[0] = o.kingSquare[0];
    kingSquare[1] = o.kingSquare[1];
}

void PositionStruct::ClearBoard() {
    CChessArithmetic::ShareChessAri();
    side = 0;
    std::memset(squares, 0, sizeof squares);
    redValue = blackValue = distance = 0;
    zobrist->InitZero();
    kingSquare[0] = kingSquare[1] = 0;
}

void PositionStruct::ChangeSide() {
    side = 1 - side;
    zobrist->Xor(Keys().side);
}

void PositionStruct::AddPiece(int sq, int pc) {
    squares[sq] = static_cast<uint8_t>(pc);
    (pc < 16 ? redValue : blackValue) += PieceValue(sq, pc);
    if ((pc & 7) == KING) kingSquare[pc >> 4] = sq;
    zobrist->Xor(PieceKey(Keys(), sq, pc));
}

void PositionStruct::DelPiece(int sq, int pc) {
    squares[sq] = 0;
    (pc < 16 ? redValue : blackValue) -= PieceValue(sq, pc);
    if ((pc & 7) == KING && kingSquare[pc >> 4] == sq) kingSquare[pc >> 4] = 0;
    zobrist->Xor(PieceKey(Keys(), sq, pc));
}

// MovePiece and UndoMovePiece do what DelPiece/AddPiece would do, written out in
// one place: they run for every node of the search and of perft.
int PositionStruct::MovePiece(int mv) {
    const int src = Src(mv), dst = Dst(mv);
    const int captured = squares[dst];
    const int pc = squares[src];
    const ZobristTables& keys = Keys();
    if (captured != 0) {
        (captured < 16 ? redValue : blackValue) -= PieceValue(dst, captured);
        if ((captured & 7) == KING && kingSquare[captured >> 4] == dst) kingSquare[captured >> 4] = 0;
        zobrist->Xor(PieceKey(keys, dst, captured));
    }
    squares[src] = 0;
    squares[dst] = static_cast<uint8_t>(pc);
    (pc < 16 ? redValue : blackValue) += PieceValue(dst, pc) - PieceValue(src, pc);
    if ((pc & 7) == KING) kingSquare[pc >> 4] = dst;
    zobrist->Xor(PieceKey(keys, src, pc), PieceKey(keys, dst, pc));
    return captured;
}

void PositionStruct::UndoMovePiece(int mv, int captured) {
    const int src = Src(mv), dst = Dst(mv);
    const int pc = squares[dst];
    const ZobristTables& keys = Keys();
    squares[dst] = static_cast<uint8_t>(captured);
    squares[src] = static_cast<uint8_t>(pc);
    (pc < 16 ? redValue : blackValue) += PieceValue(src, pc) - PieceValue(dst, pc);
    if ((pc & 7) == KING) kingSquare[pc >> 4] = src;
    zobrist->Xor(PieceKey(keys, src, pc), PieceKey(keys, dst, pc));
    if (captured != 0) {
        (captured < 16 ? redValue : blackValue) += PieceValue(dst, captured);
        if ((captured & 7) == KING) kingSquare[captured >> 4] = dst;
        zobrist->Xor(PieceKey(keys, dst, captured));
    }
}

int PositionStruct::MakeMove(int mv) {
    // A full list would be written past its end: refuse the move instead. The
    // board controller ends a game long before this, the search never gets here.
    if (!HasHistoryRoom()) return 0;
    // Testing on the bare squares first spares the full update and its undo for a
    // move that leaves the own king attacked; the result is the same.
    if (LeavesKingAttacked(mv)) return 0;
    const uint32_t keyBefore = zobrist->key;
    const int captured = MovePiece(mv);
    ChangeSide();
    const bool givesCheck = Checked() != 0;
    reversibleMoves[reversibleCount].Set(mv, captured, givesCheck, keyBefore);
    gameMoves[gameMoveCount].Set(mv, captured, givesCheck, keyBefore);
    ++gameMoveCount;
    ++reversibleCount;
    ++distance;
    return 1;
}

void PositionStruct::UndoMakeMove() {
    --distance;
    --reversibleCount;
    --gameMoveCount;
    ChangeSide();
    const MoveStruct& rec = reversibleMoves[reversibleCount];
    UndoMovePiece(rec.move, rec.captured);
}

void PositionStruct::SetIrrev() {
    reversibleMoves[0].Set(0, 0, Checked() != 0, zobrist->key);
    reversibleCount = 1;
}

void PositionStruct::SetInitHistory() {
    gameMoves[0].Set(0, 0, Checked() != 0, zobrist->key);
    gameMoveCount = 1;
}

void PositionStruct::Startup() {
    ClearBoard();
    for (int sq = 0; sq < 256; ++sq) {
        if (StartBoard[sq] != 0) AddPiece(sq, StartBoard[sq]);
    }
    SetIrrev();
    SetInitHistory();
}

int PositionStruct::ISHasProgChess() const {
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (pc != 0 && (pc & 7) >= KNIGHT) return 1;
    }
    return 0;
}

void PositionStruct::Mirror(PositionStruct& out) const {
    out.ClearBoard();
    for (int sq = 0; sq < 256; ++sq) {
        if (squares[sq] != 0) out.AddPiece(MirrorSquare(sq), squares[sq]);
    }
    if (side == 1) out.ChangeSide();
    out.SetIrrev();
}

bool PositionStruct::IsConsistent() const {
    const ZobristTables& keys = Keys();
    ZobristStruct key;
    key.InitZero();
    int red = 0, black = 0, kings[2] = {0, 0};
    const CChessArithmetic& t = *CChessArithmetic::ShareChessAri();
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (pc == 0) continue;
        if (!t.inBoard[sq] || (pc & 7) == 7 || pc < 8 || pc > 22 || (pc > 14 && pc < 16)) return false;
        if (pc < 16) {
            red += PieceSquareValue[pc - 8][sq];
        } else {
            black += PieceSquareValue[pc - 16][254 - sq];
        }
        if ((pc & 7) == KING) kings[pc >> 4] = sq;
        key.Xor(keys.pieces[CChessArithmetic::KeyRow(pc)][sq]);
    }
    if (side == 1) key.Xor(keys.side);
    return red == redValue && black == blackValue && key.key == zobrist->key && key.lock0 == zobrist->lock0 &&
           key.lock1 == zobrist->lock1 && kings[0] == kingSquare[0] && kings[1] == kingSquare[1];
}

}  // namespace Chess
