// Constant tables of the rules core and the shared table object that holds the
// precomputed geometry and the position-key tables.
#include "Chess/ChessArithmetic.h"

#include <mutex>

namespace Chess {

using namespace ChessData;

// Turns direction offsets into lookup tables, so that testing a step costs an array read, and
// fills the position-key tables from a repeatable byte stream. CreateShared runs Init and
// InitZobrist before it publishes the object, and readers then use it without locking. The order
// of the offsets matters: the generator's directions 0 to 3 index KingDelta, and the horse tables
// are paired with the entries of KingDelta and AdvisorDelta.
const int KingDelta[4] = {-16, -1, 1, 16};
const int AdvisorDelta[4] = {-17, -15, 15, 17};
// Entries 2i and 2i + 1 share leg KingDelta[i]: -18 and 14 both go two files left, so both are
// blocked at -1.
const int KnightDelta[8] = {-33, -31, -18, 14, -14, 18, 31, 33};
// Seen from the attacked square: horses at -33 and -18 are both blocked at -17, the square
// diagonally next to the target.
const int KnightCheckDelta[8] = {-33, -18, -31, -14, 14, 31, 18, 33};

const uint8_t StartBoard[256] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  20, 19, 18, 17, 16, 17, 18, 19, 20, 0,  0,  0,  0,   // rank 3
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  21, 0,  0,  0,  0,  0,  21, 0,  0,  0,  0,  0,   // rank 5
    0,  0,  0,  22, 0,  22, 0,  22, 0,  22, 0,  22, 0,  0,  0,  0,   // rank 6
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  14, 0,  14, 0,  14, 0,  14, 0,  14, 0,  0,  0,  0,   // rank 9
    0,  0,  0,  0,  13, 0,  0,  0,  0,  0,  13, 0,  0,  0,  0,  0,   // rank 10
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  12, 11, 10, 9,  8,  9,  10, 11, 12, 0,  0,  0,  0,   // rank 12
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   //
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};

namespace {

std::mutex g_createMutex;

}  // namespace

std::atomic<CChessArithmetic*> g_pChessArti{nullptr};

CChessArithmetic::CChessArithmetic() : zobrist(new ZobristTables()) {}

CChessArithmetic::~CChessArithmetic() { delete zobrist; }

CChessArithmetic* CChessArithmetic::CreateShared() {
    std::lock_guard<std::mutex> lock(g_createMutex);
    // Tested again under the lock, since another thread may have created the tables while this one
    // waited.
    CChessArithmetic* p = g_pChessArti.load(std::memory_order_relaxed);
    if (!p) {
        p = new CChessArithmetic();
        p->Init();
        p->InitZobrist();
        // The release store pairs with the acquire load in ShareChessAri, so a thread that sees
        // the pointer also sees the filled tables.
        g_pChessArti.store(p, std::memory_order_release);
    }
    return p;
}

void CChessArithmetic::Release() {
    std::lock_guard<std::mutex> lock(g_createMutex);
    // Pointers obtained earlier dangle after this; the next ShareChessAri call builds new tables.
    delete g_pChessArti.exchange(nullptr);
}

void CChessArithmetic::Init() {
    for (int sq = 0; sq < 256; ++sq) {
        const int r = RankOf(sq), f = FileOf(sq);
        inBoard[sq] = r >= kRankTop && r <= kRankBottom && f >= kFileLeft && f <= kFileRight;
        inFort[sq] = f >= 6 && f <= 8 && ((r >= 3 && r <= 5) || (r >= 10 && r <= 12));
    }
    // Indexed by destination - source + 256, which keeps negative differences in range; 0 means no
    // such step.
    for (int i = 0; i < 512; ++i) {
        legalSpan[i] = 0;
        knightPin[i] = 0;
    }
    for (int i = 0; i < 4; ++i) {
        legalSpan[KingDelta[i] + 256] = 1;
        legalSpan[AdvisorDelta[i] + 256] = 2;
        // An elephant goes two diagonal steps: -17 doubled is -34, so entry 222 holds 3.
        legalSpan[AdvisorDelta[i] * 2 + 256] = 3;
        for (int j = 0; j < 2; ++j) knightPin[KnightDelta[i * 2 + j] + 256] = static_cast<int8_t>(KingDelta[i]);
    }
}

void CChessArithmetic::InitZobrist() {
    RC4Struct rc4;
    rc4.InitZero();
    // The drawing order is part of the key values: changing it would change every key and no
    // longer match an opening book built on them.
    zobrist->side.InitRC4(rc4);
    for (int row = 0; row < 14; ++row)
        for (int sq = 0; sq < 256; ++sq) zobrist->pieces[row][sq].InitRC4(rc4);
}

}  // namespace Chess

namespace ChessData {

void RC4Struct::InitZero() {
    x = y = 0;
    for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i]) & 255;
        uint8_t t = s[i];
        s[i] = s[j];
        s[j] = t;
    }
}

uint8_t RC4Struct::NextByte() {
    x = (x + 1) & 255;
    y = (y + s[x]) & 255;
    uint8_t t = s[x];
    s[x] = s[y];
    s[y] = t;
    return s[(s[x] + s[y]) & 255];
}

uint32_t RC4Struct::NextLong() {
    // Separate initialisers run left to right, which fixes the byte order; bytes 1, 2, 3, 4 give
    // 0x04030201.
    uint32_t b0 = NextByte(), b1 = NextByte(), b2 = NextByte(), b3 = NextByte();
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

}  // namespace ChessData
