// The texts and value tables of the settings screens, in UTF-8 as the labels draw
// them: the hub's entries, the rows and values of the sound, game-option and style
// panels and the replay speeds.
#pragma once

#include "Data/DataManager.h"

namespace settings {

// Four click sounds and 关闭, as the data manager keeps them.
constexpr int kClickSoundCount = datamanager::CDataManager::kClickSoundCount;
constexpr int kChessStyleCount = 5;
constexpr int kBoardStyleCount = 4;
constexpr int kSpeedCount = 4;  // 较快, 适中, 较慢, 自定义

// Seconds per move of the preset replay speeds 0..2.
extern const float kPresetSpeedSeconds[3];
// The custom replay speed is kept within these bounds.
constexpr float kMinCustomSpeed = 0.1f;
constexpr float kMaxCustomSpeed = 99.0f;

}  // namespace settings

// Hub entries.
extern const char* const pSystemSetText[4];
// Sound panel: row captions, silent-mode values, click sounds.
extern const char* const pChrSUlabels[3];
extern const char* const pChrSeles[2];
extern const char* const pKeyVoiceSels[settings::kClickSoundCount];
// Game-option panel: row captions, piece direction, take-back prompt, replay speeds.
extern const char* const titles[3];
extern const char* const pChrFace[2];
extern const char* const pChrAllow[2];
extern const char* const pChrSpeed[5];
// Style panel: row captions, piece styles, board styles.
extern const char* const pChrInterfaceLabel[2];
extern const char* const pChessStyle[settings::kChessStyleCount];
extern const char* const pBoardStyle[settings::kBoardStyleCount];
