// FEN reading and writing, and coordinate move text.
#include "Pgn/FENUtils.h"

#include <algorithm>
#include <cctype>

namespace pgn {

using namespace ChessData;

namespace {

// Piece type for a FEN letter (either case), or -1 for a letter that names none.
int TypeOfLetter(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'K':
            return KING;
        case 'A':
            return ADVISOR;
        case 'B':
        case 'E':
            return BISHOP;
        case 'N':
        case 'H':
            return KNIGHT;
        case 'R':
            return ROOK;
        case 'C':
            return CANNON;
        case 'P':
            return PAWN;
        default:
            return -1;
    }
}

// Walks the board part of a FEN text, calling place(square, side, type) for every
// piece letter that lands on the board. Returns the character that follows the
// board part's closing space (or its tenth "/"), 0 when the text ends first.
template <class Place>
char ScanBoard(const char* text, Place place) {
    int rank = kRankTop, file = kFileLeft;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ') return p[1];
        if (c == '/') {
            file = kFileLeft;
            if (++rank > kRankBottom) return p[1];
        } else if (c >= '1' && c <= '9') {
            // A run stops at the last file; once past it (after a piece there) the
            // file must not move back, or the next letter would land on that piece.
            if (file < kFileRight) file = std::min(file + (c - '0'), kFileRight);
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            const int type = TypeOfLetter(c);
            if (file <= kFileRight && type >= 0)
                place(MakeSquare(file, rank), std::islower(static_cast<unsigned char>(c)) ? 1 : 0, type);
            ++file;
        }
    }
    return '\0';
}

// Whether the board text is ten ranks of nine squares in digits and piece letters.
bool CheckLayout(const std::string& board, std::string* reason) {
    int rank = 0, file = 0;
    for (const char c : board) {
        if (c == '/') {
            if (file != 9) break;
            ++rank;
            file = 0;
        } else if (c >= '1' && c <= '9') {
            file += c - '0';
        } else if (TypeOfLetter(c) >= 0) {
            ++file;
        } else {
            *reason = std::string("not a piece letter: '") + c + "'";
            return false;
        }
        if (file > 9 || rank > 9) break;
    }
    if (rank != 9 || file != 9) {
        *reason = "the board must have ten ranks of nine squares";
        return false;
    }
    return true;
}

const char* const kSideNames[2] = {"Red", "Black"};
const char* const kTypeNames[7] = {"king", "advisor", "elephant", "horse", "rook", "cannon", "pawn"};

std::string SquareName(int sq) {
    return std::string(1, static_cast<char>('a' + FileOf(sq) - kFileLeft)) +
           static_cast<char>('0' + kRankBottom - RankOf(sq));
}

// The rule a set-up breaks, in words.
std::string DescribeFault(const Chess::SetupFault& fault) {
    const std::string side = kSideNames[fault.side];
    const std::string piece = side + "'s " + kTypeNames[fault.type] + " at " + SquareName(fault.square);
    switch (fault.rule) {
        case Chess::SetupRule::kLegal:
            break;
        case Chess::SetupRule::kKingMissing:
            return side + " has no king";
        case Chess::SetupRule::kTooManyKings:
            return side + " has more than one king";
        case Chess::SetupRule::kKingOutsidePalace:
            return side + "'s king is outside its palace, at " + SquareName(fault.square);
        case Chess::SetupRule::kKingsFacing:
            return "the kings face each other on an open file";
        case Chess::SetupRule::kTooManyPieces:
            return side + " has more than " + std::to_string(Chess::kSetupPieceLimits[fault.type]) + " " +
                   kTypeNames[fault.type] + "s";
        case Chess::SetupRule::kAdvisorOffPoint:
        case Chess::SetupRule::kElephantOffPoint:
        case Chess::SetupRule::kPawnOffPoint:
            return piece + " stands where it can never go";
        case Chess::SetupRule::kOpponentInCheck:
            return side + " is in check but not to move";
    }
    return "";
}

}  // namespace

bool FENUtils::FromLegalFEN(Chess::PositionStruct* position, const std::string& board,
                            const std::string& side, std::string* reason) {
    if (side != "w" && side != "b" && side != "r") {
        *reason = "the side to move must be w or b";
        return false;
    }
    if (!CheckLayout(board, reason)) return false;
    const std::string fen = board + (side == "b" ? " b" : " w");
    const Chess::SetupFault fault = CheckFEN(fen.c_str());
    if (!fault.IsLegal()) {
        *reason = DescribeFault(fault);
        return false;
    }
    FromFEN(position, fen.c_str());
    return true;
}

void FENUtils::FromFEN(Chess::PositionStruct* position, const char* text) {
    int left[2][7];
    for (int s = 0; s < 2; ++s)
        for (int t = 0; t < 7; ++t) left[s][t] = Chess::kSetupPieceLimits[t];
    position->ClearBoard();
    if (text == nullptr || *text == '\0') {
        position->SetIrrev();
        position->SetInitHistory();
        return;
    }
    const char side = ScanBoard(text, [&](int sq, int sd, int type) {
        if (left[sd][type] == 0) return;
        --left[sd][type];
        position->AddPiece(sq, SideTag(sd) + type);
    });
    if (side == 'b') position->ChangeSide();
    // The history always restarts: a half-read text must not leave the moves of
    // an earlier game in the list the perpetual-attack rules walk.
    position->SetIrrev();
    position->SetInitHistory();
}

Chess::SetupFault FENUtils::CheckFEN(const char* text) {
    uint8_t squares[256] = {};
    const char side = text == nullptr ? '\0' : ScanBoard(text, [&](int sq, int sd, int type) {
        // A second letter on a square replaces the first, as the reader's AddPiece does.
        squares[sq] = static_cast<uint8_t>(SideTag(sd) + type);
    });
    return Chess::CheckSetup(squares, side == 'b' ? 1 : 0);
}

void FENUtils::ToFEN(const Chess::PositionStruct* position, char* out) {
    char* q = out;
    for (int rank = kRankTop; rank <= kRankBottom; ++rank) {
        int empty = 0;
        for (int file = kFileLeft; file <= kFileRight; ++file) {
            const int pc = position->squares[MakeSquare(file, rank)];
            if (pc == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) *q++ = static_cast<char>('0' + empty);
            empty = 0;
            *q++ = static_cast<char>(kPieceLetters[pc & 7] + (pc >= 16 ? 32 : 0));
        }
        if (empty > 0) *q++ = static_cast<char>('0' + empty);
        *q++ = '/';
    }
    q[-1] = ' ';
    *q++ = position->side == 1 ? 'b' : 'w';
    *q = '\0';
}

std::string FENUtils::ToFEN(const Chess::PositionStruct& position) {
    char buf[kMaxFenLength];
    ToFEN(&position, buf);
    return buf;
}

int FENUtils::CoordToMove(const char* text, std::size_t length, bool separated) {
    const std::size_t need = separated ? 5 : 4;
    if (text == nullptr || length < need) return 0;
    const char* d = text + (separated ? 3 : 2);
    auto square = [](char f, char r) {
        const int file = std::tolower(static_cast<unsigned char>(f)) - 'a';
        const int rank = r - '0';
        if (file < 0 || file > 8 || rank < 0 || rank > 9) return -1;
        return MakeSquare(file + kFileLeft, kRankBottom - rank);
    };
    const int src = square(text[0], text[1]);
    const int dst = square(d[0], d[1]);
    if (src < 0 || dst < 0) return 0;
    return Move(src, dst);
}

void FENUtils::MoveToCoord(int move, char out[5]) {
    const int src = Src(move), dst = Dst(move);
    const Chess::CChessArithmetic& t = *Chess::CChessArithmetic::ShareChessAri();
    if (move <= 0 || move > 0xFFFF || !t.inBoard[src] || !t.inBoard[dst]) {
        for (int i = 0; i < 4; ++i) out[i] = '0';
        out[4] = '\0';
        return;
    }
    out[0] = static_cast<char>('a' + FileOf(src) - kFileLeft);
    out[1] = static_cast<char>('0' + kRankBottom - RankOf(src));
    out[2] = static_cast<char>('a' + FileOf(dst) - kFileLeft);
    out[3] = static_cast<char>('0' + kRankBottom - RankOf(dst));
    out[4] = '\0';
}

std::string FENUtils::MoveToCoord(int move) {
    char buf[5];
    MoveToCoord(move, buf);
    return buf;
}

}  // namespace pgn
