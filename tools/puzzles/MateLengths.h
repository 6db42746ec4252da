// The mate length of every level (the column "mate": the number of moves in which
// Red has to mate) added to an existing puzzle database from the solutions file,
// each solution first replayed to mate in our rules core, and the database's
// version raised so that the game rebuilds the players' copies from it.
#pragma once

#include <string>

namespace puzzles {

// Writes the lengths into `database` (through a copy renamed over it, so a failure
// leaves the file as it was) and sets its version to `version`, which must be newer.
// False with the reason in `error` when a level has no solution, its FEN differs,
// or the solution does not mate.
bool AddMateLengths(const std::string& database, const std::string& solutions, int version,
                    std::string& error);

}  // namespace puzzles
