// CChosenAnalysis: the analysis of the 分析 panel and of the game review by the
// engine program the player chose for analysis (引擎角色), with the built-in
// engine standing by. Lines are cut before a move that is illegal in our rules.
// A program that cannot start, exits, answers nonsense, gives a line whose first
// move is illegal, or says nothing - no thinking line within kFirstLineMs of a live analysis, no
// line at all for a timed one - is stopped, and the built-in engine analyses
// from then on (the live analysis goes on from the same position); TakeNotice
// gives the prompt that says why once.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "Analysis/AnalysisSource.h"
#include "Data/Settings.h"
#include "Engines/ExternalAnalysis.h"

namespace board {

class CChosenAnalysis : public analysis::IAnalysisSource {
public:
    explicit CChosenAnalysis(const datamanager::ExternalEngine& engine);
    ~CChosenAnalysis() override;

    std::string Name() const override;
    void Start(const Chess::PositionStruct& pos, analysis::LineCallback onLine) override;
    void Stop() override;
    analysis::AnalysisLine AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                      const std::atomic<bool>* cancel) override;
    analysis::AnalysisLine AnalyseWithin(const Chess::PositionStruct& pos, const analysis::ThinkLimit& limit,
                                         const std::atomic<bool>* cancel) override;
    // Main thread: notices a live analysis that failed (and hands it to the
    // built-in engine); true once with the prompt after a failure.
    bool TakeNotice(std::string& text) override;

    bool HasFailed() const;

    // How long a live analysis may go without a single thinking line.
    static constexpr int kFirstLineMs = 10000;

private:
    void FailOver(const char* text);

    const std::string m_name;
    std::unique_ptr<engines::CExternalAnalysis> m_external;
    std::unique_ptr<analysis::IAnalysisSource> m_builtIn;
    // The live analysis, to start again on the built-in engine.
    std::unique_ptr<Chess::PositionStruct> m_livePos;
    analysis::LineCallback m_liveOnLine;
    std::chrono::steady_clock::time_point m_liveSince;
    // What the live analysis's thread saw: a line, a line whose first move is illegal.
    struct LiveState {
        std::atomic<bool> sawLine{false};
        std::atomic<bool> illegal{false};
    };
    std::shared_ptr<LiveState> m_live;
    mutable std::mutex m_mutex;
    bool m_failed = false;
    std::string m_notice;
};

// The source of the analysis role: null for the built-in engine (the panel's default).
std::unique_ptr<analysis::IAnalysisSource> MakeChosenAnalysis(const datamanager::EngineRoles& roles);

}  // namespace board
