// XQF and DhtmlXQ writers of the tests: the inverse of the readers' decoding.
#include "ForeignWriter.h"

#include <functional>

#include "Chess/ChessData.h"
#include "Pgn/FENUtils.h"
#include "Pgn/TextCodec.h"

namespace pgn_test {

namespace {

// Slots of the piece table by piece type (king, advisor, elephant, horse, rook, cannon, pawn).
const std::vector<int> kSlots[7] = {{4}, {3, 5}, {2, 6}, {1, 7}, {0, 8}, {9, 10}, {11, 12, 13, 14, 15}};

// Computed in int and cut to the low byte at the end. Even 255 for both arguments stays below
// 2^31, so nothing overflows. For b = 2 and m = 3 the steps give 21, 71, 143, 437 and 1311, whose
// low byte is 31.
uint8_t Scramble(uint8_t b, uint8_t m) {
    return static_cast<uint8_t>((((((b * b) * 3 + 9) * 3 + 8) * 2 + 1) * 3 + 8) * m);
}

// Amounts the writer adds to the plain bytes. For unencrypted versions they all stay zero, so most
// code adds them without asking.
struct DerivedKeys {
    bool encrypted;
    uint8_t board, source, target;
    uint32_t comment;
    uint8_t table[32];
};

// The keys form a chain: board feeds source and source feeds target, so the order of the three
// Scramble calls matters.
DerivedKeys Derive(const XqfGame& game) {
    DerivedKeys d{};
    d.encrypted = game.version > 10;
    if (!d.encrypted) return d;
    const XqfKeys& k = game.keys;
    d.board = Scramble(k.xy, k.xy);
    d.source = Scramble(k.xyf, d.board);
    d.target = Scramble(k.xyt, d.source);
    // Lies between 767 and 32766, so the final mask cuts nothing. A sum of 200 and xy of 100 give
    // 51300, then 19300 after the remainder, then 20067.
    d.comment = ((k.sum * 256u + k.xy) % 32000u + 767u) & 0xFFFFu;
    const uint8_t f[4] = {
        static_cast<uint8_t>((k.sum & k.mask) | k.orA), static_cast<uint8_t>((k.xy & k.mask) | k.orB),
        static_cast<uint8_t>((k.xyf & k.mask) | k.orC), static_cast<uint8_t>((k.xyt & k.mask) | k.orD)};
    const char* copyright = "[(C) Copyright Mr. Dong Shiwei.]";
    // The text has exactly 32 characters, one for each table entry, and the four bytes of f repeat
    // along it. Changing a character would change the encryption of the whole move area.
    for (int i = 0; i < 32; ++i) d.table[i] = static_cast<uint8_t>(copyright[i] & f[i % 4]);
    return d;
}

// Writes a length byte and then the text, cut to `room`, which does not include the length byte.
// The replacement is as long as what it replaces, so later header fields stay put.
void PutText(std::string* out, size_t offset, size_t room, const std::string& text) {
    const size_t length = text.size() < room ? text.size() : room;
    (*out)[offset] = static_cast<char>(length);
    out->replace(offset + 1, length, text.substr(0, length));
}

void PutLength(std::string* out, uint32_t v) {
    // Lowest byte first: 20067, or 0x4E63, is written as 63 4E 00 00.
    for (int i = 0; i < 4; ++i) *out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Depth-first: a node, its line's continuation, then its alternative.
void WriteSiblings(const std::vector<XqfNode>& siblings, const XqfGame& game, const DerivedKeys& keys,
                   std::string* out, std::vector<size_t>* mainLine, bool onMainLine);

void WriteNode(const XqfNode& node, bool alternativeFollows, const XqfGame& game, const DerivedKeys& keys,
               std::string* out, std::vector<size_t>* mainLine, bool onMainLine) {
    // The offset stays valid after encryption, which changes bytes but not their number.
    if (onMainLine && mainLine) mainLine->push_back(out->size());
    const bool next = !node.children.empty();
    uint8_t flags;
    bool comment;
    // Up to version 10 each half of the flag byte carries one mark and a comment length always
    // follows, even if zero. Later versions use single bits and leave the length out when there is
    // no comment: continuation, alternative and comment together give 0xE0.
    if (game.version <= 10) {
        flags = static_cast<uint8_t>((next ? 0xF0 : 0) | (alternativeFollows ? 0x0F : 0));
        comment = true;
    } else {
        comment = node.commentFlag || !node.comment.empty();
        flags =
            static_cast<uint8_t>((next ? 0x80 : 0) | (alternativeFollows ? 0x40 : 0) | (comment ? 0x20 : 0));
    }
    *out += static_cast<char>(node.from + 0x18 + keys.source);
    *out += static_cast<char>(node.to + 0x20 + keys.target);
    *out += static_cast<char>(flags);
    *out += '\0';
    if (comment) {
        PutLength(out, static_cast<uint32_t>(node.comment.size()) + keys.comment);
        *out += node.comment;
    }
    // The whole subtree comes before the node's next sibling, so a reader must remember which
    // records announced an alternative.
    WriteSiblings(node.children, game, keys, out, mainLine, onMainLine);
}

void WriteSiblings(const std::vector<XqfNode>& siblings, const XqfGame& game, const DerivedKeys& keys,
                   std::string* out, std::vector<size_t>* mainLine, bool onMainLine) {
    for (size_t i = 0; i < siblings.size(); ++i)
        WriteNode(siblings[i], i + 1 < siblings.size(), game, keys, out, mainLine, onMainLine && i == 0);
}

// Encryption comes last, over everything from 0x400 on, once the tree is complete. The header is
// not covered by it; there the piece table alone is shifted, by the board key.
std::string Build(const XqfGame& game, std::vector<size_t>* mainLine) {
    const DerivedKeys keys = Derive(game);
    std::string out(0x400, '\0');
    out[0] = 'X';
    out[1] = 'Q';
    out[2] = static_cast<char>(game.version);
    const XqfKeys& k = game.keys;
    const uint8_t header[] = {k.mask, 0, 0, 0, 0, k.orA, k.orB, k.orC, k.orD, k.sum, k.xy, k.xyf, k.xyt};
    if (keys.encrypted) {
        for (size_t i = 0; i < sizeof header; ++i) out[3 + i] = static_cast<char>(header[i]);
    }
    for (int i = 0; i < 32; ++i) {
        // From version 12 on, entry i holds the piece numbered (board + i + 1) & 31. With a board
        // key of 34, entry 0 holds piece 3.
        const int piece = keys.encrypted && game.version >= 12 ? (keys.board + i + 1) & 31 : i;
        // A missing piece becomes 0xFF, which is then shifted by the board key like any real
        // square.
        const int value = game.pieces[piece] < 0 ? 0xFF : game.pieces[piece];
        out[16 + i] = static_cast<char>(value + keys.board);
    }
    out[51] = static_cast<char>(game.result);
    PutText(&out, 80, 63, game.title);
    PutText(&out, 208, 63, game.event);
    PutText(&out, 272, 15, game.date);
    PutText(&out, 288, 15, game.place);
    PutText(&out, 304, 15, game.red);
    PutText(&out, 320, 15, game.black);
    // The root is written as an ordinary record, though it is no move: it carries the comment
    // before move 1 and has no alternative.
    WriteNode(game.root, false, game, keys, &out, mainLine, true);
    if (keys.encrypted) {
        for (size_t i = 0x400; i < out.size(); ++i) out[i] = static_cast<char>(out[i] + keys.table[i % 32]);
    }
    return out;
}

// Swaps 2 and 3 and sends anything unknown to 0.
int XqfResultOf(int result) {
    return result == 1 ? 1 : result == 3 ? 2 : result == 2 ? 3 : 0;
}

std::string Comment(const pgn::PGNFile& record, int ply) {
    const auto found = record.manual.comments.find(ply);
    return found == record.manual.comments.end() ? std::string() : found->second;
}

}  // namespace

// File from the left times ten plus the rank counted from the bottom: the middle file on the
// bottom rank gives 40.
int TableSquare(int square) {
    return (ChessData::FileOf(square) - ChessData::kFileLeft) * 10 +
           (ChessData::kRankBottom - ChessData::RankOf(square));
}

XqfGame XqfFromRecord(const pgn::PGNFile& record, int version, const XqfKeys& keys) {
    XqfGame game;
    game.version = version;
    game.keys = keys;
    Chess::PositionStruct start;
    record.PositionAfter(0, &start);
    // Slots not filled below must read as off the board.
    for (int& p : game.pieces) p = -1;
    int used[2][7] = {};
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = start.squares[sq];
        if (pc == 0) continue;
        const int side = pc >= 16 ? 1 : 0, type = pc & 7;
        // Each further piece of a kind takes the next slot in its list, so Black's second cannon
        // goes to 16 + 10 = 26. A side must not have more pieces of a kind than the list has
        // slots.
        game.pieces[side * 16 + kSlots[type][used[side][type]++]] = TableSquare(sq);
    }
    game.result = XqfResultOf(record.tag.result);
    game.title = record.tag.title;
    game.event = record.tag.event;
    game.date = record.tag.date;
    game.place = record.tag.site;
    game.red = record.tag.red;
    game.black = record.tag.black;
    game.root.comment = Comment(record, 0);
    XqfNode* at = &game.root;
    for (int i = 0; i < record.manual.moveCount; ++i) {
        XqfNode node;
        node.from = TableSquare(record.manual.moves[i] & 255);
        node.to = TableSquare(record.manual.moves[i] >> 8);
        node.comment = Comment(record, i + 1);
        at->children.push_back(node);
        // Moves on after the push, because push_back may relocate the children. The vector holding
        // the new node is not touched again here, so the pointer stays good.
        at = &at->children[0];
    }
    return game;
}

// A ply past the end gives the last node. The pointer is lost once a sibling is added beside that
// node.
XqfNode* MainLineNode(XqfGame* game, int ply) {
    XqfNode* at = &game->root;
    for (int i = 0; i < ply && !at->children.empty(); ++i) at = &at->children[0];
    return at;
}

std::string WriteXqf(const XqfGame& game) {
    return Build(game, nullptr);
}

std::vector<size_t> XqfMainLineOffsets(const XqfGame& game) {
    std::vector<size_t> offsets;
    Build(game, &offsets);
    return offsets;
}

// Builds an XQF game merely to reuse its piece table, whose slot order the set-up tag shares.
std::string DhtmlXQFromRecord(const pgn::PGNFile& record, bool ranksFromRed, bool utf8) {
    const XqfGame game = XqfFromRecord(record, 10);
    auto square = [&](int tableSquare) {
        // With ranks from Red, table square 40 is written "40"; counted from Black's side it is
        // "49".
        const int y = tableSquare % 10;
        return std::string{static_cast<char>('0' + tableSquare / 10),
                           static_cast<char>('0' + (ranksFromRed ? y : 9 - y))};
    };
    auto text = [&](const std::string& gbk) { return utf8 ? pgn::GbkToUtf8(gbk) : gbk; };
    std::string binit;
    // "99" stands for a missing piece, as there is no tenth file.
    for (int p : game.pieces) binit += p < 0 ? "99" : square(p);
    std::string moves;
    for (int mv : record.manual.moves) moves += square(TableSquare(mv & 255)) + square(TableSquare(mv >> 8));
    std::string out = "[DhtmlXQ]\r\n";
    auto tag = [&](const char* name, const std::string& value) {
        out += std::string("[DhtmlXQ_") + name + "]" + value + "[/DhtmlXQ_" + name + "]\r\n";
    };
    tag("title", text(record.tag.title));
    tag("event", text(record.tag.event));
    tag("date", text(record.tag.date));
    tag("place", text(record.tag.site));
    tag("red", text(record.tag.red));
    tag("black", text(record.tag.black));
    tag("result", pgn::PGNFile::ResultText(record.tag.result));
    tag("binit", binit);
    tag("movelist", moves);
    for (const auto& c : record.manual.comments)
        tag(("comment" + std::to_string(c.first)).c_str(), text(c.second));
    out += "[/DhtmlXQ]\r\n";
    return out;
}

}  // namespace pgn_test
