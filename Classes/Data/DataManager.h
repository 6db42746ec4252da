// datamanager::CDataManager: the one owner of what the game keeps between runs apart
// from saved games - the settings document "ZERoduzConfig.xml" (held in memory, written
// back whole), the strength table "original.xml", the puzzle database "chess.db" with the
// challenge progress, and the path of the offline game's temporary record.
// Everything runs on the main thread.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Data/ChallengeView.h"

struct sqlite3;
namespace pgn {
class PGNFile;
}
namespace rapidxml {
template <class Ch>
class xml_document;
template <class Ch>
class xml_node;
}  // namespace rapidxml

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
constexpr int kFixedLevelCount = 9;
// The custom level ("自定义") thinks this many seconds a move, searching as
// deep as the engine goes; a stored value outside the range reads back clamped.
constexpr int kMinCustomSeconds = 1;
constexpr int kMaxCustomSeconds = 60;
constexpr int kCustomLevelDepth = 64;
// Every fixed level thinks one second a move.
constexpr int kLevelThinkMs = 1000;

// What the board hands the engine for a level: its depth limit and its think time.
struct EngineStrength {
    int depth = 0;
    int thinkMs = 0;
};

// Pieces Red gives up at the start of an offline game.
enum EmOfflineComity : int { COMITY_NONE = 0, COMITY_CANNON, COMITY_HORSE, COMITY_TWO_HORSES, COMITY_ROOK };

// Replay speed: 较快, 适中, 较慢, 自定义.
enum EnumSpeed : int { SPEED_FAST = 0, SPEED_MEDIUM, SPEED_SLOW, SPEED_CUSTOM };

// Which kind of screen is current; 3 is a game in which neither side is the computer.
enum emGameType : int {
    GAMETYPE_OFFLINE = 0,
    GAMETYPE_CHALLENGE_LIST = 1,
    GAMETYPE_CHALLENGE = 2,
    GAMETYPE_TWO_PLAYERS = 3
};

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
    static constexpr const char* kDatabaseName = "chess.db";
    std::string GetDatabasePath() const { return m_rootDir + kDatabaseName; }
    // Writes the whole document to the settings file; false when the write failed.
    bool UpdateToFile();
    // Opens the player's copy of the puzzle database (never through a symbolic link).
    bool OpenDB();
    bool CloseDB();
    // Copies the packaged database into the writable directory.
    bool InitDB();

    // ---- messages for the player about the stored data (a damaged file replaced, a
    // save that failed), UTF-8, in the order they arose; the shell shows them as prompts.
    void PostNotice(const std::string& text) { m_notices.push_back(text); }
    // The oldest message not yet taken; false when there is none.
    bool TakeNotice(std::string& text);
    // What a save stores.
    enum class StoredData { kGameRecord, kSettings, kProgress };
    // Notes how a save went. The player is told of the first failure ("无法保存……" with
    // what), and of a later one only after a save of the same data has succeeded.
    void NoteSave(StoredData what, bool saved);

    // ---- offline game (memory and document only; the caller saves)
    const OfflineSetting& GetOfflineSetting() const { return m_offline; }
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
    int GetChallengeAITips() const { return m_challengeTips; }
    void SetChallengeBlack(bool isComputer);
    bool GetChallengeBlack() const { return m_challengeBlack; }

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
    GameSettingVO GetGameSettingVO() const { return m_gameSetting; }
    bool SetInitChessSente(int value);
    bool SetInitChessRedPlayer(int value);
    bool SetInitChessBlackPlayer(int value);
    InitChessVO GetInitChessVO() const { return m_initChess; }
    int SetChallgePos(int collection, int pos, int selectId);
    ChallengePosVO GetChallgePosVO() const { return m_challengePos; }

    // ---- sound and style: the settings screens change these, then save the group
    // The click sound is one of the packaged ones, chosen by its index (0-3, 4 for none):
    // the file name kept in the settings file is never opened as a path.
    static constexpr int kClickSoundCount = 5;
    // "sound/click_btn1.ogg" ... "sound/click_btn4.ogg", "" for index 4; null outside 0-4.
    static const char* ClickSoundFile(int index);
    const std::string& GetClickSound() const { return m_clickSound; }
    // One of the packaged click sounds (or "" for none); any other name changes nothing.
    void SetClickSound(const std::string& file);
    int GetClickSoundIndex() const { return m_clickSoundIndex; }
    // 0-4; any other index changes nothing.
    void SetClickSoundIndex(int index);
    float GetVolume() const { return m_volume; }
    // Kept within 0.0-1.0 (anything else, a stored "nan" included, is brought inside).
    void SetVolume(float volume);
    float GetVolumeX() const { return m_volumeX; }
    void SetVolumeX(float knob) { m_volumeX = knob; }
    bool GetSilent() const { return m_silent; }
    void SetSilent(bool silent) { m_silent = silent; }
    bool SaveVoiceSettings();
    unsigned char GetBrightNess() const { return m_brightness; }
    void SetBrightNess(int opacity) { m_brightness = static_cast<unsigned char>(opacity & 0xFF); }
    int GetChessesStyle() const { return m_chessesStyle; }
    void SetChessesStyle(int style) { m_chessesStyle = style; }
    int GetChessboardStyle() const { return m_chessboardStyle; }
    void SetChessboardStyle(int style) { m_chessboardStyle = style; }
    bool saveInterfaceSetting();
    // The three clock presets (minutes, seconds).
    int GetGameTimeMinute(int index) const { return (index >= 0 && index < 3) ? m_gameTime[index][0] : 0; }
    int GetGameTimeSecond(int index) const { return (index >= 0 && index < 3) ? m_gameTime[index][1] : 0; }
    bool GetOnlineDefault() const { return m_onlineDefault; }
    bool GetAutoSave() const { return m_autoSave; }

    // ---- shell
    bool getIsFirstEnterMain() const { return m_firstEnterMain; }
    void SetIsFirstEnterMain(bool first) { m_firstEnterMain = first; }
    bool canBackCall() const { return false; }
    void SetChessPgn(pgn::PGNFile* record) { m_chessPgn = record; }
    pgn::PGNFile* GetChessPgn() const { return m_chessPgn; }

    // ---- challenge catalogue and progress
    std::string GetChessManualFEN(int collection, int level);
    bool GetChallengeInfo(int collection, std::vector<TagChallengeView>& rows);
    bool GetChallengeInfo(int collection);
    std::vector<TagChallengeView>& GetCurrentChallegeView() { return m_challengeView; }
    void SetCurrentChallenge(int collection);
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
    bool Test();

    static CDataManager* m_pDataManager;

private:
    using XmlDocument = rapidxml::xml_document<char>;
    using XmlNode = rapidxml::xml_node<char>;

    CDataManager();
    ~CDataManager();
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;

    static bool ParseXml(XmlDocument& document, std::vector<char>& text);
    static void EndTextsAtZero(XmlNode& root);
    bool InitDoc();
    bool InitOriginal();
    bool ConfigFileExists();
    void RemoveStaleFiles();
    bool InitLocalXml();
    bool FillDocument();
    bool PrepareDB();
    bool InstallPackagedDB();
    bool ReadPackagedDB(std::string& bytes) const;
    // Puts the bytes in place of the player's copy (atomically), dropping its journals.
    bool InstallDB(const std::string& bytes);
    void UpgradeDB();
    void KeepLevelPointersWithin();
    bool KeepRowWithin(int collection, int rows);
    // Stores one collection's list position in memory and in the document (no save).
    void StoreChallengePos(int collection, int pos, int selectId);
    std::array<int*, 2> ChallengePosFields(int collection);
    bool ReadXml();
    bool RebuildConfig();
    bool ReadLoaclData();
    bool SaveDoc(const std::string& path, XmlDocument& document);

    XmlNode* Root() const;
    XmlNode* Element(const char* name) const;
    XmlNode* AppendElement(XmlNode* parent, const char* name);
    void SetAttr(XmlNode* node, const char* name, const std::string& value, bool addIfMissing);
    void UpdateAttr(const char* element, const char* attribute, const std::string& value);
    XmlNode* ClassEntry(int collection) const;
    // A level's strength; a custom level reads the custom value `customIndex`.
    EngineStrength StrengthOf(int level, int customIndex) const;

    std::unique_ptr<XmlDocument> m_document;
    std::vector<char> m_documentText;  // the parsed text the document points into
    std::string m_rootDir;
    std::string m_configPath;
    std::string m_tempOfflinePath;

    std::string m_serverHost;
    std::string m_clientVersion;
    int m_strength[kFixedLevelCount] = {};

    sqlite3* m_db = nullptr;
    std::vector<std::string> m_notices;
    bool m_saveFailing[3] = {false, false, false};  // by StoredData

    OfflineSetting m_offline;
    bool m_onlineDefault = true;
    bool m_autoSave = false;
    int m_gameTime[3][2] = {{20, 0}, {1, 0}, {0, 30}};
    int m_customStrength[3] = {60, 60, 60};

    int m_currentCollection = 0;
    int m_currentLevel = 1;
    int m_challengeTips = AILEVEL_6;
    bool m_challengeBlack = true;
    std::vector<TagChallengeView> m_challengeView;
    int m_challengeTouchedRow = 0;
    float m_challengeListOffset = 0;

    emGameType m_gameType = GAMETYPE_OFFLINE;
    GameSettingVO m_gameSetting;
    InitChessVO m_initChess;
    ChallengePosVO m_challengePos;

    std::string m_clickSound = "sound/click_btn1.ogg";
    int m_clickSoundIndex = 0;
    float m_volume = 1.0f;
    float m_volumeX = 400.0f;
    bool m_silent = false;
    unsigned char m_brightness = 50;
    int m_chessesStyle = 0;
    int m_chessboardStyle = 0;
    bool m_firstEnterMain = true;
    pgn::PGNFile* m_chessPgn = nullptr;
};

}  // namespace datamanager
