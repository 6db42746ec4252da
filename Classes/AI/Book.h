// The opening book of one engine (private to the engine library): 8-byte
// little-endian records (lock1 of the position, move, weight) sorted by lock,
// and the weighted random choice among the moves stored for a position or for
// its mirror image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Rand48.h"
#include "Chess/Position.h"

namespace ai_Chess {

// One record of the book file, as read.
struct BookStruct {
    uint32_t lock;
    uint16_t move;
    uint16_t weight;
};

// A longer file keeps its first records; a position offers at most kMaxBookMoves.
constexpr int kMaxBookRecords = 16384;
constexpr int kMaxBookMoves = 128;

// bsearch comparator on the lock word of two book records (unsigned order).
int CompareBook(const void* a, const void* b);

class COpeningBook {
public:
    // Replaces the records by those of the file; returns how many were read
    // (0: no file, or no whole record in it).
    int LoadBook(const std::string& path);
    // A book move for `pos` drawn by weight, or 0. LegalMove is its only
    // check: the caller makes the move and drops it if MakeMove refuses it.
    int SearchBook(const Chess::PositionStruct& pos, CRand48& random);

private:
    std::vector<BookStruct> records_;
    // Scratch position for the mirror look-up, so probing allocates nothing.
    Chess::PositionStruct mirror_;
};

}  // namespace ai_Chess
