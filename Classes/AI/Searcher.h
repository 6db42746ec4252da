// What every search configuration of the engine provides (private to the
// engine library). The engine object does what all configurations share: the
// lock, its copy of the position, the book, the single-reply shortcut, and
// the iterative deepening under the limits with a report per iteration. A
// configuration owns its tables and searches one iteration at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "AI/AiPlayer.h"
#include "AI/Rand48.h"
#include "AI/SearchClock.h"
#include "Chess/Position.h"

namespace ai_Chess {

class CSearcher {
public:
    virtual ~CSearcher() = default;

    // Starts a search of `pos` (kept until the next Begin) from empty tables:
    // `firstMove` is the best move until an iteration finds one, `depthLimit`
    // the deepest distance, `budget` counts the nodes and says when the search
    // unwinds (a stop, the clock, the node limit), and `random` is the source
    // of the root's jitter.
    virtual void Begin(Chess::PositionStruct& pos, int firstMove, int depthLimit, SearchBudget& budget,
                       CRand48& random) = 0;
    // One iteration to `depth` plies from the root; its score, which is
    // unfinished if the stop flag was set meanwhile.
    virtual int SearchRoot(int depth) = 0;
    // The move the search would play now: of the last iteration, or a root
    // move of a stopped one that was searched to the end.
    virtual int BestMove() const = 0;
    // The expected line from the root, BestMove first; the position is left as it was.
    virtual void PrincipalVariation(MoveLine& line) = 0;
    // Forgets what earlier searches learnt (a new game begins).
    virtual void Forget() {}
    // Whether an iteration to `depth` scored `score` ends the deepening: by
    // default once it is a forced win. A lost score does not end it: lines end
    // at their first repetition inside the tree, and a deeper search may find a way out.
    virtual bool Settled(int score, int /*depth*/) const { return score > WIN_VALUE; }
};

// The configuration's searcher with its tables, or null without the memory for them.
std::unique_ptr<CSearcher> MakeSearcher(SearchStyle style);

}  // namespace ai_Chess
