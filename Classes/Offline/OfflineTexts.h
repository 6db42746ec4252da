// The texts of the offline game's screens and dialogs, in UTF-8 as the labels draw
// them: handicaps, row captions, the pop-up menu's items (the players' and levels'
// names are the records', in Game/PlayerNames.h).
#pragma once

namespace offline {

constexpr int kComityCount = 5;
constexpr int kMenuItemCount = 8;

}  // namespace offline

// Handicaps by setting.
extern const char* const pChrRedLet[offline::kComityCount];
// Row captions of the new-game and the opponent-settings dialogs.
extern const char* const pChrGamelabel[4];
extern const char* const pChrSUlabel[4];
// The challenge hint list: levels 6 to 9.
extern const char* const pComLevel[4];
// The pop-up menu: pictures and captions by tag.
extern const char* const pMenuImg[offline::kMenuItemCount];
extern const char* const pTextMenu[offline::kMenuItemCount];
