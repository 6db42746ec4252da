// zeroduz-match: command line of the match runner.
//   zeroduz-match --depth D [--ours PATH] [--time-ms MS] [--book]
//                 [--fsf PATH] [--fsf-skill S] (--fsf-nodes N | --fsf-movetime MS | --fsf-depth D)
//                 [--games N] [--pgn FILE] [--max-plies N] [--concurrency N] [--openings FILE] [--verbose]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Match.h"

namespace {

bool ParseNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: zeroduz-match --depth D [--ours PATH] [--time-ms MS] [--book] [--fsf PATH]\n"
                 "       [--fsf-skill S] [--fsf-nodes N | --fsf-movetime MS | --fsf-depth D] [--games N]\n"
                 "       [--pgn FILE] [--max-plies N] [--concurrency N] [--openings FILE] [--verbose]\n");
    return 2;
}

// Our front end beside this program unless told otherwise.
std::string DefaultOurs(const char* argv0) {
    std::string self = argv0;
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) self.assign(buffer, static_cast<size_t>(n));
    const size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/zeroduz-engine";
}

bool LoadOpenings(const std::string& path, std::vector<match::Opening>& openings) {
    std::vector<std::string> lines;
    if (path.empty()) {
        lines = match::DefaultOpenings();
    } else {
        std::ifstream in(path);
        if (!in) {
            std::fprintf(stderr, "zeroduz-match: cannot read %s\n", path.c_str());
            return false;
        }
        for (std::string line; std::getline(in, line);) {
            if (line.find_first_not_of(" \t\r") != std::string::npos && line[line.find_first_not_of(" \t")] != '#')
                lines.push_back(line);
        }
    }
    for (const std::string& line : lines) {
        match::Opening opening;
        std::string error;
        if (!match::ParseOpening(line, opening, error)) {
            std::fprintf(stderr, "zeroduz-match: opening \"%s\": %s\n", line.c_str(), error.c_str());
            return false;
        }
        openings.push_back(opening);
    }
    return !openings.empty();
}

}  // namespace

int main(int argc, char** argv) {
    match::MatchOptions options;
    std::string ours = DefaultOurs(argv[0]), fsf = "/usr/games/fairy-stockfish", pgnPath, openingsPath;
    long depth = 0, timeMs = 1000, skill = -100, fsfNodes = 0, fsfMoveTime = 0, fsfDepth = 0, n = 0;
    bool book = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--book") {
            book = true;
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--ours") ours = value;
        else if (arg == "--fsf") fsf = value;
        else if (arg == "--pgn") pgnPath = value;
        else if (arg == "--openings") openingsPath = value;
        else if (arg == "--depth" && ParseNumber(value, 1, 64, depth)) {}
        else if (arg == "--time-ms" && ParseNumber(value, 0, 3600000, timeMs)) {}
        else if (arg == "--fsf-skill" && ParseNumber(value, -20, 20, skill)) {}
        else if (arg == "--fsf-nodes" && ParseNumber(value, 1, 1000000000, fsfNodes)) {}
        else if (arg == "--fsf-movetime" && ParseNumber(value, 1, 3600000, fsfMoveTime)) {}
        else if (arg == "--fsf-depth" && ParseNumber(value, 1, 100, fsfDepth)) {}
        else if (arg == "--games" && ParseNumber(value, 1, 100000, n)) options.games = static_cast<int>(n);
        else if (arg == "--max-plies" && ParseNumber(value, 10, 1000, n)) options.maxPlies = static_cast<int>(n);
        else if (arg == "--concurrency" && ParseNumber(value, 1, 64, n)) options.concurrency = static_cast<int>(n);
        else return Usage();
    }
    if (depth == 0 || (fsfNodes == 0) + (fsfMoveTime == 0) + (fsfDepth == 0) != 2) return Usage();
    if (!LoadOpenings(openingsPath, options.openings)) return 1;

    options.first.name = "ZERoduz depth " + std::to_string(depth);
    options.first.path = ours;
    options.first.options = {"setoption name Depth value " + std::to_string(depth),
                             "setoption name TimeLimitMs value " + std::to_string(timeMs),
                             std::string("setoption name OwnBook value ") + (book ? "true" : "false")};
    options.second.name = "Fairy-Stockfish";
    options.second.path = fsf;
    options.second.fairyStockfish = true;
    options.second.options = {"setoption name Threads value 1", "setoption name Hash value 16"};
    if (skill != -100) {
        options.second.options.push_back("setoption name Skill Level value " + std::to_string(skill));
        options.second.name += " skill " + std::to_string(skill);
    }
    if (fsfNodes > 0) {
        options.second.go = "go nodes " + std::to_string(fsfNodes);
        options.second.name += " nodes " + std::to_string(fsfNodes);
    } else if (fsfMoveTime > 0) {
        options.second.go = "go movetime " + std::to_string(fsfMoveTime);
        options.second.name += " movetime " + std::to_string(fsfMoveTime);
    } else {
        options.second.go = "go depth " + std::to_string(fsfDepth);
        options.second.name += " depth " + std::to_string(fsfDepth);
    }

    const std::vector<match::GameRecord> games = match::PlayMatch(options);
    int wins = 0, losses = 0, draws = 0, unfinished = 0;
    std::string pgnText;
    for (const match::GameRecord& g : games) {
        pgnText += match::ToPgn(g, options);
        const bool redWon = g.verdict.outcome == match::Outcome::RedWins;
        const bool blackWon = g.verdict.outcome == match::Outcome::BlackWins;
        if (g.verdict.outcome == match::Outcome::Draw) ++draws;
        else if (g.verdict.outcome == match::Outcome::None) ++unfinished;
        else if ((redWon && g.firstIsRed) || (blackWon && !g.firstIsRed)) ++wins;
        else ++losses;
    }
    bool written = true;
    if (!pgnPath.empty()) {
        std::ofstream out(pgnPath, std::ios::binary);
        out << pgnText;
        // A full disk may only show when the last bytes go out.
        out.close();
        written = !out.fail();
        if (!written) std::fprintf(stderr, "zeroduz-match: cannot write %s\n", pgnPath.c_str());
    }
    const match::EloEstimate e = match::EstimateElo(wins, losses, draws);
    char elo[64];
    if (e.bound) {
        std::snprintf(elo, sizeof elo, "Elo %s %+.0f", e.score > 0.5 ? ">=" : "<=", e.elo);
    } else {
        std::snprintf(elo, sizeof elo, "Elo %+.0f +/- %.0f", e.elo, e.margin);
    }
    std::printf("%s vs %s: %d games, +%d -%d =%d, score %.3f, %s\n", options.first.name.c_str(),
                options.second.name.c_str(), wins + losses + draws, wins, losses, draws, e.score, elo);
    if (unfinished > 0) std::printf("%d games could not be played\n", unfinished);
    return unfinished > 0 || !written ? 1 : 0;
}
