// How every search configuration scores repetitions (private to the engine
// library): inside the tree by the game's rules, chases included, and at the
// root the move that would end the game at once as lost for its maker.
#pragma once

#include "AI/AiPlayer.h"
#include "Chess/Position.h"

namespace ai_Chess {

// The score of a repetition for the side to move, the chases judged: they
// need the moves of the stretch, so a probed move is made for them.
inline int RepetitionValue(Chess::PositionStruct& pos, int status) {
    return pos.RepValue(pos.WithChases(status, 1));
}

// Whether the move just made at the root ends the game by repetition with a
// loss for the side that made it.
inline bool LosesByRepetition(Chess::PositionStruct& pos) {
    // Scored for the opponent, now to move, as the board scores it.
    const int status = pos.GameRepetitionStatus();
    return status != 0 && Chess::PositionStruct::RepValueAt(status, 0) > WIN_VALUE;
}

}  // namespace ai_Chess
