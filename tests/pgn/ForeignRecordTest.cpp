// Records of other programs: XQF files of every version path (plain, encrypted,
// encrypted with the permuted piece table) and flag combination written by the
// tests' own writer and read back, damaged XQF files, DhtmlXQ text as web pages
// publish it, and comments kept through a PGN written again.
#include <algorithm>
#include <random>

#include "ForeignWriter.h"
#include "Pgn/DhtmlXQReader.h"
#include "Pgn/XqfReader.h"
#include "TestUtil.h"

namespace {

using pgn::PGNFile;
using pgn::RecordFormat;
using namespace pgn_test;

// A game of up to `plies` legal moves picked by a seeded generator, captures
// and checks included as they come.
void PlayRandomGame(PGNFile* record, const char* fen, int plies, unsigned seed) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, fen);
    record->FromPosition(&start);
    // The mt19937 sequence is fixed by the C++ standard, and a plain remainder avoids the library
    // distributions, whose results may differ between implementations. The same seed therefore
    // gives the same game wherever LegalMoves lists the moves in the same order.
    std::mt19937 random(seed);
    for (int i = 0; i < plies; ++i) {
        const std::vector<int> legal = LegalMoves(record->position);
        if (legal.empty()) break;
        // A failed ASSERT leaves this helper alone, not its caller, so the Games constructor would
        // go on with a shorter game. The macro also requires the helper to return void.
        ASSERT_TRUE(record->SyncMakeMove(legal[random() % legal.size()]));
    }
}

void SetTags(PGNFile* record) {
    // The Chinese texts go through Encode because the record holds encoded bytes, and
    // ExpectSameGame compares those bytes, not decoded text. The date is plain ASCII.
    record->tag.title = Encode("第一局 红先胜");
    record->tag.event = Encode("全国象棋个人赛");
    record->tag.date = "1960.10.01";
    record->tag.site = Encode("北京");
    record->tag.red = Encode("胡荣华");
    record->tag.black = Encode("杨官璘");
    record->tag.result = 1;
}

// Few pieces and Black to move. Neither test writer stores the side to move, so a reader can get
// the " b" of this FEN back only from the moves themselves.
constexpr const char* kSetupFen = "3k5/4a4/4b4/9/2p6/9/9/4B4/4R4/4K4 b";

// The two records the tests start from: up to 40 plies from the usual opening position and up to
// 12 from the set-up. Each test builds its own copy, so it may change tags and comments freely.
// Several tests address plies by number, so another seed or length must still give games long
// enough for them.
struct Games {
    PGNFile opening, setup;
    Games() {
        PlayRandomGame(&opening, pgn::FENUtils::kStartFen, 40, 7);
        SetTags(&opening);
        PlayRandomGame(&setup, kSetupFen, 12, 3);
        SetTags(&setup);
        // XQF stores results 2 and 3 the other way round, so this value goes into the file as 2. A
        // reader that copied the code straight through would pass with the opening's result 1 and
        // fail here.
        setup.tag.result = 3;
    }
};

// Compares the start (tag.fen), the moves and the final position, so a wrong set-up and a wrong
// replay show up separately. Comments and left-out variations are not compared here; callers check
// those themselves.
void ExpectSameGame(const PGNFile& read, const PGNFile& original) {
    EXPECT_EQ(read.manual.moves, original.manual.moves);
    EXPECT_EQ(read.tag.fen, original.tag.fen);
    EXPECT_EQ(pgn::FENUtils::ToFEN(*read.position), pgn::FENUtils::ToFEN(*original.position));
    EXPECT_EQ(read.tag.title, original.tag.title);
    EXPECT_EQ(read.tag.event, original.tag.event);
    EXPECT_EQ(read.tag.date, original.tag.date);
    EXPECT_EQ(read.tag.site, original.tag.site);
    EXPECT_EQ(read.tag.red, original.tag.red);
    EXPECT_EQ(read.tag.black, original.tag.black);
    EXPECT_EQ(read.tag.result, original.tag.result);
}

// A table square no piece stands on after `ply` moves.
int EmptySquareAfter(const PGNFile& record, int ply) {
    Chess::PositionStruct pos;
    record.PositionAfter(ply, &pos);
    for (int table = 0; table < 90; ++table) {
        // A move packs its start square in the low byte and its target in the next. Passing the
        // same table square twice gives a move whose low byte is the wanted board square.
        const int sq = pgn::TableSquaresToMove(table, table) & 255;
        if (pos.squares[sq] == 0) return table;
    }
    // Not reached in a real game: at most 32 pieces stand on the 90 squares.
    return -1;
}

PGNFile* ReadBytes(PGNFile* record, const std::string& bytes) {
    // An exact-size copy, so that reading one byte too far is caught by the sanitizers.
    std::vector<char> copy(bytes.begin(), bytes.end());
    // No format is passed in: ReadText has to recognise XQF, DhtmlXQ or PGN from the bytes, which
    // the tests confirm through ReadStatus().format.
    record->ReadText(copy.data(), copy.size());
    return record;
}

// A legal move of the position after `ply` main-line moves other than the one played.
XqfNode Alternative(const PGNFile& record, int ply) {
    Chess::PositionStruct pos;
    record.PositionAfter(ply, &pos);
    for (int mv : LegalMoves(&pos)) {
        // The played move must be skipped, or the "variation" would repeat the main line.
        if (mv == record.manual.moves[ply]) continue;
        XqfNode node;
        node.from = TableSquare(mv & 255);
        node.to = TableSquare(mv >> 8);
        pos.MakeMove(mv);
        const int reply = LegalMoves(&pos).front();
        // The reply makes the variation two records deep, with a comment on the inner one. The
        // reader has to step over both records and the text to stay in place, and must not file
        // that comment under a main-line ply.
        XqfNode answer;
        answer.from = TableSquare(reply & 255);
        answer.to = TableSquare(reply >> 8);
        answer.comment = Encode("变着中的注释");
        node.children.push_back(answer);
        return node;
    }
    ADD_FAILURE() << "no alternative at ply " << ply;
    return XqfNode();
}

// Bits, combined freely: the round-trip test counts flags from 0 to 7 and so meets each
// combination once, for example 5 for comments plus empty comment flags.
enum Flags { kComments = 1, kVariations = 2, kEmptyCommentFlags = 4 };

// These matter from version 11 on. For versions 1 and 10 the writer neither stores nor applies
// them, so the three sets give the same file there.
const XqfKeys kKeySets[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // every key zero
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x5A, 0xC3, 0x17, 0xE9},
    {0x3C, 0x81, 0x42, 0x24, 0x18, 0xFE, 0x01, 0x80, 0x7F},
};

// 2 games, 5 versions, 3 key sets and 8 flag combinations make 240 files. Versions 1 and 10 are
// written plain, 11 encrypted, 12 and 18 encrypted with the piece table permuted as well.
TEST(XqfRead, RoundTripsEveryVersionPathAndFlagCombination) {
    Games games;
    for (const PGNFile* original : {&games.opening, &games.setup}) {
        for (int version : {1, 10, 11, 12, 18}) {
            for (const XqfKeys& keys : kKeySets) {
                for (int flags = 0; flags < 8; ++flags) {
                    SCOPED_TRACE("version " + std::to_string(version) + " flags " + std::to_string(flags) +
                                 " key " + std::to_string(keys.xy) + " fen " + original->tag.fen);
                    XqfGame game = XqfFromRecord(*original, version, keys);
                    std::map<int, std::string> comments;
                    if (flags & kComments) {
                        // Ply 0 is the text before the first move, kept on the root record. The
                        // last ply covers a comment on a record with no continuation. Braces in
                        // the text come back unchanged here, because nothing passes through PGN.
                        for (int ply : {0, 1, 4, original->manual.moveCount}) {
                            comments[ply] = Encode("第" + std::to_string(ply) + "着：好棋！{妙}");
                            MainLineNode(&game, ply)->comment = comments[ply];
                        }
                    }
                    if (flags & kEmptyCommentFlags) {
                        // From version 11 on this writes a comment length of zero with no text
                        // after it. The expected map stays without plies 2 and 3, so an empty
                        // comment must not become an entry. Up to version 10 a length is written
                        // anyway and the flag changes nothing.
                        MainLineNode(&game, 2)->commentFlag = true;
                        MainLineNode(&game, 3)->commentFlag = true;
                    }
                    int variations = 0;
                    if (flags & kVariations) {
                        // The alternative is appended, so children[0] stays the main line, which
                        // MainLineNode and the recorded offsets rely on. Both games must run past
                        // ply 5, since Alternative reads moves[ply].
                        for (int ply : {2, 5}) {
                            // The alternative stands beside the main line's move after `ply` moves.
                            MainLineNode(&game, ply)->children.push_back(Alternative(*original, ply));
                            ++variations;
                        }
                    }
                    PGNFile read;
                    ReadBytes(&read, WriteXqf(game));
                    const pgn::PGNReadStatus& status = read.ReadStatus();
                    EXPECT_EQ(status.format, RecordFormat::kXqf);
                    EXPECT_TRUE(status.complete) << status.offset << ": " << status.reason;
                    // Counts branches, not records: two alternatives with a reply each are four
                    // records but two variations.
                    EXPECT_EQ(status.variationsLeftOut, variations);
                    ExpectSameGame(read, *original);
                    EXPECT_EQ(read.manual.comments, comments);
                }
            }
        }
    }
}

// Cuts the file after each byte in turn. Whatever the cut, the moves before it must load, the read
// must be reported incomplete, and the stop offset must not pass the end.
TEST(XqfRead, EveryPrefixOfAFileReadsTheMovesItHolds) {
    Games games;
    for (int version : {10, 18}) {
        SCOPED_TRACE(version);
        XqfGame game = XqfFromRecord(games.opening, version, kKeySets[1]);
        MainLineNode(&game, 3)->comment = Encode("注释");
        const std::string bytes = WriteXqf(game);
        // Taken after the comment is set, because its bytes push the later records back. Entry 0
        // is the root record and entry n the nth move, hence the begin() + 1 in the count below.
        // In version 10 the root takes 8 bytes, so move 1 starts at 1032 and counts from n = 1036.
        const std::vector<size_t> offsets = XqfMainLineOffsets(game);
        for (size_t n = 2; n <= bytes.size(); ++n) {  // from "XQ" on
            PGNFile read;
            ReadBytes(&read, bytes.substr(0, n));
            const pgn::PGNReadStatus& status = read.ReadStatus();
            ASSERT_EQ(status.complete, n == bytes.size()) << n;
            // Moves whose records lie wholly inside the prefix are read; the comment
            // after the third move holds only once whole.
            const int whole = static_cast<int>(
                std::count_if(offsets.begin() + 1, offsets.end(), [&](size_t at) { return at + 4 <= n; }));
            // Below 0x400 bytes the header itself is incomplete, and the full file is no longer a
            // cut one, so the move count is checked between the two.
            if (n >= bytes.size() || n < 0x400) continue;
            ASSERT_EQ(read.manual.moveCount, whole) << n;
            ASSERT_LE(static_cast<size_t>(status.offset), n) << n;
        }
    }
}

struct DamageCase {
    const char* what;
    // Receives the offsets of the undamaged game, may change the tree, the written bytes or both,
    // and returns the file to read.
    std::function<std::string(XqfGame*, const std::vector<size_t>& offsets)> damage;
    int movesLoaded;
    // A part of the expected message, looked up with find, so the rest of the wording may change.
    const char* reason;
    // Gives the expected status.offset from the main-line offsets worked out again after the
    // damage.
    std::function<long(const std::vector<size_t>& offsets)> stopsAt;
};

TEST(XqfRead, DamagedFilesLoadWhatTheyCanAndSayWhere) {
    Games games;
    const auto write = [](XqfGame* game) { return WriteXqf(*game); };
    const DamageCase cases[] = {
        {"short header", [&](XqfGame* g, const std::vector<size_t>&) { return write(g).substr(0, 600); }, 0,
         "header is cut short", [](const std::vector<size_t>&) { return 600L; }},
        {"truncated move area",
         [&](XqfGame* g, const std::vector<size_t>& at) { return write(g).substr(0, at[8] + 2); }, 7,
         "ends inside a move record", [](const std::vector<size_t>& at) { return static_cast<long>(at[8]); }},
        {"move from an empty square",
         [&](XqfGame* g, const std::vector<size_t>&) {
             // children[0] of node 7 is the eighth move. Its start is a square empty after seven
             // moves, so seven moves load and reading stops at record 8.
             MainLineNode(g, 7)->children[0].from = EmptySquareAfter(games.opening, 7);
             return write(g);
         },
         7, "empty square", [](const std::vector<size_t>& at) { return static_cast<long>(at[8]); }},
        {"comment length past the end",
         [&](XqfGame* g, const std::vector<size_t>& at) {
             MainLineNode(g, 5)->comment = Encode("注释");
             std::string bytes = write(g);
             // The amount is added, not assigned, because version 12 encrypts by adding a table
             // byte to each byte. Adding 0x40 thus raises the decoded length by 0x40000000 in both
             // versions.
             bytes[at[5] + 4 + 3] = static_cast<char>(bytes[at[5] + 4 + 3] + 0x40);  // the length's top byte
             return bytes;
         },
         5, "comment length", [](const std::vector<size_t>& at) { return static_cast<long>(at[5] + 4); }},
        {"file ends inside a comment length",
         [&](XqfGame* g, const std::vector<size_t>& at) {
             MainLineNode(g, 5)->comment = Encode("注释");
             // Keeps the 4-byte move record and two of the four length bytes. Move 5 itself is
             // whole and counts as loaded.
             return write(g).substr(0, at[5] + 6);
         },
         5, "comment length", [](const std::vector<size_t>& at) { return static_cast<long>(at[5] + 4); }},
        {"move off the board",
         [&](XqfGame* g, const std::vector<size_t>&) {
             // Table squares are file * 10 + rank with files 0 to 8, so 89 is the last one and 95
             // would lie on a tenth file.
             MainLineNode(g, 3)->to = 95;
             return write(g);
         },
         2, "off the board", [](const std::vector<size_t>& at) { return static_cast<long>(at[3]); }},
        {"illegal move",
         [&](XqfGame* g, const std::vector<size_t>&) {
             XqfNode& first = MainLineNode(g, 0)->children[0];
             first.from = 40;  // Red's king onto its own rook
             first.to = 0;
             return write(g);
         },
         0, "illegal move", [](const std::vector<size_t>& at) { return static_cast<long>(at[1]); }},
        {"two pieces on one square",
         [&](XqfGame* g, const std::vector<size_t>&) {
             // Two entries of the piece table now name one square. The expected stop is 16, where
             // that table starts in the header, whichever entry clashes.
             g->pieces[1] = g->pieces[0];
             return write(g);
         },
         0, "two pieces", [](const std::vector<size_t>&) { return 16L; }},
        {"a set-up without Red's king",
         [&](XqfGame* g, const std::vector<size_t>&) {
             // Slot 4 is Red's king, and -1 marks a piece off the board. The expected offset is -1
             // too, not a place in the file.
             g->pieces[4] = -1;
             return write(g);
         },
         0, "no king", [](const std::vector<size_t>&) { return -1L; }},
    };
    for (int version : {10, 12}) {
        for (const DamageCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " version " + std::to_string(version));
            // Built anew for each case because damage() alters the tree.
            XqfGame game = XqfFromRecord(games.opening, version, kKeySets[2]);
            const std::vector<size_t> clean = XqfMainLineOffsets(game);
            const std::string bytes = c.damage(&game, clean);
            PGNFile read;
            ReadBytes(&read, bytes);
            const pgn::PGNReadStatus& status = read.ReadStatus();
            EXPECT_EQ(status.format, RecordFormat::kXqf);
            EXPECT_FALSE(status.complete);
            EXPECT_NE(status.reason.find(c.reason), std::string::npos) << status.reason;
            EXPECT_EQ(status.offset, c.stopsAt(XqfMainLineOffsets(game)));
            // Must be fatal: the three-iterator std::equal below trusts the second range to be at
            // least as long as the first.
            ASSERT_EQ(read.manual.moveCount, c.movesLoaded);
            EXPECT_TRUE(std::equal(read.manual.moves.begin(), read.manual.moves.end(),
                                   games.opening.manual.moves.begin()));
        }
    }
}

TEST(XqfRead, ABinaryFileWithoutTheMarkReadsNothing) {
    Games games;
    std::string bytes = WriteXqf(XqfFromRecord(games.opening, 18, kKeySets[1]));
    bytes[0] = 'Y';
    PGNFile read;
    // A leftover value, there to show that a refused read still clears what the record held
    // before.
    read.tag.red = "x";
    ReadBytes(&read, bytes);
    EXPECT_EQ(read.ReadStatus().format, RecordFormat::kUnknownBinary);
    EXPECT_FALSE(read.ReadStatus().complete);
    EXPECT_EQ(read.manual.moveCount, 0);
    EXPECT_EQ(read.tag.fen, pgn::FENUtils::kStartFen);
    EXPECT_EQ(read.tag.red, "");

    // Called directly, the XQF reader must check for the mark itself and give its own reason.
    const pgn::ImportedGame direct =
        pgn::ReadXqf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_NE(direct.status.reason.find("not an XQF file"), std::string::npos);
}

TEST(XqfRead, ResultCodesAndTextsAsOtherProgramsWriteThem) {
    Games games;
    // Pairs of file code and expected tag.result: 2 and 3 change places, 4 reads like 3, and the
    // unknown 9 becomes 0. The code is set on the game below because XqfFromRecord cannot produce
    // 4 or 9.
    const std::pair<int, int> results[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 2}, {9, 0}};
    for (const auto& r : results) {
        XqfGame game = XqfFromRecord(games.opening, 11);
        game.result = r.first;
        // A GB18030 four-byte character GBK lacks becomes "?"; a length byte
        // larger than its field is cut to the field.
        game.red = Encode("吕钦") + std::string("\x81\x30\x81\x30", 4);
        game.black = "ABCDEFGHIJKLMNOP";
        // Seven bytes with a zero inside: the stored length is 7, yet the text read must end at
        // the zero.
        game.place = std::string("Pek\0ing", 7);
        std::string bytes = WriteXqf(game);
        // Byte 320 is the length of Black's name, in a field with room for 15 characters. The
        // header texts are not encrypted even in version 11, so the byte can be patched directly.
        bytes[320] = static_cast<char>(200);
        PGNFile read;
        ReadBytes(&read, bytes);
        EXPECT_EQ(read.tag.result, r.second) << r.first;
        EXPECT_EQ(Utf8(read.tag.red), "吕钦?");
        EXPECT_EQ(read.tag.black, "ABCDEFGHIJKLMNO");
        EXPECT_EQ(read.tag.site, "Pek");
    }
}

TEST(DhtmlXQRead, RoundTripsSetUpsNumberingsAndCodePages) {
    Games games;
    games.opening.manual.comments[0] = Encode("开局");
    games.opening.manual.comments[3] = Encode("这步棋不好");
    for (const PGNFile* original : {&games.opening, &games.setup}) {
        // The written text states neither the rank numbering nor the code page, so the reader has
        // to work out both from the content.
        for (bool fromRed : {false, true}) {
            for (bool utf8 : {false, true}) {
                SCOPED_TRACE(original->tag.fen + (fromRed ? " ranks from Red" : "") + (utf8 ? " UTF-8" : ""));
                PGNFile read;
                ReadBytes(&read, DhtmlXQFromRecord(*original, fromRed, utf8));
                EXPECT_EQ(read.ReadStatus().format, RecordFormat::kDhtmlXQ);
                EXPECT_TRUE(read.ReadStatus().complete) << read.ReadStatus().reason;
                ExpectSameGame(read, *original);
                EXPECT_EQ(read.manual.comments, original->manual.comments);
            }
        }
    }
}

TEST(DhtmlXQRead, TextPastedFromAPage) {
    // Around the record: the page's own text; tag names in another case; the
    // move list broken over lines; variations and their comments.
    const std::string text =
        "<div>红方 vs 黑方</div>\n[DhtmlXQ]\n[DhtmlXQ_ver]www_dhtmlxq_com[/DhtmlXQ_ver]\n"
        "[dhtmlxq_RED] 许银川 [/dhtmlxq_red]\n[DhtmlXQ_result]红胜[/DhtmlXQ_result]\n"
        "[DhtmlXQ_movelist]7747\n7062[/DhtmlXQ_movelist]\n"
        "[DhtmlXQ_move_1_1_0]1022[/DhtmlXQ_move_1_1_0]\n[DhtmlXQ_comment1_1]变着[/DhtmlXQ_comment1_1]\n"
        "[DhtmlXQ_move_1_2_0]2242[/DhtmlXQ_move_1_2_0]\n[DhtmlXQ_comment2]跳马[/DhtmlXQ_comment2]\n[/"
        "DhtmlXQ]";
    PGNFile read;
    ReadBytes(&read, text);
    EXPECT_TRUE(read.ReadStatus().complete) << read.ReadStatus().reason;
    // The tags move_1_1_0 and move_1_2_0 each count as one variation.
    EXPECT_EQ(read.ReadStatus().variationsLeftOut, 2);
    ASSERT_EQ(read.manual.moveCount, 2);
    // With no set-up in the text, play starts from the usual position, and ranks count from
    // Black's side. 7747 goes from file 7, rank 7 to file 4, rank 7, which Red, numbering files
    // from the right, calls two to five.
    EXPECT_EQ(Utf8(read.manual.moveTexts[0]), "炮二平五");
    EXPECT_EQ(Utf8(read.manual.moveTexts[1]), "马８进７");
    EXPECT_EQ(Utf8(read.tag.red), "许银川");
    EXPECT_EQ(read.tag.result, 1);
    // The text of comment1_1 belongs to a variation and is dropped, not stored under ply 1.
    EXPECT_EQ(read.manual.comments, (std::map<int, std::string>{{2, Encode("跳马")}}));
}

TEST(DhtmlXQRead, DamagedTextLoadsTheMovesBefore) {
    struct Case {
        const char* what;
        std::string movelist;
        std::string binit;
        int moves;
        const char* reason;
        const char* token;
    };
    // The usual starting position: 32 pieces of two digits each, file then rank from Black's side,
    // Red's sixteen first. 09 is Red's left rook.
    const std::string start = "0919293949596979891777062646668600102030405060708012720323436383";
    // Moves are groups of four digits. In "774770627" the groups 7747 and 7062 load and the lone 7
    // is the token reported. An empty token marks the cases where the set-up itself is refused,
    // before any move.
    const Case cases[] = {
        {"cut inside a move", "774770627", start, 2, "ends inside a move", "7"},
        {"not digits", "77477x62", start, 1, "not a move between two squares", "7x62"},
        {"empty square", "77474555", start, 1, "empty square", "4555"},
        {"illegal move", "77470919", start, 1, "illegal move", "0919"},
        {"short set-up", "7747", start.substr(0, 60), 0, "not 64 digits", ""},
        {"two pieces on one square", "7747", "0000" + start.substr(4), 0, "two pieces", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "[DhtmlXQ]\n[DhtmlXQ_binit]" + c.binit +
                                 "[/DhtmlXQ_binit]\n\n[DhtmlXQ_movelist]" + c.movelist +
                                 "[/DhtmlXQ_movelist]\n[/DhtmlXQ]\n";
        PGNFile read;
        ReadBytes(&read, text);
        const pgn::PGNReadStatus& status = read.ReadStatus();
        EXPECT_FALSE(status.complete);
        EXPECT_EQ(read.manual.moveCount, c.moves);
        EXPECT_NE(status.reason.find(c.reason), std::string::npos) << status.reason;
        if (*c.token) {
            EXPECT_EQ(status.token, c.token);
            EXPECT_EQ(status.line, 4);
        } else {
            EXPECT_EQ(status.line, 2);
        }
    }
}

TEST(RecordComments, KeptThroughAPgnWrittenAgainAndTakenBackWithTheirMoves) {
    Games games;
    PGNFile& record = games.opening;
    record.manual.comments = {{0, Encode("开局前")},
                              {1, Encode("中炮{当头炮}(常见)")},
                              {2, Encode("两行\n注释")},
                              {40, Encode("终局")}};
    const std::string text = record.ToText();
    PGNFile read;
    ReadBytes(&read, text);
    EXPECT_TRUE(read.ReadStatus().complete);
    EXPECT_EQ(read.manual.moves, record.manual.moves);
    std::map<int, std::string> expected = record.manual.comments;
    // A closing brace inside the text would end a PGN comment early, so braces and parentheses
    // come back as full-width parentheses. Line breaks and the other comments return unchanged.
    expected[1] = Encode("中炮（当头炮）（常见）");
    EXPECT_EQ(read.manual.comments, expected);

    // A lone high byte (GBK's euro sign, a character cut in two) before the
    // closing brace does not swallow it.
    record.manual.comments = {{1, Encode("好") + "\x80"}, {2, Encode("好") + "\xB1"}};
    // The closing brace is 0x7D, within GBK's range for second bytes, so 0xB1 followed by it would
    // read as one character. Both lone bytes are expected back as "?".
    const std::string lone = record.ToText();
    ReadBytes(&read, lone);
    EXPECT_EQ(read.manual.moves, record.manual.moves);
    EXPECT_EQ(read.manual.comments,
              (std::map<int, std::string>{{1, Encode("好") + "?"}, {2, Encode("好") + "?"}}));

    // A variation in parentheses is no comment of the game.
    const std::string withVariation = "[FEN \"" + std::string(pgn::FENUtils::kStartFen) + "\"]\r\n  1. " +
                                      Encode("炮二平五 (马二进三 {变}) 马８进７ {好}") + " *";
    ReadBytes(&read, withVariation);
    EXPECT_EQ(read.manual.moveCount, 2);
    EXPECT_EQ(read.manual.comments, (std::map<int, std::string>{{2, Encode("好")}}));

    // Taking back ply 2 must remove its comment as well, or it would attach to whatever move is
    // played there next.
    read.SyncUndoMakeMove();
    EXPECT_TRUE(read.manual.comments.empty());
}

}  // namespace
