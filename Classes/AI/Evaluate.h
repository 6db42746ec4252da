// The evaluation of the strong search (private to the engine library): the
// piece-square totals the position keeps, plus terms of the whole position
// that the tables cannot see — how freely rooks, horses and cannons move (a
// horse's blocked legs), the safety of each king (attackers near its palace,
// missing advisors and elephants against the attackers left), cannon screens
// and empty-cannon threats, connected advisors and elephants, pawns across the
// river and their advance, rooks on open files, and material whose worth
// changes as the board empties. Every term is a count (Red's minus Black's)
// times a weight, so a least-squares fit of the weights to game results
// (tools/tune) needs only the counts.
#pragma once

#include <array>

#include "Chess/Position.h"

namespace ai_Chess {

enum EvalTerm {
    kRookMobility,           // squares a rook can go to
    kHorseMobility,          // squares a horse can go to, its legs free
    kHorseStuck,             // horses with at most one square to go to
    kCannonMobility,         // empty squares a cannon can go to
    kCannonTargets,          // opponent rooks, horses and cannons a cannon can take
    kEmptyCannon,            // a cannon facing the opponent king with nothing between
    kCannonOnKingFile,       // a cannon on the opponent king's file behind screens
    kRookOpenFile,           // a rook on a file without own pawns
    kRookOnKingLine,         // a rook on the opponent king's file or rank, nothing of its own between
    kPawnNearPalace,         // a pawn across the river within the opponent palace's files and ranks
    kPawnsSideBySide,        // pairs of crossed pawns on neighbouring files of one rank
    kPalaceAttackers,        // opponent rooks, horses, cannons and pawns in the king's quarter
    kMissingAdvisorAttack,   // missing advisors times the opponent's attacking pieces
    kMissingElephantAttack,  // missing elephants times the opponent's attacking pieces
    kAdvisorPair,            // both advisors at home, one of them in the palace centre
    kElephantPair,           // two elephants that guard each other
    kRookEndgame,            // rooks, weighted by how empty the board is
    kHorseEndgame,           // horses, likewise
    kCannonEndgame,          // cannons, likewise
    kPawnEndgame,            // crossed pawns, likewise
    kEvalTermCount
};

// Weights are in 1/kWeightScale of a point of the piece-square tables.
constexpr int kWeightScale = 32;
using EvalWeights = std::array<int, kEvalTermCount>;
using EvalCounts = std::array<int, kEvalTermCount>;

// The weights the strong search plays with (fitted by tools/tune).
const EvalWeights& StrongWeights();
// The name of a term, for the tuning tool's report.
const char* EvalTermName(int term);

// The counts of the position, Red's minus Black's.
void CountEvalTerms(const Chess::PositionStruct& pos, EvalCounts& counts);

// The position's score for the side to move: the piece-square totals (with the
// small bonus of having the move) and the weighted terms, kept inside the
// range of scores that are no mate.
int EvaluateStrong(const Chess::PositionStruct& pos, const EvalWeights& weights = StrongWeights());

}  // namespace ai_Chess
