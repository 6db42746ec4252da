// Helpers shared by the rules tests: load a FEN and play coordinate moves on it,
// failing the test at the first move that does not parse or is refused.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Chess/Position.h"
#include "Pgn/FENUtils.h"

namespace rulestest {

inline int ParseMove(const std::string& text) {
    return pgn::FENUtils::CoordToMove(text.c_str(), text.size(), false);
}

// Plays the space-separated moves ("h2e2 h9g7"); returns how many were made.
inline int PlayMoves(Chess::PositionStruct& pos, const std::string& moves) {
    std::istringstream in(moves);
    std::string word;
    int made = 0;
    while (in >> word) {
        const int mv = ParseMove(word);
        if (mv == 0 || !pos.LegalMove(mv) || !pos.MakeMove(mv)) {
            ADD_FAILURE() << "move " << word << " refused in " << pgn::FENUtils::ToFEN(pos);
            return made;
        }
        EXPECT_TRUE(pos.IsConsistent()) << "after " << word;
        ++made;
    }
    return made;
}

// Repeats a move cycle `times` times.
inline std::string Repeat(const std::string& cycle, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += cycle + " ";
    return all;
}

inline void LoadFen(Chess::PositionStruct& pos, const std::string& fen) {
    pgn::FENUtils::FromFEN(&pos, fen.c_str());
    ASSERT_TRUE(pos.IsConsistent()) << fen;
}

}  // namespace rulestest
