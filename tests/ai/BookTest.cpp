// The opening book: look-up of a position and of its mirror image, weighted
// choice, records skipped when illegal, side-to-move keys, and files that are
// truncated, garbage or longer than the book holds; the engine playing a book
// move from the resources folder. Also the shipped book.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "AI/Book.h"
#include "Pgn/FENUtils.h"
#include "Util/AppPaths.h"

using ai_Chess::BookStruct;
using ai_Chess::CAiPlayer;
using ai_Chess::COpeningBook;

namespace {

// The length 4 is fixed, so the text must be two squares of two characters each, such as "h2e2".
int Mv(const char* coord) { return pgn::FENUtils::CoordToMove(coord, 4, false); }

// Gives a test its own temporary folder, a book file in it, and the book, position and random
// source used for look-ups. The order is WriteBook or WriteBytes first, then Attach, then
// SearchBook: Attach reads the file as it is at that moment, and SearchBook dereferences a
// position that is null until it has been set.
class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/zeroduz-book-XXXXXX";
        // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer;
        // dir takes the name only once the folder exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/BOOK.DAT";
    }
    // The file goes first because std::remove deletes only an empty directory. Results are
    // ignored, so a test may already have removed the file itself.
    void TearDown() override {
        std::remove(path.c_str());
        std::remove(dir.c_str());
    }

    // Mode "wb" truncates, so a test can write a second book over its first. The assertion leaves
    // only this helper; the calling test runs on.
    void WriteBytes(const std::vector<unsigned char>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Takes the records in any order and writes them by ascending lock, keeping the given order
    // among equal locks.
    void WriteBook(std::vector<BookStruct> records) {
        std::stable_sort(records.begin(), records.end(),
                         [](const BookStruct& a, const BookStruct& b) { return a.lock < b.lock; });
        std::vector<unsigned char> bytes;
        for (const BookStruct& r : records) {
            // Eight bytes a record, low byte first: lock 0x11223344, move 0x0102 and weight 3
            // become 44 33 22 11 02 01 03 00. Writing byte by byte keeps the file independent of
            // the host's byte order.
            const unsigned values[] = {r.lock, r.lock >> 8, r.lock >> 16, r.lock >> 24,
                                       r.move, unsigned(r.move) >> 8, r.weight, unsigned(r.weight) >> 8};
            for (unsigned v : values) bytes.push_back(static_cast<unsigned char>(v));
        }
        WriteBytes(bytes);
    }
    // Loads the book again and sets up the position to look up from the FEN.
    void Attach(const char* fen) {
        pos.reset(new Chess::PositionStruct());
        pgn::FENUtils::FromFEN(pos.get(), fen);
        book.LoadBook(path);
    }
    int SearchBook() { return book.SearchBook(*pos, random); }
    // Files the move under the position's own lock1, which includes the side to move. Nothing
    // checks the move here, so tests can store illegal ones.
    static BookStruct Record(const Chess::PositionStruct& p, const char* move, int weight) {
        return BookStruct{p.zobrist->lock1, static_cast<uint16_t>(Mv(move)), static_cast<uint16_t>(weight)};
    }

    std::string dir, path;
    COpeningBook book;
    // The starting value is fixed and the fixture is built anew for each test, so the draws do not
    // depend on which tests ran before.
    ai_Chess::CRand48 random{7};
    std::unique_ptr<Chess::PositionStruct> pos;
};

const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
// Red has played the right cannon to the centre (h2e2): not symmetric.
const char* kAfterCentralCannon = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
const char* kAfterCentralCannonMirror = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/4C2C1/9/RNBAKABNR b";

TEST_F(BookTest, MirrorImageIsFoundAndItsMoveMirroredBack) {
    Chess::PositionStruct mirror;
    pgn::FENUtils::FromFEN(&mirror, kAfterCentralCannonMirror);
    // Only the mirror image is stored: Black answers with the horse on its left wing.
    WriteBook({Record(mirror, "b9c7", 1)});
    Attach(kAfterCentralCannon);
    // Mirroring swaps files a and i, b and h, c and g and keeps the ranks, so the stored b9c7 must
    // come back as h9g7. The second look-up matches the stored key directly and must return the
    // move unchanged.
    EXPECT_EQ(pgn::FENUtils::MoveToCoord(SearchBook()), "h9g7");
    Attach(kAfterCentralCannonMirror);
    EXPECT_EQ(pgn::FENUtils::MoveToCoord(SearchBook()), "b9c7");
}

// A damaged book may name squares off the board: such a record of the mirror
// image is skipped (its mirror square is no square), the good one still plays.
TEST_F(BookTest, OffBoardRecordsOfTheMirrorImageAreSkipped) {
    Chess::PositionStruct mirror;
    pgn::FENUtils::FromFEN(&mirror, kAfterCentralCannonMirror);
    const uint32_t lock = mirror.zobrist->lock1;
    // The three bad records hold 3000 of the total weight of 3001, so fifty draws of the good move
    // in a row would be all but impossible if they took part.
    WriteBook({BookStruct{lock, 0x0F0F, 1000}, BookStruct{lock, 0xFF00, 1000}, BookStruct{lock, 0x000F, 1000},
               Record(mirror, "b9c7", 1)});
    Attach(kAfterCentralCannon);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(pgn::FENUtils::MoveToCoord(SearchBook()), "h9g7");
}

// The book comes from the resources folder the game was pointed at.
TEST_F(BookTest, BookIsReadFromTheResourcesFolder) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    const std::string resources = dir + "/resources";
    ASSERT_TRUE(util::MakeDirs(resources + "/ai"));
    // Redirecting path makes WriteBook write into the resources folder instead of the fixture's
    // own file.
    path = resources + "/ai/BOOK.DAT";
    WriteBook({Record(start, "c3c4", 1)});
    util::SetResourcesDirOverride(resources);
    CAiPlayer engine;
    // The override changes again before the search starts, so the test passes only if the engine
    // settles its book path while it is constructed.
    util::SetResourcesDirOverride("");
    ai_Chess::SearchLimits limits;
    limits.depth = 3;
    const ai_Chess::SearchResult result = engine.SearchMain(start, limits);
    EXPECT_EQ(result.move, Mv("c3c4"));
    EXPECT_TRUE(result.fromBook);
    // Removed from the inside out, since a folder must be empty to go; TearDown then removes dir
    // itself.
    std::remove(path.c_str());
    std::remove((resources + "/ai").c_str());
    std::remove(resources.c_str());
}

TEST_F(BookTest, WeightsThreeToOneAreChosenAboutThreeToOne) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    // The weights add up to 4, so h2e2 is expected in 3/4 of the draws. The record of weight 0
    // must never be drawn; c3c4 would end in the failure branch below.
    WriteBook({Record(start, "h2e2", 3), Record(start, "b0c2", 1), Record(start, "c3c4", 0)});
    Attach(kStart);
    constexpr int kDraws = 8000;
    int cannon = 0, horse = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int mv = SearchBook();
        if (mv == Mv("h2e2")) ++cannon;
        else if (mv == Mv("b0c2")) ++horse;
        else ADD_FAILURE() << "unexpected " << pgn::FENUtils::MoveToCoord(mv);
    }
    // The standard deviation of the share is sqrt(0.75 * 0.25 / 8000), about 0.005, so the
    // tolerance is some six deviations wide.
    EXPECT_NEAR(cannon / double(kDraws), 0.75, 0.03);
    EXPECT_EQ(cannon + horse, kDraws);
}

TEST_F(BookTest, IllegalRecordIsSkippedOthersKept) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    // a0a5 jumps over the pawn: a key collision from another position.
    WriteBook({Record(start, "a0a5", 1000), Record(start, "h2e2", 1), BookStruct{start.zobrist->lock1, 0, 50}});
    Attach(kStart);
    // The illegal move and the zero move hold 1050 of the total weight of 1051, so 200 equal
    // answers show that neither takes part in the choice.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(SearchBook(), Mv("h2e2"));
}

TEST_F(BookTest, AllWeightsZeroOrIllegalGivesNoMove) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    // One record is illegal despite its weight, the other legal but without weight. Nothing is
    // left to choose from, and 0 stands for no move.
    WriteBook({Record(start, "a0a5", 5), Record(start, "h2e2", 0)});
    Attach(kStart);
    EXPECT_EQ(SearchBook(), 0);
}

TEST_F(BookTest, BlackToMoveMatchesOnlyTheBlackToMoveKey) {
    Chess::PositionStruct black, sameBoardRed;
    pgn::FENUtils::FromFEN(&black, kAfterCentralCannon);
    std::string redFen = kAfterCentralCannon;
    // The side to move is the last character of the FEN, so this changes the mover and leaves the
    // board alone.
    redFen.back() = 'w';
    pgn::FENUtils::FromFEN(&sameBoardRed, redFen.c_str());
    ASSERT_NE(black.zobrist->lock1, sameBoardRed.zobrist->lock1);

    // h9g7 is a legal move for Black here, so only the differing key can keep this record from
    // being played.
    WriteBook({Record(sameBoardRed, "h9g7", 1)});
    Attach(kAfterCentralCannon);
    EXPECT_EQ(SearchBook(), 0);

    WriteBook({Record(black, "h9g7", 1)});
    Attach(kAfterCentralCannon);
    EXPECT_EQ(SearchBook(), Mv("h9g7"));
}

TEST_F(BookTest, SearchMainPlaysTheBookMove) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    WriteBook({Record(start, "h2e2", 1)});
    CAiPlayer engine(path);
    ai_Chess::SearchLimits limits;
    limits.depth = 3;
    ai_Chess::SearchResult result = engine.SearchMain(start, limits);
    EXPECT_EQ(result.move, Mv("h2e2"));
    EXPECT_TRUE(result.fromBook);
    // No nodes means the move came without searching. With the book switched off, the same engine
    // must search to the full depth.
    EXPECT_EQ(result.nodes, 0u);
    limits.useBook = false;
    result = engine.SearchMain(start, limits);
    EXPECT_FALSE(result.fromBook);
    EXPECT_EQ(result.last.depth, 3);
}

TEST_F(BookTest, DamagedFilesLoadTheirWholeRecordsOnly) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    struct Case {
        const char* name;
        size_t bytes;
        int records;
    };
    // A record takes 8 bytes, so 20 bytes hold two records and a remainder of 4 that must be
    // dropped.
    const Case cases[] = {{"empty", 0, 0}, {"half a record", 4, 0}, {"two and a half", 20, 2}, {"three", 24, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes(c.bytes, 0x5A);
        WriteBytes(bytes);
        Attach(kStart);
        // Attach has already loaded this file; loading it again must give the same count, not add
        // to it.
        EXPECT_EQ(book.LoadBook(path), c.records);
        EXPECT_EQ(SearchBook(), 0);
    }
    std::remove(path.c_str());
    EXPECT_EQ(book.LoadBook(path), 0);
    EXPECT_EQ(book.LoadBook(""), 0);
}

TEST_F(BookTest, GarbageNeverYieldsAnIllegalMove) {
    std::vector<unsigned char> bytes(8 * 4096);
    unsigned state = 12345;
    // A generator with a fixed start gives the same garbage on each run. The shift takes higher
    // bits because the lowest bits of such a generator repeat after short cycles. The keys are not
    // sorted either, unlike those WriteBook produces.
    for (unsigned char& b : bytes) b = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 16);
    WriteBytes(bytes);
    Attach(kStart);
    for (int i = 0; i < 100; ++i) {
        const int mv = SearchBook();
        // Finding nothing is a valid answer; only a move that is returned has to be legal.
        if (mv != 0) {
            EXPECT_TRUE(pos->LegalMove(mv));
        }
    }
}

// The start position's record is the last one kept: the first records are.
TEST_F(BookTest, LongerFileLoadsOnlyWhatTheBookHolds) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, kStart);
    const uint32_t lock = start.zobrist->lock1;
    // These two checks guard the layout built below: the filler keys must all lie under the start
    // position's key, and lock + 100 must not wrap round to a small number. Otherwise sorting
    // would move the start record away from the last place kept.
    ASSERT_GT(lock, static_cast<uint32_t>(ai_Chess::kMaxBookRecords));
    ASSERT_LT(lock, 0xFFFFFFFFu - 100);
    std::vector<BookStruct> records;
    // Fills kMaxBookRecords - 1 places with keys from 0 upwards, so the start record takes the
    // last place and the 100 after it fall outside.
    for (uint32_t i = 0; i + 1 < ai_Chess::kMaxBookRecords; ++i) records.push_back(BookStruct{i, 0, 1});
    records.push_back(Record(start, "h2e2", 1));
    for (uint32_t i = 1; i <= 100; ++i) records.push_back(BookStruct{lock + i, 0, 1});
    WriteBook(records);
    Attach(kStart);
    EXPECT_EQ(book.LoadBook(path), ai_Chess::kMaxBookRecords);
    EXPECT_EQ(SearchBook(), Mv("h2e2"));
}

// The book that ships: sorted, within what the engine holds, and answering the usual
// openings for both colours, directly or through the mirror image.
TEST_F(BookTest, ShippedBookAnswersTheOpening) {
    const std::string shipped = ZERODUZ_RESOURCES_DIR "/ai/BOOK.DAT";
    FILE* f = std::fopen(shipped.c_str(), "rb");
    ASSERT_NE(f, nullptr) << shipped;
    std::vector<unsigned char> bytes;
    // c is an int so that EOF stays distinct from a data byte of 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    const long size = static_cast<long>(bytes.size());
    EXPECT_EQ(size % 8, 0);
    EXPECT_LE(size / 8, ai_Chess::kMaxBookRecords);
    const auto lockAt = [&bytes](size_t record) {
        const unsigned char* b = &bytes[8 * record];
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    };
    // Equal neighbours are allowed, because a position with several book moves has several records
    // under one key.
    for (size_t i = 1; i < bytes.size() / 8; ++i) ASSERT_LE(lockAt(i - 1), lockAt(i)) << i;

    ASSERT_EQ(book.LoadBook(shipped), size / 8);
    // Set up without Attach, which would load the fixture's file over the shipped book.
    pos.reset(new Chess::PositionStruct());

    const char* lines[] = {
        "",                // Red's first move
        "h2e2",            // central cannon, and its mirror
        "b2e2",
        "c3c4",            // pawn openings
        "g3g4",
        "h0g2",            // horse opening
        "h2e2 h9g7",
        "h2e2 b9c7",
        "b2e2 h9g7 b0c2",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        pos->Startup();
        std::istringstream moves(line);
        std::string move;
        while (moves >> move) ASSERT_TRUE(pos->MakeMove(Mv(move.c_str())));
        // The choice is drawn by weight, so repeated draws give the less likely records a chance
        // to be checked as well.
        for (int draw = 0; draw < 20; ++draw) {
            const int mv = SearchBook();
            ASSERT_NE(mv, 0);
            ASSERT_TRUE(pos->LegalMove(mv));
        }
    }
}

}  // namespace
