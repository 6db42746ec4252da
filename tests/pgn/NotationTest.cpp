// Move notation: moves to WXF and Chinese text and back, tandem pieces, both
// sides, both code pages, the extra character forms, and texts that name no move.
#include <random>

#include "TestUtil.h"

namespace {

using pgn::PGNFile;
using namespace pgn_test;

struct NotationCase {
    const char* fen;
    const char* move;  // coordinates, Red's back rank is 0
    const char* wxf;
    const char* chinese;  // UTF-8
};

const NotationCase kCases[] = {
    // Opening moves of both sides.
    {pgn::FENUtils::kStartFen, "h2e2", "C2.5", "炮二平五"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "h9g7", "N8+7", "马８进７"},
    {pgn::FENUtils::kStartFen, "b0c2", "N8+7", "马八进七"},
    {pgn::FENUtils::kStartFen, "g3g4", "P3+1", "兵三进一"},
    {pgn::FENUtils::kStartFen, "e0e1", "K5+1", "帅五进一"},
    {pgn::FENUtils::kStartFen, "c0e2", "B7+5", "相七进五"},
    {pgn::FENUtils::kStartFen, "f0e1", "A4+5", "仕四进五"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "a6a5", "P1+1", "卒１进１"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "b7b0", "C2+7", "炮２进７"},
    // Two rooks on one file: the one nearer the opponent is the front one.
    {"4k4/9/9/9/9/R8/9/R8/9/4K4 w", "a4a7", "R++3", "前车进三"},
    {"4k4/9/9/9/9/R8/9/R8/9/4K4 w", "a2a3", "R-+1", "后车进一"},
    {"4k4/9/9/9/9/R8/9/R8/9/4K4 w", "a2b2", "R-.8", "后车平八"},
    // Black's front piece is the one nearer Red.
    {"4k4/r8/9/r8/9/9/9/9/9/4K4 b", "a6a1", "R++5", "前车进５"},
    {"4k4/r8/9/r8/9/9/9/9/9/4K4 b", "a8a9", "R--1", "后车退１"},
    // Three pawns on one file: front, middle, rear.
    {"4k4/9/4P4/4P4/4P4/9/9/9/9/3K5 w", "e7e8", "P++1", "前兵进一"},
    {"4k4/9/4P4/4P4/4P4/9/9/9/9/3K5 w", "e6d6", "P..6", "中兵平六"},
    {"4k4/9/4P4/4P4/4P4/9/9/9/9/3K5 w", "e5f5", "P-.4", "后兵平四"},
    // Pawns two and two on two files: a..d, by file from the mover's right, then front to back.
    {"4k4/9/9/P1P6/P1P6/9/9/9/9/4K4 w", "c6c7", "Pa+1", "一兵进一"},
    {"4k4/9/9/P1P6/P1P6/9/9/9/9/4K4 w", "c5d5", "Pb.6", "二兵平六"},
    {"4k4/9/9/P1P6/P1P6/9/9/9/9/4K4 w", "a6a7", "Pc+1", "三兵进一"},
    {"4k4/9/9/P1P6/P1P6/9/9/9/9/4K4 w", "a5b5", "Pd.8", "四兵平八"},
    // A horse going back by one file descends two rows.
    {"4k4/9/9/9/9/6N2/9/9/9/4K4 w", "g4h2", "N3-2", "马三退二"},
    {"4k4/9/9/9/9/6N2/9/9/9/4K4 w", "g4f2", "N3-4", "马三退四"},
    // Black's advisor from the centre of its palace towards Red.
    {"3k5/4a4/9/9/9/9/9/9/9/4K4 b", "e8f7", "A5+6", "士５进６"},
    // Tandem cannons of Black with a capture.
    {"4k4/9/4c4/9/4c4/9/4P4/9/9/3K5 b", "e7e3", "C-+4", "后炮进４"},
};

TEST(Notation, MovesToTextAndBack) {
    PGNFile record;
    for (const NotationCase& c : kCases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, c.fen);
        const int mv = Coord(c.move);
        ASSERT_TRUE(pos.LegalMove(mv));
        const unsigned wxf = PGNFile::Move2File(mv, pos);
        EXPECT_EQ(PGNFile::FileText(wxf), c.wxf);
        const std::string chinese = record.File2Chin(wxf, pos.side);
        EXPECT_EQ(chinese, Encode(c.chinese, "GB2312"));
        EXPECT_EQ(PGNFile::Chin2File(chinese.c_str()), wxf);
        EXPECT_EQ(PGNFile::File2Move(wxf, pos), mv);
        EXPECT_EQ(record.MoveText(mv, pos), chinese);
    }
}

TEST(Notation, TraditionalRecordsWriteBig5) {
    PGNFile big5(true);
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, pgn::FENUtils::kStartFen);
    EXPECT_EQ(big5.MoveText(Coord("h2e2"), pos), Encode("炮二平五", "BIG5"));
    EXPECT_EQ(big5.MoveText(Coord("b0c2"), pos), Encode("馬八進七", "BIG5"));
    Chess::PositionStruct rooks;
    pgn::FENUtils::FromFEN(&rooks, "4k4/9/9/9/9/R8/9/R8/9/4K4 w");
    EXPECT_EQ(big5.MoveText(Coord("a2a3"), rooks), Encode("後車進一", "BIG5"));
    EXPECT_EQ(big5.ToUTF8(big5.MoveText(Coord("a2a3"), rooks)), "後車進一");
}

// Texts other programs write: either code page, the extra piece and word forms.
TEST(Notation, ReaderAcceptsBothCodePagesAndOtherForms) {
    const struct {
        const char* utf8;
        const char* charset;
        const char* wxf;
    } cases[] = {
        {"後車進三", "GBK", "R-+3"},  {"后車進三", "BIG5", "R-+3"},   {"后车进三", "GBK", "R-+3"},
        {"炮二平五", "BIG5", "C2.5"}, {"包二平五", "GBK", "C2.5"},    {"砲二平五", "BIG5", "C2.5"},
        {"傌八進七", "BIG5", "N8+7"}, {"傌八进七", "GBK", "N8+7"},    {"馬８進７", "GBK", "N8+7"},
        {"俥一平二", "GBK", "R1.2"},  {"硨１平２", "BIG5", "R1.2"},   {"將５平４", "GBK", "K5.4"},
        {"帥五平四", "GBK", "K5.4"},  {"仕四变兵", "GB2312", "A4=P"}, {"相三變兵", "GBK", "B3=P"},
        {"中兵平六", "BIG5", "P..6"}, {"五卒进１", "GBK", "Pe+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::string bytes = Encode(c.utf8, c.charset);
        ASSERT_EQ(bytes.size(), 8u);
        EXPECT_EQ(PGNFile::FileText(PGNFile::Chin2File(bytes.c_str())), c.wxf);
    }
}

// Texts that name no move of the position give 0; the caller never plays them.
TEST(Notation, TextsThatNameNoMove) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, pgn::FENUtils::kStartFen);
    Chess::PositionStruct rooksApart;
    pgn::FENUtils::FromFEN(&rooksApart, "4k4/9/9/9/9/R7R/9/9/9/4K4 w");
    const struct {
        const Chess::PositionStruct* pos;
        const char* wxf;
    } cases[] = {
        {&start, "R5+1"},       // no rook on that file
        {&start, "C5.4"},       // no cannon on that file
        {&start, "R1+0"},       // zero ranks
        {&start, "R1+:"},       // not a digit
        {&start, "N2.3"},       // a horse not going forward goes back: off the board
        {&start, "X1+1"},       // no such piece
        {&start, "+R+1"},       // no rooks on one file
        {&rooksApart, "R++1"},  // rooks on two files are not tandem
        {&start, "Pa+1"},       // no tandem pawns
        {&start, "R1-1"},       // off the board
        {&start, "    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wxf);
        EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile(c.wxf), *c.pos), 0);
    }
    // An unknown mark moves a rook sideways and a horse backward; the caller's
    // legality test judges the result.
    const int noDirection = PGNFile::File2Move(PGNFile::TextFile("R1x1"), start);
    EXPECT_EQ(noDirection, Coord("i0i0"));
    EXPECT_FALSE(start.LegalMove(noDirection));
    Chess::PositionStruct horseOut;
    pgn::FENUtils::FromFEN(&horseOut, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR w");
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("N7.8"), horseOut), Coord("c2b0"));
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("N7 8"), horseOut), Coord("c2b0"));
    // Advisors and elephants go by the fixed table; the caller's legality test
    // refuses a table move with no piece on its square.
    const int noAdvisor = PGNFile::File2Move(PGNFile::TextFile("A5+4"), start);
    EXPECT_EQ(noAdvisor, Coord("e1f2"));
    EXPECT_FALSE(start.LegalMove(noAdvisor));
    // Unknown characters in Chinese text become WXF characters no move matches.
    PGNFile record;
    const std::string bad = Encode("马八走七", "GBK");
    EXPECT_EQ(PGNFile::File2Move(PGNFile::Chin2File(bad.c_str()), start), 0);
    // The text of "no move" is four full-width spaces.
    EXPECT_EQ(record.File2Chin(PGNFile::Move2File(0, start), 0), Encode("　　　　", "GB2312"));
}

TEST(Notation, AlternativeSpellingsOfWXF) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, pgn::FENUtils::kStartFen);
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("a4+5"), start), Coord("f0e1"));
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("E3+5"), start), Coord("g0e2"));
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("H2+3"), start), Coord("h0g2"));
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("c2=5"), start), Coord("h2e2"));
    Chess::PositionStruct rooks;
    pgn::FENUtils::FromFEN(&rooks, "4k4/9/9/9/9/R8/9/R8/9/4K4 w");
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("+R+3"), rooks), Coord("a4a7"));
    EXPECT_EQ(PGNFile::File2Move(PGNFile::TextFile("-R.8"), rooks), Coord("a2b2"));
    // The change form names the advisor's own square twice.
    const int change = PGNFile::File2Move(PGNFile::TextFile("A4=P"), start);
    EXPECT_EQ(change, Coord("f0f0"));
    EXPECT_FALSE(start.LegalMove(change));
    EXPECT_EQ(PGNFile::FileText(PGNFile::Move2File(change, start)), "A4=P");
}

// Every legal move of many positions converts to WXF and Chinese text (both
// code pages) and back to itself: no two moves share a text.
TEST(Notation, EveryLegalMoveRoundTrips) {
    const char* starts[] = {pgn::FENUtils::kStartFen, "4k4/9/9/P1P1P4/P1P6/9/9/9/9/4K4 w",
                            "3k5/9/9/9/p1p1p4/9/9/2P1P4/2P1P1P2/4K4 b",
                            "2bakab2/9/n3c3n/p1p1p1p1p/2r3r2/2R3R2/P1P1P1P1P/N3C3N/9/2BAKAB2 w"};
    PGNFile gb(false), big5(true);
    std::mt19937 rng(12345);
    int checked = 0;
    for (const char* fen : starts) {
        for (int game = 0; game < 6; ++game) {
            Chess::PositionStruct pos;
            pgn::FENUtils::FromFEN(&pos, fen);
            for (int ply = 0; ply < 120; ++ply) {
                const std::vector<int> legal = LegalMoves(&pos);
                if (legal.empty()) break;
                for (int mv : legal) {
                    const unsigned wxf = PGNFile::Move2File(mv, pos);
                    ASSERT_EQ(PGNFile::File2Move(wxf, pos), mv)
                        << pgn::FENUtils::ToFEN(pos) << " " << PGNFile::FileText(wxf);
                    for (const PGNFile* record : {&gb, &big5}) {
                        const std::string chinese = record->File2Chin(wxf, pos.side);
                        ASSERT_EQ(PGNFile::Chin2File(chinese.c_str()), wxf) << PGNFile::FileText(wxf);
                    }
                    ++checked;
                }
                pos.MakeMove(legal[rng() % legal.size()]);
                if (!pos.HasHistoryRoom()) pos.SetIrrev();
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

}  // namespace
