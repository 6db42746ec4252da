// The match runner: games between two engines (our front end against
// Fairy-Stockfish, a UCCI engine or an xboard engine such as MaxQi and Sjaak
// II) from a set of openings with colours swapped, judged by the board's own
// rules (mate, stalemate as a loss, repetition at a position's third
// occurrence since the last capture, lost by a side that checked throughout,
// else by a side that chased one piece throughout,
// the no-capture limit, no attacking pieces) and a move cap, with the score
// and an Elo estimate. The judging and the statistics are plain functions for
// tests.
#pragma once

#include <string>
#include <vector>

#include "Chess/Position.h"
#include "EngineClient.h"

namespace match {

enum class Outcome { None, RedWins, BlackWins, Draw };

struct Verdict {
    Outcome outcome = Outcome::None;
    std::string reason;
};

// Judges the position right after a move, as the board does (it restarts the
// since-capture list after a capture, so call it once per move), and ends the
// game as drawn at the move cap: `plies` moves played of at most `maxPlies`.
Verdict JudgeAfterMove(Chess::PositionStruct& pos, int plies, int maxPlies);

struct EloEstimate {
    double score;   // points per game, 0..1
    double elo;     // difference of the first player over the second
    double margin;  // half-width of the 95% interval
    // Every game won or every game lost: elo is then only a bound (computed as
    // if half a game had gone the other way) and margin is 0.
    bool bound;
};
EloEstimate EstimateElo(int wins, int losses, int draws);

// A sequential test of "the first engine is elo1 stronger" against "elo0
// stronger", stopped as soon as the log-likelihood ratio leaves its bounds
// (errors of 5 % either way): +1 once the first holds, -1 once the second
// does, 0 while the games do not tell yet.
struct Sprt {
    double elo0 = 0, elo1 = 0;
    bool on = false;
};
// The log-likelihood ratio of the test after the games so far (a normal
// approximation of the score per game; 0 before the first win or loss).
double SprtLlr(int wins, int losses, int draws, const Sprt& test);
int SprtVerdict(double llr);

struct Opening {
    std::string fen;          // our FEN of the starting position
    std::vector<int> moves;   // played from it before the engines take over
};
// Lines "[fen <board> <side>] [move ...]" with our coordinate moves; '#' starts a comment.
bool ParseOpening(const std::string& line, Opening& opening, std::string& error);
const std::vector<std::string>& DefaultOpenings();

struct GameRecord {
    int round = 0;
    bool firstIsRed = true;
    Opening opening;
    std::vector<int> moves;   // after the opening
    Verdict verdict;
};

struct MatchOptions {
    EngineSpec first, second;
    std::vector<Opening> openings;
    int games = 2;
    int maxPlies = 300;
    int concurrency = 1;
    int moveTimeoutMs = 120000;
    Sprt sprt;  // on: no game is begun once the test has an answer
};

// The first engine's score over the games counted so far.
struct Tally {
    int wins = 0, losses = 0, draws = 0, unfinished = 0;
    void Add(const GameRecord& game);
    int Played() const { return wins + losses + draws; }
};

// One line for a finished game: its number, result, winner and reason, and the
// first engine's running score with this game counted.
std::string GameLine(const GameRecord& game, const MatchOptions& options, const Tally& score);

// Plays the games (game 2k and 2k+1 share opening k with colours swapped),
// printing a GameLine to standard error as each game ends; with a sequential
// test, only those begun before it had its answer (their records, in order).
std::vector<GameRecord> PlayMatch(const MatchOptions& options);
std::string ToPgn(const GameRecord& game, const MatchOptions& options);

}  // namespace match
