// Fairy-Stockfish's lines over UCI; see FsfJudge.h.
#include "FsfJudge.h"

#include <cstdlib>
#include <sstream>

#include "Engines/FsfMoves.h"

namespace tune {

namespace {

// Ten minutes, given afresh to each wait for a line rather than shared by a whole search.
constexpr int kTimeoutMs = 600000;

}  // namespace

bool FsfJudge::Start(const std::string& path, int lines) {
    lines_ = lines;
    std::string last;
    if (!fsf_.Start({path}) || !fsf_.Send("uci") || !fsf_.WaitFor("uciok", last, kTimeoutMs)) return false;
    // MultiPV has to equal lines_, because Analyse sizes its result by lines_ and drops higher
    // indexes.
    for (const std::string& option :
         {std::string("UCI_Variant value xiangqi"), std::string("Threads value 1"),
          std::string("Hash value 64"), "MultiPV value " + std::to_string(lines)})
        fsf_.Send("setoption name " + option);
    return true;
}

bool FsfJudge::Analyse(const std::string& fen, int depth, std::vector<FsfLine>& lines) {
    // Slots the engine never fills keep move 0 and score -1000000, so with a single legal move the
    // second line still compares as far worse.
    lines.assign(static_cast<size_t>(lines_), FsfLine());
    fsf_.Send("position fen " + engines::FsfFen(fen));
    fsf_.Send("go depth " + std::to_string(depth));
    std::string line;
    while (fsf_.ReadLine(line, kTimeoutMs)) {
        if (line.rfind("bestmove", 0) == 0) return lines[0].move != 0;
        if (line.rfind("info depth ", 0) != 0 || line.find(" pv ") == std::string::npos) continue;
        const size_t multi = line.find(" multipv ");
        // The offset 9 is the length of " multipv ". UCI counts lines from 1, so "multipv 2" fills
        // index 1; without the field the line is taken as the best.
        const int index = multi == std::string::npos ? 0 : std::atoi(line.c_str() + multi + 9) - 1;
        int score = 0;
        if (index < 0 || index >= lines_ || !engines::ParseScore(line, score)) continue;
        std::istringstream pv(line.substr(line.find(" pv ") + 4));
        std::string first;
        pv >> first;
        // Each deeper iteration overwrites the slot, so the last report before "bestmove" stands.
        lines[static_cast<size_t>(index)] = FsfLine{engines::FsfToMove(first), score};
    }
    return false;
}

}  // namespace tune
