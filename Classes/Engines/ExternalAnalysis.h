// CExternalAnalysis: an engine program as an analysis source (the analysis
// panel, the game review, `zeroduz-pgn analyse --engine`). It is told the game
// of the position (where its move list starts and the moves since), searches
// without a limit until stopped, and its thinking lines (UCI and UCCI "info",
// xboard's thinking output) become analysis lines from Red's side. The program
// starts with the first analysis and ends with the source.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "Analysis/AnalysisSource.h"
#include "Engines/EngineClient.h"

namespace engines {

class CExternalAnalysis : public analysis::IAnalysisSource {
public:
    // `spec` names the program, its protocol and options; its search command is set here.
    explicit CExternalAnalysis(EngineSpec spec);
    ~CExternalAnalysis() override;

    std::string Name() const override { return m_name; }
    void Start(const Chess::PositionStruct& pos, analysis::LineCallback onLine) override;
    void Stop() override;
    analysis::AnalysisLine AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                      const std::atomic<bool>* cancel) override;

    // Why the last analysis ended early (kNone while the engine answered as asked).
    Failure LastFailure() const { return m_failure; }

private:
    // Runs one search of `pos` for up to `ms`, each line to `onLine`; the last line.
    analysis::AnalysisLine Analyse(const Chess::PositionStruct& pos, long ms, const std::atomic<bool>* stop,
                                   const analysis::LineCallback& onLine);

    const std::string m_name;
    std::unique_ptr<EngineClient> m_client;
    std::string m_startFen;
    std::mutex m_clientMutex;  // one search at a time
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<Failure> m_failure{Failure::kNone};
};

// Thinking from the side to move's view as an analysis line from Red's side.
analysis::AnalysisLine LineFromThinking(const Thinking& thinking, int sideToMove);

}  // namespace engines
