// Static exchange evaluation (private to the engine library): what a move wins
// or loses in material if both sides then keep taking on its destination with
// their least valuable piece, each free to stop. Cannon screens and lines
// opened behind a piece that took are seen, pins are not. The strong search
// orders captures by it and leaves out losing ones where it prunes.
#pragma once

#include "Chess/Position.h"

namespace ai_Chess {

// Exchange values by piece type (king, advisor, elephant, horse, rook, cannon, pawn).
int ExchangeValue(int pieceType);

// The material the side to move wins with `mv` (negative: loses), a quiet move
// included: it wins nothing, and may lose the piece moved.
int StaticExchange(const Chess::PositionStruct& pos, int mv);

// Whether StaticExchange(pos, mv) < threshold, for a threshold of 0 or below:
// a capture of a piece worth at least the one that takes cannot lose, so
// only the others are exchanged out.
bool ExchangeBelow(const Chess::PositionStruct& pos, int mv, int threshold);

}  // namespace ai_Chess
