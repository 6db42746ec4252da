// DhtmlXQ tags, set-up and move list.
#include "Pgn/DhtmlXQReader.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Util/Tool.h"

namespace pgn {

namespace {

constexpr size_t kMaxTagValueBytes = PGNFile::kMaxTagBytes;
constexpr int kOffBoard = 99;

struct Tag {
    std::string name;  // lower case, without "DhtmlXQ_"
    std::string value;
    int line;  // where the value starts
};

std::string Lower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which the bytes of Chinese
    // text can be. One byte stays one byte, so offsets in the lowered text also fit the original.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every "[DhtmlXQ_name]value[/DhtmlXQ_name]" of the text (the names compared in
// any case); a tag never closed runs to the next tag or the end of the text.
std::vector<Tag> FindTags(const std::string& text) {
    const std::string lower = Lower(text);
    const std::string open = "[dhtmlxq_";
    std::vector<Tag> tags;
    size_t at = 0;
    int line = 1;
    size_t counted = 0;  // `line` is the line of this offset
    while ((at = lower.find(open, at)) != std::string::npos) {
        const size_t nameStart = at + open.size();
        const size_t nameEnd = lower.find(']', nameStart);
        if (nameEnd == std::string::npos) break;
        const std::string name = lower.substr(nameStart, nameEnd - nameStart);
        // A bracket or line break in the name means this was no real tag. The search goes on just
        // after the opening, so a proper tag that follows is still found.
        if (name.find_first_of("[\r\n") != std::string::npos) {
            at = nameStart;
            continue;
        }
        const std::string close = "[/dhtmlxq_" + name + "]";
        const size_t valueStart = nameEnd + 1;
        size_t valueEnd = lower.find(close, valueStart);
        // With no further tag, find gives npos, the largest size_t, and min takes the end of the
        // text instead.
        if (valueEnd == std::string::npos) valueEnd = std::min(lower.find(open, valueStart), lower.size());
        // Counts just the line breaks since the last tag, so the text is not counted again from
        // the top for each one.
        line += static_cast<int>(std::count(text.begin() + counted, text.begin() + valueStart, '\n'));
        counted = valueStart;
        tags.push_back({name, text.substr(valueStart, valueEnd - valueStart), line});
        at = valueEnd;
    }
    return tags;
}

// The clipping comes last because the limit is applied to the bytes of the converted text.
std::string TagText(const std::string& value) {
    return Tool::ClipGBK(ForeignTextToGbk(Tool::Trimmed(value)), kMaxTagValueBytes);
}

int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Two digits of a square (file, then rank) to the table's x * 10 + y, ranks
// counted from Black's side unless `fromRed`; -1 for "99", -2 when not a square.
int TableSquare(const std::string& text, size_t at, bool fromRed) {
    const int x = Digit(text[at]), y = Digit(text[at + 1]);
    if (x < 0 || y < 0) return -2;
    // Tested before the file's range, or the mark for a piece off the board would be refused as
    // file 9.
    if (x * 10 + y == kOffBoard) return -1;
    if (x > 8) return -2;
    // The table counts ranks from Red's side. "77" is file 7, rank 7: counted from Black's side it
    // gives 70 + 9 - 7 = 72, counted from Red's it stays 77.
    return x * 10 + (fromRed ? y : 9 - y);
}

// Drops white space but keeps any other character, so a stray letter is still there for the
// callers to report.
std::string Digits(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

// Marks the game as incomplete and says where and why; the moves read so far stay in it.
void Stop(ImportedGame* game, int line, const std::string& token, const std::string& reason) {
    game->status.complete = false;
    game->status.line = line;
    game->status.token = token;
    game->status.reason = reason;
}

// Most files count ranks from Black's side (Red's king on rank 7 to 9); some
// count from Red's: then Red's king reads rank 0 to 2 and Black's 7 to 9.
bool RanksFromRed(const std::string& binit) {
    // Each piece has two digits, file then rank, so the rank of piece 4 is at 9 and that of piece
    // 20 at 41. The caller has checked that there are 64 characters.
    const int redKing = Digit(binit[9]), blackKing = Digit(binit[41]);
    return redKing >= 0 && redKing <= 2 && blackKing >= 7;
}

bool ReadSetup(const Tag& binit, ImportedGame* game, int squares[32], bool* fromRed) {
    const std::string digits = Digits(binit.value);
    if (digits.size() != 64) {
        Stop(game, binit.line, digits.substr(0, 16), "the set-up (binit) is not 64 digits");
        return false;
    }
    *fromRed = RanksFromRed(digits);
    for (int piece = 0; piece < 32; ++piece) {
        squares[piece] = TableSquare(digits, 2 * piece, *fromRed);
        if (squares[piece] == -2) {
            Stop(game, binit.line, digits.substr(2 * piece, 2), "the set-up (binit) names no square");
            return false;
        }
    }
    std::string reason;
    if (!PieceTableToBoard(squares, &game->startBoard, &reason)) {
        // A table that makes no proper position leaves no start board behind.
        game->startBoard.clear();
        Stop(game, binit.line, "", "the set-up (binit) is damaged: " + reason);
        return false;
    }
    return true;
}

// The table used without a set-up: pieces 0 to 15 are Red's and 16 to 31 Black's, each square
// being x * 10 + y, with Red's back rank as 0.
void StartPosition(int squares[32]) {
    static const int kStart[32] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 12, 72, 3, 23, 43, 63, 83,
                                   9, 19, 29, 39, 49, 59, 69, 79, 89, 17, 77, 6, 26, 46, 66, 86};
    std::copy(kStart, kStart + 32, squares);
}

void ReadMoveList(const Tag& list, const int squares[32], bool fromRed, ImportedGame* game) {
    const std::string digits = Digits(list.value);
    // Four digits make a move: "7747", counted from Black's side, goes from 72 to 42. The first
    // bad group ends the reading, and the moves before it are kept.
    for (size_t at = 0; at < digits.size(); at += 4) {
        const std::string token = digits.substr(at, 4);
        if (token.size() < 4) {
            Stop(game, list.line, token, "the move list ends inside a move");
            return;
        }
        const int from = TableSquare(token, 0, fromRed), to = TableSquare(token, 2, fromRed);
        // Catches both answers below zero, so "99", which is valid for a piece off the board, is
        // refused in a move.
        if (from < 0 || to < 0) {
            Stop(game, list.line, token, "not a move between two squares");
            return;
        }
        ImportedMove move;
        move.move = TableSquaresToMove(from, to);
        move.line = list.line;
        move.token = token;
        // The table is not updated as moves are read, so it can tell who moves just for the first
        // one. A piece numbered 16 or more there means Black begins, as 1.
        if (game->moves.empty()) game->startSide = PieceAt(squares, from) >= 16 ? 1 : 0;
        game->moves.push_back(move);
    }
}

// "comment3" is the comment after the third move ("comment0" before the first);
// the comments of variations ("comment1_5") are left out with them.
void AttachComment(const Tag& tag, ImportedGame* game) {
    const std::string number = tag.name.substr(7);
    // At most four digits, so stoul can neither fail nor overflow. In "comment1_5" the rest is
    // "1_5", which the digit test turns away.
    if (number.empty() || number.size() > 4 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return Digit(c) >= 0; }))
        return;
    const size_t ply = std::stoul(number);
    const std::string text = TagText(tag.value);
    if (ply == 0) {
        game->startComment = text;
    } else if (ply <= game->moves.size()) {
        // The comment after move 3 belongs to moves[2]. One numbered beyond the moves read, say
        // after a damaged list, is dropped.
        game->moves[ply - 1].comment = text;
    }
}

}  // namespace

ImportedGame ReadDhtmlXQ(const char* data, size_t size) {
    ImportedGame game;
    const std::vector<Tag> tags = FindTags(std::string(data, size));
    int squares[32];
    StartPosition(squares);
    bool fromRed = false;
    // Gives the first tag of that name, so of duplicates the first counts.
    auto find = [&](const char* name) -> const Tag* {
        for (const Tag& t : tags) {
            if (t.name == name) return &t;
        }
        return nullptr;
    };
    if (const Tag* binit = find("binit")) {
        // A bad set-up ends the reading before names and moves, as the moves mean nothing without
        // their start position.
        if (!ReadSetup(*binit, &game, squares, &fromRed)) return game;
    }
    const std::pair<const char*, std::string*> texts[] = {
        {"title", &game.tag.title}, {"event", &game.tag.event},     {"date", &game.tag.date},
        {"place", &game.tag.site},  {"round", &game.tag.round},     {"red", &game.tag.red},
        {"black", &game.tag.black}, {"redteam", &game.tag.redTeam}, {"blackteam", &game.tag.blackTeam},
        {"open", &game.tag.opening}};
    for (const auto& t : texts) {
        if (const Tag* tag = find(t.first)) *t.second = TagText(tag->value);
    }
    if (const Tag* result = find("result"))
        game.tag.result = ForeignResultCode(ForeignTextToGbk(result->value));
    // Needs the squares and the direction of ranks the set-up gave, so it comes after it; the
    // comments below in turn need the moves.
    if (const Tag* list = find("movelist")) ReadMoveList(*list, squares, fromRed, &game);
    for (const Tag& t : tags) {
        // "movelist" does not match, having an l where the underscore is, so it is not counted as
        // a variation.
        if (t.name.compare(0, 5, "move_") == 0) ++game.status.variationsLeftOut;
        if (t.name.compare(0, 7, "comment") == 0) AttachComment(t, &game);
    }
    return game;
}

}  // namespace pgn
