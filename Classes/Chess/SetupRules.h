// Whether a set-up position could arise in a game: one king a side inside its
// palace, the kings not facing each other on an open file, no more pieces of a
// kind than a side starts with, advisors, elephants and pawns only on points
// their moves can reach, and the side that has just moved not left in check.
// The position editor refuses a set-up that breaks one of these rules and names
// the first one broken; anything that reads an outside position (a FEN from a
// file or a peer) can ask the same question before playing on it.
#pragma once

#include <cstdint>

namespace Chess {

// The rules in the order they are checked.
enum class SetupRule {
    kLegal,
    kKingMissing,        // the side has no king
    kTooManyKings,       // the side has two or more kings
    kKingOutsidePalace,  // `square`: the king outside its palace
    kKingsFacing,        // the two kings see each other along a file
    kTooManyPieces,      // more than 2 advisors/elephants/horses/rooks/cannons or 5 pawns of `type`
    kAdvisorOffPoint,    // `square`: an advisor off the five points of its palace
    kElephantOffPoint,   // `square`: an elephant off the seven points of its half
    kPawnOffPoint,       // `square`: a pawn behind its starting rank or, before the river, off its files
    kOpponentInCheck,    // `side` (the side not to move) is in check
};

struct SetupFault {
    SetupRule rule = SetupRule::kLegal;
    int side = 0;    // 0 Red, 1 Black: whose piece or king breaks the rule
    int type = 0;    // piece type (ChessData::PieceType) for the count and point rules
    int square = 0;  // the offending square where there is one
    bool IsLegal() const { return rule == SetupRule::kLegal; }
};

// Most pieces of a type one side may have (indexed by ChessData::PieceType).
constexpr int kSetupPieceLimits[7] = {1, 2, 2, 2, 2, 2, 5};

// Checks a board (256 squares as in PositionStruct::squares, only the 90 board
// squares are read; codes other than the 14 piece codes are ignored) with
// `sideToMove` (0 Red, 1 Black) to move. Returns the first rule broken, Red's
// pieces before Black's within a rule.
SetupFault CheckSetup(const uint8_t squares[256], int sideToMove);

// Whether a piece of `code` may stand on `square` by the point rules (kings:
// their palace; advisors, elephants, pawns: their points; others: anywhere).
bool SetupPointAllowed(int code, int square);

}  // namespace Chess
