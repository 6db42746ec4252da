// Fairy-Stockfish as the tools' judge of positions: its best lines at a fixed
// depth, with the score of each from the side to move (centipawns; mates as
// +-(30000 - moves)).
#pragma once

#include <string>
#include <vector>

#include "Engines/EngineProcess.h"

namespace tune {

struct FsfLine {
    int move = 0;
    int score = -1000000;
};

class FsfJudge {
public:
    // Starts the engine for Xiangqi on one thread with `lines` lines a search; false if it does not answer.
    bool Start(const std::string& path, int lines);
    // The best lines (as many as Start asked for) of the position given as our
    // FEN ("board side") at `depth`; false when the engine gave no line.
    bool Analyse(const std::string& fen, int depth, std::vector<FsfLine>& lines);
    void Stop() { fsf_.Stop(); }

private:
    engines::EngineProcess fsf_;
    int lines_ = 1;
};

}  // namespace tune
