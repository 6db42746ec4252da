// Game play, judging, PGN and statistics of the match runner.
#include "Match.h"

#include <algorithm>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "Game/GameJudge.h"
#include "Game/VerdictReason.h"
#include "Pgn/FENUtils.h"

namespace match {

namespace {

// Sides are numbered 0 for Red and 1 for Black, so a forfeit by `mover` is WinFor(1 - mover).
Outcome WinFor(int side) { return side == 0 ? Outcome::RedWins : Outcome::BlackWins; }

// Plays one game between two started engines and acts as referee with a board of its own. It holds
// references only, so the engines, opening and options must outlive it.
class Game {
public:
    Game(EngineClient& red, EngineClient& black, const Opening& opening, const MatchOptions& options)
        : red_(red), black_(black), opening_(opening), options_(options) {}

    // Every way out sets record.verdict. An engine that fails to give a playable move loses; the
    // other endings come from JudgeAfterMove.
    void Play(GameRecord& record) {
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, opening_.fen.c_str());
        std::vector<int> all;
        for (int mv : opening_.moves) {
            if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) {
                // A broken opening is neither engine's fault, so it is scored as a draw before
                // either is asked for a move.
                record.verdict = Verdict{Outcome::Draw, "opening not legal"};
                return;
            }
            // Positions from before a capture can never come back, so they no longer matter for
            // repetition.
            if (pos.Captured()) pos.SetIrrev();
            all.push_back(mv);
        }
        // The engines get just the starting position here. The opening moves reach them with each
        // AskMove, as the front part of `all`.
        red_.NewGame(opening_.fen);
        black_.NewGame(opening_.fen);
        // Counting starts after the opening, so its moves use up part of maxPlies: after a 4-ply
        // opening the first engine move is judged as ply 5. The loop has no condition because a
        // verdict, at the latest the move cap, ends it.
        for (int ply = static_cast<int>(all.size());; ++ply) {
            const int mover = pos.side;
            EngineClient& engine = mover == 0 ? red_ : black_;
            const int mv = engine.AskMove(all, options_.moveTimeoutMs);
            // A move of 0 means the engine gave none. The test for 0 comes first, so LegalMove is
            // asked about real moves only.
            if (mv == 0 || !pos.LegalMove(mv)) {
                std::string said = engine.Refusal().empty() ? "" : " (it said: " + engine.Refusal() + ")";
                // The reason ends up between double quotes in a PGN tag, so quotes in the engine's
                // own words become apostrophes.
                for (char& c : said) c = c == '"' ? '\'' : c;
                record.verdict =
                    Verdict{WinFor(1 - mover), engine.Spec().name + " gave no legal move" + said};
                return;
            }
            if (!pos.MakeMove(mv)) {
                record.verdict = Verdict{WinFor(1 - mover), engine.Spec().name + " left its king in check"};
                return;
            }
            // `all` is what the engines are sent and includes the opening; record.moves holds only
            // what they played, and ToPgn joins the two again.
            all.push_back(mv);
            record.moves.push_back(mv);
            const Verdict verdict = JudgeAfterMove(pos, ply + 1, options_.maxPlies);
            if (verdict.outcome != Outcome::None) {
                record.verdict = verdict;
                return;
            }
        }
    }

private:
    EngineClient& red_;
    EngineClient& black_;
    const Opening& opening_;
    const MatchOptions& options_;
};

}  // namespace

Verdict JudgeAfterMove(Chess::PositionStruct& pos, int plies, int maxPlies) {
    // The move has been made, so pos.side is the side to reply and 1 - pos.side the one that
    // moved.
    const board::Verdict verdict = board::JudgeAfterMove(pos, 1 - pos.side);
    switch (verdict.result) {
        case board::kResultRedWins:
            return Verdict{Outcome::RedWins, board::VerdictReason(verdict, pos)};
        case board::kResultBlackWins:
            return Verdict{Outcome::BlackWins, board::VerdictReason(verdict, pos)};
        case board::kResultDraw:
            return Verdict{Outcome::Draw, board::VerdictReason(verdict, pos)};
        default:
            break;
    }
    // The cap is looked at last, so a mate or a rule draw on the final ply keeps its own result.
    if (plies >= maxPlies) return Verdict{Outcome::Draw, "move cap"};
    return Verdict{};
}

EloEstimate EstimateElo(int wins, int losses, int draws) {
    const int n = wins + losses + draws;
    EloEstimate e{0.5, 0, 0, false};
    // Without games the estimate stays at an even score, 0 Elo and no margin.
    if (n == 0) return e;
    const double s = (wins + 0.5 * draws) / n;
    // Adding 0.0 turns the -0 of an even score into 0, which prints without a sign.
    auto elo = [](double p) { return -400.0 * std::log10(1.0 / p - 1.0) + 0.0; };
    e.score = s;
    // A score of 0 or 1 would give an infinite Elo. Half a point is put in its place and the
    // result marked as a bound: 10 wins out of 10 count as 0.95, about +511.
    if (wins + draws == 0 || losses + draws == 0) {
        e.bound = true;
        e.elo = elo(s == 0 ? 0.5 / n : 1 - 0.5 / n);
        return e;
    }
    // The mean squared distance of a game's points (1, 0.5 or 0) from the average score s.
    const double variance =
        (wins * (1 - s) * (1 - s) + draws * (0.5 - s) * (0.5 - s) + losses * s * s) / n;
    // Half the width of a 95% interval around the score, by the normal approximation.
    const double half = 1.96 * std::sqrt(variance / n);
    // Keeps the ends of the interval half a point away from 0 and 1, where the Elo formula breaks
    // down.
    auto clampedElo = [&](double p) { return elo(std::min(std::max(p, 0.5 / n), 1 - 0.5 / n)); };
    e.elo = elo(s);
    // The interval is lopsided in Elo, so half its full width is reported. For 60 wins and 40
    // losses the score is 0.6 and the Elo about 70; the ends 0.504 and 0.696 give about 3 and 144,
    // a margin of about 71.
    e.margin = (clampedElo(s + half) - clampedElo(s - half)) / 2;
    return e;
}

// Log-likelihood ratio of elo1 against elo0, by the normal approximation. It is positive when the
// score lies above the midpoint of the two expected scores.
double SprtLlr(int wins, int losses, int draws, const Sprt& test) {
    const int n = wins + losses + draws;
    if (n == 0 || wins + losses == 0) return 0;
    const double s = (wins + 0.5 * draws) / n;
    const double variance = (wins + 0.25 * draws) / n - s * s;
    // With wins only or losses only there is no spread to divide by, so the ratio stays 0 and the
    // test remains open.
    if (variance <= 0) return 0;
    auto expected = [](double elo) { return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0)); };
    const double s0 = expected(test.elo0), s1 = expected(test.elo1);
    // For 60 wins and 40 losses with elo0 = 0 and elo1 = 10, s0 is 0.5, s1 about 0.5144 and the
    // variance 0.24, which gives about 0.56.
    return n * (s1 - s0) * (2 * s - s0 - s1) / (2 * variance);
}

int SprtVerdict(double llr) {
    constexpr double kAlpha = 0.05, kBeta = 0.05;
    // With both error rates at 5% the limits are log(19) and -log(19), about 2.94 either way: 1
    // accepts elo1, -1 accepts elo0, and 0 means play on.
    if (llr >= std::log((1 - kBeta) / kAlpha)) return 1;
    if (llr <= std::log(kBeta / (1 - kAlpha))) return -1;
    return 0;
}

bool ParseOpening(const std::string& line, Opening& opening, std::string& error) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    // Whatever the caller passed in is overwritten. An empty or comment-only line therefore
    // succeeds as the start position without moves.
    opening = Opening{pgn::FENUtils::kStartFen, {}};
    std::vector<std::string> tokens;
    while (words >> word) tokens.push_back(word);
    size_t i = 0;
    if (!tokens.empty() && tokens[0] == "fen") {
        if (tokens.size() < 3 || (tokens[2] != "w" && tokens[2] != "b")) {
            error = "fen needs a board and w or b";
            return false;
        }
        opening.fen = tokens[1] + " " + tokens[2];
        // Skips "fen", the board and the side; what follows are moves.
        i = 3;
    }
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, opening.fen.c_str());
    for (; i < tokens.size(); ++i) {
        const int mv = tokens[i].size() == 4 ? pgn::FENUtils::CoordToMove(tokens[i].c_str(), 4, false) : 0;
        // Each move is also made on the board, so the next is checked in the position it will
        // really be played in. On failure `opening` keeps the moves read so far and should not be
        // used.
        if (mv == 0 || !pos.LegalMove(mv) || !pos.MakeMove(mv)) {
            error = "illegal move " + tokens[i];
            return false;
        }
        opening.moves.push_back(mv);
    }
    return true;
}

// The lines have the format ParseOpening reads. The list is built once and lives as long as the
// program, so the reference stays valid.
const std::vector<std::string>& DefaultOpenings() {
    // Common first moves of both sides, a few plies deep.
    static const std::vector<std::string> lines = {
        "h2e2 h9g7",           // central cannon against the screen horse
        "h2e2 h7e7",           // same-direction cannons
        "h2e2 b7e7",           // opposite-direction cannons
        "h2e2 b9c7 h0g2 h9g7", // central cannon, both horses out
        "c3c4 g6g5",           // pawn openings
        "g3g4 c6c5",
        "h0g2 h9g7",           // horse opening
        "c0e2 h7e7",           // elephant opening
        "b2d2 h9g7",           // cannon to the advisor's file
        "h2f2 b9c7",
        "h2e2 h9g7 h0g2 i9h9", // central cannon, rook to the file
        "b0c2 b9c7",
        "g3g4 h9g7 h0g2",
        "c3c4 b9c7 b0c2",
        "h2e2 c6c5 h0g2 b9c7",
        "b2e2 h9g7 b0c2 i9h9",
    };
    return lines;
}

std::vector<GameRecord> PlayMatch(const MatchOptions& options) {
    // Sized once, before the threads start. Each worker writes to the record of the game number it
    // drew, so the records need no lock, but the vector must not grow while they run.
    std::vector<GameRecord> records(options.games);
    std::atomic<int> next{0};
    // Guards the running score as well as the output.
    std::mutex printLock;
    Tally score;
    std::atomic<bool> decided{false};
    auto worker = [&] {
        // Each worker has its own pair of engines and keeps it for all its games, so no engine is
        // shared between threads.
        const std::unique_ptr<EngineClient> firstEngine = MakeEngineClient(options.first);
        const std::unique_ptr<EngineClient> secondEngine = MakeEngineClient(options.second);
        EngineClient& first = *firstEngine;
        EngineClient& second = *secondEngine;
        // This worker gives up, but the others go on drawing games. If none can start, the
        // returned list is empty.
        if (!first.Start() || !second.Start()) {
            std::lock_guard<std::mutex> lock(printLock);
            std::fprintf(stderr, "zeroduz-match: cannot start the engines\n");
            return;
        }
        // Once the test is decided no new game begins, but those under way are finished and still
        // counted.
        for (int g = next++; g < options.games && !decided; g = next++) {
            GameRecord& record = records[g];
            record.round = g + 1;
            record.firstIsRed = g % 2 == 0;
            // Games come in pairs on the same opening with colours swapped, so neither engine
            // profits from it. With 16 openings, games 0 and 1 use the first, and game 32 returns
            // to it. The list must not be empty.
            record.opening = options.openings[(g / 2) % options.openings.size()];
            EngineClient& red = record.firstIsRed ? first : second;
            EngineClient& black = record.firstIsRed ? second : first;
            Game(red, black, record.opening, options).Play(record);
            std::lock_guard<std::mutex> lock(printLock);
            score.Add(record);
            std::fprintf(stderr, "%s\n", GameLine(record, options, score).c_str());
            if (options.sprt.on &&
                SprtVerdict(SprtLlr(score.wins, score.losses, score.draws, options.sprt)) != 0)
                decided = true;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < std::max(1, options.concurrency); ++i) threads.emplace_back(worker);
    // The workers use this function's local variables by reference, so all must have ended before
    // it goes on.
    for (std::thread& t : threads) t.join();
    // Games never begun (the test had its answer) have no round.
    records.erase(std::remove_if(records.begin(), records.end(), [](const GameRecord& r) { return r.round == 0; }),
                  records.end());
    return records;
}

namespace {

const char* ResultText(Outcome outcome) {
    return outcome == Outcome::RedWins     ? "1-0"
           : outcome == Outcome::BlackWins ? "0-1"
           : outcome == Outcome::Draw      ? "1/2-1/2"
                                           : "*";
}

}  // namespace

// Counts from the first engine's side: a Black win while it plays Black compares false with false
// and is a win. Unfinished games are sorted out earlier, or they would pass for Black wins here.
void Tally::Add(const GameRecord& game) {
    const Outcome outcome = game.verdict.outcome;
    if (outcome == Outcome::Draw)
        ++draws;
    else if (outcome == Outcome::None)
        ++unfinished;
    else if ((outcome == Outcome::RedWins) == game.firstIsRed)
        ++wins;
    else
        ++losses;
}

// Expects a score that already includes this game, as PlayMatch adds it first.
std::string GameLine(const GameRecord& game, const MatchOptions& options, const Tally& score) {
    const std::string& red = game.firstIsRed ? options.first.name : options.second.name;
    const std::string& black = game.firstIsRed ? options.second.name : options.first.name;
    std::string winner = "drawn";
    if (game.verdict.outcome == Outcome::RedWins) winner = red + " (Red) won";
    if (game.verdict.outcome == Outcome::BlackWins) winner = black + " (Black) won";
    if (game.verdict.outcome == Outcome::None) winner = "not played";
    char points[32];
    std::snprintf(points, sizeof points, "%.1f/%d", score.wins + 0.5 * score.draws, score.Played());
    std::ostringstream line;
    line << "game " << game.round << ": " << ResultText(game.verdict.outcome) << " " << winner
         << (game.verdict.reason.empty() ? "" : ", " + game.verdict.reason) << " (" << game.moves.size()
         << " plies); " << options.first.name << " +" << score.wins << " -" << score.losses << " ="
         << score.draws << ", " << points;
    return line.str();
}

std::string ToPgn(const GameRecord& game, const MatchOptions& options) {
    const char* result = ResultText(game.verdict.outcome);
    char date[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y.%m.%d", std::localtime(&now));
    std::ostringstream out;
    out << "[Game \"Chinese Chess\"]\n[Event \"ZERoduz match\"]\n[Date \"" << date << "\"]\n[Round \""
        << game.round << "\"]\n[Red \"" << (game.firstIsRed ? options.first.name : options.second.name)
        << "\"]\n[Black \"" << (game.firstIsRed ? options.second.name : options.first.name) << "\"]\n[Result \""
        << result << "\"]\n[FEN \"" << game.opening.fen << " - - 0 1\"]\n[Format \"ICCS\"]\n[Termination \""
        << game.verdict.reason << "\"]\n\n";
    std::vector<int> moves = game.opening.moves;
    moves.insert(moves.end(), game.moves.begin(), game.moves.end());
    const bool blackFirst = game.opening.fen.size() > 1 && game.opening.fen.back() == 'b';
    // When Black begins, counting from 1 gives the usual numbering: "1... H9-G7 2. H2-E2".
    int ply = blackFirst ? 1 : 0;
    int column = 0;
    for (size_t i = 0; i < moves.size(); ++i, ++ply) {
        std::string text;
        if (ply % 2 == 0 || i == 0) text += std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ");
        std::string coord = pgn::FENUtils::MoveToCoord(moves[i]);
        for (char& c : coord) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text += coord.substr(0, 2) + "-" + coord.substr(2);
        // Breaking at 78 before the separating space is added keeps lines of moves within 79
        // characters. A move and its number are one piece and are not split.
        if (column + text.size() > 78) {
            out << "\n";
            column = 0;
        } else if (column > 0) {
            out << " ";
            ++column;
        }
        out << text;
        column += static_cast<int>(text.size());
    }
    // PGN ends the moves with the result, the same as in the Result tag, and the blank line parts
    // this game from the next.
    out << (column > 0 ? " " : "") << result << "\n\n";
    return out.str();
}

}  // namespace match
