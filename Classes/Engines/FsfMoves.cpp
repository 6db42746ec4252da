// Move and score text of Fairy-Stockfish's Xiangqi mode.
#include "Engines/FsfMoves.h"

#include <cstdlib>
#include <sstream>

#include "Pgn/FENUtils.h"

namespace engines {

namespace {

// One square: a file letter and a rank 1-10; advances pos.
bool ParseSquare(const std::string& text, size_t& pos, char& file, int& rank) {
    if (pos >= text.size() || text[pos] < 'a' || text[pos] > 'i') return false;
    file = text[pos++];
    int value = 0, digits = 0;
    // Stops at two digits or at the next file letter, so "h10e10" splits into h10 and e10; a third
    // digit stays unread and makes the caller fail.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 2) {
        value = value * 10 + (text[pos++] - '0');
        ++digits;
    }
    if (digits == 0 || value < 1 || value > 10) return false;
    rank = value;
    return true;
}

}  // namespace

int FsfToMove(const std::string& text) {
    size_t pos = 0;
    char f1, f2;
    int r1, r2;
    // Text left over after the second square makes the whole move malformed.
    if (!ParseSquare(text, pos, f1, r1) || !ParseSquare(text, pos, f2, r2) || pos != text.size()) return 0;
    // Each rank drops by one to fit a single digit: "h10h9" becomes "h9h8".
    const std::string ours{f1, static_cast<char>('0' + r1 - 1), f2, static_cast<char>('0' + r2 - 1)};
    return pgn::FENUtils::CoordToMove(ours.c_str(), ours.size(), false);
}

std::string MoveToFsf(int move) {
    const std::string ours = pgn::FENUtils::MoveToCoord(move);
    if (ours.size() != 4 || ours == "0000") return "0000";
    // The reverse shift can widen a rank to two digits, "h9h8" giving "h10h9", so the result has 4
    // to 6 characters.
    return std::string(1, ours[0]) + std::to_string(ours[1] - '0' + 1) + ours[2] + std::to_string(ours[3] - '0' + 1);
}

// ourFen must end at the side field, since the remaining four fields are appended unconditionally.
std::string FsfFen(const std::string& ourFen) { return ourFen + " - - 0 1"; }

// On false, score keeps the caller's value.
bool ParseScore(const std::string& infoLine, int& score) {
    std::istringstream words(infoLine);
    std::string word;
    while (words >> word) {
        if (word != "score") continue;
        std::string kind;
        long value;
        if (!(words >> kind >> value)) return false;
        if (kind == "cp") {
            score = static_cast<int>(value);
            return true;
        }
        if (kind == "mate") {
            // Nearer mates lie further from zero: 3 gives 29997, -3 gives -29997, and 0 takes the
            // losing branch as -30000.
            score = value > 0 ? 30000 - static_cast<int>(value) : -30000 - static_cast<int>(value);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace engines
