// The game's levels as the front end plays them: level N (1 小白 .. 9 特级大师)
// with the depth the game reads from its resources ("original.xml",
// ai_level_N), one second of think time a move, and the search
// configuration the game gives it; level 10 is the custom level (自定义),
// as deep as the engine goes in the think time it is given.
#pragma once

#include <string>

#include "AI/AiPlayer.h"

namespace engine {

constexpr int kTopLevel = 9;
constexpr int kCustomLevel = 10;

struct LevelPlan {
    int depth = 0;
    long timeMs = 0;  // 0: the think time stays as set (the custom level)
    ai_Chess::SearchStyle style = ai_Chess::SearchStyle::kClassic;
};

// The plan of `level` (1..10), from the levels file text of the game; false
// when the level is out of range or its depth is missing from the text.
bool PlanOfLevel(int level, const std::string& levelsText, LevelPlan& plan);

// The levels file of the game's resources, "" when it cannot be read.
std::string ReadLevelsFile();

}  // namespace engine
