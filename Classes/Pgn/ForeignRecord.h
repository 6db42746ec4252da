// Games in other programs' record formats (XQF files, DhtmlXQ text from web
// pages), decoded into what our record can replay: the tags in our code page,
// the set-up as FEN, the main line with where each move was found, comments,
// and how many variations were left out. The record itself replays the moves
// (PGNFile::ReadText), so that a move its position refuses ends the game read
// exactly as a PGN move would.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Pgn/PGNFile.h"

namespace pgn {

// Which reader a file's bytes are for, judged by their content alone.
RecordFormat DetectRecordFormat(const char* data, size_t size);

struct ImportedMove {
    int move = 0;         // source + destination * 256
    int line = 0;         // text formats: the line it stands on
    long offset = -1;     // binary formats: the byte offset of its record
    std::string token;    // the move as written in the file (for messages)
    std::string comment;  // the comment after it, in our code page
};

struct ImportedGame {
    PGNChessTag tag;         // text tags in our code page and the result; `fen` unused
    std::string startBoard;  // FEN board part, empty for the usual start
    int startSide = 0;       // 0 Red, 1 Black to move first
    std::string startComment;
    std::vector<ImportedMove> moves;
    // complete = false when decoding stopped early; the moves before stay.
    PGNReadStatus status;
};

// Text of another program in GB18030 (a superset of GBK) or UTF-8 in our code
// page, up to a zero byte; characters GBK lacks become "?".
std::string ForeignTextToGbk(const std::string& text);

// The result code (PGNChessTag::result) of a result text as other programs
// write it: "1-0", "红胜", "红方胜", "0-1", "黑胜", "和棋", ...; 0 when unknown.
int ForeignResultCode(const std::string& gbkText);

// The FEN board part of a piece table in the XQF order (R N B A K A B N R C C P
// P P P P for Red, then Black), each entry a square `x * 10 + y` with x the file
// from Red's left and y the rank from Red's back rank, or -1 when off the
// board. Fails (false, the reason in plain English) when two pieces share a square.
bool PieceTableToBoard(const int squares[32], std::string* board, std::string* reason);
// The piece of the table standing on a square, -1 for none.
int PieceAt(const int squares[32], int square);

// Our move for a step between two table squares (x * 10 + y as above).
int TableSquaresToMove(int from, int to);

}  // namespace pgn
