// An engine program as an analysis source; see ExternalAnalysis.h.
#include "Engines/ExternalAnalysis.h"

#include <memory>
#include <utility>

namespace engines {

namespace {

// Without a limit: the analysis runs until it is stopped (an xboard engine is
// given an hour a move, a UCCI engine, which may know no "infinite", a depth
// it never reaches).
constexpr long kUnlimitedMs = 24L * 3600 * 1000;

EngineSpec Unlimited(EngineSpec spec) {
    if (spec.protocol == Protocol::kXboard)
        spec.options.push_back("st 3600");
    else
        spec.go = spec.protocol == Protocol::kUcci ? "go depth 99" : "go infinite";
    return spec;
}

}  // namespace

analysis::AnalysisLine LineFromThinking(const Thinking& thinking, int sideToMove) {
    analysis::AnalysisLine line;
    const int sign = sideToMove == 0 ? 1 : -1;
    line.depth = thinking.depth;
    line.pv = thinking.pv;
    line.mate = sign * thinking.mateMoves;
    line.scoreCp = line.mate != 0 ? (line.mate > 0 ? analysis::kMateCp : -analysis::kMateCp)
                                  : sign * thinking.scoreCp;
    return line;
}

CExternalAnalysis::CExternalAnalysis(EngineSpec spec)
    : m_name(spec.name), m_client(MakeProcessClient(Unlimited(std::move(spec)))) {}

CExternalAnalysis::~CExternalAnalysis() {
    Stop();
    std::lock_guard<std::mutex> lock(m_clientMutex);
    m_client->Stop();
}

void CExternalAnalysis::Start(const Chess::PositionStruct& pos, analysis::LineCallback onLine) {
    Stop();
    m_stop.store(false);
    auto copy = std::make_shared<Chess::PositionStruct>();
    copy->CopyFrom(pos);
    m_worker = std::thread([this, copy, onLine = std::move(onLine)] { Analyse(*copy, kUnlimitedMs, &m_stop, onLine); });
}

void CExternalAnalysis::Stop() {
    m_stop.store(true);
    if (m_worker.joinable()) m_worker.join();
}

analysis::AnalysisLine CExternalAnalysis::AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                                     const std::atomic<bool>* cancel) {
    return Analyse(pos, ms, cancel, nullptr);
}

analysis::AnalysisLine CExternalAnalysis::Analyse(const Chess::PositionStruct& pos, long ms,
                                                  const std::atomic<bool>* stop,
                                                  const analysis::LineCallback& onLine) {
    std::lock_guard<std::mutex> lock(m_clientMutex);
    analysis::AnalysisLine last;
    if (!m_client->Running() && !m_client->Start()) {
        m_failure = Failure::kExited;
        return last;
    }
    std::string fen;
    std::vector<int> moves;
    GameLineOf(pos, fen, moves);
    if (fen != m_startFen) {
        m_client->NewGame(fen);
        m_startFen = fen;
    }
    const int side = pos.side;
    m_client->Think(moves, static_cast<int>(ms), [&](const Thinking& thinking) {
        last = LineFromThinking(thinking, side);
        if (onLine) onLine(last);
    }, stop);
    // The end of the time asked for is how a timed analysis ends.
    const Failure failure = m_client->LastFailure();
    m_failure = failure == Failure::kNoAnswer || failure == Failure::kInterrupted ? Failure::kNone : failure;
    return last;
}

}  // namespace engines
