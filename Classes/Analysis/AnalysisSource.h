// What the analysis panel and the game review ask of an engine, whichever it
// is: the built-in one (EngineAnalysis.h) or an external program. A source
// analyses one position at a time and reports after every completed iteration.
//
//     source.Start(pos, [](const analysis::AnalysisLine& line) { ... });  // on the source's thread
//     source.Stop();                        // returns once no report can come any more
//     analysis::AnalysisLine l = source.AnalyseFor(pos, 1000, &cancel);  // blocking, for a time
//     l = source.AnalyseWithin(pos, analysis::ThinkLimit{200, 800000}, &cancel);  // the review's
//
// Scores are from Red's side whoever is to move, in centipawns (a pawn is
// 100), so that every source reads the same; a forced mate is given in moves.
// The caller sees positions with at least one legal move only (see
// GameOverLine in Evaluation.h for the others).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Chess/Position.h"

namespace analysis {

// The score of a position that is won by force, whatever the distance.
constexpr int kMateCp = 100000;

// An engine's view of a position after a completed iteration.
struct AnalysisLine {
    int depth = 0;        // plies of the iteration; 0: nothing completed yet
    int scoreCp = 0;      // Red's side; +-kMateCp when the position is won by force
    int mate = 0;         // moves to the forced mate: > 0 Red mates, < 0 Black mates, 0 none found
    std::vector<int> pv;  // the expected line, its best move first (may be empty)
    uint64_t nodes = 0;
};

// How long a review thinks on one position. A source that counts its nodes
// exactly (the built-in engine) searches `nodes` when it is not 0: the same
// line on every machine, in every run, however busy the machine is. Any other
// source thinks for `ms`.
struct ThinkLimit {
    long ms = 0;
    uint64_t nodes = 0;
};

// Called on the source's own thread; it should only hand the line on.
using LineCallback = std::function<void(const AnalysisLine&)>;

class IAnalysisSource {
public:
    virtual ~IAnalysisSource() = default;
    // Who analyses (UTF-8), for the panel.
    virtual std::string Name() const = 0;
    // Starts analysing `pos` until Stop (an analysis already running is stopped
    // first); `onLine` gets every completed iteration.
    virtual void Start(const Chess::PositionStruct& pos, LineCallback onLine) = 0;
    // Ends the analysis at once; after it returns `onLine` is not called again.
    virtual void Stop() = 0;
    // Analyses `pos` for about `ms` milliseconds (or until `cancel` is set) and
    // gives the last completed iteration. Not while Start's analysis runs.
    virtual AnalysisLine AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                    const std::atomic<bool>* cancel) = 0;
    // As AnalyseFor, within `limit` (see ThinkLimit); by default for its time.
    virtual AnalysisLine AnalyseWithin(const Chess::PositionStruct& pos, const ThinkLimit& limit,
                                       const std::atomic<bool>* cancel) {
        return AnalyseFor(pos, limit.ms, cancel);
    }
    // On the caller's (main) thread, asked now and then: true once with a
    // prompt for the player when the source changed who analyses (an engine
    // program that failed, the built-in engine taking over); Name follows.
    virtual bool TakeNotice(std::string& text) {
        (void)text;
        return false;
    }
};

}  // namespace analysis
