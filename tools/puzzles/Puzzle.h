// Puzzle candidates for the challenge database: random legal endgame positions
// (Red to move, a few Red attackers against a defended Black king), their analysis
// by the engines, and the text that names them.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace puzzles {

// A board as FEN letters, [rank][file]; rank 0 is Red's back rank, '.' is empty.
struct Board {
    char cell[10][9];
};

std::string BoardToFen(const Board& board);  // our FEN: ranks from Black's back rank, then " w"
std::string MirrorKey(const Board& board);   // the same text for a position and its mirror image

// Draws a random position; legality is checked separately (IsLegalPuzzlePosition).
Board RandomPosition(std::mt19937_64& rng);

// Pieces on squares they can reach, kings in their palaces and not facing, at most the
// standard material, and Black (not to move) not in check.
bool IsLegalPuzzlePosition(const Board& board, std::string* why = nullptr);

struct Analysis {
    bool forcedMate = false;      // Red mates by force
    int length = 0;               // Red moves to mate
    bool unique = false;          // no second first move mates
    bool verified = false;        // confirmed by "go mate N" and replayed in our rules core
    long proofNodes = 0;          // Fairy-Stockfish nodes (one thread) that "go mate N" needed
    std::vector<std::string> pv;  // the solution, in our coordinate move text
    bool firstIsCheck = false;
    bool firstIsCapture = false;
    bool firstIsSacrifice = false;  // the moved piece can be taken at once and is worth more
    bool allChecks = false;
    int failingChecks = 0;  // checking first moves other than the winning one (none of them mates)
    std::string why;        // reason for a rejection
};

// Why Red's start is no puzzle whatever the engines find (Red in check, fewer than
// kMinLegalMoves legal moves: the first move would be forced or nearly so), or empty.
constexpr int kMinLegalMoves = 8;
std::string StartRejection(const Board& board);

// Red's legal first moves that give check, the given move excepted.
int CountOtherChecks(const std::string& fen, const std::string& except);

// How hard a solved puzzle is for a person, larger is harder: the engine's work to
// prove the mate (on a log scale), the mate's length and the checks that tempt and fail.
double Difficulty(const Analysis& analysis);

// Title like "车马冷着 三步杀" (without the uniqueness suffix) and grade text.
std::string PatternTitle(const Board& board, const Analysis& analysis);
std::string ChineseNumber(int n);

}  // namespace puzzles
