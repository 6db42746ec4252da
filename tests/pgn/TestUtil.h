// Helpers shared by the notation and game-record tests: UTF-8 <-> record code
// pages, positions from FEN, coordinate moves, legal moves, temporary folders.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LegalMoves.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Pgn/TextCodec.h"

namespace pgn_test {

inline std::string Encode(const std::string& utf8, const char* charset = "GBK") {
    std::string out;
    EXPECT_TRUE(pgn::ConvertText("UTF-8", charset, utf8, &out)) << utf8;
    return out;
}

inline std::string Utf8(const std::string& text, const char* charset = "GBK") {
    std::string out;
    EXPECT_TRUE(pgn::ConvertText(charset, "UTF-8", text, &out));
    return out;
}

inline int Coord(const char* text) {
    return pgn::FENUtils::CoordToMove(text, 4, false);
}

// Board part and side of a FEN, without move counters.
inline std::string BoardAndSide(const std::string& fen) {
    const size_t space = fen.find(' ');
    if (space == std::string::npos || space + 1 >= fen.size()) return fen;
    return fen.substr(0, space + 2);
}

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/zeroduz-pgn-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "";
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace pgn_test
