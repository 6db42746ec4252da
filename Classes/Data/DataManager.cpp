// CDataManager: start-up (strength table, settings file, database copy), the setters
// that keep the typed settings and the document together, the strength and side answers
// for the board, and the challenge progress across the database and the settings.
#include "Data/DataManager.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "Data/Xml.h"
#include "Platform/SafeFile.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {

constexpr const char* kConfigName = "ZERoduzConfig.xml";
constexpr const char* kTempRecordName = "TempZERoduz.pgn";
constexpr const char* kStrengthAsset = "original.xml";

}  // namespace

CDataManager* CDataManager::m_pDataManager = nullptr;

CDataManager* CDataManager::ShareDataManager() {
    if (m_pDataManager) return m_pDataManager;
    m_pDataManager = new CDataManager();
    return m_pDataManager->InitDoc() ? m_pDataManager : nullptr;
}

void CDataManager::Release() {
    delete m_pDataManager;
    m_pDataManager = nullptr;
}

CDataManager::CDataManager()
    : m_rootDir(util::GetWritableDir()),
      m_configPath(m_rootDir + kConfigName),
      m_tempOfflinePath(m_rootDir + kTempRecordName),
      m_progress(m_rootDir, m_notices) {}

CDataManager::~CDataManager() = default;

// Start-up: strength table, settings file (created when absent, set aside and rebuilt
// when unreadable), the database copy (made whenever it is missing, replaced when
// damaged), then the settings, the copy upgraded when the package's is newer, and last
// the settings' level pointers kept within the collections.
bool CDataManager::InitDoc() {
    // Without a data folder (no home folder to put it in) nothing is read or written:
    // a relative path would land wherever the game happened to be started.
    bool ok = !m_rootDir.empty() && InitOriginal();
    if (ok) {
        const bool configExists = ConfigFileExists();
        RemoveStaleFiles();
        if (!configExists) ok = RebuildConfig();
        const bool databaseReady = m_progress.Prepare();
        if (!databaseReady) ok = false;
        WriteLog("InitDoc");
        if (!m_file.Load(m_configPath) && !RebuildConfig()) ok = false;
        WriteLog("InitDoc ed");
        m_file.Read(m_settings);
        if (databaseReady) {
            m_progress.Upgrade();
            KeepLevelPointersWithin();
        }
    }
    srand48(static_cast<long>(std::time(nullptr)));
    return ok;
}

bool CDataManager::InitOriginal() {
    WriteLog("CDataManager::InitOriginal in");
    std::string bytes;
    if (!Tool::ReadFile(util::GetResourcesDir() + kStrengthAsset, bytes)) return false;
    std::vector<char> text(bytes.begin(), bytes.end());
    XmlDocument original;
    if (!ParseXml(original, text)) return false;
    WriteLog("CDataManager::InitOriginal read uesrdata");
    const XmlNode* root = original.first_node("xml");
    if (!root) return false;
    std::string host, client;
    int values[kFixedLevelCount];
    if (!ReadAttr(root->first_node("server"), "host", host)) return false;
    if (!ReadAttr(root->first_node("client"), "value", client)) return false;
    for (int level = 0; level < kFixedLevelCount; ++level) {
        const std::string name = "ai_level_" + std::to_string(level + 1);
        if (!ReadInt(root->first_node(name.c_str()), "value", values[level])) return false;
    }
    m_serverHost = host;
    m_clientVersion = client;
    std::copy(std::begin(values), std::end(values), m_strength);
    WriteLog("CDataManager::InitOriginal out");
    return true;
}

// A write stopped half-way (the game killed, the power cut) leaves its temporary file;
// the file it was writing is whole, old or new. The leftovers go at the next start, found
// by the temporary files' own name only: every other file here may be the player's.
void CDataManager::RemoveStaleFiles() {
    const int removed = platform::removeOwnTemporaryFiles(m_rootDir);
    if (removed > 0) WriteLog("removed %d temporary files of interrupted writes", removed);
}

bool CDataManager::ConfigFileExists() {
    const std::string dir = m_configPath.substr(0, m_configPath.rfind('/'));
    WriteLog("im caming %s", dir.c_str());
    util::MakeDirs(dir, 0700);
    return Tool::FileExists(m_configPath);
}

// A new file from the current values.
bool CDataManager::RebuildConfig() {
    WriteLog("CDataManager::InitLocalXml in");
    m_file.Create(m_settings);
    WriteLog("CDataManager::InitLocalXml TEST_PLAINTEXT");
    return UpdateToFile();
}

bool CDataManager::UpdateToFile() {
    const bool saved = m_file.Save(m_configPath);
    NoteSave(StoredData::kSettings, saved);
    return saved;
}

// ---- offline and challenge setters: memory and document, no save

template <class T>
void CDataManager::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    m_file.Update(m_settings, &field);
}

template <class T>
bool CDataManager::PutAndSave(T& field, T value) {
    field = value;
    m_file.Put(m_settings, &field);
    return UpdateToFile();
}

void CDataManager::SetOfflineFlip(bool flip) {
    Change(m_settings.offline.flip, flip);
}

void CDataManager::SetRedPlayer(bool isComputer) {
    Change(m_settings.offline.redIsComputer, isComputer);
}

void CDataManager::SetBlackPlayer(bool isComputer) {
    Change(m_settings.offline.blackIsComputer, isComputer);
}

void CDataManager::SetAILevel(EmAILevel level) {
    Change(m_settings.offline.aiLevel, static_cast<int>(level));
}

void CDataManager::SetTipsLevel(EmAILevel level) {
    Change(m_settings.offline.tipsLevel, static_cast<int>(level));
}

void CDataManager::SetComity(EmOfflineComity comity) {
    Change(m_settings.offline.comity, static_cast<int>(comity));
}

void CDataManager::SetComlevel(int which, int value) {
    if (which < 0 || which >= 3) return;
    Change(m_settings.customSeconds[which], std::clamp(value, kMinCustomSeconds, kMaxCustomSeconds));
}

int CDataManager::GetComlevel(int which) const {
    if (which < 0 || which >= 3) return 0;
    // The file keeps what it holds; only the value read is brought into range.
    return std::clamp(m_settings.customSeconds[which], kMinCustomSeconds, kMaxCustomSeconds);
}

void CDataManager::SetChallengeAITips(EmAILevel level) {
    Change(m_settings.challengeTips, static_cast<int>(level));
}

void CDataManager::SetChallengeBlack(bool isComputer) {
    Change(m_settings.challengeBlack, isComputer);
}

// ---- strengths and sides

int CDataManager::GetDepth(EmAILevel level) const {
    return (level >= 0 && level < kFixedLevelCount) ? m_strength[level] : 0;
}

EngineStrength CDataManager::StrengthOf(int level, int customIndex) const {
    if (level == AILEVEL_CUSTOM) return EngineStrength{kCustomLevelDepth, GetComlevel(customIndex) * 1000, true};
    // The top level's stored depth is the classic search's; the strong one is bounded by its second.
    if (level == AILEVEL_8) return EngineStrength{kCustomLevelDepth, kLevelThinkMs, true};
    return EngineStrength{GetDepth(static_cast<EmAILevel>(level)), kLevelThinkMs};
}

EngineStrength CDataManager::GetAIStrength() const {
    return StrengthOf(m_settings.offline.aiLevel, 0);
}

EngineStrength CDataManager::GetTipsStrength() const {
    switch (m_gameType) {
        case GAMETYPE_OFFLINE:
            return StrengthOf(m_settings.offline.tipsLevel, 1);
        case GAMETYPE_CHALLENGE_LIST:
        case GAMETYPE_CHALLENGE:
            return StrengthOf(m_settings.challengeTips, 2);
        default:
            return EngineStrength();
    }
}

bool CDataManager::IsChangeAI() const {
    switch (m_gameType) {
        case GAMETYPE_OFFLINE:
            return m_settings.offline.blackIsComputer;
        case GAMETYPE_CHALLENGE_LIST:
        case GAMETYPE_CHALLENGE:
            return m_settings.challengeBlack;
        default:
            return false;
    }
}

void CDataManager::GetCurrentChessUser(bool& redIsComputer, bool& blackIsComputer) const {
    switch (m_gameType) {
        case GAMETYPE_OFFLINE:
            redIsComputer = m_settings.offline.redIsComputer;
            blackIsComputer = m_settings.offline.blackIsComputer;
            break;
        case GAMETYPE_CHALLENGE_LIST:
        case GAMETYPE_CHALLENGE:
            redIsComputer = false;
            blackIsComputer = m_settings.challengeBlack;
            break;
        case GAMETYPE_TWO_PLAYERS:
            redIsComputer = blackIsComputer = false;
            break;
    }
}

// ---- settings saved at once

bool CDataManager::SetGameSettingIsFace(bool isFace) {
    return PutAndSave(m_settings.gameSetting.isFace, isFace);
}

bool CDataManager::SetGameSettingIsAllow(bool isAllow) {
    return PutAndSave(m_settings.gameSetting.isAllow, isAllow);
}

bool CDataManager::SetChessSpeedType(EnumSpeed type) {
    return PutAndSave(m_settings.gameSetting.speedType, static_cast<int>(type));
}

bool CDataManager::SetChessSpeedNum(float seconds) {
    return PutAndSave(m_settings.gameSetting.speedNum, seconds);
}

bool CDataManager::SetInitChessSente(int value) {
    m_settings.initChess.sentePlayer = value;
    m_file.Update(m_settings, &m_settings.initChess.sentePlayer);
    return UpdateToFile();
}

bool CDataManager::SetInitChessRedPlayer(int value) {
    m_settings.initChess.redPlayer = value;
    m_file.Update(m_settings, &m_settings.initChess.redPlayer);
    return UpdateToFile();
}

bool CDataManager::SetInitChessBlackPlayer(int value) {
    m_settings.initChess.blackPlayer = value;
    m_file.Update(m_settings, &m_settings.initChess.blackPlayer);
    return UpdateToFile();
}

int CDataManager::SetChallgePos(int collection, int pos, int selectId) {
    if (collection < 0 || collection >= 3) return 0;
    StoreChallengePos(collection, pos, selectId);
    return UpdateToFile() ? 1 : 0;
}

void CDataManager::StoreChallengePos(int collection, int pos, int selectId) {
    const std::array<int*, 2> fields = ChallengePosFields(collection);
    *fields[0] = pos;
    *fields[1] = selectId;
    m_file.Update(m_settings, fields[0]);
    m_file.Update(m_settings, fields[1]);
}

std::array<int*, 2> CDataManager::ChallengePosFields(int collection) {
    ChallengePosVO& positions = m_settings.challengePos;
    switch (collection) {
        case 0:
            return {&positions.pos1, &positions.selectId1};
        case 1:
            return {&positions.pos2, &positions.selectId2};
        default:
            return {&positions.pos3, &positions.selectId3};
    }
}

bool CDataManager::SaveVoiceSettings() {
    m_file.PutSound(m_settings);
    return UpdateToFile();
}

bool CDataManager::saveInterfaceSetting() {
    m_file.PutStyle(m_settings);
    return UpdateToFile();
}

bool CDataManager::SaveEngineRoles(const datamanager::EngineRoles& roles) {
    m_settings.engineRoles = roles;
    m_file.PutEngines(m_settings);
    return UpdateToFile();
}

// ---- challenge progress

int CDataManager::SetCurrentChallenge(int collection, int level, int count) {
    m_progress.SetCurrentCollection(collection);
    m_progress.SetCurrentLevel(level);
    return SetNextLevel(collection, level, count);
}

void CDataManager::GetCurrentChallenge(int& collection, int& level) const {
    collection = m_progress.CurrentCollection();
    level = m_progress.CurrentLevel();
}

// Records the level to come back to; past the last level the collection is finished.
int CDataManager::SetNextLevel(int collection, int level, int count) {
    if (collection < 0 || collection >= kSettingsCollections) return 0;
    CollectionProgress& progress = m_settings.progress[collection];
    if (level <= count) progress.level = level;
    progress.finished = level > count;
    const bool present = m_file.Update(m_settings, &progress.finished);
    if (level <= count) m_file.Update(m_settings, &progress.level);
    if (!present) return 0;
    return UpdateToFile() ? 1 : 0;
}

// 1 when the level was marked solved in the database and the progress was saved, else 0.
int CDataManager::SetChallengeSucceed() {
    int maxLevel = 0;
    const bool stored = m_progress.MarkCurrentSolved(maxLevel);
    NoteSave(StoredData::kProgress, stored);
    if (!stored) return 0;
    return SetNextLevel(m_progress.CurrentCollection(), m_progress.CurrentLevel() + 1, maxLevel);
}

// Clears the solved marks the cached list shows, all in one transaction: the database
// keeps either every mark or none of them, and the list shows what it keeps. The record
// goes back to level 1 in memory and reaches the file with the next save.
void CDataManager::RestCurrentChallengeInfo() {
    m_progress.SetCurrentLevel(1);
    const int collection = m_progress.CurrentCollection();
    if (collection < 0 || collection >= kSettingsCollections) return;
    m_settings.progress[collection].level = 1;
    if (!m_file.Update(m_settings, &m_settings.progress[collection].level)) return;
    NoteSave(StoredData::kProgress, m_progress.ClearCurrentMarks());
}

// Every level the settings point at is one the database holds. A kill between an
// upgrade of the database and the save of the settings (or a file edited by hand) can
// leave a pointer past the end of its collection, so this runs at every start, after any
// upgrade: the level to come back to lies in 1..n, the browser's row in 0..n-1.
void CDataManager::KeepLevelPointersWithin() {
    int levels[kSettingsCollections] = {};
    if (!m_progress.LevelCounts(levels)) return;
    bool changed = false;
    for (int c = 0; c < kSettingsCollections; ++c) {
        if (levels[c] == 0) continue;  // nothing to point at: never opened, nothing to mend
        int& level = m_settings.progress[c].level;
        const int kept = std::clamp(level, 1, levels[c]);
        if (kept != level) {
            level = kept;
            changed = m_file.Update(m_settings, &level) || changed;
        }
        changed = KeepRowWithin(c, levels[c]) || changed;
    }
    if (changed) UpdateToFile();
}

// The browser row stored for a collection stays one of its rows; a row that is not
// brings the list back to its top (its scroll offset meant that row).
bool CDataManager::KeepRowWithin(int collection, int rows) {
    const int selectId = *ChallengePosFields(collection)[1];
    const int kept = std::max(0, std::min(selectId, rows - 1));
    if (kept == selectId) return false;
    StoreChallengePos(collection, 1, kept);
    return true;
}

}  // namespace datamanager
