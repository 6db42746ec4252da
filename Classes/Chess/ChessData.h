// Basic vocabulary of the rules core: square numbering on the 16x16 mailbox,
// piece codes, the move encoding, the move record kept in a position's lists,
// and the 96-bit position key with the RC4 stream that fills its tables.
#pragma once

#include <cstdint>

namespace ChessData {

// Board geometry. A square is rank * 16 + file; the playing area is ranks 3..12
// (3 is Black's back rank) and files 3..11 (3 is Red's left-most file).
constexpr int kRankTop = 3;
constexpr int kRankBottom = 12;
constexpr int kFileLeft = 3;
constexpr int kFileRight = 11;

inline int RankOf(int sq) { return sq >> 4; }
inline int FileOf(int sq) { return sq & 15; }
inline int MakeSquare(int file, int rank) { return file + (rank << 4); }
inline int SquareForward(int sq, int side) { return sq - 16 + (side << 5); }
inline int SquareFlip(int sq) { return 254 - sq; }
inline int MirrorSquare(int sq) { return (sq & 0xF0) + 14 - (sq & 0x0F); }
// Ranks 8..15 (Red's half) have bit 0x80 set; "own half" of side s is where it differs from s << 7.
inline bool HomeHalf(int sq, int side) { return (sq & 0x80) != (side << 7); }
inline bool AwayHalf(int sq, int side) { return (sq & 0x80) == (side << 7); }
inline bool SameHalf(int src, int dst) { return ((src ^ dst) & 0x80) == 0; }
inline bool SameRank(int src, int dst) { return ((src ^ dst) & 0xF0) == 0; }
inline bool SameFile(int src, int dst) { return ((src ^ dst) & 0x0F) == 0; }

// Piece codes: 8 + 8 * side + type; side 0 is Red, 1 is Black.
enum PieceType { KING = 0, ADVISOR, BISHOP, KNIGHT, ROOK, CANNON, PAWN };
constexpr char kPieceLetters[] = "KABNRCP";
inline int SideTag(int side) { return 8 + (side << 3); }
inline int OppSideTag(int side) { return 16 - (side << 3); }
inline int PieceType(int pc) { return pc & 7; }

// A move is source + destination * 256; 0 means no move.
inline int Src(int mv) { return mv & 255; }
inline int Dst(int mv) { return mv >> 8; }
inline int Move(int src, int dst) { return src + (dst << 8); }

// Capacities. Pseudo-legal moves never exceed 128 with the standard material
// (2 rooks and 2 cannons reach at most 17 squares each, and so on: 119 in all).
constexpr int kMaxGenMoves = 128;
constexpr int kMaxReversibleMoves = 256;
constexpr int kMaxGameMoves = 1024;

struct MoveStruct {
    uint16_t move;
    uint8_t captured;
    uint8_t check;
    uint32_t key;  // first word of the position key before the move

    void Set(int mv, int capturedPiece, bool givesCheck, unsigned long keyBefore) {
        move = static_cast<uint16_t>(mv);
        captured = static_cast<uint8_t>(capturedPiece);
        check = givesCheck ? 1 : 0;
        key = static_cast<uint32_t>(keyBefore);
    }
};

// RC4 keystream generator with an all-zero key; it fills the key tables so
// that keys (and the opening book built on them) are the same everywhere.
struct RC4Struct {
    uint8_t s[256];
    int x, y;

    void InitZero();
    uint8_t NextByte();
    uint32_t NextLong();
};

struct ZobristStruct {
    uint32_t key, lock0, lock1;

    void InitZero() { key = lock0 = lock1 = 0; }
    void InitRC4(RC4Struct& rc4) {
        key = rc4.NextLong();
        lock0 = rc4.NextLong();
        lock1 = rc4.NextLong();
    }
    void Xor(const ZobristStruct& other) {
        key ^= other.key;
        lock0 ^= other.lock0;
        lock1 ^= other.lock1;
    }
    void Xor(const ZobristStruct& a, const ZobristStruct& b) {
        key ^= a.key ^ b.key;
        lock0 ^= a.lock0 ^ b.lock0;
        lock1 ^= a.lock1 ^ b.lock1;
    }
};

}  // namespace ChessData
