// Move notation: a move <-> its four-letter WXF text (seen from the mover,
// files counted from the mover's right, tandem pieces told apart by marks),
// and WXF <-> the four-character Chinese text in GB2312 or Big5.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Pgn/NotationTables.h"
#include "Pgn/PGNFile.h"

namespace pgn {

using namespace ChessData;

namespace {

constexpr char kTandemMarks[] = "abcde+.-";

// A square seen from the side that moves: high nibble = file index 0..8 from the
// mover's right, low nibble = row 0..9 from the opponent's back rank.
int MoverCoord(int sq, int side) {
    const int s = side == 1 ? SquareFlip(sq) : sq;
    return ((kFileRight - FileOf(s)) << 4) | (RankOf(s) - kRankTop);
}
int CoordFile(int coord) {
    return coord >> 4;
}
int CoordRow(int coord) {
    return coord & 15;
}
int CoordSquare(int file, int row, int side) {
    const int sq = MakeSquare(kFileRight - file, kRankTop + row);
    return side == 1 ? SquareFlip(sq) : sq;
}

// "KABNRCP" in either case, "E" elephant, "H" horse, or the digits 1-7 for the
// same types in order; 7 for anything else.
int Char2Piece(char c) {
    if (c >= '1' && c <= '7') return c - '1';
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == 'E') return BISHOP;
    if (upper == 'H') return KNIGHT;
    const char* letter = upper != '\0' ? std::strchr(kPieceLetters, upper) : nullptr;
    return letter != nullptr ? static_cast<int>(letter - kPieceLetters) : 7;
}

// "+" forward 0, "." or "=" sideways 1, "-" backward 2, anything else 3.
int Char2Op(char c) {
    if (c == '+') return 0;
    if (c == '.' || c == '=') return 1;
    return c == '-' ? 2 : 3;
}

bool MovesByFile(int type) {
    return type == KNIGHT || type == ROOK || type == CANNON || type == PAWN;
}

// Mover's coordinates of every piece of this type and side, in square order.
std::vector<int> FindPieces(const Chess::PositionStruct& pos, int side, int type) {
    std::vector<int> found;
    const int pc = SideTag(side) + type;
    for (int sq = 0; sq < 256; ++sq) {
        if (pos.squares[sq] == pc) found.push_back(MoverCoord(sq, side));
    }
    return found;
}

// The pieces of one type that share a file with another, lower file index
// first and, within a file, the one nearer the opponent first.
std::vector<int> TandemList(const std::vector<int>& pieces) {
    int perFile[16] = {0};
    for (int c : pieces) ++perFile[CoordFile(c)];
    std::vector<int> listed;
    for (int c : pieces) {
        if (perFile[CoordFile(c)] > 1) listed.push_back(c);
    }
    std::sort(listed.begin(), listed.end());
    return listed;
}

char TandemMark(const std::vector<int>& listed, int coord) {
    const auto it = std::find(listed.begin(), listed.end(), coord);
    const int index = static_cast<int>(it - listed.begin());
    const int n = static_cast<int>(listed.size());
    if (n > 3) return kTandemMarks[index];
    if (index == 0) return '+';
    return index == n - 1 ? '-' : '.';
}

char Digit(int index) {
    return static_cast<char>('1' + index);
}

unsigned int Pack(char a, char b, char c, char d) {
    return static_cast<unsigned char>(a) | (static_cast<unsigned char>(b) << 8) |
           (static_cast<unsigned char>(c) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(d)) << 24);
}

// Advisor and elephant moves, for Red as (rank, file) pairs; Black's are rotated.
struct FixedMove {
    const char* text;
    int fromRank, fromFile, toRank, toFile;
};
constexpr FixedMove kFixedMoves[] = {
    {"A4-5", 10, 8, 11, 7},  {"A4+5", 12, 8, 11, 7}, {"A5-4", 11, 7, 12, 8}, {"A5+4", 11, 7, 10, 8},
    {"A5-6", 11, 7, 12, 6},  {"A5+6", 11, 7, 10, 6}, {"A6-5", 10, 6, 11, 7}, {"A6+5", 12, 6, 11, 7},
    {"B1-3", 10, 11, 12, 9}, {"B1+3", 10, 11, 8, 9}, {"B3-1", 8, 9, 10, 11}, {"B3+1", 12, 9, 10, 11},
    {"B3-5", 8, 9, 10, 7},   {"B3+5", 12, 9, 10, 7}, {"B5-3", 10, 7, 12, 9}, {"B5+3", 10, 7, 8, 9},
    {"B5-7", 10, 7, 12, 5},  {"B5+7", 10, 7, 8, 5},  {"B7-5", 8, 5, 10, 7},  {"B7+5", 12, 5, 10, 7},
    {"B7-9", 8, 5, 10, 3},   {"B7+9", 12, 5, 10, 3}, {"B9-7", 10, 3, 12, 5}, {"B9+7", 10, 3, 8, 5},
    {"A4=P", 12, 8, 12, 8},  {"A6=P", 12, 6, 12, 6}, {"B3=P", 12, 9, 12, 9}, {"B7=P", 12, 5, 12, 5},
};

int FixedMoveFor(const char text[4], int side) {
    for (const FixedMove& f : kFixedMoves) {
        if (std::equal(text, text + 4, f.text)) {
            int src = MakeSquare(f.fromFile, f.fromRank), dst = MakeSquare(f.toFile, f.toRank);
            if (side == 1) {
                src = SquareFlip(src);
                dst = SquareFlip(dst);
            }
            return Move(src, dst);
        }
    }
    return 0;
}

}  // namespace

std::string PGNFile::FileText(unsigned int file) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((file >> (8 * i)) & 0xFF);
    return s;
}

unsigned int PGNFile::TextFile(const char* fourChars) {
    return Pack(fourChars[0], fourChars[1], fourChars[2], fourChars[3]);
}

unsigned int PGNFile::Move2File(int move, const Chess::PositionStruct& before) {
    const unsigned int blank = Pack(' ', ' ', ' ', ' ');
    if (move <= 0 || move > 0xFFFF) return blank;
    const int src = Src(move), dst = Dst(move);
    if (src == 0 || dst == 0 || before.squares[src] == 0) return blank;
    const int pc = before.squares[src];
    const int side = pc >= 16 ? 1 : 0;
    const int type = PieceType(pc);
    if (type > PAWN) return blank;
    const int from = MoverCoord(src, side), to = MoverCoord(dst, side);

    char second = Digit(CoordFile(from));
    if (MovesByFile(type)) {
        const std::vector<int> pieces = FindPieces(before, side, type);
        const auto onFile = std::count_if(pieces.begin(), pieces.end(),
                                          [&](int c) { return CoordFile(c) == CoordFile(from); });
        if (onFile > 1) second = TandemMark(TandemList(pieces), from);
    }

    char third, fourth;
    if (type == ADVISOR || type == BISHOP || type == KNIGHT) {
        if (src == dst) {
            third = '=';
            fourth = 'P';
        } else {
            third = CoordRow(to) > CoordRow(from) ? '-' : '+';
            fourth = Digit(CoordFile(to));
        }
    } else if (CoordRow(to) == CoordRow(from)) {
        third = '.';
        fourth = Digit(CoordFile(to));
    } else {
        third = CoordRow(to) > CoordRow(from) ? '-' : '+';
        fourth = Digit(std::abs(CoordRow(to) - CoordRow(from)) - 1);
    }
    return Pack(kPieceLetters[type], second, third, fourth);
}

int PGNFile::File2Move(unsigned int file, const Chess::PositionStruct& before) {
    char text[4];
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((file >> (8 * i)) & 0xFF);
    // Step 1: other spellings of the advisor, elephant and change-form letters.
    if (text[0] == '2' || text[0] == 'a') text[0] = 'A';
    if (text[0] == '3' || text[0] == 'E' || text[0] == 'b' || text[0] == 'e') text[0] = 'B';
    if (text[3] == 'p') text[3] = 'P';
    const int side = before.side;

    // Step 2: advisors and elephants move only by the fixed table.
    if (const int fixed = FixedMoveFor(text, side)) return fixed;

    // Step 3: which piece type, and whether it is named by file or by tandem mark.
    int type, positionIndex;
    if (Char2Op(text[0]) < 3) {
        type = Char2Piece(text[1]);
        positionIndex = 5 + Char2Op(text[0]);
    } else {
        type = Char2Piece(text[0]);
        positionIndex = (text[1] >= 'a' && text[1] <= 'e') ? text[1] - 'a' : 5 + Char2Op(text[1]);
    }
    if (type > PAWN) return 0;

    // Step 4 and 5: find the moving piece.
    int from = -1;
    if (positionIndex == 8) {
        if (type == KING) {
            const int king = before.KingSquare(side);
            if (king != 0) from = MoverCoord(king, side);
        } else if (MovesByFile(type) && text[1] >= '1' && text[1] <= '9') {
            for (int c : FindPieces(before, side, type)) {
                if (CoordFile(c) == text[1] - '1') {
                    from = c;
                    break;
                }
            }
        }
    } else if (MovesByFile(type)) {
        const std::vector<int> listed = TandemList(FindPieces(before, side, type));
        int entry = positionIndex >= 5 ? positionIndex - 5 : positionIndex;
        if (positionIndex == 7 && listed.size() == 2) entry = 1;
        if (entry < static_cast<int>(listed.size())) from = listed[entry];
    }
    if (from < 0) return 0;

    // Step 6 and 7: the destination; only a digit 1..9 names a file or a distance.
    if (text[3] < '1' || text[3] > '9') return 0;
    const int n = text[3] - '0';
    const int op = Char2Op(text[2]);
    const int f = CoordFile(from), r = CoordRow(from);
    int toFile = f, toRow = r;
    // A horse goes forward only on "+"; a piece other than a horse goes sideways on
    // any mark but "+" and "-". Whatever such a reading gives is left to the
    // caller's legality test.
    if (type == KNIGHT) {
        toFile = n - 1;
        const int d = std::abs(toFile - f);
        toRow = op == 0 ? r - 3 + d : r + 3 - d;
    } else if (op == 0) {
        toRow = r - n;
    } else if (op == 2) {
        toRow = r + n;
    } else {
        toFile = n - 1;
    }
    if (toRow < 0 || toRow > 9) return 0;
    return Move(CoordSquare(f, r, side), CoordSquare(toFile, toRow, side));
}

std::string PGNFile::File2Chin(unsigned int file, int side) const {
    const ChineseWriterTable& t = WriterTable(traditional);
    const std::string* pieces = side == 1 ? t.blackPieces : t.redPieces;
    const std::string* numerals = side == 1 ? t.blackNumerals : t.redNumerals;
    auto piece = [&](char c) -> const std::string& {
        const int type = Char2Piece(c);
        return type <= PAWN ? pieces[type] : t.positions[8];
    };
    auto numeral = [&](char c) -> const std::string& {
        const int index = c - '1';
        return numerals[index >= 0 && index <= 8 ? index : 9];
    };
    const std::string text = FileText(file);
    std::string out;
    if (Char2Op(text[0]) < 3) {
        out = t.positions[5 + Char2Op(text[0])] + piece(text[1]);
    } else if (text[1] >= 'a' && text[1] <= 'e') {
        out = t.positions[text[1] - 'a'] + piece(text[0]);
    } else if (Char2Op(text[1]) < 3) {
        out = t.positions[5 + Char2Op(text[1])] + piece(text[0]);
    } else {
        out = piece(text[0]) + numeral(text[1]);
    }
    if (text[2] == '=' && Char2Piece(text[3]) == PAWN) {
        out += t.change + pieces[PAWN];
    } else {
        out += t.directions[Char2Op(text[2])] + numeral(text[3]);
    }
    return out;
}

unsigned int PGNFile::Chin2File(unsigned long long chin) {
    unsigned c[4];
    for (int i = 0; i < 4; ++i) c[i] = static_cast<unsigned>((chin >> (16 * i)) & 0xFFFF);
    char second;
    unsigned pieceCode;
    const int positionWord = ChinesePositionWord(c[0]);
    if (positionWord >= 0) {
        second = kTandemMarks[positionWord];
        pieceCode = c[1];
    } else {
        const int numeral = ChineseNumeral(c[1]);
        second = numeral >= 0 ? Digit(numeral) : ':';
        pieceCode = c[0];
    }
    const int type = ChinesePieceType(pieceCode);
    const char first = type >= 0 ? kPieceLetters[type] : '\0';
    char third, fourth;
    if (ChineseChangeWord(c[2]) && ChinesePieceType(c[3]) == PAWN) {
        third = '=';
        fourth = 'P';
    } else {
        const int direction = ChineseDirection(c[2]);
        third = direction >= 0 ? "+.-"[direction] : ' ';
        const int numeral = ChineseNumeral(c[3]);
        fourth = numeral >= 0 ? Digit(numeral) : ':';
    }
    return Pack(first, second, third, fourth);
}

unsigned int PGNFile::Chin2File(const char* eightBytes) {
    unsigned long long chin = 0;
    for (int i = 7; i >= 0; --i) chin = (chin << 8) | static_cast<unsigned char>(eightBytes[i]);
    return Chin2File(chin);
}

std::string PGNFile::MoveText(int move, const Chess::PositionStruct& before) const {
    return File2Chin(Move2File(move, before), before.side);
}

}  // namespace pgn
