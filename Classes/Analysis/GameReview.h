// The review of a whole game: every position analysed in turn, every move
// classed by how much it cost the side that played it in winning chances
// (so that the noise of a position long lost is no blunder), the better move
// where it was not the best, a count per side, and the annotations that keep
// the review in the record ("[%eval V]" comments and the NAGs $6, $2, $4).
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "Analysis/AnalysisSource.h"
#include "Pgn/PGNFile.h"

namespace analysis {

enum class MoveClass { kGood, kInaccuracy, kMistake, kBlunder };
constexpr int kMoveClassCount = 4;

// "好棋", "缓着", "失误", "败着" (UTF-8).
const char* MoveClassName(MoveClass moveClass);
// The move list's mark after a move: "", "?!", "?", "??".
const char* MoveClassGlyph(MoveClass moveClass);
// The record's mark for a class: 0 (none), 6, 2, 4; and back (unknown NAGs: kGood).
int MoveClassNag(MoveClass moveClass);
MoveClass MoveClassOfNag(int nag);

// How long the review thinks on each position: about 0.2 s, 1 s and 3 s. The
// built-in engine counts the nodes that take on a desktop machine (bench
// bench_review_budget), so that a record gets the same review on any
// machine, however busy; an engine program thinks for the time.
enum class ReviewStrength { kQuick, kNormal, kDeep };
ThinkLimit ReviewThinkLimit(ReviewStrength strength);

struct ReviewedMove {
    MoveClass moveClass = MoveClass::kGood;
    double loss = 0;  // winning chance the mover gave away, 0..1
    int better = 0;   // the engine's move in its place when the move was marked, else 0
};

struct GameReview {
    std::vector<AnalysisLine> positions;  // before each move, and after the last
    std::vector<ReviewedMove> moves;      // one per move
    int firstMover = 0;                   // 0 Red, 1 Black

    // Who played move `ply` (0-based).
    int Mover(int ply) const { return (firstMover + ply) % 2; }
    // How many moves of `side` fell in each class, indexed by MoveClass.
    std::vector<int> Counts(int side) const;
};

// Classes the moves from the lines of the positions before and after each one
// (`review.positions`, one more than `playedMoves`).
void ClassifyMoves(const std::vector<int>& playedMoves, GameReview* review);

// Reports after each position analysed: positions done and in all, and the line.
using ReviewProgress = std::function<void(int done, int total, const AnalysisLine& line)>;

// Analyses every position of the record within `limit` each and classes the
// moves. False, with the review incomplete, when `cancel` was set.
bool ReviewGame(const pgn::PGNFile& record, IAnalysisSource& source, const ThinkLimit& limit,
                const std::atomic<bool>* cancel, const ReviewProgress& progress, GameReview* review);

// Puts the review into the record: "[%eval V]" in the comment after each move
// (other comment text kept) and the class's NAG in place of any earlier one.
void AnnotateRecord(const GameReview& review, pgn::PGNFile* record);

// The class the record's NAGs give its `ply`-th move (1-based): kGood without one.
MoveClass RecordMoveClass(const pgn::PGNFile& record, int ply);

// The `index`-th move's text (0-based, UTF-8) with the mark of its class after it
// ("车１平２??"), as the move lists show it.
std::string MarkedMoveText(const pgn::PGNFile& record, size_t index);

// The review as a record annotated by AnnotateRecord keeps it: evaluations
// from the comments (a move without one keeps the one before), classes from
// the NAGs; no better moves. False when no move carries an evaluation.
bool ReviewFromRecord(const pgn::PGNFile& record, GameReview* review);

}  // namespace analysis
