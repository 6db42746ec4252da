// The game review: analysing the positions, classing the moves, and keeping
// the result in the record's comments and NAGs.
#include "Analysis/GameReview.h"

#include <algorithm>

#include "Analysis/Evaluation.h"

namespace analysis {

namespace {

// Winning chance (0..1) a move may give away and still be of each class: a
// pawn lost in a level game is an inaccuracy, a horse a blunder.
constexpr double kInaccuracyLoss = 0.06;
constexpr double kMistakeLoss = 0.12;
constexpr double kBlunderLoss = 0.20;

// Tested from the heaviest class down, with inclusive bounds: a loss of exactly 0.12 is a mistake,
// 0.0987 an inaccuracy. Reversing the tests would make every marked move an inaccuracy.
MoveClass ClassOfLoss(double loss) {
    if (loss >= kBlunderLoss) return MoveClass::kBlunder;
    if (loss >= kMistakeLoss) return MoveClass::kMistake;
    if (loss >= kInaccuracyLoss) return MoveClass::kInaccuracy;
    return MoveClass::kGood;
}

// The built-in engine's nodes in each strength's time, measured by
// bench_review_budget.
constexpr uint64_t kQuickNodes = 800000;
constexpr uint64_t kNormalNodes = 4000000;
constexpr uint64_t kDeepNodes = 11000000;

// AnnotateRecord replaces the NAGs in this range and leaves the others on the move alone.
bool IsMoveAssessmentNag(int nag) {
    return nag >= 1 && nag <= 6;
}

}  // namespace

const char* MoveClassName(MoveClass moveClass) {
    switch (moveClass) {
        case MoveClass::kInaccuracy:
            return "缓着";
        case MoveClass::kMistake:
            return "失误";
        case MoveClass::kBlunder:
            return "败着";
        case MoveClass::kGood:
            break;
    }
    return "好棋";
}

const char* MoveClassGlyph(MoveClass moveClass) {
    switch (moveClass) {
        case MoveClass::kInaccuracy:
            return "?!";
        case MoveClass::kMistake:
            return "?";
        case MoveClass::kBlunder:
            return "??";
        case MoveClass::kGood:
            break;
    }
    return "";
}

// 0 tells AnnotateRecord to write no NAG.
int MoveClassNag(MoveClass moveClass) {
    switch (moveClass) {
        case MoveClass::kInaccuracy:
            return 6;
        case MoveClass::kMistake:
            return 2;
        case MoveClass::kBlunder:
            return 4;
        case MoveClass::kGood:
            break;
    }
    return 0;
}

// The assessments 1, 3 and 5 have no class of their own and read as kGood.
MoveClass MoveClassOfNag(int nag) {
    switch (nag) {
        case 6:
            return MoveClass::kInaccuracy;
        case 2:
            return MoveClass::kMistake;
        case 4:
            return MoveClass::kBlunder;
        default:
            return MoveClass::kGood;
    }
}

// Both limits are filled in and the source picks: for kNormal, CEngineAnalysis searches 4000000
// nodes and ignores the 1000 ms.
ThinkLimit ReviewThinkLimit(ReviewStrength strength) {
    ThinkLimit limit;
    switch (strength) {
        case ReviewStrength::kQuick:
            limit.ms = 200;
            limit.nodes = kQuickNodes;
            break;
        case ReviewStrength::kNormal:
            limit.ms = 1000;
            limit.nodes = kNormalNodes;
            break;
        case ReviewStrength::kDeep:
            limit.ms = 3000;
            limit.nodes = kDeepNodes;
            break;
    }
    return limit;
}

std::vector<int> GameReview::Counts(int side) const {
    // The class's enum value is the index, so kMoveClassCount must grow with MoveClass or the
    // increment below writes past the end.
    std::vector<int> counts(kMoveClassCount, 0);
    for (size_t ply = 0; ply < moves.size(); ++ply) {
        if (Mover(static_cast<int>(ply)) == side) ++counts[static_cast<int>(moves[ply].moveClass)];
    }
    return counts;
}

// The caller must have set positions and firstMover. With Red to move, a fall from 0 to -100
// centipawns takes the chance from 0.50 to 0.40, an inaccuracy; from +1000 to +900 it loses under
// 0.01 and stays good.
void ClassifyMoves(const std::vector<int>& playedMoves, GameReview* review) {
    review->moves.assign(playedMoves.size(), ReviewedMove());
    // Moves without a position after them keep the default, kGood with no loss.
    for (size_t ply = 0; ply < playedMoves.size() && ply + 1 < review->positions.size(); ++ply) {
        const AnalysisLine& before = review->positions[ply];
        const AnalysisLine& after = review->positions[ply + 1];
        const bool red = review->Mover(static_cast<int>(ply)) == 0;
        // Lines are from Red's side, so Black's chance is the complement; without the turn,
        // Black's good moves would count as losses.
        const double chanceBefore = red ? RedWinningChance(before) : 1 - RedWinningChance(before);
        const double chanceAfter = red ? RedWinningChance(after) : 1 - RedWinningChance(after);
        const int best = before.pv.empty() ? 0 : before.pv[0];
        ReviewedMove& reviewed = review->moves[ply];
        // The two lines come from separate searches, and the later one may rate the mover higher;
        // such a gain counts as no loss.
        reviewed.loss = std::max(0.0, chanceBefore - chanceAfter);
        // The engine's own move costs nothing: what it seems to lose is the
        // next search seeing further.
        if (best == playedMoves[ply]) continue;
        reviewed.moveClass = ClassOfLoss(reviewed.loss);
        if (reviewed.moveClass != MoveClass::kGood) reviewed.better = best;
    }
}

bool ReviewGame(const pgn::PGNFile& record, IAnalysisSource& source, const ThinkLimit& limit,
                const std::atomic<bool>* cancel, const ReviewProgress& progress, GameReview* review) {
    const std::vector<int>& played = record.manual.moves;
    // A game of n moves has n + 1 positions, the last one being needed to judge the last move.
    const int total = static_cast<int>(played.size()) + 1;
    review->positions.clear();
    review->moves.clear();
    review->firstMover = record.FirstMover();
    Chess::PositionStruct pos;
    for (int ply = 0; ply < total; ++ply) {
        if (cancel != nullptr && *cancel) return false;
        record.PositionAfter(ply, &pos);
        AnalysisLine line;
        // A position without a legal move gets its result directly, as there is nothing to search.
        if (!GameOverLine(pos, &line)) line = source.AnalyseWithin(pos, limit, cancel);
        // Asked again after the search, because a cancelled search returns early and its line must
        // not enter the review.
        if (cancel != nullptr && *cancel) return false;
        review->positions.push_back(line);
        if (progress) progress(ply + 1, total, line);
    }
    ClassifyMoves(played, review);
    return true;
}

void AnnotateRecord(const GameReview& review, pgn::PGNFile* record) {
    pgn::PGNChessManual& manual = record->manual;
    // The record and the review may differ in length; only moves present in both are annotated.
    // The review must also hold the position after each of them.
    const int plies = std::min(static_cast<int>(review.moves.size()), manual.moveCount);
    for (int ply = 1; ply <= plies; ++ply) {
        // Comments are keyed by the move just played, so move 1 takes positions[1] but its class
        // from moves[0]. Key 0, the starting position's comment, is left as it is.
        const std::string comment = WithPgnEval(manual.comments[ply], PgnEvalValue(review.positions[ply]));
        if (comment.empty()) {
            // The lookup above creates an entry for a move that had no comment, so an empty result
            // is removed again.
            manual.comments.erase(ply);
        } else {
            manual.comments[ply] = comment;
        }
        std::vector<int>& nags = manual.nags[ply];
        // Earlier assessments go first, even when the new class is kGood, so that annotating twice
        // does not pile up marks.
        nags.erase(std::remove_if(nags.begin(), nags.end(), IsMoveAssessmentNag), nags.end());
        const int nag = MoveClassNag(review.moves[ply - 1].moveClass);
        if (nag != 0) nags.insert(nags.begin(), nag);
        if (nags.empty()) manual.nags.erase(ply);
    }
}

MoveClass RecordMoveClass(const pgn::PGNFile& record, int ply) {
    const auto nags = record.manual.nags.find(ply);
    if (nags == record.manual.nags.end()) return MoveClass::kGood;
    // The first assessment NAG decides, and NAGs of other kinds before it are passed over.
    for (int nag : nags->second) {
        if (IsMoveAssessmentNag(nag)) return MoveClassOfNag(nag);
    }
    return MoveClass::kGood;
}

std::string MarkedMoveText(const pgn::PGNFile& record, size_t index) {
    // Texts are indexed from 0, NAGs by move number from 1.
    const MoveClass moveClass = RecordMoveClass(record, static_cast<int>(index) + 1);
    return record.ToUTF8(record.manual.moveTexts[index]) + MoveClassGlyph(moveClass);
}

bool ReviewFromRecord(const pgn::PGNFile& record, GameReview* review) {
    const pgn::PGNChessManual& manual = record.manual;
    review->firstMover = record.FirstMover();
    review->positions.assign(1, AnalysisLine());
    review->moves.assign(manual.moves.size(), ReviewedMove());
    const auto start = manual.comments.find(0);
    // Without a readable command the starting line keeps its default, a level score.
    bool anyEval = start != manual.comments.end() && ReadPgnEval(start->second, &review->positions[0]);
    for (int ply = 1; ply <= static_cast<int>(manual.moves.size()); ++ply) {
        // Starts from the line before, which ReadPgnEval leaves untouched when it fails. A gap
        // therefore shows no jump in the evaluation.
        AnalysisLine line = review->positions.back();
        line.pv.clear();
        const auto comment = manual.comments.find(ply);
        if (comment != manual.comments.end() && ReadPgnEval(comment->second, &line)) anyEval = true;
        review->positions.push_back(line);
        review->moves[ply - 1].moveClass = RecordMoveClass(record, ply);
    }
    return anyEval;
}

}  // namespace analysis
