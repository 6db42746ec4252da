// Where the board's cells are: a touch point to a display cell, a cell to the
// centre of its piece and of its marker, and display cells to position squares
// and back (the board may be drawn turned half a turn). Plain arithmetic in
// design units times the screen scale, shared by the touch handler and the
// drawing code.
#pragma once

#include <string>

namespace board {

// Display cells: files 3..11 left to right, ranks 3..12 top to bottom.
constexpr int kFileLeft = 3, kFileRight = 11, kRankTop = 3, kRankBottom = 12;
constexpr float kCellPitch = 70;

struct CellPoint {
    float x, y;
};

struct BoardMetrics {
    float scaleX;         // util::WindowUtil::scale_x
    float scaleY;         // util::WindowUtil::scale_y
    float contentHeight;  // the board's content height
};

// The cell under a touch at (x, y) in the board's parent space, the board's
// left edge at x = 0 and its top edge at `top`. False outside the 9 x 10 cells.
bool TouchToCell(float x, float y, float top, float scaleX, int* file, int* rank);

// Centre of a piece sprite and of a marker on display cell (x, y), in board space.
CellPoint PieceCentre(int x, int y, const BoardMetrics& m);
CellPoint MarkerCentre(int x, int y, const BoardMetrics& m);

// The position square a name such as "e7" stands for (file a-i from Red's left,
// rank 0-9 from Red's back rank); 0 for any other text.
inline int SquareOfName(const std::string& name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'i' || name[1] < '0' || name[1] > '9') return 0;
    return kFileLeft + (name[0] - 'a') + 16 * (kRankBottom - (name[1] - '0'));
}

// The position square shown on display cell (x, y).
inline int DisplayToSquare(int x, int y, bool flipped) {
    const int sq = x + 16 * y;
    return flipped ? 254 - sq : sq;
}

// The display cell showing a position square.
inline void SquareToDisplay(int sq, bool flipped, int* x, int* y) {
    const int file = sq & 15, rank = sq >> 4;
    *x = flipped ? 14 - file : file;
    *y = flipped ? 15 - rank : rank;
}

}  // namespace board
