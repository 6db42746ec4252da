// Placing and removing pieces with incremental values and keys, making and
// unmaking moves, and the set-up operations of a position.
#include "Chess/Position.h"

#include <cstring>

#include "Chess/PieceSquare.h"

namespace Chess {

using namespace ChessData;

using detail::Keys;
using detail::PieceKey;
using detail::PieceValue;

// ClearBoard must come before SetIrrev and SetInitHistory, because both run the check test on the
// board and store its key. Each list then starts at count 1, so InCheck and Captured have a record
// to read before the first move.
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
    // The counts were assigned above, so only the records in use are copied; entries past them
    // keep their old contents.
    std::memcpy(reversibleMoves, o.reversibleMoves, sizeof(MoveStruct) * reversibleCount);
    std::memcpy(gameMoves, o.gameMoves, sizeof(MoveStruct) * gameMoveCount);
    kingSquare[0] = o.kingSquare[0];
    kingSquare[1] = o.kingSquare[1];
    occupancy = o.occupancy;
    std::memcpy(recordKeys, o.recordKeys, sizeof recordKeys);
}

void PositionStruct::CopyAsSearchRoot(const PositionStruct& o) {
    CopyFrom(o);
    distance = 0;
}

// The move lists and recordKeys are left alone, so a caller restarts them once the pieces and side
// are set.
void PositionStruct::ClearBoard() {
    CChessArithmetic::ShareChessAri();
    side = 0;
    std::memset(squares, 0, sizeof squares);
    redValue = blackValue = distance = 0;
    zobrist->InitZero();
    kingSquare[0] = kingSquare[1] = 0;
    occupancy = Occupancy{};
}

void PositionStruct::AddPiece(int sq, int pc) {
    // Occupancy toggles bits, so the old piece must go first: otherwise Place would clear the rank
    // and file bits instead of setting them.
    if (squares[sq] != 0) occupancy.Remove(sq, squares[sq]);
    squares[sq] = static_cast<uint8_t>(pc);
    occupancy.Place(sq, pc);
    (pc < 16 ? redValue : blackValue) += PieceValue(sq, pc);
    if ((pc & 7) == KING) kingSquare[pc >> 4] = sq;
    zobrist->Xor(PieceKey(Keys(), sq, pc));
}

// pc must be the code standing on sq: occupancy follows the square's content, while the value and
// key are taken down by pc.
void PositionStruct::DelPiece(int sq, int pc) {
    if (squares[sq] != 0) occupancy.Remove(sq, squares[sq]);
    squares[sq] = 0;
    (pc < 16 ? redValue : blackValue) -= PieceValue(sq, pc);
    if ((pc & 7) == KING && kingSquare[pc >> 4] == sq) kingSquare[pc >> 4] = 0;
    zobrist->Xor(PieceKey(Keys(), sq, pc));
}

// Record 0 is a base without a move, holding the present check flag and key. recordKeys counts
// from record 1 on, hence all zeros here.
void PositionStruct::SetIrrev() {
    reversibleMoves[0].Set(0, 0, Checked() != 0, zobrist->key);
    reversibleCount = 1;
    std::memset(recordKeys, 0, sizeof recordKeys);
}

void PositionStruct::SetInitHistory() {
    gameMoves[0].Set(0, 0, Checked() != 0, zobrist->key);
    gameMoveCount = 1;
}

// A record's key is the one before its move, so the key after the capture is in the next record,
// or is the current key if the capture is newest. With count 6 and the last capture at 3, record 4
// supplies the base key, records 4 and 5 move to 1 and 2, and the count becomes 3.
void PositionStruct::RestartSinceLastCapture() {
    int lastCapture = 0;
    for (int i = reversibleCount - 1; i >= 1; --i) {
        if (reversibleMoves[i].captured != 0) {
            lastCapture = i;
            break;
        }
    }
    if (lastCapture == 0) return;
    const int count = reversibleCount;
    const uint32_t keyAfter = lastCapture + 1 < count ? reversibleMoves[lastCapture + 1].key : zobrist->key;
    ChessData::MoveStruct first = reversibleMoves[lastCapture];
    first.Set(0, 0, first.check, keyAfter);
    for (int i = lastCapture + 1; i < count; ++i) reversibleMoves[i - lastCapture] = reversibleMoves[i];
    reversibleMoves[0] = first;
    reversibleCount = count - lastCapture;
}

void PositionStruct::Startup() {
    ClearBoard();
    for (int sq = 0; sq < 256; ++sq) {
        if (StartBoard[sq] != 0) AddPiece(sq, StartBoard[sq]);
    }
    SetIrrev();
    SetInitHistory();
}

// Relies on the type order: king, advisor and elephant come before the horse. One horse, rook,
// cannon or pawn of either side is enough.
int PositionStruct::ISHasProgChess() const {
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (pc != 0 && (pc & 7) >= KNIGHT) return 1;
    }
    return 0;
}

// out must be another object, since it is cleared before the squares are read.
void PositionStruct::Mirror(PositionStruct& out) const {
    out.ClearBoard();
    for (int sq = 0; sq < 256; ++sq) {
        if (squares[sq] != 0) out.AddPiece(MirrorSquare(sq), squares[sq]);
    }
    // ClearBoard left side 0 to move; ChangeSide also brings the side into the key.
    if (side == 1) out.ChangeSide();
    out.SetIrrev();
}

bool PositionStruct::IsConsistent() const {
    const ZobristTables& keys = Keys();
    ZobristStruct key;
    key.InitZero();
    int red = 0, black = 0, kings[2] = {0, 0};
    Occupancy recount{};
    const CChessArithmetic& t = *CChessArithmetic::ShareChessAri();
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (pc == 0) continue;
        if (!t.inBoard[sq] || (pc & 7) == 7 || pc < 8 || pc > 22 || (pc > 14 && pc < 16)) return false;
        if (pc < 16) {
            red += PieceSquareValue[pc - 8][sq];
        } else {
            // Half a turn: square 51 (rank 3, file 3) reads 203 (rank 12, file 11).
            black += PieceSquareValue[pc - 16][254 - sq];
        }
        if ((pc & 7) == KING) kings[pc >> 4] = sq;
        recount.Place(sq, pc);
        key.Xor(keys.pieces[CChessArithmetic::KeyRow(pc)][sq]);
    }
    if (side == 1) key.Xor(keys.side);
    uint16_t recorded[kRecordKeySlots] = {};
    for (int i = 1; i < reversibleCount; ++i) {
        if (reversibleMoves[i].move != 0) ++recorded[reversibleMoves[i].key & (kRecordKeySlots - 1)];
    }
    for (int slot = 0; slot < kRecordKeySlots; ++slot) {
        // Only too low a count is an error, as RestartSinceLastCapture can leave higher ones.
        if (recordKeys[slot] < recorded[slot]) return false;
    }
    return red == redValue && black == blackValue && key.key == zobrist->key && key.lock0 == zobrist->lock0 &&
           key.lock1 == zobrist->lock1 && kings[0] == kingSquare[0] && kings[1] == kingSquare[1] &&
           std::memcmp(&recount, &occupancy, sizeof recount) == 0;
}

}  // namespace Chess
