// A game's moves shown in pairs, as a score sheet lists them: row 0 is the
// opening position, row r (1 and on) full move r with Red's move and Black's
// reply. A record that starts with Black's move (a set-up position) has only
// Black's move in its first row. Plies count from 1 (ply p = the p-th move).
#pragma once

namespace pgn {

// The row of a ply (0 for the opening); also the full-move number of the ply.
inline int PairRowOfPly(int ply, int firstMover) {
    return ply <= 0 ? 0 : (ply + firstMover + 1) / 2;
}

// Whether a ply (1 and on) is Black's move.
inline bool IsBlackPly(int ply, int firstMover) {
    return (ply - 1 + firstMover) % 2 == 1;
}

// The ply of a row's Red (black = false) or Black move; 0 when the row has none.
inline int PlyOfPairRow(int row, bool black, int firstMover, int plies) {
    if (row < 1) return 0;
    const int ply = 2 * (row - 1) + (black ? 1 : 0) + 1 - firstMover;
    return ply >= 1 && ply <= plies ? ply : 0;
}

// Rows of a list of `plies` moves, the opening row included.
inline int PairRowCount(int plies, int firstMover) {
    return 1 + PairRowOfPly(plies, firstMover);
}

}  // namespace pgn
