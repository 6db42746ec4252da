// The strong search configuration (private to the engine library), the one of
// the top and the custom level: principal-variation search with aspiration
// windows, a capture search at every leaf (pruned by static exchange), late
// move reductions, futility and reverse-futility pruning, null move with a
// verification search at high depth, check extension, and move ordering by
// hash move, exchange-sorted captures with their history, killers, counter
// moves and history. Its hash table (buckets that keep the deeper entries and
// age the old ones) and its ordering tables outlive a search: what one move's
// search learnt serves the next move of the game. The iteration depth is not
// the ply horizon: extensions and capture searches go as deep as they need.
#pragma once

#include <cstdint>
#include <memory>

#include "AI/Searcher.h"

namespace ai_Chess {

constexpr int kStrongMaxPly = 128;

struct StrongHashEntry {
    uint32_t lock0;
    uint32_t lock1;
    uint16_t move;
    int16_t value;
    int16_t eval;
    uint8_t depth;
    uint8_t flagAge;  // bound in the low two bits (0: empty), search generation above
};

constexpr int kStrongBucketEntries = 4;
struct alignas(64) StrongHashBucket {
    StrongHashEntry entries[kStrongBucketEntries];
};

constexpr int kStrongHashBits = 18;  // 16 MB
constexpr int kStrongBuckets = 1 << kStrongHashBits;

// Everything the search learns, kept from one search to the next.
struct StrongTables {
    StrongHashBucket hash[kStrongBuckets];
    int history[2][65536];           // quiet moves by side and 16-bit move
    int captureHistory[24][256][8];  // by moving piece, destination and type taken
    uint16_t counterMoves[24][256];  // by the piece and destination of the move answered
    int killers[kStrongMaxPly][2];
    int staticEval[kStrongMaxPly];
};

class CStrongSearch final : public CSearcher {
public:
    // Null without the memory for its tables.
    static std::unique_ptr<CStrongSearch> Create();

    void Begin(Chess::PositionStruct& pos, int firstMove, int depthLimit, SearchBudget& budget,
               CRand48& random) override;
    int SearchRoot(int rootDepth) override;
    int BestMove() const override { return bestMove_; }
    void PrincipalVariation(MoveLine& line) override;
    // A mate found by a reduced and pruned tree may not be the quickest: the
    // deepening goes on until the iterations reach as deep as the mate. A lost
    // score never ends it (see CSearcher::Settled).
    bool Settled(int score, int depth) const override;
    void Forget() override;

private:
    explicit CStrongSearch(std::unique_ptr<StrongTables> tables) : t_(std::move(tables)) {}

    struct Probe {
        const StrongHashEntry* entry = nullptr;
        int move = 0;
        int value = 0;
        int depth = -1;
        int flag = 0;
    };

    int Search(int alpha, int beta, int depth, bool cutNode);
    int Quiesce(int alpha, int beta);
    bool ProbeHash(Probe& probe) const;
    void RecordHash(int flag, int value, int depth, int move, int eval);
    int Evaluate() const;
    int OrderMoves(const int* moves, int count, int hashMove, bool capturesOnly, uint64_t* keyed) const;
    void RewardCutoff(int move, int depth, const int* quiets, int quietCount);
    int& CaptureHistory(int mv);
    bool Stopped() const { return budget_->Stopped(); }

    std::unique_ptr<StrongTables> t_;
    Chess::PositionStruct* pos_ = nullptr;
    SearchBudget* budget_ = nullptr;
    int bestMove_ = 0;
    int rootDepth_ = 1;
    int age_ = 0;
    int lastScore_ = 0;
    bool haveLastScore_ = false;
    int nullVerifyPly_ = -1;  // null move refused from this distance on during a verification
};

}  // namespace ai_Chess
