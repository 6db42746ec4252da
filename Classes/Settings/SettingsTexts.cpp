// Text tables of the settings screens.
#include "Settings/SettingsTexts.h"

namespace settings {

// Holds the captions and preset speeds that the settings screens look up by index, so the order
// within a table matters as much as its texts.
const float kPresetSpeedSeconds[3] = {5.0f, 8.0f, 15.0f};

}  // namespace settings

const char* const pSystemSetText[4] = {"声音设置", "游戏设置", "界面设置", "引擎管理"};
const char* const pChrSUlabels[3] = {"静音模式：", "按键声音：", "音量："};
// Index 0 is silent mode switched on, matching state 0 of the sound panel's toggle.
const char* const pChrSeles[2] = {"开启", "关闭"};
const char* const pKeyVoiceSels[settings::kClickSoundCount] = {"声音1", "声音2", "声音3", "声音4", "关闭"};
const char* const titles[3] = {"对方棋子：", "悔棋提示：", "打谱速度："};
const char* const pChrFace[2] = {"相同方向", "相反方向"};
const char* const pChrAllow[2] = {"允许", "禁止"};
// The speeds end at index 3; entry 4 is the unit for seconds.
const char* const pChrSpeed[5] = {"较快", "适中", "较慢", "自定义", "秒"};
const char* const pChrInterfaceLabel[2] = {"棋子风格：", "棋盘风格："};
const char* const pChessStyle[settings::kChessStyleCount] = {"棋子1", "棋子2", "棋子3", "棋子4", "棋子5"};
const char* const pBoardStyle[settings::kBoardStyleCount] = {"棋盘1", "棋盘2", "棋盘3", "棋盘4"};
