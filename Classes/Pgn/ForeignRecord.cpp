// Format detection and what the XQF and DhtmlXQ readers share: text in our code
// page, result words, and the 32-entry piece table both formats describe a set-up with.
#include "Pgn/ForeignRecord.h"

#include <cctype>
#include <cstring>

#include "Chess/ChessData.h"
#include "Pgn/TextCodec.h"

namespace pgn {

namespace {

// The letter of each table entry in FEN (Red upper case, Black lower case).
constexpr char kTableLetters[] = "RNBAKABNRCCPPPPPrnbakabnrccppppp";

// A binary file's header (an XQF one, its mark damaged) is mostly zero bytes
// and other control codes; a text, even one a zero byte damaged, has few.
bool LooksBinary(const char* data, size_t size) {
    constexpr size_t kProbe = 1024;
    if (size < kProbe) return false;
    size_t control = 0;
    for (size_t i = 0; i < kProbe; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c < 0x09 || (c > 0x0D && c < 0x20 && c != 0x1B)) ++control;
    }
    return control >= kProbe / 4;
}

bool ContainsNoCase(const char* data, size_t size, const char* word) {
    const size_t length = std::strlen(word);
    for (size_t i = 0; i + length <= size; ++i) {
        size_t k = 0;
        while (k < length && (data[i + k] | 0x20) == (word[k] | 0x20)) ++k;
        if (k == length) return true;
    }
    return false;
}

// Whether a line starts as a PGN tag line does: "[Name \"".
bool HasPgnTagLine(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '[' || (i > 0 && data[i - 1] != '\n' && data[i - 1] != '\r')) continue;
        size_t k = i + 1;
        while (k < size && std::isalpha(static_cast<unsigned char>(data[k]))) ++k;
        if (k > i + 1 && k + 1 < size && data[k] == ' ' && data[k + 1] == '"') return true;
    }
    return false;
}

}  // namespace

RecordFormat DetectRecordFormat(const char* data, size_t size) {
    if (size >= 2 && data[0] == 'X' && data[1] == 'Q') return RecordFormat::kXqf;
    if (LooksBinary(data, size)) return RecordFormat::kUnknownBinary;
    // A PGN file may quote a DhtmlXQ tag in a tag or comment; DhtmlXQ text has no PGN tag lines.
    return ContainsNoCase(data, size, "[dhtmlxq") && !HasPgnTagLine(data, size) ? RecordFormat::kDhtmlXQ
                                                                                : RecordFormat::kPgn;
}

std::string ForeignTextToGbk(const std::string& raw) {
    // A zero byte ends a text (and would end our tag values early).
    const std::string text = raw.substr(0, raw.find('\0'));
    if (LooksLikeUtf8(text)) return Utf8ToGbk(text);
    std::string utf8;
    if (ConvertText("GB18030", "UTF-8", text, &utf8)) return Utf8ToGbk(utf8);
    // Damaged text: whatever GBK makes of it, shown with "?" where it fails.
    return Utf8ToGbk(GbkToUtf8(text));
}

int ForeignResultCode(const std::string& gbkText) {
    std::string utf8 = GbkToUtf8(gbkText);
    auto has = [&](const char* word) { return utf8.find(word) != std::string::npos; };
    if (has("1/2") || has("和")) return 2;
    if (has("1-0") || has("红胜") || has("红方胜") || has("红先胜")) return 1;
    if (has("0-1") || has("黑胜") || has("黑方胜") || has("红先负")) return 3;
    return 0;
}

int PieceAt(const int squares[32], int square) {
    for (int piece = 0; piece < 32; ++piece) {
        if (squares[piece] == square) return piece;
    }
    return -1;
}

bool PieceTableToBoard(const int squares[32], std::string* board, std::string* reason) {
    char cells[10][9];
    std::memset(cells, 0, sizeof cells);
    for (int piece = 0; piece < 32; ++piece) {
        const int sq = squares[piece];
        if (sq < 0) continue;
        char& cell = cells[9 - sq % 10][sq / 10];  // FEN rows start from Black's back rank
        if (cell != 0) {
            *reason = "two pieces on one square (" + std::to_string(sq) + ")";
            return false;
        }
        cell = kTableLetters[piece];
    }
    board->clear();
    for (int row = 0; row < 10; ++row) {
        int empty = 0;
        for (int file = 0; file < 9; ++file) {
            if (cells[row][file] == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) *board += static_cast<char>('0' + empty);
            empty = 0;
            *board += cells[row][file];
        }
        if (empty > 0) *board += static_cast<char>('0' + empty);
        if (row < 9) *board += '/';
    }
    return true;
}

int TableSquaresToMove(int from, int to) {
    auto square = [](int v) {
        return ChessData::MakeSquare(ChessData::kFileLeft + v / 10, ChessData::kRankBottom - v % 10);
    };
    return square(from) + square(to) * 256;
}

}  // namespace pgn
