// The board's markers, one set per board style so each reads on its material:
// the selection brackets, the last-move brackets, the dots on the squares a
// selected piece may move to, the rings around the pieces it may capture, and
// the glow under a king in check or mated. None covers a piece: the dots stand
// on empty points, the rings and glows lie outside the piece's disc.
#pragma once

#include <string>

#include "Canvas.h"

namespace assets {

enum class Marker { Selected, LastMove, Destination, Capture, Check, Mate };

// The frame name of a marker in a board style: style 0 keeps the board
// sheet's own names ("chesspad_SELECTED.png", ...), the others are
// "BoardStyle_SELECTED_1.png" and so on.
std::string MarkerFrameName(Marker kind, int boardStyle);
Canvas DrawMarker(Marker kind, int boardStyle);

}  // namespace assets
