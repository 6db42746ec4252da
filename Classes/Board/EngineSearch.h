// The bridge from the board's search worker to the engine singleton: the
// default searcher of CChessPad, and the safe way to free the engine when a
// board screen goes away.
#pragma once

#include "Chess/Position.h"

namespace board {

// Searches a copy of `pos` with the engine and returns its move (0: none).
// Runs on a worker holding CSearchJob::EngineLock().
int EngineSearch(Chess::PositionStruct& pos, int depth);

// Frees the engine unless a worker still uses it or waits for it; returns whether it did.
bool ReleaseEngineIfIdle();

}  // namespace board
