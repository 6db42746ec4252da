// How game records and screens name the players and the computer's levels, in UTF-8
// as the labels draw them: "棋手" for a person, "电脑(" + level name + ")" for the
// computer. A loaded record's players are recognised by the same names.
#pragma once

#include <string>

namespace record {

constexpr int kLevelCount = 10;  // 0..8 fixed, 9 custom
constexpr int kCustomLevel = 9;

}  // namespace record

// Strength names by level (the same list serves the settings dialog and the strength list).
extern const char* const pComputerLevel[record::kLevelCount];

namespace record {

// "电脑" for a computer-played side, "棋手" for a person.
const char* PlayerText(bool computer);
// "电脑(" + level name + ")" for a computer-played side, "棋手" for a person.
std::string PlayerName(bool computer, int level);
// The level name, or for the custom level the custom value with " 秒".
std::string LevelText(int level, int customValue);

}  // namespace record
