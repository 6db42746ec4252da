// The built-in analysis source: the engine's iterations turned into lines from
// Red's side, on a thread of the source's own.
#include "Analysis/EngineAnalysis.h"

#include <cstdlib>
#include <utility>

namespace analysis {

namespace {

// The engine counts a rook about 200 and a pawn 10 to 40: about 20 to a pawn.
constexpr int kCentipawnsPerUnit = 5;

// The seed of every blocking search's random source (the root's jitter), so
// that a position searched for the same nodes gets the same line.
constexpr long kAnalysisSeed = 1;

// No search goes deeper than its depth limit, so a mate scores within that
// many plies of the mate value; repetition values stay below.
constexpr int kMateFloor = ai_Chess::MATE_VALUE - ai_Chess::kMaxSearchDepth;

}  // namespace

AnalysisLine LineFromReport(const ai_Chess::SearchReport& report, int sideToMove) {
    AnalysisLine line;
    line.depth = report.depth;
    line.nodes = report.nodes;
    line.pv.assign(report.pv.begin(), report.pv.end());
    const int forMover = report.score;
    if (std::abs(forMover) >= kMateFloor) {
        const int moves = (ai_Chess::MATE_VALUE - std::abs(forMover) + 1) / 2;
        const bool moverWins = forMover > 0;
        const bool redWins = moverWins == (sideToMove == 0);
        line.mate = redWins ? moves : -moves;
        line.scoreCp = redWins ? kMateCp : -kMateCp;
    } else {
        const int cp = forMover * kCentipawnsPerUnit;
        line.scoreCp = sideToMove == 0 ? cp : -cp;
    }
    return line;
}

CEngineAnalysis::CEngineAnalysis() : engine_(new ai_Chess::CAiPlayer(std::string())) {}

CEngineAnalysis::~CEngineAnalysis() {
    Stop();
}

std::string CEngineAnalysis::Name() const {
    return "ZERoduz";
}

void CEngineAnalysis::Start(const Chess::PositionStruct& pos, LineCallback onLine) {
    std::lock_guard<std::mutex> lock(startStop_);
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    stop_ = false;
    running_ = true;
    auto copy = std::make_shared<Chess::PositionStruct>();
    copy->CopyFrom(pos);
    worker_ = std::thread([this, copy, onLine = std::move(onLine)] {
        ai_Chess::SearchLimits limits;
        limits.useBook = false;
        limits.stop = &stop_;
        const int side = copy->side;
        engine_->SearchMain(*copy, limits, [&](const ai_Chess::SearchReport& report) {
            if (!stop_ && onLine) onLine(LineFromReport(report, side));
        });
        running_ = false;
    });
}

void CEngineAnalysis::Stop() {
    std::lock_guard<std::mutex> lock(startStop_);
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    running_ = false;
}

AnalysisLine CEngineAnalysis::AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                         const std::atomic<bool>* cancel) {
    ThinkLimit limit;
    limit.ms = ms;
    return AnalyseWithin(pos, limit, cancel);
}

AnalysisLine CEngineAnalysis::AnalyseWithin(const Chess::PositionStruct& pos, const ThinkLimit& limit,
                                            const std::atomic<bool>* cancel) {
    ai_Chess::SearchLimits limits;
    limits.useBook = false;
    if (limit.nodes > 0) {
        limits.nodes = limit.nodes;
    } else {
        limits.timeMs = limit.ms > 0 ? limit.ms : 1;
    }
    limits.stop = cancel;
    engine_->Seed(kAnalysisSeed);
    const ai_Chess::SearchResult result = engine_->SearchMain(pos, limits);
    AnalysisLine line = LineFromReport(result.last, pos.side);
    if (line.pv.empty() && result.move != 0) line.pv.push_back(result.move);
    return line;
}

}  // namespace analysis
