// The five piece sets: round carved pieces with the Chinese glyphs, red
// (帅仕相傌俥炮兵) and black (将士象马车炮卒), each 72 x 72 with its shadow.
// The disc's radius is kPieceRadius; the markers (MarkerArt) keep outside it.
#pragma once

#include <string>

#include "Canvas.h"
#include "Text.h"

namespace assets {

constexpr int kPieceSize = 72;
constexpr float kPieceRadius = 32.0f;
constexpr int kPieceStyles = 5;
constexpr int kPieceTypes = 7;

// Letters of the frame names in piece-type order: king, advisor, elephant,
// horse, rook, cannon, pawn.
extern const char kPieceLetters[kPieceTypes + 1];

// side 0 red, 1 black; type 0..6 as above.
Canvas DrawPiece(int style, int side, int type, Fonts& fonts);
const char* PieceGlyph(int side, int type);

}  // namespace assets
