// zeroduz-match: command line of the match runner.
//   zeroduz-match (--depth D | --level N) [--ours PATH] [--ours-protocol uci|ucci|xboard|self] [--time-ms MS]
//                 [--book]
//                 opponent, one of:
//                   [--fsf PATH] [--fsf-skill S] (--fsf-nodes N | --fsf-movetime MS | --fsf-depth D)
//                   --xboard PATH [--opp-depth D] [--opp-seconds S]      (MaxQi, Sjaak II, ...)
//                   --ucci PATH [--opp-depth D] [--opp-seconds S]
//                   --self D      (our front end again, at depth D with the same clock and book)
//                   --self-level N  (our front end again, at the game's level N)
//                   --base PATH   (another build of our front end, set up as ours)
//                 [--games N] [--pgn FILE] [--max-plies N] [--concurrency N] [--openings FILE]
//                 [--sprt ELO0,ELO1]  (a sequential test: --games is the most it plays)
//   --level N plays the game's level N (1..9; 10 the custom level at --time-ms) with its
//   search and limits, as the front end's "setoption name Level" does.
//   A line per finished game goes to standard error, the summary to standard output.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Levels.h"
#include "Match.h"

namespace {

// Turns command-line options into a match, runs it and reports the score. The arguments are
// checked and the openings loaded before an engine is started, so mistakes show at once. One
// EngineSpec is then filled for each side, as each protocol takes depth and time in its own form,
// and PlayMatch plays the games. The results are counted from the first engine's side, written as
// PGN if a file was named and summed up on standard output. Bad usage exits with 2; a failed
// opening list, game or PGN file exits with 1.
bool ParseNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // Text without digits leaves end at its start, and "12x" leaves it before the terminator. A
    // number too large for long comes back as the nearest limit of long, which the ranges used
    // here refuse.
    return end != text && *end == '\0' && value >= low && value <= high;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: zeroduz-match (--depth D | --level N) [--ours PATH] [--ours-protocol uci|ucci|xboard|self]\n"
        "       [--time-ms MS] [--book] [--fsf PATH] [--fsf-skill S] [--fsf-nodes N | --fsf-movetime MS |\n"
        "       --fsf-depth D] [--xboard PATH | --ucci PATH] [--opp-depth D] [--opp-seconds S] [--self D |\n"
        "       --self-level N | --base PATH] [--games N] [--pgn FILE] [--max-plies N] [--concurrency N]\n"
        "       [--openings FILE] [--sprt ELO0,ELO1]\n");
    return 2;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Our front end (UCI) or our engine in this program at the game's level
// `level`; false for a level the game does not have or a dialect without levels.
bool SetUpLevel(match::EngineSpec& ours, long level, long timeMs, bool book) {
    ours.name = "ZERoduz level " + std::to_string(level);
    engine::LevelPlan plan;
    if (!engine::PlanOfLevel(static_cast<int>(level), engine::ReadLevelsFile(), plan)) return false;
    const long thinkMs = plan.timeMs > 0 ? plan.timeMs : timeMs;
    if (level == engine::kCustomLevel) ours.name += " (" + std::to_string(thinkMs) + " ms)";
    switch (ours.protocol) {
        case match::Protocol::kInProcess:
            ours.name += " (in process)";
            ours.depth = plan.depth;
            ours.timeMs = thinkMs;
            ours.book = book;
            ours.strong = plan.style == ai_Chess::SearchStyle::kStrong;
            return true;
        case match::Protocol::kUci:
            ours.options = {"setoption name Level value " + std::to_string(level),
                            std::string("setoption name OwnBook value ") + (book ? "true" : "false")};
            if (plan.timeMs == 0) ours.options.push_back("setoption name TimeLimitMs value " + std::to_string(timeMs));
            return true;
        default:
            return false;
    }
}

// Our front end at the given depth, spoken to in the given dialect, or our
// engine in this program ("self") with the limits the front end would use.
void SetUpOurs(match::EngineSpec& ours, long depth, long timeMs, bool book) {
    ours.name = "ZERoduz depth " + std::to_string(depth);
    const std::string d = std::to_string(depth);
    switch (ours.protocol) {
        case match::Protocol::kInProcess:
            ours.name += " (in process)";
            ours.depth = static_cast<int>(depth);
            ours.timeMs = timeMs;
            ours.book = book;
            break;
        case match::Protocol::kUcci:
            ours.name += " (UCCI)";
            ours.options = {std::string("setoption usebook ") + (book ? "true" : "false")};
            ours.go = "go depth " + d;
            break;
        case match::Protocol::kXboard:
            // Its book cannot be switched off from xboard; the clock per move is
            // twice the UCI dialect's limit, as no iteration is begun past half of it.
            ours.name += " (xboard)";
            ours.options = {"sd " + d,
                            "st " + std::to_string(timeMs > 0 ? std::max(1L, 2 * timeMs / 1000) : 3600)};
            break;
        default:
            ours.options = {"setoption name Depth value " + d,
                            "setoption name TimeLimitMs value " + std::to_string(timeMs),
                            std::string("setoption name OwnBook value ") + (book ? "true" : "false")};
            break;
    }
}

// Our front end beside this program unless told otherwise.
std::string DefaultOurs(const char* argv0) {
    std::string self = argv0;
    char buffer[4096];
    // readlink writes no terminating zero, so the string is built from the length it returns. If
    // it fails, the path from argv[0] stays in use.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) self.assign(buffer, static_cast<size_t>(n));
    const size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/zeroduz-engine";
}

// Stops at the first bad line, in the built-in list as in a file. An empty list counts as failure
// because PlayMatch divides by its size.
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
            // Blank and comment lines are dropped here, since ParseOpening would accept them as
            // the starting position without moves. The \r makes an empty line with a CRLF ending
            // count as blank.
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
    std::string xboard, ucci;
    long depth = 0, timeMs = 1000, skill = -100, fsfNodes = 0, fsfMoveTime = 0, fsfDepth = 0, n = 0;
    long oppDepth = 0, oppSeconds = 0, selfDepth = 0, level = 0, selfLevel = 0;
    std::string base;
    bool book = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--book") {
            book = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--ours") ours = value;
        else if (arg == "--ours-protocol" && match::ParseProtocol(value, options.first.protocol)) {
        } else if (arg == "--fsf")
            fsf = value;
        else if (arg == "--xboard")
            xboard = value;
        else if (arg == "--ucci")
            ucci = value;
        else if (arg == "--pgn") pgnPath = value;
        else if (arg == "--openings") openingsPath = value;
        else if (arg == "--depth" && ParseNumber(value, 1, 64, depth)) {}
        else if (arg == "--time-ms" && ParseNumber(value, 0, 3600000, timeMs)) {}
        else if (arg == "--fsf-skill" && ParseNumber(value, -20, 20, skill)) {}
        else if (arg == "--fsf-nodes" && ParseNumber(value, 1, 1000000000, fsfNodes)) {}
        else if (arg == "--fsf-movetime" && ParseNumber(value, 1, 3600000, fsfMoveTime)) {}
        else if (arg == "--fsf-depth" && ParseNumber(value, 1, 100, fsfDepth)) {
        } else if (arg == "--opp-depth" && ParseNumber(value, 1, 100, oppDepth)) {
        } else if (arg == "--opp-seconds" && ParseNumber(value, 1, 3600, oppSeconds)) {
        } else if (arg == "--self" && ParseNumber(value, 1, 64, selfDepth)) {
        } else if (arg == "--level" && ParseNumber(value, 1, engine::kCustomLevel, level)) {
        } else if (arg == "--self-level" && ParseNumber(value, 1, engine::kCustomLevel, selfLevel)) {
        } else if (arg == "--base") {
            base = value;
        } else if (arg == "--sprt") {
            char* end = nullptr;
            options.sprt.elo0 = std::strtod(value, &end);
            if (end == value || *end != ',') return Usage();
            const char* second = end + 1;
            options.sprt.elo1 = std::strtod(second, &end);
            if (end == second || *end != '\0' || options.sprt.elo1 <= options.sprt.elo0) return Usage();
            options.sprt.on = true;
        } else if (arg == "--games" && ParseNumber(value, 1, 100000, n))
            options.games = static_cast<int>(n);
        else if (arg == "--max-plies" && ParseNumber(value, 10, 1000, n)) options.maxPlies = static_cast<int>(n);
        else if (arg == "--concurrency" && ParseNumber(value, 1, 64, n)) options.concurrency = static_cast<int>(n);
        else return Usage();
    }
    const bool otherOpponent = !xboard.empty() || !ucci.empty();
    const int ourOpponents = (selfDepth > 0) + (selfLevel > 0) + !base.empty();
    if ((depth == 0) == (level == 0) || (!xboard.empty() && !ucci.empty()) || ourOpponents > 1 ||
        (ourOpponents > 0 && otherOpponent))
        return Usage();
    if (!otherOpponent && ourOpponents == 0 && (fsfNodes == 0) + (fsfMoveTime == 0) + (fsfDepth == 0) != 2)
        return Usage();
    if (otherOpponent && oppDepth == 0 && oppSeconds == 0) return Usage();
    if (!LoadOpenings(openingsPath, options.openings)) return 1;

    options.first.path = ours;
    const auto setUp = [&](match::EngineSpec& spec, long atDepth, long atLevel) {
        if (atLevel == 0) {
            SetUpOurs(spec, atDepth, timeMs, book);
            return true;
        }
        if (SetUpLevel(spec, atLevel, timeMs, book)) return true;
        std::fprintf(stderr, "zeroduz-match: no level %ld for %s\n", atLevel, spec.path.c_str());
        return false;
    };
    if (!setUp(options.first, depth, level)) return Usage();
    match::EngineSpec& opponent = options.second;
    if (selfDepth > 0 || selfLevel > 0) {
        opponent.path = ours;
        if (!setUp(opponent, selfDepth, selfLevel)) return Usage();
    } else if (!base.empty()) {
        opponent = options.first;
        opponent.path = base;
        opponent.name += " (" + BaseName(base) + ")";
    } else if (otherOpponent) {
        opponent.path = xboard.empty() ? ucci : xboard;
        opponent.protocol = xboard.empty() ? match::Protocol::kUcci : match::Protocol::kXboard;
        opponent.name = BaseName(opponent.path);
        if (oppDepth > 0) opponent.name += " depth " + std::to_string(oppDepth);
        if (oppSeconds > 0) opponent.name += " " + std::to_string(oppSeconds) + " s";
        if (opponent.protocol == match::Protocol::kXboard) {
            // A depth alone still leaves the engine's own clock: a generous one caps it.
            if (oppDepth > 0) opponent.options.push_back("sd " + std::to_string(oppDepth));
            opponent.options.push_back("st " + std::to_string(oppSeconds > 0 ? oppSeconds : 60));
        } else {
            opponent.go = oppDepth > 0 ? "go depth " + std::to_string(oppDepth)
                                       : "go time " + std::to_string(oppSeconds * 1000 * 30);
            if (oppDepth == 0) opponent.options.push_back("setoption usemillisec true");
        }
    } else {
        opponent.name = "Fairy-Stockfish";
        opponent.path = fsf;
        opponent.protocol = match::Protocol::kUci;
        opponent.options = {"setoption name Threads value 1", "setoption name Hash value 16"};
        if (skill != -100) {
            opponent.options.push_back("setoption name Skill Level value " + std::to_string(skill));
            opponent.name += " skill " + std::to_string(skill);
        }
        if (fsfNodes > 0) {
            opponent.go = "go nodes " + std::to_string(fsfNodes);
            opponent.name += " nodes " + std::to_string(fsfNodes);
        } else if (fsfMoveTime > 0) {
            opponent.go = "go movetime " + std::to_string(fsfMoveTime);
            opponent.name += " movetime " + std::to_string(fsfMoveTime);
        } else {
            opponent.go = "go depth " + std::to_string(fsfDepth);
            opponent.name += " depth " + std::to_string(fsfDepth);
        }
    }

    const std::vector<match::GameRecord> games = match::PlayMatch(options);
    match::Tally tally;
    std::string pgnText;
    for (const match::GameRecord& g : games) {
        pgnText += match::ToPgn(g, options);
        tally.Add(g);
    }
    const int wins = tally.wins, losses = tally.losses, draws = tally.draws, unfinished = tally.unfinished;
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
    if (options.sprt.on) {
        const double llr = match::SprtLlr(wins, losses, draws, options.sprt);
        const int verdict = match::SprtVerdict(llr);
        std::printf("SPRT elo0 %+.0f elo1 %+.0f: LLR %.2f (bounds -2.94, 2.94), %s\n", options.sprt.elo0,
                    options.sprt.elo1, llr,
                    verdict > 0 ? "elo1 accepted" : verdict < 0 ? "elo0 accepted" : "no answer yet");
    }
    if (unfinished > 0) std::printf("%d games could not be played\n", unfinished);
    return unfinished > 0 || !written ? 1 : 0;
}
