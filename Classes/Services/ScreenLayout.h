// util::ScreenLayout: where the parts of the screen go, computed in one place
// from the design area's size. A portrait area (640 x 960) is the column every
// screen and dialog is written for. A landscape area (wider than tall) keeps
// that column, centred, for the dialogs and the list screens, and gives the
// game screens the board on the left at full height and a panel on the right:
// the players and the status at its top, the live move list, room kept for an
// analysis panel beside the list where the panel is wide enough, and the
// buttons at its foot.
#pragma once

#include "Platform/Geometry.h"

namespace util {

struct ScreenLayout {
    bool landscape = false;
    platform::Size screen;  // the design area
    platform::Rect column;  // the 640 x 960 portrait column

    // Landscape game screens only (empty rectangles in portrait).
    platform::Rect board;     // the board picture, scaled by boardScale
    float boardScale = 1;
    platform::Rect side;      // the panel beside the board
    platform::Rect players;   // its top: the two players and the status line
    platform::Rect moves;     // the live move list
    platform::Rect analysis;  // kept free for an analysis panel (empty when there is no room)
    platform::Rect buttons;   // its foot: the screen's buttons, in rows of kButtonColumns

    static constexpr int kButtonColumns = 3;
    // The board picture's own size, in design units.
    static constexpr float kBoardImageWidth = 640, kBoardImageHeight = 792;

    // The layout of a design area of this size.
    static ScreenLayout For(platform::Size screen);
    // The layout of the director's design area now.
    static ScreenLayout Current();
};

}  // namespace util
