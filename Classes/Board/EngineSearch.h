// The bridge from the board's search worker to the game's opponents
// (CAiPlayer::ShareAI(), classic or strong as the level asks): the default
// searcher of CChessPad, and the safe way to free the engines when a board
// screen goes away.
#pragma once

#include "Chess/Position.h"
#include "Game/SearchJob.h"

namespace board {

// Searches `pos` to the strength's depth within its think time and returns the
// engine's move (0: none). Runs on a search worker; the engine takes its workers in turn.
int EngineSearch(Chess::PositionStruct& pos, const board::SearchLevel& strength);

// Frees the engines unless a worker still uses one or is about to; returns whether it did.
bool ReleaseEngineIfIdle();

}  // namespace board
