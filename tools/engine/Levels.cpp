// The game's levels for the front end; see Levels.h.
#include "Levels.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Util/AppPaths.h"

namespace engine {

namespace {

constexpr long kLevelThinkMs = 1000;

// The value of <ai_level_N value="D"/>, 0 when it is not there.
int LevelDepth(const std::string& text, int level) {
    const std::string tag = "<ai_level_" + std::to_string(level) + " ";
    const size_t at = text.find(tag);
    if (at == std::string::npos) return 0;
    const size_t value = text.find("value=\"", at);
    if (value == std::string::npos) return 0;
    const long depth = std::strtol(text.c_str() + value + 7, nullptr, 10);
    return depth >= 1 && depth <= ai_Chess::kMaxSearchDepth ? static_cast<int>(depth) : 0;
}

}  // namespace

bool PlanOfLevel(int level, const std::string& levelsText, LevelPlan& plan) {
    if (level == kCustomLevel) {
        plan = LevelPlan{ai_Chess::kMaxSearchDepth, 0, ai_Chess::SearchStyle::kStrong};
        return true;
    }
    if (level < 1 || level > kTopLevel) return false;
    const int depth = LevelDepth(levelsText, level);
    if (depth == 0) return false;
    // The top level's stored depth is the classic search's horizon; the strong
    // search is bounded by its second alone.
    if (level == kTopLevel) {
        plan = LevelPlan{ai_Chess::kMaxSearchDepth, kLevelThinkMs, ai_Chess::SearchStyle::kStrong};
    } else {
        plan = LevelPlan{depth, kLevelThinkMs, ai_Chess::SearchStyle::kClassic};
    }
    return true;
}

std::string ReadLevelsFile() {
    const std::string dir = util::GetResourcesDir();
    std::ifstream in((dir.empty() ? std::string() : dir + "/") + "original.xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
