// The game record: header tags, starting position, the moves with their Chinese
// texts, the result, and a private position that follows the moves. Also the
// move notations (Chinese, WXF, coordinates) and the PGN reader and writer.
// The board controller feeds it every move made and taken back; the record
// screens read its fields directly.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Chess/Position.h"
#include "Chess/SetupRules.h"
#include "Platform/SafeFile.h"

namespace pgn {

// Header of a game. Text fields hold the record's code page (GB2312/GBK).
struct PGNChessTag {
    std::string title;  // a record's own name, as other programs' formats give one
    std::string event;
    std::string round;
    std::string date;
    std::string site;
    std::string redTeam;
    std::string red;
    std::string blackTeam;
    std::string black;
    std::string ecco;
    std::string opening;
    std::string variation;
    std::string fen;
    int result = 0;  // 0 undecided "*", 1 Red won "1-0", 2 draw "1/2-1/2", 3 Black won "0-1"
};

// The moves of a game, each with its 8-byte Chinese text.
struct PGNChessManual {
    int moveCount = 0;
    std::vector<int> moves;
    std::vector<std::string> moveTexts;
    // Comments in the record's code page: comments[k] stands after the k-th
    // move, comments[0] before the first.
    std::map<int, std::string> comments;
    // Numeric annotation glyphs ("$4"), in the file's order, keyed as the comments
    // (nags[k] stands after the k-th move); the game keeps those it does not know.
    std::map<int, std::vector<int>> nags;
};

// How moves are spelled in a file: Chinese (the default), WXF ("C2.5") or
// coordinates ("H2-E2"); a file says which through its FORMAT tag.
enum class MoveFormat { kChinese, kWXF, kICCS };

// The record formats Read takes, told apart by content: PGN, XQF (binary, from
// Chinese Xiangqi programs), DhtmlXQ (text from web pages), or bytes no reader
// knows, from which nothing is read.
enum class RecordFormat { kPgn, kXqf, kDhtmlXQ, kUnknownBinary };

// What the last Read found beyond the tags and moves: whether it stopped at a
// move the record could not play, and where.
struct PGNReadStatus {
    RecordFormat format = RecordFormat::kPgn;
    MoveFormat moveFormat = MoveFormat::kChinese;  // how a PGN file spelled its moves
    bool complete = true;  // false: the game in the file goes on past the moves kept
    int line = 0;          // text formats: 1-based line of the move that stopped reading
    long offset = -1;      // binary formats: byte offset where reading stopped
    std::string token;     // that move's text as found in the file
    std::string reason;    // why it could not be played (plain ASCII)
    // The first rule the starting position breaks (a FEN tag may describe a board no
    // game could reach, such as one without a king); the game must not be played on.
    Chess::SetupFault start;
    int variationsLeftOut = 0;  // alternative moves of the file that only the main line was read past
};

struct ImportedGame;

class PGNFile {
public:
    PGNChessTag tag;
    PGNChessManual manual;
    bool traditional;                 // Big5 move texts when true, GB2312 otherwise
    Chess::PositionStruct* position;  // owned; the position after the recorded moves

    explicit PGNFile(bool traditional = false);
    ~PGNFile();
    PGNFile(const PGNFile&) = delete;
    PGNFile& operator=(const PGNFile&) = delete;

    // Starts a new game (no moves) from the given position; the FEN tag becomes its text.
    void FromPosition(const Chess::PositionStruct* from);
    // Copies the record's current position, with its move lists, onto `to`.
    void ToPosition(Chess::PositionStruct* to) const;
    // The position after the first `ply` recorded moves (0: the starting
    // position; more than recorded: the last), with those moves in its lists.
    void PositionAfter(int ply, Chess::PositionStruct* to) const;
    // Who made the first recorded move: 0 Red, 1 Black (a set-up may start with Black).
    int FirstMover() const;

    // Records a move and plays it on the record's position. A move the position
    // cannot play (illegal, or leaving the own king in check) is refused and not
    // recorded: the record never holds moves its position did not follow.
    bool SyncMakeMove(int move);
    // Takes the last recorded move back; nothing happens when there is none.
    void SyncUndoMakeMove();
    void SetPlayerInfo(const char* red, const char* black, const char* date);

    // Writes the game (Chinese moves unless another format is asked for) through
    // a temporary file renamed over `path`. Returns 1 written, 0 failed (the
    // previous file, if any, is then left untouched).
    int Write(const char* path, MoveFormat format = MoveFormat::kChinese) const;
    // The bytes Write puts in the file.
    std::string ToText(MoveFormat format = MoveFormat::kChinese) const;
    // Replaces the game with the one in the file (tags the file lacks keep their
    // values; the result comes from the Result tag, else from the token ending
    // the moves, else it is 0). XQF and DhtmlXQ files are read too, told apart
    // from PGN by their content; only their main line is kept.
    // Returns 0, changing nothing, when the file cannot be
    // read: missing, not a plain file (a pipe is never waited on) or larger than
    // kMaxRecordBytes; `outcome`, when given, says which. Otherwise 1, and
    // ReadStatus() tells whether the game was cut short.
    int Read(const char* path, platform::ReadResult* outcome = nullptr);
    // The same on bytes already in memory.
    void ReadText(const char* data, size_t size);
    const PGNReadStatus& ReadStatus() const { return readStatus_; }

    // Largest file Read takes. The longest games written as records, comments and
    // all, stay far below a megabyte; a larger file is not a game.
    static constexpr size_t kMaxRecordBytes = 4u << 20;
    // Longest tag value kept from a file (bytes); a longer one is cut on a character boundary.
    static constexpr size_t kMaxTagBytes = 1024;
    // Reads one tag line "[NAME \"value\"]" (name in any case): 1 and the value, or 0.
    static int GetLabel(std::string& out, const char* line, const char* name);
    // The tag line as written, CR LF included; empty for an empty value.
    static std::string PrintLabel(const char* name, const std::string& value);
    // Writes that line to `file`: 1 written, 0 for an empty value (or a failed write).
    static int PrintLabel(FILE* file, const char* name, const std::string& value);

    // Notation. A WXF text is four characters packed little-endian (first in the
    // low byte); a Chinese text is eight bytes (four two-byte characters).
    static unsigned int Move2File(int move, const Chess::PositionStruct& before);
    static int File2Move(unsigned int file, const Chess::PositionStruct& before);
    std::string File2Chin(unsigned int file, int side) const;
    static unsigned int Chin2File(unsigned long long chin);
    static unsigned int Chin2File(const char* eightBytes);
    static std::string FileText(unsigned int file);       // the four characters
    static unsigned int TextFile(const char* fourChars);  // four characters packed

    // The Chinese text of a move in the record's code page.
    std::string MoveText(int move, const Chess::PositionStruct& before) const;
    // A move text of this record (GB2312, or Big5 in a traditional record), or
    // any GBK text such as a tag value of an ordinary record, in UTF-8.
    std::string ToUTF8(const std::string& recordText) const;
    // The WXF texts of the recorded moves, replayed from the starting position.
    std::vector<std::string> WXFTexts() const;

    static const char* ResultText(int result);
    static int ResultCode(const std::string& text);

private:
    struct MoveScanner {
        MoveFormat format;
        int commentDepth;
        bool resultFromToken;  // no Result tag read: the result token gives the result
        bool keepComment;      // the open comment is one in braces, kept with the moves
        std::string comment;
    };

    void StartFrom(const std::string& fen);
    void ReplayMoves();
    static void MakeHistoryRoom(Chess::PositionStruct* pos);
    void ForEachMove(const std::function<void(int, const Chess::PositionStruct&)>& visit) const;
    bool ReadHeaderLine(const std::string& line, MoveScanner* scanner);
    bool ReadMoveLine(const std::string& line, int lineNumber, MoveScanner* scanner);
    void KeepComment(MoveScanner* scanner);
    size_t ReadNag(const std::string& line, size_t at);
    void ReadImported(const ImportedGame& game);

    std::string startFen_;  // the position the recorded moves start from
    PGNReadStatus readStatus_;
};

}  // namespace pgn
