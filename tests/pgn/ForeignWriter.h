// Writers of other programs' record formats, for the tests only: XQF (every
// version path, encrypted or not, with variations and comments) and DhtmlXQ
// text, made from our own records so that the readers are tested on files
// whose every byte the test knows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pgn/PGNFile.h"

namespace pgn_test {

// One move of an XQF tree: squares x * 10 + y (file from Red's left, rank from
// Red's back rank). children[0] continues the line, children[1..] are its
// alternatives (variations).
struct XqfNode {
    int from = 0, to = 0;
    std::string comment;       // bytes as stored (GBK)
    bool commentFlag = false;  // version 11 and higher: flag a comment even when empty
    std::vector<XqfNode> children;
};

struct XqfKeys {
    uint8_t mask = 0xFF, orA = 0, orB = 0, orC = 0, orD = 0;
    uint8_t sum = 0, xy = 0, xyf = 0, xyt = 0;
};

struct XqfGame {
    int version = 18;  // 10 and lower are written plain, 11 and higher encrypted
    XqfKeys keys;
    int pieces[32];  // the piece table, -1 off the board
    int result = 0;  // the header's code: 0 unknown, 1 Red won, 2 Black won, 3 draw
    std::string title, event, date, place, red, black;  // GBK
    XqfNode root;  // from/to unused; its comment is the starting position's
};

// Our square (rank * 16 + file) as an XQF table square, and back.
int TableSquare(int square);

// The game of a record: its set-up, main line, comments and tags.
XqfGame XqfFromRecord(const pgn::PGNFile& record, int version, const XqfKeys& keys = XqfKeys());
// The main line's node after `ply` moves (0: the root).
XqfNode* MainLineNode(XqfGame* game, int ply);
// The file's bytes.
std::string WriteXqf(const XqfGame& game);
// The offset of each main-line step record in WriteXqf's bytes (root first).
std::vector<size_t> XqfMainLineOffsets(const XqfGame& game);

// DhtmlXQ text of a record: binit (ranks from Black's side, or Red's when
// `ranksFromRed`), movelist, the texts, comments; `utf8` writes the texts in
// UTF-8 instead of GBK.
std::string DhtmlXQFromRecord(const pgn::PGNFile& record, bool ranksFromRed = false, bool utf8 = false);

}  // namespace pgn_test
