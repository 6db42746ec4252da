// The two sheets of the board layer: "gamescene/chesspad/chesspad" (board
// style 0, piece set 0 and the markers) and
// "gamescene/interfacestyle/interfacestyle" (board styles 1-3 with their
// markers, piece sets 1-4).
#pragma once

#include "AssetWriter.h"
#include "Text.h"

namespace assets {

bool WriteBoardSheets(AssetWriter& out, Fonts& fonts);

}  // namespace assets
