// datamanager::CDataManager: the one owner of what the game keeps between runs apart
// from saved games, and the face every screen reaches it by. Its parts: the settings
// file "ZERoduzConfig.xml" (Settings, read and written by SettingsFile), the puzzle
// database "chess.db" with the challenge progress (ProgressStore), the messages about
// stored data (Notices); kept here: the strength table "original.xml", the answers the
// board asks (strengths, sides, game type), the path of the offline game's temporary
// record and what a session remembers without storing it.
// Everything runs on the main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Data/ChallengeView.h"
#include "Data/Notices.h"
#include "Data/ProgressStore.h"
#include "Data/Settings.h"
#include "Data/SettingsFile.h"

namespace pgn {
class PGNFile;
}

namespace datamanager {

constexpr int kFixedLevelCount = 9;
// The custom level ("自定义") thinks this many seconds a move, searching as
// deep as the engine goes; a stored value outside the range reads back clamped.
constexpr int kMinCustomSeconds = 1;
constexpr int kMaxCustomSeconds = 60;
constexpr int kCustomLevelDepth = 64;
// Every fixed level thinks one second a move.
constexpr int kLevelThinkMs = 1000;

// What the board hands the engine for a level: its depth limit, its think time,
// and whether it takes the strong search (the top and the custom level: as deep
// as the engine goes in the time) or the classic one.
struct EngineStrength {
    int depth = 0;
    int thinkMs = 0;
    bool strong = false;
};

// Which kind of screen is current; 3 is a game in which neither side is the computer.
enum emGameType : int {
    GAMETYPE_OFFLINE = 0,
    GAMETYPE_CHALLENGE_LIST = 1,
    GAMETYPE_CHALLENGE = 2,
    GAMETYPE_TWO_PLAYERS = 3
};

class CDataManager {
public:
    // The single instance, created and initialised on the first call. A first call whose
    // initialisation failed answers null; later calls answer the instance all the same.
    static CDataManager* ShareDataManager();
    static void Release();

    // ---- paths and files
    std::string GetRootDir() const { return m_rootDir; }
    std::string GetConfigPath() const { return m_configPath; }
    std::string GetTempOfflineChessManualPath() const { return m_tempOfflinePath; }
    static constexpr const char* kDatabaseName = ProgressStore::kDatabaseName;
    // Writes the whole document to the settings file; false when the write failed.
    bool UpdateToFile();
    // Opens the player's copy of the puzzle database (never through a symbolic link).
    bool OpenDB() { return m_progress.Open(); }
    bool CloseDB() { return m_progress.Close(); }
    // Copies the packaged database into the writable directory.
    bool InitDB() { return m_progress.Install(); }

    // ---- messages for the player about the stored data (Notices)
    void PostNotice(const std::string& text) { m_notices.Post(text); }
    bool TakeNotice(std::string& text) { return m_notices.Take(text); }
    using StoredData = datamanager::StoredData;
    void NoteSave(StoredData what, bool saved) { m_notices.NoteSave(what, saved); }

    // ---- offline game (memory and document only; the caller saves)
    const OfflineSetting& GetOfflineSetting() const { return m_settings.offline; }
    void SetOfflineFlip(bool flip);
    void SetRedPlayer(bool isComputer);
    void SetBlackPlayer(bool isComputer);
    void SetAILevel(EmAILevel level);
    void SetTipsLevel(EmAILevel level);
    void SetComity(EmOfflineComity comity);
    // The custom levels' seconds. which: 0 offline computer, 1 offline hints,
    // 2 challenge hints; others change nothing (and read 0). Values are clamped
    // into kMinCustomSeconds..kMaxCustomSeconds.
    void SetComlevel(int which, int value);
    int GetComlevel(int which) const;
    void SetChallengeAITips(EmAILevel level);
    int GetChallengeAITips() const { return m_settings.challengeTips; }
    void SetChallengeBlack(bool isComputer);
    bool GetChallengeBlack() const { return m_settings.challengeBlack; }

    // ---- strengths and sides for the board controller
    int GetDepth(EmAILevel level) const;
    // The offline computer's strength, and the hints' in the current game type
    // (none, all 0, in a type without hints); the depths alone as the names say.
    EngineStrength GetAIStrength() const;
    EngineStrength GetTipsStrength() const;
    int GetAIDepth() const { return GetAIStrength().depth; }
    int GetTipsDepth() const { return GetTipsStrength().depth; }
    bool IsChangeAI() const;
    void GetCurrentChessUser(bool& redIsComputer, bool& blackIsComputer) const;
    void SetCurrentType(emGameType type) { m_gameType = type; }
    emGameType GetCurrentGameType() const { return m_gameType; }
    const std::string& GetServerHost() const { return m_serverHost; }
    const std::string& GetClientVersion() const { return m_clientVersion; }

    // ---- settings saved at once
    bool SetGameSettingIsFace(bool isFace);
    bool SetGameSettingIsAllow(bool isAllow);
    bool SetChessSpeedType(EnumSpeed type);
    bool SetChessSpeedNum(float seconds);
    GameSettingVO GetGameSettingVO() const { return m_settings.gameSetting; }
    bool SetInitChessSente(int value);
    bool SetInitChessRedPlayer(int value);
    bool SetInitChessBlackPlayer(int value);
    InitChessVO GetInitChessVO() const { return m_settings.initChess; }
    int SetChallgePos(int collection, int pos, int selectId);
    ChallengePosVO GetChallgePosVO() const { return m_settings.challengePos; }

    // ---- sound and style: the settings screens change these, then save the group
    static constexpr int kClickSoundCount = datamanager::kClickSoundCount;
    static const char* ClickSoundFile(int index) { return datamanager::ClickSoundFile(index); }
    const std::string& GetClickSound() const { return m_settings.sound.clickSound; }
    void SetClickSound(const std::string& file) { m_settings.sound.SetClickSound(file); }
    int GetClickSoundIndex() const { return m_settings.sound.clickSoundIndex; }
    void SetClickSoundIndex(int index) { m_settings.sound.SetClickSoundIndex(index); }
    float GetVolume() const { return m_settings.sound.volume; }
    void SetVolume(float volume) { m_settings.sound.SetVolume(volume); }
    float GetVolumeX() const { return m_settings.sound.volumeX; }
    void SetVolumeX(float knob) { m_settings.sound.volumeX = knob; }
    bool GetSilent() const { return m_settings.sound.silent; }
    void SetSilent(bool silent) { m_settings.sound.silent = silent; }
    bool SaveVoiceSettings();
    unsigned char GetBrightNess() const { return m_settings.brightness; }
    int GetChessesStyle() const { return m_settings.chessesStyle; }
    void SetChessesStyle(int style) { m_settings.chessesStyle = style; }
    int GetChessboardStyle() const { return m_settings.chessboardStyle; }
    void SetChessboardStyle(int style) { m_settings.chessboardStyle = style; }
    bool saveInterfaceSetting();
    // ---- external engines and their roles (引擎管理): changed whole, then saved
    const datamanager::EngineRoles& GetEngineRoles() const { return m_settings.engineRoles; }
    bool SaveEngineRoles(const datamanager::EngineRoles& roles);
    // The three clock presets (minutes, seconds).
    int GetGameTimeMinute(int index) const {
        return (index >= 0 && index < 3) ? m_settings.gameTime[index][0] : 0;
    }
    int GetGameTimeSecond(int index) const {
        return (index >= 0 && index < 3) ? m_settings.gameTime[index][1] : 0;
    }
    bool GetOnlineDefault() const { return m_settings.onlineDefault; }
    bool GetAutoSave() const { return m_settings.autoSave; }

    // ---- shell
    bool getIsFirstEnterMain() const { return m_firstEnterMain; }
    void SetIsFirstEnterMain(bool first) { m_firstEnterMain = first; }
    bool canBackCall() const { return false; }
    void SetChessPgn(pgn::PGNFile* record) { m_chessPgn = record; }
    pgn::PGNFile* GetChessPgn() const { return m_chessPgn; }

    // ---- challenge catalogue and progress (ProgressStore, the level to come back to in
    // the settings)
    std::string GetChessManualFEN(int collection, int level) {
        return m_progress.LevelFEN(collection, level);
    }
    bool GetChallengeInfo(int collection, std::vector<TagChallengeView>& rows) {
        return m_progress.LoadLevels(collection, rows);
    }
    bool GetChallengeInfo(int collection) { return m_progress.LoadCurrentList(collection); }
    std::vector<TagChallengeView>& GetCurrentChallegeView() { return m_progress.CurrentList(); }
    void SetCurrentChallenge(int collection) { m_progress.SetCurrentCollection(collection); }
    int SetCurrentChallenge(int collection, int level, int count);
    void GetCurrentChallenge(int& collection, int& level) const;
    int SetNextLevel(int collection, int level, int count);
    int SetChallengeSucceed();
    // The same; the arguments are not used (the current collection and level count).
    int SetChallengeSucceed(int /*collection*/, int /*level*/) { return SetChallengeSucceed(); }
    void RestCurrentChallengeInfo();
    // The way back from a level to its list (memory only): the row touched to open the
    // level and the list's vertical offset at that moment.
    void SetChallengeTouchedRow(int row) { m_challengeTouchedRow = row; }
    int GetChallengeTouchedRow() const { return m_challengeTouchedRow; }
    void SetChallengeListOffset(float offset) { m_challengeListOffset = offset; }
    float GetChallengeListOffset() const { return m_challengeListOffset; }
    // Maintenance import used when the puzzle database is prepared, never by a screen: adds
    // every <chess ID fen title level flag/> of the asset "LEVEL3.XML" to the third
    // collection's table, in document order. Stops at the first element lacking one of
    // the five attributes or whose row cannot be stored; true when every element was added.
    bool Test() { return m_progress.ImportLevels(); }

    static CDataManager* m_pDataManager;

private:
    CDataManager();
    ~CDataManager();
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    bool InitDoc();
    bool InitOriginal();
    bool ConfigFileExists();
    void RemoveStaleFiles();
    bool RebuildConfig();
    void KeepLevelPointersWithin();
    bool KeepRowWithin(int collection, int rows);
    // Stores one collection's list position in memory and in the document (no save).
    void StoreChallengePos(int collection, int pos, int selectId);
    std::array<int*, 2> ChallengePosFields(int collection);
    // A setting changed in memory and in the document when it differs (no save).
    template <class T>
    void Change(T& field, T value);
    // A setting stored, its attribute added when missing, and the file saved.
    template <class T>
    bool PutAndSave(T& field, T value);
    // A level's strength; a custom level reads the custom value `customIndex`.
    EngineStrength StrengthOf(int level, int customIndex) const;

    std::string m_rootDir;
    std::string m_configPath;
    std::string m_tempOfflinePath;
    Settings m_settings;
    SettingsFile m_file;
    Notices m_notices;
    ProgressStore m_progress;

    std::string m_serverHost;
    std::string m_clientVersion;
    int m_strength[kFixedLevelCount] = {};

    emGameType m_gameType = GAMETYPE_OFFLINE;
    int m_challengeTouchedRow = 0;
    float m_challengeListOffset = 0;
    bool m_firstEnterMain = true;
    pgn::PGNFile* m_chessPgn = nullptr;
};

}  // namespace datamanager
