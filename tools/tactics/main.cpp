// zeroduz-tactics: the tactical set and the top level's hit rate on it.
//   zeroduz-tactics make [--fsf PATH] [--depth D] [--max N] FILE.pgn...  > SET
//       Positions of the games (from the 20th move, one in four, at most three
//       a game, twelve moves apart) where
//       Fairy-Stockfish, first at depth 8 and then at depth D (default 16),
//       finds a winning move (at least 200 centipawns or a mate) that is at
//       least 200 better than any other: lines "FEN|MOVE|SCORE".
//   zeroduz-tactics solve [--ms MS] SET
//       Our strong search (the top level: no book, MS of processor time, default
//       1000) on each position; prints the positions missed and the hit rate.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "FsfJudge.h"
#include "Pgn/FENUtils.h"
#include "Tune.h"

namespace {

constexpr int kWinning = 200;
constexpr int kPerGame = 3;
constexpr int kPliesApart = 12;

bool Clear(const std::vector<tune::FsfLine>& lines) {
    return lines[0].score >= kWinning && lines[0].score - lines[1].score >= kWinning;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Make(int argc, char** argv) {
    std::string fsfPath = "/usr/games/fairy-stockfish";
    int depth = 16, maxPositions = 40;
    std::string text;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fsf" && i + 1 < argc)
            fsfPath = argv[++i];
        else if (arg == "--depth" && i + 1 < argc)
            depth = std::atoi(argv[++i]);
        else if (arg == "--max" && i + 1 < argc)
            maxPositions = std::atoi(argv[++i]);
        else
            text += ReadFile(arg) + "\n";
    }
    tune::FsfJudge fsf;
    if (!fsf.Start(fsfPath, 2)) {
        std::fprintf(stderr, "zeroduz-tactics: cannot start %s\n", fsfPath.c_str());
        return 1;
    }
    int found = 0;
    Chess::PositionStruct pos;
    for (const tune::GameText& game : tune::ReadGames(text)) {
        pgn::FENUtils::FromFEN(&pos, game.fen.c_str());
        int ply = 0, fromGame = 0, nextPly = 20;
        for (const int mv : game.moves) {
            if (found >= maxPositions || !pos.LegalMove(mv) || !pos.MakeMove(mv)) break;
            if (pos.Captured()) pos.SetIrrev();
            if (++ply < nextPly || ply % 4 != 0) continue;
            const std::string fen = pgn::FENUtils::ToFEN(pos);
            std::vector<tune::FsfLine> lines;
            if (!fsf.Analyse(fen, 8, lines) || !Clear(lines)) continue;
            if (!fsf.Analyse(fen, depth, lines) || !Clear(lines)) continue;
            std::printf("%s|%s|%d\n", fen.c_str(), pgn::FENUtils::MoveToCoord(lines[0].move).c_str(),
                        lines[0].score);
            std::fflush(stdout);
            ++found;
            // A few positions a game, apart: the set spreads over many games.
            if (++fromGame == kPerGame) break;
            nextPly = ply + kPliesApart;
        }
    }
    fsf.Stop();
    return 0;
}

int Solve(int argc, char** argv) {
    long ms = 1000;
    std::string path;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ms" && i + 1 < argc)
            ms = std::atol(argv[++i]);
        else
            path = arg;
    }
    std::istringstream lines(ReadFile(path));
    ai_Chess::CAiPlayer engine("", ai_Chess::SearchStyle::kStrong);
    Chess::PositionStruct pos;
    int total = 0, hits = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t bar = line.find('|');
        if (line.empty() || line[0] == '#' || bar == std::string::npos) continue;
        const std::string fen = line.substr(0, bar);
        const std::string expected = line.substr(bar + 1, line.find('|', bar + 1) - bar - 1);
        pgn::FENUtils::FromFEN(&pos, fen.c_str());
        engine.NewGame();
        ai_Chess::SearchLimits limits;
        limits.timeMs = ms;
        limits.useBook = false;
        const std::string found = pgn::FENUtils::MoveToCoord(engine.SearchMain(pos, limits).move);
        ++total;
        if (found == expected) {
            ++hits;
        } else {
            std::printf("missed %s: %s, not %s\n", fen.c_str(), found.c_str(), expected.c_str());
        }
    }
    std::printf("%d of %d found (%.0f %%) in %ld ms each\n", hits, total,
                total > 0 ? 100.0 * hits / total : 0.0, ms);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make") return Make(argc, argv);
    if (command == "solve" && argc > 2) return Solve(argc, argv);
    std::fprintf(stderr,
                 "usage: zeroduz-tactics make [--fsf PATH] [--depth D] [--max N] FILE.pgn... > SET\n"
                 "       zeroduz-tactics solve [--ms MS] SET\n");
    return 2;
}
