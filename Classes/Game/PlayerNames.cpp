// The names of the players and of the computer's levels.
#include "Game/PlayerNames.h"

// Turns a side or a strength level into its UTF-8 text, with one table of level names behind both
// the computer's player name and the level's own text.
const char* const pComputerLevel[record::kLevelCount] = {"小白", "菜鸟", "新手", "入门",     "初级",
                                                         "中级", "高级", "大师", "特级大师", "自定义"};

namespace record {

namespace {

const char* const kPlayerTexts[2] = {"电脑", "棋手"};

}  // namespace

const char* PlayerText(bool computer) {
    return computer ? kPlayerTexts[0] : kPlayerTexts[1];
}

std::string PlayerName(bool computer, int level) {
    if (!computer) return kPlayerTexts[1];
    // A level outside 0..9 falls back to entry 0, so the table is never read past its ends: 12
    // gives 电脑(小白).
    const int index = (level >= 0 && level < kLevelCount) ? level : 0;
    return std::string("电脑(") + pComputerLevel[index] + ")";
}

std::string LevelText(int level, int customValue) {
    if (level == kCustomLevel) return std::to_string(customValue) + " 秒";
    return pComputerLevel[(level >= 0 && level < kLevelCount) ? level : 0];
}

}  // namespace record
