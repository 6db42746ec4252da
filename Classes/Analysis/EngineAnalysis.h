// The built-in engine as an analysis source: an engine object of its own (no
// opening book: the panel shows what the engine thinks, not what it was told)
// searching on a thread of its own, so the analysis never waits for the
// computer opponent's engine nor makes it wait. A search of a node count
// (AnalyseWithin) answers a position the same way every time: the search
// starts from empty tables and its random source from the same seed.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "AI/AiPlayer.h"
#include "Analysis/AnalysisSource.h"

namespace analysis {

class CEngineAnalysis : public IAnalysisSource {
public:
    CEngineAnalysis();
    ~CEngineAnalysis() override;

    std::string Name() const override;
    void Start(const Chess::PositionStruct& pos, LineCallback onLine) override;
    void Stop() override;
    AnalysisLine AnalyseFor(const Chess::PositionStruct& pos, long ms,
                            const std::atomic<bool>* cancel) override;
    // Searches `limit.nodes` when it is not 0 (then never the clock), else for `limit.ms`.
    AnalysisLine AnalyseWithin(const Chess::PositionStruct& pos, const ThinkLimit& limit,
                               const std::atomic<bool>* cancel) override;

    // True while Start's analysis thread runs (it ends by itself once a mate is proven).
    bool Running() const { return running_; }

private:
    std::unique_ptr<ai_Chess::CAiPlayer> engine_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::mutex startStop_;
};

// The engine's score (side to move's view, its own units) as a line from Red's side.
AnalysisLine LineFromReport(const ai_Chess::SearchReport& report, int sideToMove);

}  // namespace analysis
