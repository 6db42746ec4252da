// The game without a screen, driven as a test or a command-line tool would: moves
// and their refusals, the verdict that ends a game, take-backs across captures back
// to the exact position, how far a person's take-back goes, and viewing the record.
#include <gtest/gtest.h>

#include <string>

#include "Game/Game.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

namespace {

int Move(const char* coord) {
    return pgn::FENUtils::CoordToMove(coord, 4, false);
}

std::string Fen(const board::CGame& game) {
    return pgn::FENUtils::ToFEN(game.Position());
}

TEST(GameTest, MovesAreRefusedOrPlayedOnPositionAndRecordAlike) {
    board::CGame game;
    game.Start();
    EXPECT_EQ(game.Play(Move("h0h1")), board::PlayResult::kIllegal) << "a horse does not move straight";
    EXPECT_EQ(game.Play(Move("h7e7")), board::PlayResult::kIllegal) << "Black's cannon, Red to move";
    EXPECT_EQ(game.Play(Move("h2e2")), board::PlayResult::kPlayed);
    EXPECT_EQ(game.SideToMove(), 1);
    EXPECT_EQ(game.HistoryLength(), 1);
    EXPECT_EQ(game.RecordLength(), 1);
    EXPECT_EQ(game.LastMove(), Move("h2e2"));

    // Red's king faces the rook on its file: moving the guarding rook away is refused.
    game.StartFromFen("4k4/9/9/9/4r4/9/9/9/4R4/4K4 w");
    EXPECT_EQ(game.Play(Move("e1d1")), board::PlayResult::kLeavesKingInCheck);
    EXPECT_EQ(game.SideToMove(), 0);
    EXPECT_EQ(game.RecordLength(), 0);
}

TEST(GameTest, AMateEndsTheGameInTheRecord) {
    board::CGame game;
    game.StartFromFen("3k5/R8/1R7/9/9/7r1/9/9/8r/4K4 w");
    ASSERT_EQ(game.Play(Move("b7b9")), board::PlayResult::kPlayed);
    const board::Verdict verdict = game.Judge(0);
    EXPECT_EQ(verdict.result, board::kResultRedWins);
    EXPECT_EQ(game.Result(), board::kResultRedWins);
    EXPECT_EQ(game.Record()->tag.result, board::kResultRedWins);
    EXPECT_TRUE(game.IsMate());
}

TEST(GameTest, TakeBacksAcrossCapturesRestoreTheExactPosition) {
    // Cannons take on both sides; the judging restarts the repetition records at each.
    const char* moves[] = {"h2h9", "i9h9", "b2b9", "a9b9", "h0g2"};
    board::CGame game;
    game.Start();
    std::string before[6];
    uint32_t keys[6];
    for (int i = 0; i < 5; ++i) {
        before[i] = Fen(game);
        keys[i] = game.Position().zobrist->key;
        const int mover = game.SideToMove();
        ASSERT_EQ(game.Play(Move(moves[i])), board::PlayResult::kPlayed) << moves[i];
        EXPECT_EQ(game.Judge(mover).result, board::kResultNone) << moves[i];
    }
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(game.TakeBack());
        EXPECT_EQ(Fen(game), before[i]) << "after taking back " << moves[i];
        EXPECT_EQ(game.Position().zobrist->key, keys[i]);
        EXPECT_EQ(game.RecordLength(), i);
        EXPECT_EQ(game.HistoryLength(), i);
    }
    EXPECT_FALSE(game.TakeBack());

    // Played again after the take-backs, the game reaches the position it had.
    board::CGame again;
    again.Start();
    for (const char* m : moves) {
        ASSERT_EQ(game.Play(Move(m)), board::PlayResult::kPlayed);
        ASSERT_EQ(again.Play(Move(m)), board::PlayResult::kPlayed);
    }
    EXPECT_EQ(Fen(game), Fen(again));
    EXPECT_EQ(game.Position().zobrist->key, again.Position().zobrist->key);
}

TEST(GameTest, APersonTakesBackTheirMoveAndTheComputersReplies) {
    struct Case {
        bool redComputer, blackComputer;
        int moves;  // played from the start
        int expected;
    };
    const Case cases[] = {
        {false, true, 2, 2},   // Red's move and Black's reply
        {false, true, 1, 1},   // the reply not yet played
        {true, false, 1, 0},   // only the computer's opening move
        {true, false, 2, 1},   // Black's move, Red's reply not yet played
        {true, false, 3, 2},   // Black's move and Red's reply
        {false, false, 3, 1},  // two people: the last move alone
    };
    const char* opening[] = {"h2e2", "h9g7", "h0g2"};
    for (const Case& c : cases) {
        board::CGame game;
        game.SetComputerSides(c.redComputer, c.blackComputer);
        game.Start();
        for (int i = 0; i < c.moves; ++i) ASSERT_EQ(game.Play(Move(opening[i])), board::PlayResult::kPlayed);
        EXPECT_EQ(game.MovesToTakeBack(), c.expected)
            << "red computer " << c.redComputer << ", black computer " << c.blackComputer << ", " << c.moves;
    }
}

TEST(GameTest, ViewingKeepsTheGameAndKeepFirstMovesPlaysOnFromThere) {
    board::CGame game;
    game.Start();
    for (const char* m : {"h2e2", "h9g7", "h0g2"}) ASSERT_EQ(game.Play(Move(m)), board::PlayResult::kPlayed);
    const std::string end = Fen(game);
    game.BeginViewing();
    game.ViewPly(0);
    board::CGame start;
    start.Start();
    EXPECT_EQ(Fen(game), Fen(start));
    game.EndViewing();
    EXPECT_EQ(Fen(game), end);

    game.SetResult(board::kResultDraw);
    game.KeepFirstMoves(1);
    EXPECT_EQ(game.RecordLength(), 1);
    EXPECT_EQ(game.Result(), board::kResultNone);
    EXPECT_EQ(game.SideToMove(), 1);
    EXPECT_EQ(game.Play(Move("b9c7")), board::PlayResult::kPlayed);
}

}  // namespace
