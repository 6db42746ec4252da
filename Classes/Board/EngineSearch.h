// The bridge from the board's search worker to the game's opponent
// (CAiPlayer::ShareAI()): the default searcher of CChessPad, and the safe way
// to free the engine when a board screen goes away.
#pragma once

#include "Chess/Position.h"
#include "Game/SearchJob.h"

namespace board {

// Searches `pos` to the strength's depth within its think time and returns the
// engine's move (0: none). Runs on a search worker; the engine takes its workers in turn.
int EngineSearch(Chess::PositionStruct& pos, const board::SearchLevel& strength);

// Frees the engine unless a worker still uses it or is about to; returns whether it did.
bool ReleaseEngineIfIdle();

}  // namespace board
