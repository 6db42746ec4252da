// How every search configuration scores repetitions (private to the engine
// library): inside the tree by the game's rules, chases included, and at the
// root the move that would end the game at once as lost for its maker.
#pragma once

#include "AI/AiPlayer.h"
#include "Chess/Position.h"

namespace ai_Chess {

// A repetition that the side searched for loses is scored as being mated where
// it ends: the search then takes any line that keeps the game going, which the
// opponent may yet get wrong, over letting the game end by a perpetual of its
// own (as the root does with a move that ends it at once). One that the
// opponent loses stays a win just below the mates. `atDistance` is the node's
// distance from the root: at an even one the side searched for is to move.
inline int AsTheRootSees(int v, int atDistance) {
    const bool rootSideToMove = atDistance % 2 == 0;
    if (rootSideToMove && v < -WIN_VALUE) return atDistance - MATE_VALUE;
    if (!rootSideToMove && v > WIN_VALUE) return MATE_VALUE - atDistance;
    return v;
}

// The score of a repetition for the side to move, the chases judged: they
// need the moves of the stretch, so a probed move is made for them.
inline int RepetitionValue(Chess::PositionStruct& pos, int status) {
    return AsTheRootSees(pos.RepValue(pos.WithChases(status, 1)), pos.distance);
}

// Whether the move just made at the root ends the game by repetition with a
// loss for the side that made it.
inline bool LosesByRepetition(Chess::PositionStruct& pos) {
    // Scored for the opponent, now to move, as the board scores it.
    const int status = pos.GameRepetitionStatus();
    return status != 0 && Chess::PositionStruct::RepValueAt(status, 0) > WIN_VALUE;
}

}  // namespace ai_Chess
