// CDataManager: start-up (strength table, settings file, database copy), reading and
// writing the settings document, and the strength and side answers for the board.
#include "Data/DataManager.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include "Data/ChallengeDb.h"
#include "Platform/SafeFile.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {

constexpr const char* kConfigName = "ZERoduzConfig.xml";
constexpr const char* kTempRecordName = "TempZERoduz.pgn";
constexpr const char* kStrengthAsset = "original.xml";
constexpr const char* kDatabaseAsset = "db/chess.db";
constexpr const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
constexpr const char* kFormatVersion = "20261222";
// The settings file holds a few dozen values (about 1.5 KB).
constexpr size_t kMaxConfigBytes = 256 * 1024;
constexpr const char* kProgressReplaced = "挑战进度无法读取，题库已重新安装";
constexpr const char* kProgressUnreadable = "挑战进度暂时无法读取";
constexpr const char* kCannotInstall = "题库无法安装，请检查存储空间；下次启动时再试";
// Element names of the per-collection entries; the index is the collection.
const char* const kClassNames[3] = {"class1", "class2", "class3"};
const char* const kTimeNames[3] = {"time1", "time2", "time3"};
const char* const kComLevelNames[3] = {"Offline_Level1", "Offline_Level2", "Challenge_Level"};

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

}  // namespace

// Parses text (kept alive by the caller) into document; parse errors are a false answer,
// and so is a text nested deeper than any of the game's files (rapidxml would recurse
// until the stack overflows).
bool CDataManager::ParseXml(XmlDocument& document, std::vector<char>& text) {
    text.push_back('\0');
    if (!platform::xmlNestingWithin(text.data(), text.size(), platform::kMaxXmlNesting)) {
        WriteLog("XML parse error: malformed or nested too deep");
        return false;
    }
    try {
        document.parse<0>(text.data());
    } catch (const rapidxml::parse_error& error) {
        WriteLog("XML parse error: %s", error.what());
        document.clear();
        return false;
    }
    EndTextsAtZero(document);
    return true;
}

// A character reference to zero ("&#0;", "&#;") puts a zero byte inside a name or value;
// printed back it would end the file early and lose every setting after it. The texts
// end there, as the C strings they are read as.
void CDataManager::EndTextsAtZero(XmlNode& root) {
    auto cut = [](auto* item) {
        item->name(item->name(), ::strnlen(item->name(), item->name_size()));
        item->value(item->value(), ::strnlen(item->value(), item->value_size()));
    };
    std::vector<XmlNode*> pending{&root};
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        cut(node);
        for (XmlAttribute* attribute = node->first_attribute(); attribute;
             attribute = attribute->next_attribute())
            cut(attribute);
        for (XmlNode* child = node->first_node(); child; child = child->next_sibling())
            pending.push_back(child);
    }
}

namespace {

// The next sibling that is an element; text between elements is skipped.
const XmlNode* NextElement(const XmlNode* node) {
    do {
        node = node->next_sibling();
    } while (node && node->type() != rapidxml::node_element);
    return node;
}

bool ReadAttr(const XmlNode* node, const char* name, std::string& out) {
    const XmlAttribute* attribute = node ? node->first_attribute(name) : nullptr;
    if (!attribute) return false;
    out.assign(attribute->value(), attribute->value_size());
    return true;
}

bool ReadInt(const XmlNode* node, const char* name, int& out) {
    std::string text;
    if (!ReadAttr(node, name, text)) return false;
    out = Tool::str2int(text);
    return true;
}

bool ReadBool(const XmlNode* node, const char* name, bool& out) {
    std::string text;
    if (!ReadAttr(node, name, text)) return false;
    out = Tool::str2bool(text);
    return true;
}

bool ReadFloat(const XmlNode* node, const char* name, float& out) {
    std::string text;
    if (!ReadAttr(node, name, text)) return false;
    out = Tool::str2float(text);
    return true;
}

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
    : m_document(std::make_unique<XmlDocument>()),
      m_rootDir(util::GetWritableDir()),
      m_configPath(m_rootDir + kConfigName),
      m_tempOfflinePath(m_rootDir + kTempRecordName) {}

CDataManager::~CDataManager() {
    CloseDB();
}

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
        if (!configExists) ok = InitLocalXml() && UpdateToFile();
        const bool databaseReady = PrepareDB();
        if (!databaseReady) ok = false;
        WriteLog("InitDoc");
        if (!ReadXml() && !RebuildConfig()) ok = false;
        WriteLog("InitDoc ed");
        if (!ReadLoaclData()) ok = false;
        if (databaseReady) {
            UpgradeDB();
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
    rapidxml::xml_document<char> original;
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

// Builds a fresh document from the current field values.
bool CDataManager::InitLocalXml() {
    WriteLog("CDataManager::InitLocalXml in");
    m_document->clear();
    m_documentText.clear();
    FillDocument();
    WriteLog("CDataManager::InitLocalXml TEST_PLAINTEXT");
    return true;
}

// Adds to the document every element and attribute of a new settings file that it
// lacks, with the current field values, in the order a new file has them (an empty
// document becomes a new file). Present values are left as they are. True when
// something was added.
bool CDataManager::FillDocument() {
    bool added = false;
    auto element = [&](XmlNode* parent, const char* name) {
        if (XmlNode* found = parent->first_node(name)) return found;
        added = true;
        return AppendElement(parent, name);
    };
    auto attr = [&](XmlNode* node, const char* name, const std::string& value) {
        if (node->first_attribute(name)) return;
        added = true;
        SetAttr(node, name, value, true);
    };
    XmlNode* root = element(m_document.get(), "xml");
    attr(element(root, "Version"), "Val", kFormatVersion);
    XmlNode* user = element(root, "userdata");
    attr(user, "user", "");
    attr(user, "chesspwd", "");
    attr(user, "guest", "true");

    XmlNode* offline = element(root, "offline");
    attr(offline, "flip", Tool::bool2str(m_offline.flip));
    attr(offline, "red", Tool::bool2str(m_offline.redIsComputer));
    attr(offline, "black", Tool::bool2str(m_offline.blackIsComputer));
    attr(offline, "ailevel", Tool::int2str(m_offline.aiLevel));
    attr(offline, "tipslevel", Tool::int2str(m_offline.tipsLevel));
    attr(offline, "comity", Tool::int2str(m_offline.comity));

    XmlNode* online = element(root, "online");
    attr(online, "OnlineDefault", Tool::bool2str(m_onlineDefault));
    attr(online, "AutoSava", Tool::bool2str(m_autoSave));

    XmlNode* challenge = element(root, "challenge");
    attr(challenge, "tips", Tool::int2str(m_challengeTips));
    attr(challenge, "black", Tool::bool2str(m_challengeBlack));
    for (const char* name : kClassNames) {
        XmlNode* entry = element(challenge, name);
        attr(entry, "value", "1");
        attr(entry, "isend", "false");
    }

    // The presets are read from whatever children GameTime has: a present element is kept.
    if (!root->first_node("GameTime")) {
        XmlNode* gameTime = element(root, "GameTime");
        for (int i = 0; i < 3; ++i) {
            XmlNode* preset = element(gameTime, kTimeNames[i]);
            attr(preset, "minute", Tool::int2str(m_gameTime[i][0]));
            attr(preset, "second", Tool::int2str(m_gameTime[i][1]));
        }
    }

    XmlNode* comLevel = element(root, "ComLevel");
    for (int i = 0; i < 3; ++i) attr(comLevel, kComLevelNames[i], Tool::int2str(m_customStrength[i]));

    XmlNode* gameSetting = element(root, "gamesetting");
    attr(gameSetting, "isallow", Tool::bool2str(m_gameSetting.isAllow));
    attr(gameSetting, "isface", Tool::bool2str(m_gameSetting.isFace));
    attr(gameSetting, "speedtype", Tool::int2str(m_gameSetting.speedType));
    attr(gameSetting, "speednum", Tool::float2str(m_gameSetting.speedNum));

    XmlNode* initChess = element(root, "initChess");
    attr(initChess, "sentePlayer", Tool::int2str(m_initChess.sentePlayer));
    attr(initChess, "redPlayer", Tool::int2str(m_initChess.redPlayer));
    attr(initChess, "blackPlayer", Tool::int2str(m_initChess.blackPlayer));

    XmlNode* challengePos = element(root, "challengePos");
    const int positions[6] = {m_challengePos.pos1,      m_challengePos.selectId1, m_challengePos.pos2,
                              m_challengePos.selectId2, m_challengePos.pos3,      m_challengePos.selectId3};
    const char* const posNames[6] = {"pos1", "selectId1", "pos2", "selectId2", "pos3", "selectId3"};
    for (int i = 0; i < 6; ++i) attr(challengePos, posNames[i], Tool::int2str(positions[i]));
    return added;
}

// A settings file that cannot be read (not a plain file, a link, larger than any settings
// file grows), cannot be parsed or has no root element is kept aside as
// ZERoduzConfig.xml.bad and counts as a failed read.
bool CDataManager::ReadXml() {
    std::string bytes;
    bool ok = platform::readRegularFile(m_configPath, bytes, kMaxConfigBytes, platform::FinalLink::kRefuse) ==
              platform::ReadResult::kRead;
    if (ok) {
        m_document->clear();
        m_documentText.assign(bytes.begin(), bytes.end());
        ok = ParseXml(*m_document, m_documentText) && Root() != nullptr;
    }
    if (!ok) {
        m_document->clear();
        m_documentText.clear();
        std::rename(m_configPath.c_str(), (m_configPath + ".bad").c_str());
    }
    return ok;
}

bool CDataManager::RebuildConfig() {
    return InitLocalXml() && UpdateToFile();
}

// Optional groups first, then the required ones. A value the file lacks keeps its
// default, and the document gets every missing element and attribute, so that the
// setters find them and the next save writes the whole file.
bool CDataManager::ReadLoaclData() {
    if (const XmlNode* voice = Element("VoiceSet")) {
        if (ReadFloat(voice, "Volume", m_volume)) SetVolume(m_volume);
        ReadFloat(voice, "VolumeX", m_volumeX);
        // The index names the sound; a file name is taken only when it is one of ours.
        int index = -1;
        std::string file;
        if (!ReadInt(voice, "click_btn_sound_idx", index) || !ClickSoundFile(index)) index = -1;
        if (index >= 0)
            SetClickSoundIndex(index);
        else if (ReadAttr(voice, "click_btn_sound", file))
            SetClickSound(file);
        ReadBool(voice, "slient", m_silent);
    }
    int brightness = m_brightness;
    if (ReadInt(Element("PicSet"), "BrightNess", brightness)) SetBrightNess(brightness);
    if (const XmlNode* style = Element("interfacesettitng")) {
        ReadInt(style, "chessesstyle", m_chessesStyle);
        ReadInt(style, "chessboardstyle", m_chessboardStyle);
    }

    bool complete = true;
    auto need = [&complete](bool found) { complete = complete && found; };
    const XmlNode* offline = Element("offline");
    need(ReadBool(offline, "flip", m_offline.flip));
    need(ReadBool(offline, "red", m_offline.redIsComputer));
    need(ReadBool(offline, "black", m_offline.blackIsComputer));
    need(ReadInt(offline, "ailevel", m_offline.aiLevel));
    need(ReadInt(offline, "tipslevel", m_offline.tipsLevel));
    need(ReadInt(offline, "comity", m_offline.comity));
    const XmlNode* online = Element("online");
    need(ReadBool(online, "OnlineDefault", m_onlineDefault));
    need(ReadBool(online, "AutoSava", m_autoSave));
    const XmlNode* challenge = Element("challenge");
    need(ReadInt(challenge, "tips", m_challengeTips));
    need(ReadBool(challenge, "black", m_challengeBlack));
    const XmlNode* gameSetting = Element("gamesetting");
    need(ReadBool(gameSetting, "isface", m_gameSetting.isFace));
    need(ReadBool(gameSetting, "isallow", m_gameSetting.isAllow));
    need(ReadInt(gameSetting, "speedtype", m_gameSetting.speedType));
    need(ReadFloat(gameSetting, "speednum", m_gameSetting.speedNum));
    const XmlNode* initChess = Element("initChess");
    need(ReadInt(initChess, "sentePlayer", m_initChess.sentePlayer));
    need(ReadInt(initChess, "redPlayer", m_initChess.redPlayer));
    need(ReadInt(initChess, "blackPlayer", m_initChess.blackPlayer));
    const XmlNode* pos = Element("challengePos");
    int* const positions[6] = {&m_challengePos.pos1, &m_challengePos.selectId1,
                               &m_challengePos.pos2, &m_challengePos.selectId2,
                               &m_challengePos.pos3, &m_challengePos.selectId3};
    const char* const posNames[6] = {"pos1", "selectId1", "pos2", "selectId2", "pos3", "selectId3"};
    for (int i = 0; i < 6; ++i) need(ReadInt(pos, posNames[i], *positions[i]));
    const XmlNode* comLevel = Element("ComLevel");
    for (int i = 0; i < 3; ++i) need(ReadInt(comLevel, kComLevelNames[i], m_customStrength[i]));
    // Up to three presets from time1 on, whatever the following elements are called.
    const XmlNode* gameTime = Element("GameTime");
    need(gameTime != nullptr);
    const XmlNode* preset = gameTime ? gameTime->first_node(kTimeNames[0]) : nullptr;
    for (int i = 0; i < 3 && preset; ++i, preset = NextElement(preset)) {
        int minute, second;
        if (!ReadInt(preset, "minute", minute) || !ReadInt(preset, "second", second)) break;
        m_gameTime[i][0] = minute;
        m_gameTime[i][1] = second;
    }
    for (int collection = 0; collection < 3; ++collection) need(ClassEntry(collection) != nullptr);
    if (!complete) {
        WriteLog("ZERoduzConfig.xml lacks values: their defaults are used and the file is completed");
        FillDocument();
    }
    return true;
}

bool CDataManager::SaveDoc(const std::string& path, XmlDocument& document) {
    std::string text = kXmlHeader;
    rapidxml::print(std::back_inserter(text), document, 0);
    return Tool::WriteFileAtomic(path, text);
}

bool CDataManager::UpdateToFile() {
    const bool saved = SaveDoc(m_configPath, *m_document);
    NoteSave(StoredData::kSettings, saved);
    return saved;
}

void CDataManager::NoteSave(StoredData what, bool saved) {
    static const char* const kCannotSave[3] = {"无法保存当前对局", "无法保存设置", "无法保存挑战进度"};
    const int kind = static_cast<int>(what);
    if (!saved && !m_saveFailing[kind]) PostNotice(kCannotSave[kind]);
    m_saveFailing[kind] = !saved;
}

namespace {
// A journal left by an interrupted write belongs to the file it was written for: kept
// beside a file set aside, removed with a vanished one, never applied to a new copy.
void MoveJournals(const std::string& from, const std::string& to) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string journal = from + suffix;
        if (to.empty())
            ::unlink(journal.c_str());
        else
            std::rename(journal.c_str(), (to + suffix).c_str());
    }
}
}  // namespace

bool CDataManager::InitDB() {
    std::string bytes;
    return ReadPackagedDB(bytes) && InstallDB(bytes);
}

bool CDataManager::ReadPackagedDB(std::string& bytes) const {
    return Tool::ReadFile(util::GetResourcesDir() + kDatabaseAsset, bytes) && !bytes.empty();
}

bool CDataManager::InstallDB(const std::string& bytes) {
    if (!Tool::WriteFileAtomic(GetDatabasePath(), bytes)) return false;
    MoveJournals(GetDatabasePath(), "");
    return true;
}

// The player's copy is made sound before anything reads it. A missing one is copied from
// the package. One that is not a plain file (a link, a folder, a pipe: never opened) or
// that fails the check is kept as "chess.db.bad" and the package's put in its place, and
// the player is told that the progress could not be read. One that cannot be checked now
// (busy, no permission) is left as it is.
bool CDataManager::PrepareDB() {
    const std::string path = GetDatabasePath();
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return InstallPackagedDB();
    std::string why = "not a plain file";
    challenge::DbHealth health = challenge::DbHealth::kDamaged;
    if (S_ISREG(info.st_mode)) {
        health = OpenDB() ? challenge::CheckDatabase(m_db, &why) : challenge::DbHealth::kUnreadable;
        CloseDB();
    }
    if (health == challenge::DbHealth::kSound) return true;
    WriteLog("chess.db cannot be used (%s)", why.c_str());
    if (health == challenge::DbHealth::kUnreadable) {
        PostNotice(kProgressUnreadable);
        return false;
    }
    const std::string aside = path + ".bad";
    if (std::rename(path.c_str(), aside.c_str()) == 0) MoveJournals(path, aside);
    if (!InstallPackagedDB()) return false;
    PostNotice(kProgressReplaced);
    return true;
}

// A copy that cannot be written (a full disk, a folder the game may not write in) is
// told, and made at the next start: a missing copy is always installed again.
bool CDataManager::InstallPackagedDB() {
    if (InitDB()) return true;
    WriteLog("chess.db cannot be installed");
    PostNotice(kCannotInstall);
    return false;
}

// Opens the existing copy only: creating an empty database here would hide a missing
// copy from the next start, which restores it from the asset. A link is not followed:
// the game writes its progress only inside its own folder.
bool CDataManager::OpenDB() {
    if (m_db) return true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(GetDatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

bool CDataManager::TakeNotice(std::string& text) {
    if (m_notices.empty()) return false;
    text = m_notices.front();
    m_notices.erase(m_notices.begin());
    return true;
}

bool CDataManager::CloseDB() {
    if (!m_db) return true;
    if (sqlite3_close(m_db) != SQLITE_OK) return false;
    m_db = nullptr;
    return true;
}

// ---- document helpers

CDataManager::XmlNode* CDataManager::Root() const {
    return m_document->first_node("xml");
}

CDataManager::XmlNode* CDataManager::Element(const char* name) const {
    XmlNode* root = Root();
    return root ? root->first_node(name) : nullptr;
}

CDataManager::XmlNode* CDataManager::AppendElement(XmlNode* parent, const char* name) {
    if (!parent) return nullptr;
    XmlNode* node = m_document->allocate_node(rapidxml::node_element, name);
    parent->append_node(node);
    return node;
}

void CDataManager::SetAttr(XmlNode* node, const char* name, const std::string& value, bool addIfMissing) {
    if (!node) return;
    char* text = m_document->allocate_string(value.c_str(), value.size() + 1);
    if (XmlAttribute* attribute = node->first_attribute(name)) {
        attribute->value(text, value.size());
    } else if (addIfMissing) {
        node->append_attribute(m_document->allocate_attribute(name, text, 0, value.size()));
    }
}

void CDataManager::UpdateAttr(const char* element, const char* attribute, const std::string& value) {
    SetAttr(Element(element), attribute, value, false);
}

// ---- offline and challenge setters: memory and document, no save

void CDataManager::SetOfflineFlip(bool flip) {
    if (m_offline.flip == flip) return;
    m_offline.flip = flip;
    UpdateAttr("offline", "flip", Tool::bool2str(flip));
}

void CDataManager::SetRedPlayer(bool isComputer) {
    if (m_offline.redIsComputer == isComputer) return;
    m_offline.redIsComputer = isComputer;
    UpdateAttr("offline", "red", Tool::bool2str(isComputer));
}

void CDataManager::SetBlackPlayer(bool isComputer) {
    if (m_offline.blackIsComputer == isComputer) return;
    m_offline.blackIsComputer = isComputer;
    UpdateAttr("offline", "black", Tool::bool2str(isComputer));
}

void CDataManager::SetAILevel(EmAILevel level) {
    if (m_offline.aiLevel == level) return;
    m_offline.aiLevel = level;
    UpdateAttr("offline", "ailevel", Tool::int2str(level));
}

void CDataManager::SetTipsLevel(EmAILevel level) {
    if (m_offline.tipsLevel == level) return;
    m_offline.tipsLevel = level;
    UpdateAttr("offline", "tipslevel", Tool::int2str(level));
}

void CDataManager::SetComity(EmOfflineComity comity) {
    if (m_offline.comity == comity) return;
    m_offline.comity = comity;
    UpdateAttr("offline", "comity", Tool::int2str(comity));
}

void CDataManager::SetComlevel(int which, int value) {
    value = std::clamp(value, kMinCustomSeconds, kMaxCustomSeconds);
    if (which < 0 || which >= 3 || m_customStrength[which] == value) return;
    m_customStrength[which] = value;
    UpdateAttr("ComLevel", kComLevelNames[which], Tool::int2str(value));
}

int CDataManager::GetComlevel(int which) const {
    if (which < 0 || which >= 3) return 0;
    // The file keeps what it holds; only the value read is brought into range.
    return std::clamp(m_customStrength[which], kMinCustomSeconds, kMaxCustomSeconds);
}

void CDataManager::SetChallengeAITips(EmAILevel level) {
    if (m_challengeTips == level) return;
    m_challengeTips = level;
    UpdateAttr("challenge", "tips", Tool::int2str(level));
}

void CDataManager::SetChallengeBlack(bool isComputer) {
    if (m_challengeBlack == isComputer) return;
    m_challengeBlack = isComputer;
    UpdateAttr("challenge", "black", Tool::bool2str(isComputer));
}

// ---- strengths and sides

int CDataManager::GetDepth(EmAILevel level) const {
    return (level >= 0 && level < kFixedLevelCount) ? m_strength[level] : 0;
}

EngineStrength CDataManager::StrengthOf(int level, int customIndex) const {
    if (level == AILEVEL_CUSTOM) return EngineStrength{kCustomLevelDepth, GetComlevel(customIndex) * 1000};
    return EngineStrength{GetDepth(static_cast<EmAILevel>(level)), kLevelThinkMs};
}

EngineStrength CDataManager::GetAIStrength() const {
    return StrengthOf(m_offline.aiLevel, 0);
}

EngineStrength CDataManager::GetTipsStrength() const {
    switch (m_gameType) {
        case GAMETYPE_OFFLINE:
            return StrengthOf(m_offline.tipsLevel, 1);
        case GAMETYPE_CHALLENGE_LIST:
        case GAMETYPE_CHALLENGE:
            return StrengthOf(m_challengeTips, 2);
        default:
            return EngineStrength();
    }
}

bool CDataManager::IsChangeAI() const {
    switch (m_gameType) {
        case GAMETYPE_OFFLINE:
            return m_offline.blackIsComputer;
        case GAMETYPE_CHALLENGE_LIST:
        case GAMETYPE_CHALLENGE:
            return m_challengeBlack;
        default:
            return false;
    }
}

void CDataManager::GetCurrentChessUser(bool& redIsComputer, bool& blackIsComputer) const {
    switch (m_gameType) {
        case GAMETYPE_OFFLINE:
            redIsComputer = m_offline.redIsComputer;
            blackIsComputer = m_offline.blackIsComputer;
            break;
        case GAMETYPE_CHALLENGE_LIST:
        case GAMETYPE_CHALLENGE:
            redIsComputer = false;
            blackIsComputer = m_challengeBlack;
            break;
        case GAMETYPE_TWO_PLAYERS:
            redIsComputer = blackIsComputer = false;
            break;
    }
}

// ---- settings saved at once

bool CDataManager::SetGameSettingIsFace(bool isFace) {
    m_gameSetting.isFace = isFace;
    XmlNode* node = Element("gamesetting");
    if (!node) node = AppendElement(Root(), "gamesetting");
    SetAttr(node, "isface", Tool::bool2str(isFace), true);
    return UpdateToFile();
}

bool CDataManager::SetGameSettingIsAllow(bool isAllow) {
    m_gameSetting.isAllow = isAllow;
    XmlNode* node = Element("gamesetting");
    if (!node) node = AppendElement(Root(), "gamesetting");
    SetAttr(node, "isallow", Tool::bool2str(isAllow), true);
    return UpdateToFile();
}

bool CDataManager::SetChessSpeedType(EnumSpeed type) {
    m_gameSetting.speedType = type;
    XmlNode* node = Element("gamesetting");
    if (!node) node = AppendElement(Root(), "gamesetting");
    SetAttr(node, "speedtype", Tool::int2str(type), true);
    return UpdateToFile();
}

bool CDataManager::SetChessSpeedNum(float seconds) {
    m_gameSetting.speedNum = seconds;
    XmlNode* node = Element("gamesetting");
    if (!node) node = AppendElement(Root(), "gamesetting");
    SetAttr(node, "speednum", Tool::float2str(seconds), true);
    return UpdateToFile();
}

bool CDataManager::SetInitChessSente(int value) {
    m_initChess.sentePlayer = value;
    UpdateAttr("initChess", "sentePlayer", Tool::int2str(value));
    return UpdateToFile();
}

bool CDataManager::SetInitChessRedPlayer(int value) {
    m_initChess.redPlayer = value;
    UpdateAttr("initChess", "redPlayer", Tool::int2str(value));
    return UpdateToFile();
}

bool CDataManager::SetInitChessBlackPlayer(int value) {
    m_initChess.blackPlayer = value;
    UpdateAttr("initChess", "blackPlayer", Tool::int2str(value));
    return UpdateToFile();
}

int CDataManager::SetChallgePos(int collection, int pos, int selectId) {
    if (collection < 0 || collection >= 3) return 0;
    StoreChallengePos(collection, pos, selectId);
    return UpdateToFile() ? 1 : 0;
}

void CDataManager::StoreChallengePos(int collection, int pos, int selectId) {
    static const char* const kPosNames[3][2] = {
        {"pos1", "selectId1"}, {"pos2", "selectId2"}, {"pos3", "selectId3"}};
    *ChallengePosFields(collection)[0] = pos;
    *ChallengePosFields(collection)[1] = selectId;
    UpdateAttr("challengePos", kPosNames[collection][0], Tool::int2str(pos));
    UpdateAttr("challengePos", kPosNames[collection][1], Tool::int2str(selectId));
}

std::array<int*, 2> CDataManager::ChallengePosFields(int collection) {
    switch (collection) {
        case 0:
            return {&m_challengePos.pos1, &m_challengePos.selectId1};
        case 1:
            return {&m_challengePos.pos2, &m_challengePos.selectId2};
        default:
            return {&m_challengePos.pos3, &m_challengePos.selectId3};
    }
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

void CDataManager::SetVolume(float volume) {
    m_volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

bool CDataManager::SaveVoiceSettings() {
    XmlNode* voice = Element("VoiceSet");
    if (!voice) voice = AppendElement(Root(), "VoiceSet");
    SetAttr(voice, "click_btn_sound", m_clickSound, true);
    SetAttr(voice, "click_btn_sound_idx", Tool::int2str(m_clickSoundIndex), true);
    SetAttr(voice, "Volume", Tool::float2str(m_volume), true);
    SetAttr(voice, "VolumeX", Tool::float2str(m_volumeX), true);
    SetAttr(voice, "slient", Tool::bool2str(m_silent), true);
    return UpdateToFile();
}

const char* CDataManager::ClickSoundFile(int index) {
    static const char* const kFiles[kClickSoundCount] = {"sound/click_btn1.ogg", "sound/click_btn2.ogg",
                                                         "sound/click_btn3.ogg", "sound/click_btn4.ogg", ""};
    return index >= 0 && index < kClickSoundCount ? kFiles[index] : nullptr;
}

void CDataManager::SetClickSoundIndex(int index) {
    if (!ClickSoundFile(index)) return;
    m_clickSoundIndex = index;
    m_clickSound = ClickSoundFile(index);
}

void CDataManager::SetClickSound(const std::string& file) {
    for (int index = 0; index < kClickSoundCount; ++index) {
        if (file == ClickSoundFile(index)) SetClickSoundIndex(index);
    }
}

bool CDataManager::saveInterfaceSetting() {
    XmlNode* style = Element("interfacesettitng");
    if (!style) style = AppendElement(Root(), "interfacesettitng");
    SetAttr(style, "chessesstyle", Tool::int2str(m_chessesStyle), true);
    SetAttr(style, "chessboardstyle", Tool::int2str(m_chessboardStyle), true);
    return UpdateToFile();
}

}  // namespace datamanager
