// The game record: following moves on its own position, the PGN writer and
// the PGN reader (header phase, then move phase with comments and results).
#include "Pgn/PGNFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "Pgn/DhtmlXQReader.h"
#include "Pgn/FENUtils.h"
#include "Pgn/NotationTables.h"
#include "Pgn/TextCodec.h"
#include "Pgn/XqfReader.h"
#include "Platform/SafeFile.h"
#include "Util/Tool.h"

namespace pgn {

using namespace ChessData;

namespace {

constexpr const char* kResultTexts[4] = {"*", "1-0", "1/2-1/2", "0-1"};

// Keeps a tag value on its one line: a double quote would end the value early
// when read back and a line break would split the header.
std::string TagValueForFile(const std::string& value) {
    std::string out = value;
    for (char& c : out) {
        if (c == '"') c = '\'';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

bool IsGbkPair(const std::string& text, size_t at) {
    if (at + 1 >= text.size()) return false;
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const unsigned char trail = static_cast<unsigned char>(text[at + 1]);
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// Keeps a comment inside its braces: an opening or closing bracket of its own
// (one standing as a character, not a GBK trail byte) becomes the full-width one,
// and a high byte that is no two-byte character "?" (the reader would take the
// byte after it, perhaps the closing brace, for its second half).
std::string CommentForFile(const std::string& comment) {
    static const std::string kOpen = Utf8ToGbk("（"), kClose = Utf8ToGbk("）");
    std::string out;
    for (size_t i = 0; i < comment.size(); ++i) {
        const char c = comment[i];
        if (IsGbkPair(comment, i)) {
            out.append(comment, i++, 2);
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            out += '?';
        } else if (c == '{' || c == '(') {
            out += kOpen;
        } else if (c == '}' || c == ')') {
            out += kClose;
        } else {
            out += c;
        }
    }
    return out;
}

// Lines of a file: CR LF, LF and a lone CR all end a line. A zero byte stays in
// its line: it ends a tag's value, and a move line refuses it. Lines are taken
// whole, whatever their length: cutting a long tag line would end the header
// early (losing the FEN tag after it) and cutting a move line could split a
// two-byte character.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

bool StartsWith(const std::string& s, size_t at, const char* prefix) {
    return s.compare(at, std::strlen(prefix), prefix) == 0;
}

// A Chinese move starting at `at`: four characters, each a two-byte character
// or, as several programs write them, an ASCII digit (taken as the full-width
// one). Gives the eight bytes and the length used, or false when the line ends
// or something else comes before the fourth character.
bool TakeChineseMove(const std::string& line, size_t at, std::string* chinese, size_t* used) {
    chinese->clear();
    size_t j = at;
    for (int unit = 0; unit < 4; ++unit) {
        if (j >= line.size()) return false;
        const unsigned char c = static_cast<unsigned char>(line[j]);
        if (c >= 0x80) {
            if (j + 1 >= line.size()) return false;
            chinese->append(line, j, 2);
            j += 2;
        } else if (c >= '1' && c <= '9') {
            chinese->append(WriterTable(false).blackNumerals[c - '1']);
            ++j;
        } else {
            return false;
        }
    }
    *used = j - at;
    return true;
}

// The result code of the result token ("*", "1-0", "1/2-1/2", "0-1") at `at`.
int ResultTokenCode(const std::string& line, size_t at) {
    if (StartsWith(line, at, "1-0")) return 1;
    if (StartsWith(line, at, "1/2-1/2")) return 2;
    return StartsWith(line, at, "0-1") ? 3 : 0;
}

// The two-byte codes of the notation characters one code page writes,
// without the full-width blanks.
std::vector<unsigned> NotationCodes(const ChineseWriterTable& t) {
    std::vector<const std::string*> texts;
    for (int i = 0; i < 7; ++i) texts.insert(texts.end(), {&t.redPieces[i], &t.blackPieces[i]});
    for (int i = 0; i < 9; ++i) texts.insert(texts.end(), {&t.redNumerals[i], &t.blackNumerals[i]});
    for (int i = 0; i < 8; ++i) texts.push_back(&t.positions[i]);
    for (int i = 0; i < 3; ++i) texts.push_back(&t.directions[i]);
    texts.push_back(&t.change);
    std::vector<unsigned> codes;
    for (const std::string* text : texts) {
        codes.push_back(
            ChineseCode(static_cast<unsigned char>((*text)[0]), static_cast<unsigned char>((*text)[1])));
    }
    return codes;
}

// True when the move text (lines not starting with "[") holds more Big5
// notation characters than GB2312 ones: the file was written in Big5, so its
// tags and comments are in Big5 too.
bool WrittenInBig5(const std::vector<std::string>& lines) {
    static const std::vector<unsigned> big5 = NotationCodes(WriterTable(true));
    static const std::vector<unsigned> gb = NotationCodes(WriterTable(false));
    auto holds = [](const std::vector<unsigned>& codes, unsigned code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    int big5Hits = 0, gbHits = 0;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '[') continue;
        for (size_t i = 0; i < line.size();) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (c < 0x80 || i + 1 >= line.size()) {
                ++i;
                continue;
            }
            const unsigned code = ChineseCode(c, static_cast<unsigned char>(line[i + 1]));
            const bool inBig5 = holds(big5, code), inGb = holds(gb, code);
            if (inBig5 && !inGb) ++big5Hits;
            if (inGb && !inBig5) ++gbHits;
            i += 2;
        }
    }
    return big5Hits > gbHits;
}

bool IsFileLetter(char c) {
    return (c >= 'a' && c <= 'i') || (c >= 'A' && c <= 'I');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

PGNFile::PGNFile(bool traditionalText) : traditional(traditionalText), position(new Chess::PositionStruct) {
    StartFrom(FENUtils::kStartFen);
}

PGNFile::~PGNFile() {
    delete position;
}

void PGNFile::StartFrom(const std::string& fen) {
    FENUtils::FromFEN(position, fen.c_str());
    tag.fen = fen;
    startFen_ = fen;
    manual = PGNChessManual();
}

void PGNFile::FromPosition(const Chess::PositionStruct* from) {
    StartFrom(FENUtils::ToFEN(*from));
}

void PGNFile::ToPosition(Chess::PositionStruct* to) const {
    to->CopyFrom(*position);
}

void PGNFile::PositionAfter(int ply, Chess::PositionStruct* to) const {
    FENUtils::FromFEN(to, startFen_.c_str());
    const int count = static_cast<int>(manual.moves.size());
    for (int i = 0; i < ply && i < count; ++i) {
        MakeHistoryRoom(to);
        to->MakeMove(manual.moves[i]);
    }
}

int PGNFile::FirstMover() const {
    // The record's position has made every recorded move since the start.
    return (position->side + static_cast<int>(manual.moves.size())) % 2;
}

// The record's position never restarts its lists on captures, so a long game
// would fill them; restart them just before they are full (the moves stay in
// the record, and repetitions are never judged across 250 plies). One record
// of room is always left for whoever receives the position.
void PGNFile::MakeHistoryRoom(Chess::PositionStruct* pos) {
    if (pos->reversibleCount >= kMaxReversibleMoves - 1) pos->SetIrrev();
    if (pos->gameMoveCount >= kMaxGameMoves - 1) pos->SetInitHistory();
}

bool PGNFile::SyncMakeMove(int move) {
    if (!position->LegalMove(move)) return false;
    std::string text = MoveText(move, *position);
    MakeHistoryRoom(position);
    if (!position->MakeMove(move)) return false;
    ++manual.moveCount;
    manual.moves.push_back(move);
    manual.moveTexts.push_back(std::move(text));
    return true;
}

void PGNFile::SyncUndoMakeMove() {
    if (manual.moveCount <= 0 || manual.moves.empty() || manual.moveTexts.empty()) return;
    --manual.moveCount;
    manual.moves.pop_back();
    manual.moveTexts.pop_back();
    manual.comments.erase(manual.comments.upper_bound(manual.moveCount), manual.comments.end());
    manual.nags.erase(manual.nags.upper_bound(manual.moveCount), manual.nags.end());
    if (position->reversibleCount > 1 && position->gameMoveCount > 1) {
        position->UndoMakeMove();
    } else {
        // The move lies before a restart of the lists: play the game again.
        ReplayMoves();
    }
}

void PGNFile::ReplayMoves() {
    FENUtils::FromFEN(position, startFen_.c_str());
    for (int mv : manual.moves) {
        MakeHistoryRoom(position);
        position->MakeMove(mv);
    }
}

void PGNFile::ForEachMove(const std::function<void(int, const Chess::PositionStruct&)>& visit) const {
    Chess::PositionStruct pos;
    FENUtils::FromFEN(&pos, startFen_.c_str());
    for (int mv : manual.moves) {
        visit(mv, pos);
        MakeHistoryRoom(&pos);
        pos.MakeMove(mv);
    }
}

void PGNFile::SetPlayerInfo(const char* red, const char* black, const char* date) {
    tag.red = red;
    tag.black = black;
    tag.date = date;
}

std::vector<std::string> PGNFile::WXFTexts() const {
    std::vector<std::string> texts;
    ForEachMove([&](int mv, const Chess::PositionStruct& before) {
        texts.push_back(FileText(Move2File(mv, before)));
    });
    return texts;
}

std::string PGNFile::ToUTF8(const std::string& recordText) const {
    if (!traditional) return GbkToUtf8(recordText);
    std::string out;
    return ConvertText("BIG5", "UTF-8", recordText, &out) ? out : GbkToUtf8(recordText);
}

const char* PGNFile::ResultText(int result) {
    return result >= 0 && result <= 3 ? kResultTexts[result] : "*";
}

int PGNFile::ResultCode(const std::string& text) {
    for (int i = 0; i < 4; ++i) {
        if (text == kResultTexts[i]) return i;
    }
    return 0;
}

// ---- Writing ----

std::string PGNFile::PrintLabel(const char* name, const std::string& value) {
    if (value.empty()) return std::string();
    return std::string("[") + name + " \"" + TagValueForFile(value) + "\"]\r\n";
}

int PGNFile::PrintLabel(FILE* file, const char* name, const std::string& value) {
    const std::string line = PrintLabel(name, value);
    if (line.empty()) return 0;
    return std::fwrite(line.data(), 1, line.size(), file) == line.size() ? 1 : 0;
}

std::string PGNFile::ToText(MoveFormat format) const {
    std::string out = PrintLabel("Game", "Chinese Chess");
    out += PrintLabel("Title", tag.title);
    const std::pair<const char*, const std::string*> tags[] = {
        {"Event", &tag.event},         {"Round", &tag.round},     {"Date", &tag.date},
        {"Site", &tag.site},           {"RedTeam", &tag.redTeam}, {"Red", &tag.red},
        {"BlackTeam", &tag.blackTeam}, {"Black", &tag.black}};
    for (const auto& t : tags) out += PrintLabel(t.first, *t.second);
    out += PrintLabel("Result", ResultText(tag.result));
    out += PrintLabel("ECCO", tag.ecco);
    out += PrintLabel("Opening", tag.opening);
    out += PrintLabel("Variation", tag.variation);
    if (format == MoveFormat::kWXF) out += PrintLabel("FORMAT", "WXF");
    if (format == MoveFormat::kICCS) out += PrintLabel("FORMAT", "ICCS");
    out += std::string("[FEN \"") + TagValueForFile(startFen_) + "\"]\r\n";

    std::vector<std::string> tokens;
    if (format == MoveFormat::kChinese) {
        tokens = manual.moveTexts;
    } else if (format == MoveFormat::kWXF) {
        tokens = WXFTexts();
    } else {
        for (int mv : manual.moves) {
            std::string coord = FENUtils::MoveToCoord(mv);
            for (char& c : coord) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            tokens.push_back(coord.substr(0, 2) + "-" + coord.substr(2));
        }
    }
    auto comment = [this](size_t ply) {
        std::string after;
        const auto nags = manual.nags.find(static_cast<int>(ply));
        if (nags != manual.nags.end()) {
            for (int nag : nags->second) after += (after.empty() ? "$" : " $") + std::to_string(nag);
        }
        const auto found = manual.comments.find(static_cast<int>(ply));
        if (found != manual.comments.end() && !found->second.empty())
            after += (after.empty() ? "{" : " {") + CommentForFile(found->second) + "}";
        return after;
    };
    if (!comment(0).empty()) out += comment(0) + "\r\n";
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string after = comment(i + 1);
        if (i % 2 == 0) {
            char number[16];
            std::snprintf(number, sizeof number, "%3d. ", static_cast<int>(i / 2 + 1));
            out += number + tokens[i] + (after.empty() ? "" : " " + after);
        } else {
            out += " " + tokens[i] + (after.empty() ? "" : " " + after) + "\r\n";
        }
    }
    out += std::string(" ") + ResultText(tag.result);
    return out;
}

int PGNFile::Write(const char* path, MoveFormat format) const {
    return path != nullptr && Tool::WriteFileAtomic(path, ToText(format)) ? 1 : 0;
}

// ---- Reading ----

int PGNFile::GetLabel(std::string& out, const char* line, const char* name) {
    const std::string prefix = std::string("[") + name + " \"";
    const size_t length = std::strlen(line);
    if (length < prefix.size()) return 0;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return 0;
    }
    const char* value = line + prefix.size();
    const char* quote = std::strchr(value, '"');
    if (quote != nullptr) {
        out.assign(value, quote);
    } else {
        // No closing quote: the value runs to the end of the line, less a line end.
        const char* end = line + length;
        while (end > value && (end[-1] == '\r' || end[-1] == '\n')) --end;
        out.assign(value, end);
    }
    return 1;
}

int PGNFile::Read(const char* path, platform::ReadResult* outcome) {
    std::string bytes;
    const platform::ReadResult read = platform::readRegularFile(path ? path : "", bytes, kMaxRecordBytes);
    if (outcome) *outcome = read;
    if (read != platform::ReadResult::kRead) return 0;
    ReadText(bytes.data(), bytes.size());
    return 1;
}

bool PGNFile::ReadHeaderLine(const std::string& line, MoveScanner* scanner) {
    const std::pair<const char*, std::string*> textTags[] = {
        {"TITLE", &tag.title}, {"EVENT", &tag.event},         {"ROUND", &tag.round},
        {"DATE", &tag.date},   {"SITE", &tag.site},           {"REDTEAM", &tag.redTeam},
        {"RED", &tag.red},     {"BLACKTEAM", &tag.blackTeam}, {"BLACK", &tag.black}};
    std::string value;
    for (const auto& t : textTags) {
        if (GetLabel(*t.second, line.c_str(), t.first)) {
            *t.second = Tool::ClipGBK(*t.second, kMaxTagBytes);
            return true;
        }
    }
    if (GetLabel(value, line.c_str(), "RESULT")) {
        tag.result = ResultCode(value);
        scanner->resultFromToken = false;
        return true;
    }
    const std::pair<const char*, std::string*> moreTags[] = {
        {"ECCO", &tag.ecco}, {"OPENING", &tag.opening}, {"VARIATION", &tag.variation}};
    for (const auto& t : moreTags) {
        if (GetLabel(*t.second, line.c_str(), t.first)) {
            *t.second = Tool::ClipGBK(*t.second, kMaxTagBytes);
            return true;
        }
    }
    if (GetLabel(value, line.c_str(), "FORMAT")) {
        scanner->format = value == "WXF"    ? MoveFormat::kWXF
                          : value == "ICCS" ? MoveFormat::kICCS
                                            : MoveFormat::kChinese;
        readStatus_.moveFormat = scanner->format;
        return true;
    }
    if (GetLabel(value, line.c_str(), "FEN")) {
        StartFrom(value);
        return true;
    }
    return false;
}

void PGNFile::ReadText(const char* data, size_t size) {
    readStatus_ = PGNReadStatus();
    readStatus_.format = DetectRecordFormat(data, size);
    switch (readStatus_.format) {
        case RecordFormat::kXqf:
            ReadImported(ReadXqf(reinterpret_cast<const unsigned char*>(data), size));
            return;
        case RecordFormat::kDhtmlXQ:
            ReadImported(ReadDhtmlXQ(data, size));
            return;
        case RecordFormat::kUnknownBinary: {
            ImportedGame nothing;
            nothing.status.complete = false;
            nothing.status.offset = 0;
            nothing.status.reason = "not a game record this program reads";
            ReadImported(nothing);
            return;
        }
        case RecordFormat::kPgn:
            break;
    }
    std::string text(data, size);
    if (StartsWith(text, 0, "\xEF\xBB\xBF")) text.erase(0, 3);
    // Files written by other programs in UTF-8 or Big5 are read as if in our
    // code page, so that their tags read right; their moves read either way.
    if (LooksLikeUtf8(text)) {
        text = Utf8ToGbk(text);
    } else {
        std::string utf8;
        if (WrittenInBig5(SplitLines(text)) && ConvertText("BIG5", "UTF-8", text, &utf8))
            text = Utf8ToGbk(utf8);
    }

    StartFrom(FENUtils::kStartFen);
    // The result of an earlier game must not outlive it: a file without a
    // Result tag gets the result token that ends its moves, or none.
    tag.result = 0;
    MoveScanner scanner{MoveFormat::kChinese, 0, true, false, std::string()};
    const std::vector<std::string> lines = SplitLines(text);
    size_t lineIndex = 0;
    for (; lineIndex < lines.size(); ++lineIndex) {
        const std::string& line = lines[lineIndex];
        if (line.empty() || line[0] != '[') break;
        ReadHeaderLine(line, &scanner);
    }
    readStatus_.start = FENUtils::CheckFEN(startFen_.c_str());
    for (; lineIndex < lines.size(); ++lineIndex) {
        if (!ReadMoveLine(lines[lineIndex], static_cast<int>(lineIndex) + 1, &scanner)) break;
        // A comment going on to the next line keeps its line break.
        if (scanner.commentDepth > 0 && scanner.keepComment) scanner.comment += '\n';
    }
}

// A comment in braces belongs after the moves read so far; a second one there
// is added to the first.
void PGNFile::KeepComment(MoveScanner* scanner) {
    if (!scanner->keepComment) return;
    const std::string text = Tool::ClipGBK(scanner->comment, kMaxTagBytes);
    std::string& kept = manual.comments[manual.moveCount];
    if (!kept.empty() && !text.empty()) kept += ' ';
    kept += text;
    if (kept.empty()) manual.comments.erase(manual.moveCount);
    scanner->comment.clear();
}

void PGNFile::ReadImported(const ImportedGame& game) {
    const RecordFormat format = readStatus_.format;
    readStatus_ = game.status;
    readStatus_.format = format;
    // A record of another program is a game of its own: none of the tags before it stay.
    tag = game.tag;
    const std::string board = game.startBoard.empty()
                                  ? std::string(FENUtils::kStartFen, std::strlen(FENUtils::kStartFen) - 2)
                                  : game.startBoard;
    const std::string side = game.startSide == 1 ? "b" : "w";
    Chess::PositionStruct check;
    std::string reason;
    if (!FENUtils::FromLegalFEN(&check, board, side, &reason)) {
        // Kept as the file has it, and said so, as for a PGN file's FEN tag: no move is played on it.
        StartFrom(board + " " + side);
        readStatus_.start = FENUtils::CheckFEN(startFen_.c_str());
        readStatus_.complete = false;
        readStatus_.reason = "the set-up cannot arise in a game: " + reason;
        return;
    }
    StartFrom(FENUtils::ToFEN(check));
    if (!game.startComment.empty()) manual.comments[0] = game.startComment;
    for (const ImportedMove& m : game.moves) {
        const int from = m.move & 255;
        const bool empty = position->squares[from] == 0;
        if (empty || !SyncMakeMove(m.move)) {
            readStatus_.complete = false;
            readStatus_.line = m.line;
            readStatus_.offset = m.offset;
            readStatus_.token = m.token;
            readStatus_.reason = empty ? "a move from an empty square" : "illegal move";
            return;
        }
        if (!m.comment.empty()) manual.comments[manual.moveCount] = m.comment;
    }
}

// A NAG's number starting at `at` (after the "$"), kept after the moves read so
// far; returns where the text goes on. Numbers past 255 are no NAG and are dropped.
size_t PGNFile::ReadNag(const std::string& line, size_t at) {
    int nag = 0;
    size_t i = at;
    for (; i < line.size() && IsDigit(line[i]); ++i) nag = std::min(nag * 10 + (line[i] - '0'), 1000);
    if (nag <= 255 && manual.moveCount > 0) manual.nags[manual.moveCount].push_back(nag);
    return i;
}

// Reads the moves of one line; returns false once reading is over (a result
// token, or a move that cannot be played, which is noted in readStatus_).
bool PGNFile::ReadMoveLine(const std::string& line, int lineNumber, MoveScanner* scanner) {
    const size_t length = line.size();
    size_t i = 0;
    auto stop = [&](size_t tokenLength, const char* reason) {
        readStatus_.complete = false;
        readStatus_.line = lineNumber;
        readStatus_.token = line.substr(i, tokenLength);
        readStatus_.reason = reason;
        return false;
    };
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (scanner->commentDepth > 0) {
            if (c == '{' || c == '(') ++scanner->commentDepth;
            if (c == '}' || c == ')') --scanner->commentDepth;
            // A two-byte character's second byte may look like a brace.
            const size_t width = c >= 0x80 && i + 1 < length ? 2 : 1;
            if (scanner->commentDepth == 0) {
                KeepComment(scanner);
            } else if (scanner->keepComment) {
                scanner->comment.append(line, i, width);
            }
            i += width;
            continue;
        }
        // Text never holds a zero byte: the file is damaged from here on.
        if (c == '\0') return stop(1, "zero byte in the move text");
        if (c == '{' || c == '(') {
            scanner->commentDepth = 1;
            scanner->keepComment = c == '{';
            scanner->comment.clear();
            ++i;
            continue;
        }
        if (c == '$' && i + 1 < length && IsDigit(line[i + 1])) {
            i = ReadNag(line, i + 1);
            continue;
        }
        if (c == '*' || StartsWith(line, i, "0-1") || StartsWith(line, i, "1-0") ||
            StartsWith(line, i, "1/2-1/2")) {
            if (scanner->resultFromToken) tag.result = ResultTokenCode(line, i);
            return false;
        }

        int move = -1;
        size_t tokenLength = 0;
        if (scanner->format == MoveFormat::kChinese) {
            if (c < 0x80) {
                ++i;
                continue;
            }
            std::string chinese;
            if (!TakeChineseMove(line, i, &chinese, &tokenLength))
                return stop(length - i, "move text cut off before its fourth character");
            move = File2Move(Chin2File(chinese.data()), *position);
        } else {
            if (c >= 0x80) {
                i += 2;
                continue;
            }
            // "." starts a move only as the middle mark in front of a letter (".P+1"):
            // after a move number it is punctuation.
            const bool middleMark =
                c == '.' && i + 1 < length && std::isalpha(static_cast<unsigned char>(line[i + 1]));
            if (!std::isalpha(c) && c != '+' && c != '-' && c != '=' && !middleMark) {
                ++i;
                continue;
            }
            if (scanner->format == MoveFormat::kWXF) {
                tokenLength = 4;
                if (i + tokenLength > length)
                    return stop(length - i, "move text cut off by the end of the line");
                move = File2Move(TextFile(line.data() + i), *position);
            } else {
                const bool joined = i + 4 <= length && IsFileLetter(line[i]) && IsDigit(line[i + 1]) &&
                                    IsFileLetter(line[i + 2]) && IsDigit(line[i + 3]);
                tokenLength = joined ? 4 : 5;
                if (i + tokenLength > length)
                    return stop(length - i, "move text cut off by the end of the line");
                move = FENUtils::CoordToMove(line.data() + i, tokenLength, !joined);
            }
        }
        if (move == 0) return stop(tokenLength, "cannot be read as a move in this position");
        if (!SyncMakeMove(move)) return stop(tokenLength, "illegal move");
        i += tokenLength;
    }
    return true;
}

}  // namespace pgn
