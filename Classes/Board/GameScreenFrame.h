// The frame the game screens put around their board: the background, the two bars
// that fill what the board leaves free above and below it on tall screens, and the
// six buttons - two in the top corners and four in a row below the board.
#pragma once

#include "Platform/Menu.h"
#include "Platform/Node.h"

class CChessPad;

namespace board {

// Adds the background and the bars to `screen` and places `pad` between them (the
// pad is not added). False when a picture is missing.
bool AddBoardFrame(platform::Node* screen, CChessPad* pad);

// The heights of the top and the bottom row of buttons: the middle of the part
// of each bar that shows.
float TopBarRowY();
float BottomBarRowY();

struct FrameButton {
    int tag;
    const char* image;
    float scale;  // times the button scale
};
// The six buttons: [0] at the top left, [1] at the top right, [2..5] the row below
// the board, left to right with equal gaps; each row stands in the middle of its
// bar, clear of the board. Each gets a greyed disabled look. Null when a picture
// is missing.
platform::Ptr<platform::Menu> CreateFrameButtons(const FrameButton (&buttons)[6],
                                                 platform::MenuCallback callback);

}  // namespace board
