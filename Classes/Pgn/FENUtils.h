// FEN text for positions (ten ranks from Black's back rank, then "w" or "b")
// and the coordinate move text used by game files and the engine front end.
#pragma once

#include <cstddef>
#include <string>

#include "Chess/Position.h"
#include "Chess/SetupRules.h"

namespace pgn {

class FENUtils {
public:
    // Longest FEN text ToFEN can write, terminating zero included; callers use 128-byte buffers.
    static constexpr std::size_t kMaxFenLength = 102;
    static constexpr const char* kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

    // Replaces the position with the one the text describes. Malformed text never
    // fails: unknown characters are skipped and surplus pieces dropped.
    static void FromFEN(Chess::PositionStruct* position, const char* text);
    // Reads the board and side ("w", "b", or "r" for Red) of a position that must
    // be playable: ten ranks of nine squares with known letters, and a set-up
    // CheckFEN finds legal. Otherwise returns false with the reason in plain
    // English, leaving the position untouched.
    static bool FromLegalFEN(Chess::PositionStruct* position, const std::string& board,
                             const std::string& side, std::string* reason);
    // Writes the position into out (at least kMaxFenLength bytes), zero-terminated.
    static void ToFEN(const Chess::PositionStruct* position, char* out);
    static std::string ToFEN(const Chess::PositionStruct& position);
    // Whether the text describes a position that could arise in a game (see
    // Chess::CheckSetup). Unlike FromFEN it drops no surplus piece, so a text
    // with six pawns of a side is refused rather than read with five.
    static Chess::SetupFault CheckFEN(const char* text);

    // Coordinate move text: file letter a-i (either case) from Red's left, rank digit
    // 0-9 from Red's back rank, for source and destination, with `separated` saying
    // whether one separator character stands between them ("H2-E2" or "h2e2").
    // Returns 0 for text that does not name two board squares.
    static int CoordToMove(const char* text, std::size_t length, bool separated);
    // Writes the move as four lower-case characters and a zero ("h2e2").
    static void MoveToCoord(int move, char out[5]);
    static std::string MoveToCoord(int move);
};

}  // namespace pgn
