// How far a take-back goes. A person takes back their own last move and every
// computer move made after it, whichever side they play, so that it is their
// turn again; with two people at the board it is the last move alone.
#pragma once

namespace board {

// Moves to take back from the end of a game of `historyLen` moves with `sideToMove`
// (0 Red, 1 Black) to move, when a person plays the sides marked in `personPlays`.
// 0 when no person has moved yet (only the computer's opening move is on the
// board). With no person at all (the computer against itself) it is one move.
int MovesToTakeBack(int historyLen, int sideToMove, const bool personPlays[2]);

}  // namespace board
