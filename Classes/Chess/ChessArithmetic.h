// The process-wide read-only tables of the rules core: board and palace masks,
// step-legality and horse-leg tables, the constant direction tables, the start
// position and the position-key tables.
#pragma once

#include <atomic>
#include <cstdint>

#include "Chess/ChessData.h"

namespace Chess {

extern const int KingDelta[4];
extern const int AdvisorDelta[4];
extern const int KnightDelta[8];       // pairs per KingDelta entry (the leg)
extern const int KnightCheckDelta[8];  // pairs per AdvisorDelta entry (the leg of an attacking horse)
extern const uint8_t StartBoard[256];

struct ZobristTables {
    ChessData::ZobristStruct side;
    ChessData::ZobristStruct pieces[14][256];  // row pc - 8 for Red, pc - 9 for Black
};

// The shared tables: created on first use (normally on the main thread before
// any worker) and kept for the life of the process; atomic so a first use from a
// worker is still safe.
class CChessArithmetic;
extern std::atomic<CChessArithmetic*> g_pChessArti;

class CChessArithmetic {
public:
    // Inline because every piece placement asks for the tables; only the first
    // call takes the slow path that creates them.
    static CChessArithmetic* ShareChessAri() {
        CChessArithmetic* p = g_pChessArti.load(std::memory_order_acquire);
        return p != nullptr ? p : CreateShared();
    }
    static void Release();

    void Init();
    void InitZobrist();

    uint8_t inBoard[256];
    uint8_t inFort[256];
    uint8_t legalSpan[512];
    int8_t knightPin[512];
    ZobristTables* zobrist;

    // Key row of a piece code (8..14 Red, 16..22 Black).
    static int KeyRow(int pc) { return pc - 8 - (pc >> 4); }

private:
    static CChessArithmetic* CreateShared();
    CChessArithmetic();
    ~CChessArithmetic();
    CChessArithmetic(const CChessArithmetic&) = delete;
    CChessArithmetic& operator=(const CChessArithmetic&) = delete;
};

}  // namespace Chess
