// The frame the game screens put around their board. Portrait: the background,
// the two bars that fill what the board leaves free above and below it on tall
// screens, and the six buttons - two in the top corners and four in a row below
// the board. Landscape (util::ScreenLayout): the board on the left at full
// height, and the panel beside it with the players, the status line, the live
// move list and the buttons in rows at its foot.
#pragma once

#include <vector>

#include "Platform/Menu.h"
#include "Platform/Node.h"

class CChessPad;

namespace board {

// Adds the background and the bars (landscape: the side panel) to `screen` and
// places `pad` (which is not added). False when a picture is missing.
bool AddBoardFrame(platform::Node* screen, CChessPad* pad);

// Landscape: the centres of `count` buttons in rows at the side panel's foot,
// filled from the top row, left to right.
std::vector<platform::Vec2> LandscapeButtonSlots(int count);
// Landscape buttons are drawn this much larger than the portrait ones.
constexpr float kLandscapeButtonScale = 1.15f;

// The heights of the top and the bottom row of buttons: the middle of the part
// of each bar that shows.
float TopBarRowY();
float BottomBarRowY();

// Portrait: a row of `rowHeight` (design units of the portrait column) under
// the top bar's buttons, for a panel that must cover nothing of the board.
platform::Rect PortraitRowUnderTopBar(float rowHeight);
// Portrait: places the board below that row. Where the bar leaves too little
// room the board is drawn smaller (kept above the lower bar, centred across);
// 0 gives the board its full size again. The status line stays in the top bar.
void FitPortraitBoard(CChessPad* pad, float rowHeight);

struct FrameButton {
    int tag;
    const char* image;
    float scale;  // times the button scale
};
// The six buttons: [0] at the top left, [1] at the top right, [2..5] the row below
// the board, left to right with equal gaps; each row stands in the middle of its
// bar, clear of the board. Landscape: [2..5], [1] and [0] in the side panel's rows. Each gets a greyed
// disabled look. Null when a picture is missing.
platform::Ptr<platform::Menu> CreateFrameButtons(const FrameButton (&buttons)[6],
                                                 platform::MenuCallback callback);

}  // namespace board
