// Reading game files: files as other programs write them (code pages, line
// ends, notations, comments, results), the reader's phases and edge cases, and
// move texts that are cut off, ambiguous or impossible.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "TestUtil.h"

namespace {

using pgn::PGNFile;
using namespace pgn_test;

std::string Fixture(const char* name) {
    return std::string(ZERODUZ_TEST_DATA_DIR) + "/pgn/" + name;
}

struct FixtureCase {
    const char* file;
    int moves;
    int result;
    const char* finalFen;  // Fairy-Stockfish after the same moves (fsf_final_fen.sh)
};

const FixtureCase kFixtures[] = {
    {"chinese_gb2312_crlf.pgn", 25, 1, "1rba1R3/4k4/9/p1p1n3p/6p2/9/P1P3P1P/1C2c1N2/9/1NBAKAB2 b"},
    {"chinese_big5_lf.pgn", 6, 1, "9/3k5/7R1/9/9/9/9/9/9/4K4 w"},
    {"wxf_lf.pgn", 11, 3, "4k4/9/9/1P7/2P6/3cc4/2P6/9/9/3K5 b"},
    {"iccs_crlf.pgn", 25, 0, "1rba1R3/4k4/9/p1p1n3p/6p2/9/P1P3P1P/1C2c1N2/9/1NBAKAB2 b"},
    {"utf8_ascii_digits.pgn", 11, 1, "4k4/3P5/9/9/9/9/9/9/9/5K3 b"},
};

TEST(PGNRead, FilesFromOtherPrograms) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        PGNFile record;
        ASSERT_EQ(record.Read(Fixture(c.file).c_str()), 1);
        EXPECT_TRUE(record.ReadStatus().complete)
            << "line " << record.ReadStatus().line << ": " << record.ReadStatus().reason;
        EXPECT_EQ(record.manual.moveCount, c.moves);
        EXPECT_EQ(record.tag.result, c.result);
        EXPECT_EQ(pgn::FENUtils::ToFEN(*record.position), c.finalFen);
        EXPECT_TRUE(record.position->IsConsistent());
    }
    PGNFile gb;
    ASSERT_EQ(gb.Read(Fixture("chinese_gb2312_crlf.pgn").c_str()), 1);
    EXPECT_EQ(gb.ToUTF8(gb.tag.event), "全国象棋个人赛");
    EXPECT_EQ(gb.ToUTF8(gb.tag.opening), "中炮对屏风马");
    EXPECT_EQ(gb.ToUTF8(gb.manual.moveTexts[10]), "前车进六");
    PGNFile utf8;
    ASSERT_EQ(utf8.Read(Fixture("utf8_ascii_digits.pgn").c_str()), 1);
    EXPECT_EQ(utf8.tag.event, Encode("网络对局"));  // kept in the program's code page
    EXPECT_EQ(utf8.ToUTF8(utf8.manual.moveTexts[1]), "将４进１");
}

struct ReadCase {
    const char* name;
    const char* text;  // UTF-8, read as GBK
    int moves;
    int stopLine;  // 0: read to the end
    int result;
};

const ReadCase kReadCases[] = {
    {"format value compared exactly", "[FORMAT \"wxf\"]\n1. C2.5 N8+7\n", 0, 0, 0},
    {"tag names in any case", "[format \"WXF\"]\n[result \"1/2-1/2\"]\n1. C2.5 N8+7\n", 2, 0, 2},
    {"last line with a line end", "1. 炮二平五 马８进７\r\n", 2, 0, 0},
    {"lone CR line ends", "[Result \"1-0\"]\r1. 炮二平五\r马８进７\r", 2, 0, 1},
    {"nested comments across lines", "1. 炮二平五 {红 (好 1-0) 棋\n注释 * } 马８进７ *", 2, 0, 0},
    {"result token stops reading", "1. 炮二平五 马８进７ 0-1 2. 马二进三", 2, 0, 3},
    {"result tag rules, token does not", "[Result \"0-1\"]\n1. 炮二平五 1-0", 1, 0, 3},
    {"blank line ends the header", "[Result \"1-0\"]\n\n[Black \"B\"]\n1. 炮二平五", 1, 0, 1},
    {"a result in a tag after the blank line stops", "\n[Result \"0-1\"]\n1. 炮二平五", 0, 0, 3},
    {"brace as second byte inside a comment", "1. 炮二平五 {倉} 马８进７", 2, 0, 0},
    // Texts the record cannot play end the reading; the moves before are kept.
    {"Chinese move cut off by the end of the file", "1. 炮二平五 马８", 1, 1, 0},
    {"Chinese move cut off by the end of a line", "1. 炮二平五\n马８\n进７", 1, 2, 0},
    {"Chinese move broken by a space", "1. 炮二 平五", 0, 1, 0},
    {"WXF move cut off", "[FORMAT \"WXF\"]\n1. C2.5 N8", 1, 2, 0},
    {"coordinate move cut off", "[FORMAT \"ICCS\"]\n1. H2-E2 H9-", 1, 2, 0},
    {"coordinates off the board", "[FORMAT \"ICCS\"]\n1. Z9-Z9", 0, 2, 0},
    {"coordinate rank not a digit", "[FORMAT \"ICCS\"]\n1. H2-E:", 0, 2, 0},
    {"ambiguous: no tandem rooks", "\n\n1. 前车进一", 0, 3, 0},
    {"impossible: the rook is blocked", "1. 车九进五", 0, 1, 0},
    {"moves after an illegal one are not read", "1. 炮二平五 马８进７\n2. 车九进五 马二进三\n", 2, 2, 0},
    {"the change form is never played", "1. 仕四变兵", 0, 1, 0},
    {"Chinese text that is no move", "1. 红方胜利", 0, 1, 0},
    {"a tag after the blank line is move text", "[Red \"A\"]\n\n[Black \"乙方\"]\n", 0, 3, 0},
};

TEST(PGNRead, PhasesAndEdgeCases) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        std::string text = Encode(c.text);
        PGNFile record;
        record.ReadText(text.data(), text.size());
        EXPECT_EQ(record.manual.moveCount, c.moves);
        EXPECT_EQ(static_cast<int>(record.manual.moves.size()), c.moves);
        EXPECT_EQ(record.ReadStatus().complete, c.stopLine == 0);
        EXPECT_EQ(record.ReadStatus().line, c.stopLine);
        EXPECT_EQ(record.tag.result, c.result);
        // The position always shows the moves kept.
        Chess::PositionStruct replay;
        replay.Startup();
        for (int mv : record.manual.moves) ASSERT_TRUE(replay.MakeMove(mv));
        EXPECT_EQ(pgn::FENUtils::ToFEN(*record.position), pgn::FENUtils::ToFEN(replay));
    }
}

// NAGs ("$4") stand after a move in every notation; a number past any NAG, or
// one before the first move, is dropped; the moves read on either way.
TEST(PGNRead, NumericAnnotationGlyphs) {
    struct Case {
        const char* name;
        const char* text;
        std::map<int, std::vector<int>> nags;
    };
    const Case cases[] = {
        {"Chinese", "1. 炮二平五 $4 马８进７ $6 $14\n2. 马二进三 {[%eval 0.3]} $2 *", {{1, {4}}, {2, {6, 14}}, {3, {2}}}},
        {"WXF", "[FORMAT \"WXF\"]\n1. C2.5 $1 H8+7 $255 *", {{1, {1}}, {2, {255}}}},
        {"ICCS", "[FORMAT \"ICCS\"]\n1. H2-E2$4 H9-G7 $99999 *", {{1, {4}}}},
        {"before any move", "$4 1. 炮二平五 马８进７ *", {}},
        {"inside a comment", "1. 炮二平五 {$4} 马８进７ *", {}},
        {"a lone dollar", "1. 炮二平五 $ 马８进７ *", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Encode(c.text);
        PGNFile record;
        record.ReadText(text.data(), text.size());
        EXPECT_TRUE(record.ReadStatus().complete);
        EXPECT_GE(record.manual.moveCount, 2);
        EXPECT_EQ(record.manual.nags, c.nags);
    }
}

// Records without NAGs or comments are written as they always were: reading
// one back and writing it again gives the same bytes, and no "$" appears.
TEST(PGNRead, RecordsWithoutAnnotationsWriteAsBefore) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        PGNFile first;
        ASSERT_EQ(first.Read(Fixture(c.file).c_str()), 1);
        first.manual.comments.clear();
        const pgn::MoveFormat format = first.ReadStatus().moveFormat;
        const std::string written = first.ToText(format);
        EXPECT_EQ(written.find('$'), std::string::npos);
        EXPECT_EQ(written.find('{'), std::string::npos);
        PGNFile second;
        second.ReadText(written.data(), written.size());
        EXPECT_EQ(second.ToText(format), written);
        EXPECT_EQ(second.manual.moves, first.manual.moves);
    }
}

// A zero byte in a move line is damage, reported on its own line with the
// moves before it kept; in a comment it is only skipped.
TEST(PGNRead, ZeroByteInAMoveLineStopsReading) {
    const std::string zero(1, '\0');
    const struct {
        std::string text;
        bool complete;
        int line;
        int moves;
    } cases[] = {
        {Encode("1. 炮二平五") + zero + Encode(" 马８进７\n2. 马二进三\n"), false, 1, 1},
        {Encode("[Red \"甲\"]\n1. 炮二平五 马８进７\n2. 马二进三") + zero + "\n", false, 3, 3},
        {"[FORMAT \"ICCS\"]\n1. H2-E2 H9-G7\n2. H0-G2 " + zero + "I9-H9\n", false, 3, 3},
        {Encode("1. 炮二平五 {注") + zero + Encode("释} 马８进７\n"), true, 0, 2},
    };
    for (const auto& c : cases) {
        PGNFile record;
        record.ReadText(c.text.data(), c.text.size());
        EXPECT_EQ(record.ReadStatus().complete, c.complete) << c.line;
        EXPECT_EQ(record.ReadStatus().line, c.line);
        EXPECT_EQ(record.manual.moveCount, c.moves) << c.line;
        if (!c.complete) {
            EXPECT_EQ(record.ReadStatus().reason, "zero byte in the move text");
        }
    }
}

// UTF-8 files are read in the program's code page; a character GBK lacks (in
// a comment or a name) does not stop the moves from being read.
TEST(PGNRead, Utf8WithCharactersOutsideGbk) {
    const std::string text = "[Red \"棋手😀\"]\n1. 炮二平五 {好棋😀} 马8进7\n";
    PGNFile record;
    record.ReadText(text.data(), text.size());
    EXPECT_TRUE(record.ReadStatus().complete);
    EXPECT_EQ(record.manual.moveCount, 2);
    EXPECT_EQ(record.tag.red, Encode("棋手") + "?");
}

// A Big5 file's tags and comments are taken into the program's code page along
// with its moves; a GB2312 file is left as it is.
TEST(PGNRead, Big5FilesReadInTheRecordCodePage) {
    const struct {
        const char* text;
        const char* charset;
        const char* red;
    } cases[] = {
        {"[Red \"許銀川\"]\n1. 炮二平五 {好棋} 馬８進７ 2. 傌二進三 1-0", "BIG5", "許銀川"},
        {"[Red \"许银川\"]\n1. 炮二平五 {好棋} 马８进７ 2. 马二进三 1-0", "GB2312", "许银川"},
        {"[Red \"蔼\"]\n1. 炮二平五 马８进７ 2. 马二进三 1-0", "GB2312", "蔼"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = Encode(c.text, c.charset);
        PGNFile record;
        record.ReadText(text.data(), text.size());
        EXPECT_TRUE(record.ReadStatus().complete);
        EXPECT_EQ(record.manual.moveCount, 3);
        EXPECT_EQ(record.tag.result, 1);
        EXPECT_EQ(record.ToUTF8(record.tag.red), c.red);
    }
}

TEST(PGNRead, StatusNamesTheMove) {
    PGNFile record;
    const std::string text = Encode("[Red \"甲\"]\n1. 炮二平五 马８进７\n2. 车九进五\n");
    record.ReadText(text.data(), text.size());
    EXPECT_FALSE(record.ReadStatus().complete);
    EXPECT_EQ(record.ReadStatus().line, 3);
    EXPECT_EQ(record.ToUTF8(record.ReadStatus().token), "车九进五");
    EXPECT_EQ(record.ReadStatus().reason, "illegal move");
    // A later read starts over.
    const std::string good = Encode("1. 炮二平五\n");
    record.ReadText(good.data(), good.size());
    EXPECT_TRUE(record.ReadStatus().complete);
    EXPECT_EQ(record.manual.moveCount, 1);
}

// What a record folder holds can change between listing and loading: a pipe put in a
// record's place must not hang the reader (it is opened without waiting and refused), and
// a file far larger than any game is refused before it is read into memory.
TEST(PGNRead, OnlyPlainFilesOfAGamesSizeAreRead) {
    TempDir dir;
    const std::string pipe = dir.File("pipe.pgn"), huge = dir.File("huge.pgn"), folder = dir.File("dir.pgn");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    {
        std::FILE* f = std::fopen(huge.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("[Game \"Chinese Chess\"]\n", f);
        std::fclose(f);
        ASSERT_EQ(::truncate(huge.c_str(), 50 << 20), 0);  // sparse: no disk used
    }
    for (const std::string& path : {pipe, huge, folder}) {
        PGNFile record;
        ASSERT_TRUE(record.SyncMakeMove(Coord("h2e2")));
        auto reading = std::async(std::launch::async, [&] { return record.Read(path.c_str()); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << path << ": the reader waits";
            const int unblock = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (unblock >= 0) ::close(unblock);
        }
        EXPECT_EQ(reading.get(), 0) << path;
        EXPECT_EQ(record.manual.moveCount, 1) << path << ": the record changed";
    }
    platform::ReadResult outcome = platform::ReadResult::kRead;
    PGNFile record;
    EXPECT_EQ(record.Read(huge.c_str(), &outcome), 0);
    EXPECT_EQ(outcome, platform::ReadResult::kTooLarge);
    EXPECT_EQ(record.Read(pipe.c_str(), &outcome), 0);
    EXPECT_EQ(outcome, platform::ReadResult::kNotAFile);
    // Right at the limit it is still read.
    ASSERT_EQ(::truncate(huge.c_str(), PGNFile::kMaxRecordBytes), 0);
    EXPECT_EQ(record.Read(huge.c_str(), &outcome), 1);
    EXPECT_EQ(outcome, platform::ReadResult::kRead);
}

TEST(PGNRead, TagsAndFileHandling) {
    TempDir dir;
    PGNFile record;
    record.tag.red = "kept";
    record.tag.result = 2;
    ASSERT_TRUE(record.SyncMakeMove(Coord("h2e2")));
    // A file that cannot be opened changes nothing.
    EXPECT_EQ(record.Read(dir.File("missing.pgn").c_str()), 0);
    EXPECT_EQ(record.manual.moveCount, 1);

    // A tag line of any length is read whole; tags the file lacks keep their values.
    const std::string longName(300, 'x');
    const std::string text =
        "[Event \"" + longName +
        "\"]\n[Black \"B\"]\n[FORMAT \"WXF\"]\n[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w\"]\n1. K5.4";
    const std::string path = dir.File("long.pgn");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    ASSERT_EQ(record.Read(path.c_str()), 1);
    EXPECT_EQ(record.tag.event, longName);
    EXPECT_EQ(record.tag.black, "B");
    EXPECT_EQ(record.tag.red, "kept");
    EXPECT_EQ(record.tag.result, 0);  // the earlier game's result is not carried over
    EXPECT_EQ(record.tag.fen, "4k4/9/9/9/9/9/9/9/9/4K4 w");
    EXPECT_EQ(record.manual.moveCount, 1);
    EXPECT_EQ(pgn::FENUtils::ToFEN(*record.position), "4k4/9/9/9/9/9/9/9/9/5K3 b");

    // A value longer than any screen shows is cut, never inside a two-byte character.
    std::string huge = "x";
    for (int i = 0; i < 500000; ++i) huge += "\xBD\xAB";  // GBK 将
    const std::string hugeText =
        "[Red \"" + huge + "\"]\n[Site \"" + huge + "\"]\n[FORMAT \"ICCS\"]\n1. H2-E2";
    record.ReadText(hugeText.data(), hugeText.size());
    EXPECT_EQ(record.tag.red, huge.substr(0, PGNFile::kMaxTagBytes - 1));
    EXPECT_EQ(record.tag.site, record.tag.red);
    EXPECT_EQ(record.manual.moveCount, 1);

    std::string label;
    EXPECT_EQ(PGNFile::GetLabel(label, "[fen \"9/9 w\"]", "FEN"), 1);
    EXPECT_EQ(label, "9/9 w");
    EXPECT_EQ(PGNFile::GetLabel(label, "[Red \"no closing quote\r\n", "RED"), 1);
    EXPECT_EQ(label, "no closing quote");
    EXPECT_EQ(PGNFile::GetLabel(label, "[RedTeam \"x\"]", "RED"), 0);
    EXPECT_EQ(PGNFile::GetLabel(label, "[Re", "RED"), 0);

    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PGNFile::PrintLabel(out, "Red", ""), 0);
    EXPECT_EQ(PGNFile::PrintLabel(out, "Red", "A"), 1);
    std::rewind(out);
    char written[32] = {0};
    EXPECT_EQ(std::fread(written, 1, sizeof written - 1, out), 11u);
    EXPECT_STREQ(written, "[Red \"A\"]\r\n");
    std::fclose(out);
}

}  // namespace
