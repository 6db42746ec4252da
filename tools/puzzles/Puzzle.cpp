// Random puzzle positions, their legality test and their names.
#include "Puzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Chess/Position.h"
#include "Pgn/FENUtils.h"

namespace puzzles {
namespace {

// Takes the remainder, so the result lies in 0 to n - 1; n must be positive, since zero would
// divide by zero.
int Rand(std::mt19937_64& rng, int n) {
    return static_cast<int>(rng() % static_cast<uint64_t>(n));
}

struct Square {
    int file, rank;
};

// Squares from Red's side; Black's are the same with the rank flipped.
const Square kPalace[] = {{3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2}, {5, 2}};
const Square kAdvisor[] = {{3, 0}, {5, 0}, {4, 1}, {3, 2}, {5, 2}};
const Square kElephant[] = {{2, 0}, {6, 0}, {0, 2}, {4, 2}, {8, 2}, {2, 4}, {6, 4}};

// The array arrives as a bare pointer, so n must match its real length: 9 for the palace, 5 for
// the advisors, 7 for the elephants.
bool OnList(const Square* list, int n, int file, int rank) {
    for (int i = 0; i < n; ++i) {
        if (list[i].file == file && list[i].rank == rank) return true;
    }
    return false;
}

// Whether a piece of this letter may stand there (rank counted from its own side).
bool Reachable(char type, int file, int ownRank) {
    // Rooks, knights and cannons fall to the default, as they can get to any square.
    switch (type) {
        case 'K':
            return OnList(kPalace, 9, file, ownRank);
        case 'A':
            return OnList(kAdvisor, 5, file, ownRank);
        case 'B':
            return OnList(kElephant, 7, file, ownRank);
        case 'P':
            // A pawn never retreats and moves sideways only after crossing the river. On its own
            // half it can therefore stand only on ranks 3 and 4 of its starting files 0, 2, 4, 6
            // and 8; from rank 5 on, any file will do.
            return ownRank >= 5 || ((ownRank == 3 || ownRank == 4) && file % 2 == 0);
        default:
            return true;
    }
}

// Draws squares until one is both reachable and empty, and gives up after 64 tries. RandomPosition
// ignores the false this returns, so a crowded board may simply end up with fewer pieces. The
// black flag alone decides the side; the case of the letter is dropped.
bool Place(Board& board, std::mt19937_64& rng, char letter, bool black, bool nearEnemyKing) {
    const char type = static_cast<char>(letter & ~0x20);
    for (int attempt = 0; attempt < 64; ++attempt) {
        int file = Rand(rng, 9);
        int ownRank;
        if (type == 'K') {
            const Square s = kPalace[Rand(rng, 9)];
            file = s.file;
            ownRank = s.rank;
        } else if (type == 'A') {
            const Square s = kAdvisor[Rand(rng, 5)];
            file = s.file;
            ownRank = s.rank;
        } else if (type == 'B') {
            const Square s = kElephant[Rand(rng, 7)];
            file = s.file;
            ownRank = s.rank;
        } else if (nearEnemyKing) {
            // Ranks 5 to 9 counted from the piece's own side are the enemy half, so the piece
            // starts across the river.
            ownRank = 5 + Rand(rng, 5);
        } else {
            ownRank = Rand(rng, 10);
        }
        // Only pawns can fail here: kings, advisors and elephants were drawn from their own lists,
        // and the other pieces may stand anywhere.
        if (!Reachable(type, file, ownRank)) continue;
        // Own ranks are flipped for Black: own rank 2 becomes board rank 7.
        const int rank = black ? 9 - ownRank : ownRank;
        if (board.cell[rank][file] != '.') continue;
        board.cell[rank][file] = black ? static_cast<char>(type | 0x20) : type;
        return true;
    }
    return false;
}

std::string Rows(const Board& board, bool mirror) {
    std::string text;
    for (int rank = 9; rank >= 0; --rank) {
        for (int file = 0; file < 9; ++file) text += board.cell[rank][mirror ? 8 - file : file];
        text += '/';
    }
    return text;
}

}  // namespace

// Writes rank 9 first, with runs of empty squares as one digit: a lone red king on file 4 gives
// "4K4", an empty rank "9". The text must end in the side letter, because IsLegalPuzzlePosition
// overwrites its last character.
std::string BoardToFen(const Board& board) {
    std::string fen;
    for (int rank = 9; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 9; ++file) {
            const char c = board.cell[rank][file];
            if (c == '.') {
                ++empty;
                continue;
            }
            if (empty) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty) fen += static_cast<char>('0' + empty);
        if (rank) fen += '/';
    }
    return fen + " w";
}

// A position and its left-right mirror image produce the same two texts, so taking the smaller one
// gives both the same key.
std::string MirrorKey(const Board& board) {
    return std::min(Rows(board, false), Rows(board, true));
}

Board RandomPosition(std::mt19937_64& rng) {
    Board board;
    // Place accepts only squares holding '.', so the board must be filled before the first piece
    // goes down.
    for (auto& row : board.cell) std::fill(std::begin(row), std::end(row), '.');
    // The kings go first, while their palaces are empty, so neither can run out of tries.
    Place(board, rng, 'K', false, false);
    Place(board, rng, 'k', true, false);
    // Black defends: advisors and elephants, sometimes a piece or two of its own.
    for (int i = Rand(rng, 3); i > 0; --i) Place(board, rng, 'a', true, false);
    for (int i = Rand(rng, 3); i > 0; --i) Place(board, rng, 'b', true, false);
    // Repeated letters act as weights, so a rook comes up two times in seven. The bound 7 in the
    // draw leaves out the string's closing zero and must change with the string.
    static const char kBlackExtras[] = "rrnccpp";
    for (int i = Rand(rng, 4); i > 0; --i) Place(board, rng, kBlackExtras[Rand(rng, 7)], true, false);
    // Red attacks with two or three pieces, mostly across the river.
    for (int i = Rand(rng, 3); i > 0; --i) Place(board, rng, "AB"[Rand(rng, 2)], false, false);
    // Nothing here caps the material: three rooks can be drawn, and IsLegalPuzzlePosition then
    // turns the board down.
    static const char kRedAttackers[] = "RRNNCCPPP";
    const int attackers = 2 + Rand(rng, 2);
    for (int i = 0; i < attackers; ++i) {
        Place(board, rng, kRedAttackers[Rand(rng, 9)], false, Rand(rng, 10) < 8);
    }
    return board;
}

// On failure the reason goes to why, which may be null; on success why is left untouched.
bool IsLegalPuzzlePosition(const Board& board, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    static const std::pair<char, int> kLimits[] = {{'K', 1}, {'A', 2}, {'B', 2}, {'N', 2},
                                                   {'R', 2}, {'C', 2}, {'P', 5}};
    for (int black = 0; black < 2; ++black) {
        int pawnsOnOwnSide[9] = {};
        for (const auto& [type, limit] : kLimits) {
            int count = 0;
            for (int rank = 0; rank < 10; ++rank) {
                for (int file = 0; file < 9; ++file) {
                    const char c = board.cell[rank][file];
                    if (c == '.' || static_cast<char>(c & ~0x20) != type ||
                        ((c & 0x20) != 0) != (black != 0)) {
                        continue;
                    }
                    ++count;
                    const int ownRank = black ? 9 - rank : rank;
                    if (!Reachable(type, file, ownRank)) return fail("piece on a square it cannot reach");
                    // The count rises only for pawns still on their own half. Two there on one
                    // file are impossible, since neither could have changed file yet.
                    if (type == 'P' && ownRank < 5 && ++pawnsOnOwnSide[file] > 1) {
                        return fail("two pawns on one file before the river");
                    }
                }
            }
            if (count > limit) return fail("more than the standard material");
            // Catches a missing king; a second one has already failed the limit above.
            if (type == 'K' && count != 1) return fail("each side needs one king");
        }
    }
    // Built only after the piece counts have passed, so the rules core gets a board with one king
    // on each side.
    Chess::PositionStruct position;
    std::string fen = BoardToFen(board);
    fen.back() = 'b';  // Black to move: is the side that just moved (Black) attacked?
    pgn::FENUtils::FromFEN(&position, fen.c_str());
    if (position.Checked()) return fail("the side not to move is in check (or the kings face)");
    return true;
}

// Returns an empty string when the position is acceptable, otherwise the reason for refusing it.
std::string StartRejection(const Board& board) {
    Chess::PositionStruct position;
    pgn::FENUtils::FromFEN(&position, BoardToFen(board).c_str());
    if (position.Checked()) return "Red in check at the start";
    int moves[ChessData::kMaxGenMoves];
    const int n = position.GenerateMoves(moves);
    int legal = 0;
    // Generated moves may still expose the king, so only those that don't are counted.
    for (int i = 0; i < n; ++i) legal += !position.LeavesKingAttacked(moves[i]);
    if (legal < kMinLegalMoves) return "fewer than " + std::to_string(kMinLegalMoves) + " legal moves";
    return "";
}

// Counts Red's checking moves other than the solution's first move, which Analyse passes as except
// in coordinate form.
int CountOtherChecks(const std::string& fen, const std::string& except) {
    Chess::PositionStruct position;
    pgn::FENUtils::FromFEN(&position, fen.c_str());
    int moves[ChessData::kMaxGenMoves];
    const int n = position.GenerateMoves(moves);
    int checks = 0;
    for (int i = 0; i < n; ++i) {
        // A move that MakeMove refuses is skipped before the undo below, so each undo matches a
        // move really made.
        if (pgn::FENUtils::MoveToCoord(moves[i]) == except || !position.MakeMove(moves[i])) continue;
        checks += position.InCheck() != 0;
        position.UndoMakeMove();
    }
    return checks;
}

// Doubling the proof nodes adds 1, and each extra move of length adds 2. With 1024 nodes, length 3
// and 2 failing checks the result is 10 + 6 + 2 = 18. The floor of 1 keeps the logarithm defined
// when no nodes were recorded.
double Difficulty(const Analysis& analysis) {
    return std::log2(static_cast<double>(std::max(1L, analysis.proofNodes))) + 2.0 * analysis.length +
           analysis.failingChecks;
}

// Gives 十五 for 15, 二十 for 20 and 四十二 for 42; from 100 on it falls back to plain digits. n must not
// be negative, as it indexes the table.
std::string ChineseNumber(int n) {
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (n < 10) return kDigits[n];
    if (n < 20) return std::string("十") + (n % 10 ? kDigits[n % 10] : "");
    if (n < 100) return std::string(kDigits[n / 10]) + "十" + (n % 10 ? kDigits[n % 10] : "");
    return std::to_string(n);
}

// Only uppercase letters are counted, so the title names Red's attackers and leaves out its king,
// advisors and elephants. A rook and two knights with a sacrifice and mate in three give "车双马弃子
// 三步杀".
std::string PatternTitle(const Board& board, const Analysis& analysis) {
    static const std::pair<char, const char*> kNames[] = {{'R', "车"}, {'N', "马"}, {'C', "炮"}, {'P', "兵"}};
    std::string pieces;
    for (const auto& [type, name] : kNames) {
        int count = 0;
        for (const auto& row : board.cell)
            count += static_cast<int>(std::count(std::begin(row), std::end(row), type));
        if (count == 1) pieces += name;
        if (count == 2) pieces += std::string("双") + name;
        if (count > 2) pieces += ChineseNumber(count) + name;
    }
    std::string manner;
    // The first match wins, so a sacrifice that also checks all the way is still titled as a
    // sacrifice. When no case fits, the manner stays empty.
    if (analysis.firstIsSacrifice)
        manner = "弃子";
    else if (!analysis.firstIsCheck && !analysis.firstIsCapture)
        manner = "冷着";
    else if (analysis.allChecks && analysis.length > 1)
        manner = "连将";
    // Chinese uses 两 rather than 二 when counting two of something, here moves.
    const std::string steps = analysis.length == 2 ? "两" : ChineseNumber(analysis.length);
    return pieces + manner + " " + steps + "步杀";
}

}  // namespace puzzles
