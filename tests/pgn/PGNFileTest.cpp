// The game record: following and taking back moves, moving positions in and
// out, the writer's layout, round trips of whole games in the three notations,
// crash-safe writing, and games longer than the position's lists.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "TestUtil.h"

namespace {

using pgn::MoveFormat;
using pgn::PGNFile;
using namespace pgn_test;

std::vector<int> Moves(const std::string& coords) {
    std::istringstream in(coords);
    std::vector<int> moves;
    std::string word;
    while (in >> word) moves.push_back(Coord(word.c_str()));
    return moves;
}

void StartRecord(PGNFile& record, const char* fen) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, fen);
    record.FromPosition(&pos);
}

void PlayAll(PGNFile& record, const std::vector<int>& moves) {
    for (int mv : moves) ASSERT_TRUE(record.SyncMakeMove(mv)) << pgn::FENUtils::MoveToCoord(mv);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PGNFile, FollowsMovesAndTakesThemBack) {
    PGNFile record;
    StartRecord(record, pgn::FENUtils::kStartFen);
    const std::vector<int> moves = Moves("h2e2 h9g7 h2h6 h0g2 i9h9 b2b6");
    std::vector<std::string> fens = {pgn::FENUtils::ToFEN(*record.position)};
    // h2h6 is refused: the cannon left h2. The record keeps only what its position played.
    for (int mv : moves) {
        if (record.SyncMakeMove(mv)) fens.push_back(pgn::FENUtils::ToFEN(*record.position));
    }
    ASSERT_EQ(record.manual.moveCount, 5);
    EXPECT_EQ(record.manual.moves.size(), 5u);
    EXPECT_EQ(record.manual.moveTexts[4], Encode("炮八进四", "GB2312"));
    EXPECT_FALSE(record.SyncMakeMove(Coord("e0e2")));  // a king never moves two squares
    EXPECT_FALSE(record.SyncMakeMove(0));
    EXPECT_EQ(record.manual.moveCount, 5);
    for (int n = 5; n > 0; --n) {
        record.SyncUndoMakeMove();
        EXPECT_EQ(pgn::FENUtils::ToFEN(*record.position), fens[n - 1]);
        EXPECT_TRUE(record.position->IsConsistent());
    }
    EXPECT_EQ(record.manual.moveCount, 0);
    record.SyncUndoMakeMove();  // nothing left: no change
    EXPECT_EQ(pgn::FENUtils::ToFEN(*record.position), pgn::FENUtils::kStartFen);
}

TEST(PGNFile, FromPositionAndToPosition) {
    Chess::PositionStruct board;
    board.Startup();
    for (int mv : Moves("h2e2 h9g7 e2e6")) ASSERT_TRUE(board.MakeMove(mv));
    PGNFile record;
    record.tag.result = 3;
    record.FromPosition(&board);
    EXPECT_EQ(record.tag.fen, pgn::FENUtils::ToFEN(board));
    EXPECT_EQ(record.tag.result, 3);  // the board controller sets the result
    EXPECT_EQ(record.manual.moveCount, 0);
    EXPECT_EQ(record.position->gameMoveCount, 1);  // fresh lists

    ASSERT_TRUE(record.SyncMakeMove(Coord("i9h9")));
    Chess::PositionStruct copy;
    record.ToPosition(&copy);
    EXPECT_EQ(pgn::FENUtils::ToFEN(copy), pgn::FENUtils::ToFEN(*record.position));
    EXPECT_EQ(copy.zobrist->key, record.position->zobrist->key);
    EXPECT_EQ(copy.gameMoveCount, 2);
    EXPECT_EQ(copy.reversibleCount, 2);
    EXPECT_EQ(copy.gameMoves[1].move, Coord("i9h9"));
    EXPECT_NE(copy.zobrist, record.position->zobrist);
    copy.UndoMakeMove();  // the copy carries the history: it can take the move back
    EXPECT_EQ(pgn::FENUtils::ToFEN(copy), record.tag.fen);
}

TEST(PGNFile, WriterLayout) {
    PGNFile record;
    record.SetPlayerInfo(Encode("张三").c_str(), Encode("电脑(大师)").c_str(), "2026.12.22");
    record.tag.result = 1;
    ASSERT_TRUE(record.SyncMakeMove(Coord("h2e2")));
    ASSERT_TRUE(record.SyncMakeMove(Coord("h9g7")));
    const std::string expected = "[Game \"Chinese Chess\"]\r\n[Date \"2026.12.22\"]\r\n[Red \"" +
                                 Encode("张三") + "\"]\r\n[Black \"" + Encode("电脑(大师)") +
                                 "\"]\r\n[Result \"1-0\"]\r\n[FEN \"" + pgn::FENUtils::kStartFen +
                                 "\"]\r\n  1. " + Encode("炮二平五") + " " + Encode("马８进７") + "\r\n 1-0";
    EXPECT_EQ(record.ToText(), expected);

    // An odd number of moves ends the last move line without a line end; the
    // other formats name themselves in a FORMAT tag.
    ASSERT_TRUE(record.SyncMakeMove(Coord("h0g2")));
    record.tag.result = 0;
    record.tag.red.clear();
    record.tag.black.clear();
    record.tag.date.clear();
    const std::string tail = std::string("[FEN \"") + pgn::FENUtils::kStartFen + "\"]\r\n";
    EXPECT_EQ(record.ToText(MoveFormat::kWXF),
              "[Game \"Chinese Chess\"]\r\n[Result \"*\"]\r\n[FORMAT \"WXF\"]\r\n" + tail +
                  "  1. C2.5 N8+7\r\n  2. N2+3 *");
    EXPECT_EQ(record.ToText(MoveFormat::kICCS),
              "[Game \"Chinese Chess\"]\r\n[Result \"*\"]\r\n[FORMAT \"ICCS\"]\r\n" + tail +
                  "  1. H2-E2 H9-G7\r\n  2. H0-G2 *");
}

TEST(PGNFile, TagValuesStayOnTheirLine) {
    PGNFile record;
    record.tag.event = "say \"hi\"\r\nthere";
    const std::string text = record.ToText();
    EXPECT_NE(text.find("[Event \"say 'hi'  there\"]\r\n"), std::string::npos);
    PGNFile back;
    back.ReadText(text.data(), text.size());
    EXPECT_EQ(back.tag.event, "say 'hi'  there");
}

struct GameCase {
    const char* name;
    const char* fen;
    const char* moves;
    const char* finalFen;  // reached by Fairy-Stockfish with the same moves (fsf_final_fen.sh)
};

const GameCase kGames[] = {
    // Central cannon opening, doubled rooks (front/rear), captures both ways.
    {"opening", pgn::FENUtils::kStartFen,
     "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 a0a1 a9b9 a1h1 b7b3 h1h7 h9h7 h0h7 g6g5 e2e6 c7e6 h7g7 b3e3 e0e1 e3e4 "
     "g7g9 e9e8 g9f9 e4e2 e1e0",
     "1rba1R3/4k4/9/p1p1n3p/6p2/9/P1P3P1P/1C2c1N2/9/1NBAKAB2 b"},
    // A pawn crosses the river, moves sideways and corners the king.
    {"pawn", "3k5/9/9/9/9/4P4/9/9/9/4K4 w", "e4e5 d9d8 e5e6 d8d9 e6d6 d9d8 e0f0 d8d9 d6d7 d9e9 d7d8",
     "4k4/3P5/9/9/9/9/9/9/9/5K3 b"},
    // Checks by a rook, from a position set up by FEN.
    {"checks", "3k5/9/9/9/9/9/9/9/9/4K2R1 w", "h0h9 d9d8 h9h8 d8d7 h8h7 d7d8", "9/3k5/7R1/9/9/9/9/9/9/4K4 w"},
    // Three Red pawns on one file and tandem Black cannons.
    {"tandem", "4k4/9/4c4/9/4c4/2P6/2P6/2P6/9/3K5 w",
     "c4c5 e7d7 c3c4 e5e6 c2c3 d7d4 c5c6 e6e5 c4c5 e5e4 c6b6", "4k4/9/9/1P7/2P6/3cc4/2P6/9/9/3K5 b"},
};

// Builds the record of a table game with tags in the record's code page.
void RecordGame(PGNFile& record, const GameCase& game) {
    StartRecord(record, game.fen);
    PlayAll(record, Moves(game.moves));
    record.tag.event = Encode("全国象棋个人赛");
    record.tag.red = Encode("红方棋手");
    record.tag.black = "Black Player";
    record.tag.opening = Encode("中炮对屏风马");
    record.tag.result = 2;
}

void ExpectSameGame(const PGNFile& read, const PGNFile& written, const GameCase& game) {
    EXPECT_TRUE(read.ReadStatus().complete) << read.ReadStatus().reason;
    EXPECT_EQ(read.manual.moves, written.manual.moves);
    EXPECT_EQ(read.manual.moveTexts, written.manual.moveTexts);
    EXPECT_EQ(read.manual.moveCount, written.manual.moveCount);
    EXPECT_EQ(read.tag.event, written.tag.event);
    EXPECT_EQ(read.tag.red, written.tag.red);
    EXPECT_EQ(read.tag.black, written.tag.black);
    EXPECT_EQ(read.tag.opening, written.tag.opening);
    EXPECT_EQ(read.tag.fen, written.tag.fen);
    EXPECT_EQ(read.tag.result, written.tag.result);
    EXPECT_EQ(pgn::FENUtils::ToFEN(*read.position), game.finalFen);
}

TEST(PGNFile, GamesRoundTripInEveryNotation) {
    TempDir dir;
    for (const GameCase& game : kGames) {
        PGNFile written;
        RecordGame(written, game);
        ASSERT_EQ(pgn::FENUtils::ToFEN(*written.position), game.finalFen) << game.name;
        for (MoveFormat format : {MoveFormat::kChinese, MoveFormat::kWXF, MoveFormat::kICCS}) {
            SCOPED_TRACE(std::string(game.name) + " format " + std::to_string(static_cast<int>(format)));
            const std::string path = dir.File(std::string(game.name) + ".pgn");
            ASSERT_EQ(written.Write(path.c_str(), format), 1);
            PGNFile read;
            ASSERT_EQ(read.Read(path.c_str()), 1);
            ExpectSameGame(read, written, game);
        }
    }
}

// Longer random games (seeded) reach tandem pawns, promotions and checks that
// no hand-made table would list completely.
TEST(PGNFile, RandomGamesRoundTrip) {
    std::mt19937 rng(2026);
    int checks = 0, captures = 0, tandems = 0;
    for (int game = 0; game < 40; ++game) {
        PGNFile written;
        for (int ply = 0; ply < 160; ++ply) {
            const std::vector<int> legal = LegalMoves(written.position);
            if (legal.empty()) break;
            const int mv = legal[rng() % legal.size()];
            const unsigned wxf = PGNFile::Move2File(mv, *written.position);
            tandems += !((wxf >> 8 & 0xFF) >= '1' && (wxf >> 8 & 0xFF) <= '9');
            captures += written.position->squares[ChessData::Dst(mv)] != 0;
            ASSERT_TRUE(written.SyncMakeMove(mv));
            checks += written.position->InCheck();
        }
        const std::string finalFen = pgn::FENUtils::ToFEN(*written.position);
        for (MoveFormat format : {MoveFormat::kChinese, MoveFormat::kWXF, MoveFormat::kICCS}) {
            const std::string text = written.ToText(format);
            PGNFile read;
            read.ReadText(text.data(), text.size());
            ASSERT_TRUE(read.ReadStatus().complete) << "game " << game << " line " << read.ReadStatus().line;
            ASSERT_EQ(read.manual.moves, written.manual.moves);
            ASSERT_EQ(read.manual.moveTexts, written.manual.moveTexts);
            ASSERT_EQ(pgn::FENUtils::ToFEN(*read.position), finalFen);
        }
    }
    EXPECT_GT(checks, 20);
    EXPECT_GT(captures, 200);
    EXPECT_GT(tandems, 20);
}

TEST(PGNFile, FailedWritesReportFailureAndKeepTheOldFile) {
    TempDir dir;
    PGNFile record;
    ASSERT_TRUE(record.SyncMakeMove(Coord("h2e2")));
    EXPECT_EQ(record.Write(dir.File("no-such-folder/game.pgn").c_str()), 0);
    EXPECT_EQ(record.Write(dir.path().c_str()), 0);  // a folder stands at the path

    const std::string path = dir.File("game.pgn");
    ASSERT_EQ(record.Write(path.c_str()), 1);
    const std::string good = ReadFileBytes(path);

    // A disk that fills up halfway: the file-size limit makes every write past
    // 64 bytes fail. Run it in a child so the limit stays there.
    record.tag.event = std::string(200, 'x');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(record.Write(path.c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was reported as success";
    EXPECT_EQ(ReadFileBytes(path), good);
    // No temporary file is left beside it.
    const auto entries =
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

// The record's position would fill its lists after 255 (and 1023) plies; the
// record keeps following, writes and reads the game, and takes every move back.
TEST(PGNFile, GamesLongerThanThePositionLists) {
    PGNFile record;
    StartRecord(record, "3k5/9/9/9/9/9/9/9/9/R3K4 w");
    const std::vector<int> cycle = Moves("a0a1 d9d8 a1a0 d8d9");
    std::vector<std::string> fens = {pgn::FENUtils::ToFEN(*record.position)};
    for (int ply = 0; ply < 1300; ++ply) {
        ASSERT_TRUE(record.SyncMakeMove(cycle[ply % 4])) << ply;
        ASSERT_TRUE(record.position->HasHistoryRoom()) << ply;
        fens.push_back(pgn::FENUtils::ToFEN(*record.position));
    }
    EXPECT_TRUE(record.position->IsConsistent());
    Chess::PositionStruct board;
    record.ToPosition(&board);
    EXPECT_TRUE(board.MakeMove(cycle[0]));  // the board gets room for its next move

    const std::string text = record.ToText();
    PGNFile read;
    read.ReadText(text.data(), text.size());
    EXPECT_TRUE(read.ReadStatus().complete);
    EXPECT_EQ(read.manual.moveCount, 1300);

    for (int n = 1300; n > 0; --n) {
        record.SyncUndoMakeMove();
        ASSERT_EQ(pgn::FENUtils::ToFEN(*record.position), fens[n - 1]) << n;
    }
    EXPECT_TRUE(record.position->IsConsistent());
}

}  // namespace
