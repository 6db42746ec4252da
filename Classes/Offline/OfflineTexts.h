// The texts of the offline game's screens and dialogs, in UTF-8 as the labels draw
// them: level names, handicaps, players, row captions, the pop-up menu's items.
#pragma once

#include <string>

namespace offline {

constexpr int kLevelCount = 10;  // 0..8 fixed, 9 custom
constexpr int kCustomLevel = 9;
constexpr int kComityCount = 5;
constexpr int kMenuItemCount = 8;

}  // namespace offline

// Strength names by level (the same list serves the settings dialog and the strength list).
extern const char* const pComputerLevel[offline::kLevelCount];
extern const char* const pComputerLV[offline::kLevelCount];
extern const char* const pChrComputerLevel[offline::kLevelCount];
// Handicaps by setting.
extern const char* const pChrRedLet[offline::kComityCount];
// Who plays a side: the computer or a person.
extern const char* const pChrSel[2];
extern const char* const pChrSele[2];
// Row captions of the new-game and the opponent-settings dialogs.
extern const char* const pChrGamelabel[4];
extern const char* const pChrSUlabel[4];
// Buttons of the custom-value dialog.
extern const char* const pChrMeTex[2];
// The challenge hint list: levels 6 to 9.
extern const char* const pComLevel[4];
// The pop-up menu: pictures and captions by tag.
extern const char* const pMenuImg[offline::kMenuItemCount];
extern const char* const pTextMenu[offline::kMenuItemCount];

namespace offline {

// "电脑(" + level name + ")" for a computer-played side, "棋手" for a person.
const char* PlayerText(bool computer);
std::string PlayerName(bool computer, int level);
// The level name, or for the custom level the custom value with " 秒".
std::string LevelText(int level, int customValue);

}  // namespace offline
