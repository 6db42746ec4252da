// The match runner's judging (the board's own rules, shared with it and with
// the engine front end), its Elo figures, opening lines, the move text spoken
// with Fairy-Stockfish, and games between engines inside the runner (several
// at once: label threads).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EngineCore.h"
#include "Engines/FsfMoves.h"
#include "Match.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

using match::Outcome;

namespace {

int Mv(const std::string& coord) { return pgn::FENUtils::CoordToMove(coord.c_str(), coord.size(), false); }

// Plays the moves and returns the first verdict reached and the ply it came at.
std::pair<match::Verdict, int> PlayAndJudge(const char* fen, const std::vector<std::string>& moves, int maxPlies) {
    // Plies count from 1. The first verdict ends the game and the remaining moves are not played,
    // so a list may be longer than the game. Without a verdict the result is an empty one with the
    // number of moves played.
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, fen);
    for (size_t i = 0; i < moves.size(); ++i) {
        pos.distance = 0;
        EXPECT_TRUE(pos.MakeMove(Mv(moves[i]))) << moves[i];
        const match::Verdict v = match::JudgeAfterMove(pos, static_cast<int>(i) + 1, maxPlies);
        if (v.outcome != Outcome::None) return {v, static_cast<int>(i) + 1};
    }
    return {match::Verdict{}, static_cast<int>(moves.size())};
}

// Quiet moves from the start that never capture, never check and never come
// back to a position seen before.
std::vector<std::string> QuietWalk(int plies) {
    Chess::PositionStruct pos;
    pos.Startup();
    // The start position counts as seen, so the walk cannot return to it either.
    std::set<uint32_t> seen{pos.zobrist->key};
    std::vector<std::string> walk;
    while (static_cast<int>(walk.size()) < plies) {
        int moves[ChessData::kMaxGenMoves];
        const int n = pos.GenerateMoves(moves);
        int chosen = 0;
        for (int i = 0; i < n && chosen == 0; ++i) {
            // The capture test comes first, so a capture is never made; a move that MakeMove
            // refuses is skipped without an undo.
            if (pos.squares[ChessData::Dst(moves[i])] != 0 || !pos.MakeMove(moves[i])) continue;
            // The key is entered only when the move gives no check, and insert reports whether it
            // was new. The move is taken back in either case, so the chosen one is made again
            // after the loop.
            if (!pos.InCheck() && seen.insert(pos.zobrist->key).second) chosen = moves[i];
            pos.UndoMakeMove();
        }
        // With no quiet move left the walk ends early and is shorter than asked for.
        if (chosen == 0) break;
        pos.MakeMove(chosen);
        walk.push_back(pgn::FENUtils::MoveToCoord(chosen));
    }
    return walk;
}

TEST(MatchJudgeTest, EndsGamesByTheBoardsRules) {
    // After h7h9 the king and the rook step to and fro in cycles of four plies, so the position
    // after ply 1 returns after plies 5 and 9. Ply 9 is its third occurrence and the ply expected
    // below.
    std::vector<std::string> perpetual = {"h7h9"};
    for (int i = 0; i < 6; ++i) {
        perpetual.push_back(i % 2 == 0 ? "e9e8" : "e8e9");
        perpetual.push_back(i % 2 == 0 ? "h9h8" : "h8h9");
    }
    std::vector<std::string> shuffle;
    // Both horses go out and back in four plies. The start position itself is the first
    // occurrence, so the third comes at ply 8.
    for (int i = 0; i < 120; ++i) shuffle.push_back(std::vector<std::string>{"b0c2", "b9c7", "c2b0", "c7b9"}[i % 4]);
    // The walk avoids captures and repetitions, so nothing ends the game before the rule under
    // test: 50 moves by each side are 100 plies, and the other case stops it at its cap of 40.
    const std::vector<std::string> longShuffle = QuietWalk(120);

    // The expected ply catches a verdict that comes too late as well as one that comes too early.
    struct Case {
        const char* name;
        const char* fen;
        std::vector<std::string> moves;
        int maxPlies;
        Outcome outcome;
        const char* reason;
        int ply;
    };
    const Case cases[] = {
        {"mate", "4k4/R8/9/9/9/9/9/9/9/1R1K5 w", {"b0b9"}, 300, Outcome::RedWins, "Red mates", 1},
        {"stalemate loses",
         "3k5/9/R8/9/9/9/9/9/9/4K4 w",
         {"a7a8"},
         300,
         Outcome::RedWins,
         "Black has no legal move",
         1},
        {"no attacking pieces",
         "4k4/9/9/9/9/9/9/3p5/4A4/3K5 w",
         {"e1d2"},
         300,
         Outcome::Draw,
         "no attacking pieces left",
         1},
        // The third occurrence of the position (after Red's fourth check) ends the game.
        {"perpetual check loses", "4k4/9/7R1/9/9/9/9/9/9/3K5 w", perpetual, 300, Outcome::BlackWins,
         "Red checks perpetually", 9},
        {"repetition without checks draws", pgn::FENUtils::kStartFen, shuffle, 300, Outcome::Draw,
         "repetition", 8},
        {"no capture in 50 moves", pgn::FENUtils::kStartFen, longShuffle, 300, Outcome::Draw,
         "no capture in 50 moves", 100},
        {"move cap", pgn::FENUtils::kStartFen, longShuffle, 40, Outcome::Draw, "move cap", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [verdict, ply] = PlayAndJudge(c.fen, c.moves, c.maxPlies);
        EXPECT_EQ(verdict.outcome, c.outcome);
        EXPECT_EQ(verdict.reason, c.reason);
        EXPECT_EQ(ply, c.ply);
    }
}

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::RedWins:
            return "1-0";
        case Outcome::BlackWins:
            return "0-1";
        case Outcome::Draw:
            return "1/2-1/2";
        case Outcome::None:
            break;
    }
    return "*";
}

// The games of the check and chase table end for the match runner and for the
// engine front end (given the position and the moves, as a GUI gives them) with
// the table's verdict: the board's rules, in the same words.
TEST(MatchJudgeTest, TheFrontEndAndTheMatchRunnerJudgeRepetitionsAlike) {
    std::ifstream in(ZERODUZ_SOURCE_DIR "/tests/board/repetition_rules.txt");
    ASSERT_TRUE(in);
    engine::EngineCore core;
    int games = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << line;
        SCOPED_TRACE(fields[0]);
        std::vector<std::string> words;
        std::istringstream spaced(fields[2]);
        for (std::string w; spaced >> w;) words.push_back(w);
        const std::string board = fields[1].substr(0, fields[1].find(' '));
        const std::string side = fields[1].substr(fields[1].find(' ') + 1);

        const auto [verdict, ply] = PlayAndJudge(fields[1].c_str(), words, 1000);
        const std::string runner = verdict.outcome == Outcome::None
                                       ? "no result after " + std::to_string(ply) + " plies"
                                       : "ply " + std::to_string(ply) + ": " + OutcomeText(verdict.outcome) + " " +
                                             verdict.reason;
        EXPECT_EQ(runner, fields[3]);

        // Every game of the table ends, if at all, on its last move.
        std::vector<int> moves;
        for (const std::string& w : words) moves.push_back(Mv(w));
        std::string error;
        ASSERT_TRUE(core.SetPosition(board, side, moves, &error)) << error;
        const engine::GameState& state = core.State();
        const std::string frontEnd = state.result == 0 ? "no result after " + std::to_string(moves.size()) + " plies"
                                                       : "ply " + std::to_string(moves.size()) + ": " +
                                                             pgn::PGNFile::ResultText(state.result) + " " +
                                                             state.reason;
        EXPECT_EQ(frontEnd, fields[3]);
        ++games;
    }
    EXPECT_GE(games, 30);
}

TEST(MatchEloTest, ScoreAndMargin) {
    struct Case {
        int wins, losses, draws;
        double score, elo;
    };
    // A draw counts as half a win and the Elo figure is 400 * log10(score / (1 - score)). Three
    // wins and a loss score 0.75, the ratio is 3, and 400 * 0.4771 gives 190.8.
    const Case cases[] = {{5, 5, 0, 0.5, 0}, {0, 0, 10, 0.5, 0}, {3, 1, 0, 0.75, 190.8}, {1, 3, 0, 0.25, -190.8}};
    for (const Case& c : cases) {
        const match::EloEstimate e = match::EstimateElo(c.wins, c.losses, c.draws);
        EXPECT_NEAR(e.score, c.score, 1e-9);
        EXPECT_NEAR(e.elo, c.elo, 0.1);
        EXPECT_GE(e.margin, 0);
    }
    // The comparison above cannot tell the two zeros apart, since -0.0 equals 0.0.
    EXPECT_FALSE(std::signbit(match::EstimateElo(5, 5, 0).elo));  // printed "+0", not "-0"
    const match::EloEstimate allLost = match::EstimateElo(0, 10, 0);
    // A score of 0 would give minus infinity. Half a point in 10 games is 0.05, a ratio of 1 to
    // 19, or about -511.5, and bound marks the figure as a limit.
    EXPECT_TRUE(allLost.bound);
    EXPECT_NEAR(allLost.elo, -400 * std::log10(19.0), 0.1);  // as if half a game of 10 were won
    // A real draw gives the same score of 0.05, but this time it was earned, so the figure is an
    // estimate and no bound.
    EXPECT_FALSE(match::EstimateElo(0, 9, 1).bound);
    // More games, narrower interval.
    EXPECT_LT(match::EstimateElo(30, 10, 0).margin, match::EstimateElo(3, 1, 0).margin);
}

// The line printed as each game ends: who won and why, and the first engine's
// running score whichever colour it had.
// The sequential test: no answer from few or even games, the stronger side's
// hypothesis accepted once its lead is clear, the weaker's once the lead is
// clearly absent (elo0 0 against elo1 20, 5 % errors).
TEST(MatchSprtTest, AnswersOnceTheGamesTell) {
    const match::Sprt test{0, 20, true};
    const struct {
        int wins, losses, draws;
        int verdict;
    } cases[] = {
        {0, 0, 0, 0},        {3, 1, 2, 0},       {0, 0, 50, 0},     {250, 250, 500, -1},
        {60, 30, 110, 1},    {120, 100, 180, 0}, {10, 40, 50, -1},  {300, 200, 500, 1},
    };
    for (const auto& c : cases) {
        const double llr = match::SprtLlr(c.wins, c.losses, c.draws, test);
        EXPECT_EQ(match::SprtVerdict(llr), c.verdict) << c.wins << "-" << c.losses << "=" << c.draws << " llr " << llr;
    }
    // More of the same evidence weighs more.
    EXPECT_GT(match::SprtLlr(20, 10, 20, test), match::SprtLlr(10, 5, 10, test));
}

TEST(MatchProgressTest, ALinePerGameWithTheRunningScore) {
    match::MatchOptions options;
    options.first.name = "Ours";
    options.second.name = "Theirs";
    const struct {
        Outcome outcome;
        bool firstIsRed;
        const char* reason;
        const char* line;
    } games[] = {
        {Outcome::RedWins, true, "Red mates",
         "game 1: 1-0 Ours (Red) won, Red mates (2 plies); Ours +1 -0 =0, 1.0/1"},
        {Outcome::RedWins, false, "Red mates",
         "game 2: 1-0 Theirs (Red) won, Red mates (2 plies); Ours +1 -1 =0, 1.0/2"},
        {Outcome::Draw, false, "repetition",
         "game 3: 1/2-1/2 drawn, repetition (2 plies); Ours +1 -1 =1, 1.5/3"},
        {Outcome::BlackWins, false, "Black mates",
         "game 4: 0-1 Ours (Black) won, Black mates (2 plies); Ours +2 -1 =1, 2.5/4"},
        {Outcome::None, true, "", "game 5: * not played (2 plies); Ours +2 -1 =1, 2.5/4"},
    };
    match::Tally tally;
    int round = 0;
    for (const auto& g : games) {
        match::GameRecord record;
        record.round = ++round;
        record.firstIsRed = g.firstIsRed;
        record.moves = {Mv("h2e2"), Mv("h9g7")};
        record.verdict = match::Verdict{g.outcome, g.reason};
        tally.Add(record);
        EXPECT_EQ(match::GameLine(record, options, tally), g.line);
    }
    EXPECT_EQ(tally.unfinished, 1);
}

TEST(MatchOpeningTest, LinesAreCheckedMoveByMove) {
    match::Opening opening;
    std::string error;
    for (const std::string& line : match::DefaultOpenings()) EXPECT_TRUE(match::ParseOpening(line, opening, error)) << line;
    EXPECT_TRUE(match::ParseOpening("fen 4k4/9/9/9/9/9/9/9/9/3K5 w d0d1 # comment", opening, error));
    EXPECT_EQ(opening.moves.size(), 1u);
    // In turn: a second move from a square that is already empty, a broken board, squares that do
    // not exist, and a FEN without its fields.
    const char* bad[] = {"h2e2 h2e2", "fen 4k4/9 x", "zz99", "fen"};
    for (const char* line : bad) EXPECT_FALSE(match::ParseOpening(line, opening, error)) << line;
}

TEST(FsfMovesTest, RanksOneToTen) {
    const char* pairs[][2] = {{"h3e3", "h2e2"}, {"a10a9", "a9a8"}, {"i1i10", "i0i9"}, {"b8e8", "b7e7"}};
    for (const auto& p : pairs) {
        EXPECT_EQ(engines::FsfToMove(p[0]), Mv(p[1])) << p[0];
        EXPECT_EQ(engines::MoveToFsf(Mv(p[1])), p[0]);
    }
    const char* bad[] = {"", "h0e3", "h11e1", "j1a1", "h3e", "h3e3x", "(none)"};
    for (const char* text : bad) EXPECT_EQ(engines::FsfToMove(text), 0) << text;
    int score = 0;
    EXPECT_TRUE(engines::ParseScore("info depth 5 score cp -31 nodes 9", score));
    EXPECT_EQ(score, -31);
    EXPECT_TRUE(engines::ParseScore("info depth 9 multipv 2 score mate 3 pv a1a2", score));
    EXPECT_EQ(score, 29997);
    EXPECT_FALSE(engines::ParseScore("info string hello", score));
}

// Four in-process engines on two game threads: every game is played to a
// verdict with legal moves from its opening, colours swapped between rounds.
TEST(MatchInProcessTest, EnginesInsideTheRunnerPlayWholeGames) {
    match::MatchOptions options;
    for (match::EngineSpec* spec : {&options.first, &options.second}) {
        ASSERT_TRUE(match::ParseProtocol("self", spec->protocol));
        spec->depth = 2;
        spec->timeMs = 0;
    }
    options.second.depth = 1;
    options.openings = {match::Opening{pgn::FENUtils::kStartFen, {Mv("h2e2")}}};
    options.games = 4;
    options.maxPlies = 40;
    options.concurrency = 2;
    const std::vector<match::GameRecord> games = match::PlayMatch(options);
    ASSERT_EQ(games.size(), 4u);
    for (const match::GameRecord& game : games) {
        SCOPED_TRACE(game.round);
        EXPECT_NE(game.verdict.outcome, Outcome::None) << game.verdict.reason;
        EXPECT_EQ(game.firstIsRed, game.round % 2 == 1);
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, game.opening.fen.c_str());
        ASSERT_TRUE(pos.MakeMove(Mv("h2e2")));
        for (int mv : game.moves) {
            pos.distance = 0;
            ASSERT_TRUE(pos.LegalMove(mv));
            ASSERT_TRUE(pos.MakeMove(mv));
        }
    }
}

}  // namespace
