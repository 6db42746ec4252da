// The texts of the position editor, in UTF-8 as the labels draw them: its
// buttons, its title and hint line, the names of the pieces as each side calls
// them, and the prompt that names the rule a set-up breaks.
#pragma once

#include <string>

#include "Chess/SetupRules.h"

// Button captions by CPositionEditor tag order: 清空, 初始局面, 红方先走, 黑方先走, 完成, 保存.
extern const char* const pChrFurnishButtons[6];
extern const char* const pChrFurnishTitle;
extern const char* const pChrFurnishHint;
// Piece names by side (0 Red, 1 Black) and type (ChessData::PieceType).
extern const char* const pChrPieceNames[2][7];

namespace editor {

// The prompt for a set-up that breaks `fault` with `sideToMove` to move.
std::string SetupFaultText(const Chess::SetupFault& fault, int sideToMove);
// The prompt when the side to move has no move left to play.
std::string NoMoveText(int sideToMove);
// The prompt when every piece of a kind is on the board already.
std::string NoneLeftText(int code);

}  // namespace editor
