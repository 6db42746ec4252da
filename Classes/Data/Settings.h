// datamanager::Settings: every value the settings file "ZERoduzConfig.xml" keeps, typed,
// with the defaults a new file is written with, and the stored enumerations.
// SettingsFile reads and writes it; CDataManager hands it out group by group.
#pragma once

#include <string>
#include <vector>

namespace datamanager {

// Engine strength: 0-8 are the fixed levels (小白 ... 特级大师), 9 the custom one.
enum EmAILevel : int {
    AILEVEL_0 = 0,
    AILEVEL_1,
    AILEVEL_2,
    AILEVEL_3,
    AILEVEL_4,
    AILEVEL_5,
    AILEVEL_6,
    AILEVEL_7,
    AILEVEL_8,
    AILEVEL_CUSTOM = 9,
};

// Pieces Red gives up at the start of an offline game.
enum EmOfflineComity : int { COMITY_NONE = 0, COMITY_CANNON, COMITY_HORSE, COMITY_TWO_HORSES, COMITY_ROOK };

// Replay speed: 较快, 适中, 较慢, 自定义.
enum EnumSpeed : int { SPEED_FAST = 0, SPEED_MEDIUM, SPEED_SLOW, SPEED_CUSTOM };

struct OfflineSetting {
    bool redIsComputer = false;
    bool blackIsComputer = true;
    bool flip = false;
    int aiLevel = AILEVEL_3;
    int tipsLevel = AILEVEL_5;
    int comity = COMITY_NONE;
};

struct GameSettingVO {
    int speedType = SPEED_FAST;
    float speedNum = 3.0f;  // seconds per move
    bool isAllow = true;    // take-back prompt
    bool isFace = false;    // the opponent's pieces turned to face their player
};

struct ChallengePosVO {
    int pos1 = 1, selectId1 = 0;
    int pos2 = 1, selectId2 = 0;
    int pos3 = 1, selectId3 = 0;
};

struct InitChessVO {
    int sentePlayer = 0;
    int redPlayer = 0;
    int blackPlayer = 1;
};

// The click sound is one of the packaged ones, chosen by its index (0-3, 4 for none):
// the file name kept in the settings file is never opened as a path.
constexpr int kClickSoundCount = 5;
// "sound/click_btn1.ogg" ... "sound/click_btn4.ogg", "" for index 4; null outside 0-4.
const char* ClickSoundFile(int index);

struct SoundSettings {
    std::string clickSound = "sound/click_btn1.ogg";
    int clickSoundIndex = 0;
    float volume = 1.0f;
    float volumeX = 400.0f;  // the volume slider's knob
    bool silent = false;

    // 0-4; any other index changes nothing.
    void SetClickSoundIndex(int index);
    // One of the packaged click sounds (or "" for none); any other name changes nothing.
    void SetClickSound(const std::string& file);
    // Kept within 0.0-1.0 (anything else, a stored "nan" included, is brought inside).
    void SetVolume(float value);
};

// One puzzle collection's progress: the level to come back to and whether every level
// has been solved (challenge/classN value and isend).
struct CollectionProgress {
    int level = 1;
    bool finished = false;
};

constexpr int kSettingsCollections = 3;

// A strength option an engine offers (a skill level, an Elo limit) and its bounds.
struct StrengthRange {
    std::string name;
    int min = 0;
    int max = 0;
};

// An engine program the player added (引擎管理), as it introduced itself: its
// protocol is 0 UCI, 1 UCCI, 2 xboard; one of the strength options it offers may be set.
struct ExternalEngine {
    std::string path;
    int protocol = 0;
    std::string name;
    std::string strengthOption;  // "" for none set
    int strengthValue = 0;
    std::vector<StrengthRange> strengths;
};

// The engines and who does what: 0 is the built-in engine, N the list's Nth.
// An external engine thinks the custom level's seconds of its role.
struct EngineRoles {
    std::vector<ExternalEngine> engines;
    int opponent = 0;
    int hints = 0;
    int analysis = 0;
};

struct Settings {
    OfflineSetting offline;
    bool onlineDefault = true;
    bool autoSave = false;
    int challengeTips = AILEVEL_6;
    bool challengeBlack = true;
    CollectionProgress progress[kSettingsCollections];
    // The three clock presets (minutes, seconds).
    int gameTime[3][2] = {{20, 0}, {1, 0}, {0, 30}};
    // The custom levels' seconds: offline computer, offline hints, challenge hints.
    int customSeconds[3] = {60, 60, 60};
    GameSettingVO gameSetting;
    InitChessVO initChess;
    ChallengePosVO challengePos;
    SoundSettings sound;
    unsigned char brightness = 50;  // the dimming overlay's opacity
    int chessesStyle = 0;
    int chessboardStyle = 0;
    EngineRoles engineRoles;
};

}  // namespace datamanager
