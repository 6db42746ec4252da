// The classic search configuration (private to the engine library): PVS at the
// root with a small random jitter, alpha-beta with null move, check extension
// and a direct-mapped hash table, and a capture search at the horizon.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "AI/MoveSort.h"
#include "AI/Searcher.h"

namespace ai_Chess {

constexpr int JITTER_LIMIT = 9799;  // root scores inside +-this get the random jitter
constexpr int LOST_BY_RULE = 1 - MATE_VALUE;  // a root move that loses the game at once by repetition
constexpr int NULL_REDUCTION = 3;

constexpr int kHashBits = 20;
constexpr int kHashSize = 1 << kHashBits;
constexpr int kHashMask = kHashSize - 1;

enum HashFlag { HASH_ALPHA = 1, HASH_BETA = 2, HASH_PV = 3 };

struct HashStruct {
    uint8_t depth;
    uint8_t flag;
    int16_t value;
    uint16_t move;
    uint32_t lock0;
    uint32_t lock1;
};

// Everything the search writes, allocated once per searcher and cleared per search.
struct WorkAreaStruct {
    int bestMove;
    OrderingTables ordering;
    HashStruct hashTable[kHashSize];
};

class CClassicSearch final : public CSearcher {
public:
    // Null without the memory for its work area.
    static std::unique_ptr<CClassicSearch> Create();

    void Begin(Chess::PositionStruct& pos, int firstMove, int depthLimit, SearchBudget& budget,
               CRand48& random) override;
    int SearchRoot(int rootDepth) override;
    int BestMove() const override { return workArea->bestMove; }
    void PrincipalVariation(MoveLine& line) override;

    int SearchFull(int alpha, int beta, int depthLeft, bool noNull);

private:
    explicit CClassicSearch(std::unique_ptr<WorkAreaStruct> area) : workArea(std::move(area)) {}

    int ProbeHash(int alpha, int beta, int depthLeft, int& move);
    void RecordHash(int flag, int value, int depthLeft, int move);
    int SearchQuiesc(int alpha, int beta);
    int QuiescChildWithoutMove(int mv, const Chess::TreeMove& probe, int childBeta) const;
    int SearchQuiescChild(int mv, const Chess::TreeMove& probe, int alpha, int beta);
    bool AtHorizon() const;
    void PrefetchEntry(int mv) const;
    void UpdateHistoryAndKillers(int move, int depthLeft);
    bool Stopped() const { return budget->Stopped(); }

    std::unique_ptr<WorkAreaStruct> workArea;
    Chess::PositionStruct* position = nullptr;
    int depth = 1;
    SearchBudget* budget = nullptr;
    CRand48* random = nullptr;
};

}  // namespace ai_Chess
