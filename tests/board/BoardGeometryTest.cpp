// Cell geometry of the board: touches to cells (edges included), cell centres
// and the half-turn mapping between display cells and position squares.
#include <gtest/gtest.h>

#include "Game/BoardGeometry.h"

namespace {

struct TouchCase {
    float x, y;
    bool onBoard;
    int file, rank;
};

TEST(BoardGeometry, TouchToCell) {
    const float s = 1.5f, top = 1000;
    const float pitch = 70 * s;
    const TouchCase cases[] = {
        {5 * s, top - 35 * s, true, 3, 3},                       // left and top edge of the first cell
        {5 * s - 0.01f, top - 35 * s, false, 0, 0},              // just left of it
        {5 * s + 9 * pitch - 0.01f, top - 35 * s, true, 11, 3},  // right end of the last file
        {5 * s + 9 * pitch, top - 35 * s, false, 0, 0},
        {100, top - 35 * s - 10 * pitch + 0.01f, true, 3, 12},  // bottom of rank 12
        {100, top - 35 * s - 10 * pitch - 1, false, 0, 0},      // the margin below it
        {100, top - 35 * s + 1, false, 0, 0},                   // the margin above rank 3
    };
    for (const TouchCase& c : cases) {
        int file = 0, rank = 0;
        EXPECT_EQ(board::TouchToCell(c.x, c.y, top, s, &file, &rank), c.onBoard) << c.x << "," << c.y;
        if (c.onBoard) {
            EXPECT_EQ(file, c.file) << c.x << "," << c.y;
            EXPECT_EQ(rank, c.rank) << c.x << "," << c.y;
        }
    }
}

TEST(BoardGeometry, CentresOfPieceAndMarker) {
    const board::BoardMetrics m{1, 1, 800};
    const board::CellPoint piece = board::PieceCentre(3, 3, m);
    EXPECT_FLOAT_EQ(piece.x, 40);
    EXPECT_FLOAT_EQ(piece.y, 800 - 70);
    const board::CellPoint marker = board::MarkerCentre(3, 3, m);
    EXPECT_FLOAT_EQ(marker.x, 39);
    EXPECT_FLOAT_EQ(marker.y, 800 - 69);
    // One pitch per cell.
    EXPECT_FLOAT_EQ(board::PieceCentre(4, 4, m).x - piece.x, 70);
    EXPECT_FLOAT_EQ(piece.y - board::PieceCentre(4, 4, m).y, 70);
}

TEST(BoardGeometry, FlippedBoardShowsTheRedKingAtTheTop) {
    int x = 0, y = 0;
    board::SquareToDisplay(0xC7, true, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(board::DisplayToSquare(7, 3, true), 0xC7);
    board::SquareToDisplay(0xC7, false, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 12);
    for (int sq : {0x33, 0x3B, 0xC3, 0xCB, 0x87}) {
        for (bool flipped : {false, true}) {
            board::SquareToDisplay(sq, flipped, &x, &y);
            EXPECT_EQ(board::DisplayToSquare(x, y, flipped), sq);
        }
    }
}

}  // namespace
