// CDataManager's challenge side: the cached level list of the current collection, the
// current level, solved marks in the puzzle database and the progress entries
// (challenge/classN) of the settings document, the upgrade of the player's copy to a
// newer packaged database, and the maintenance import of a level file.
#include <sqlite3.h>

#include <algorithm>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "Data/ChallengeDb.h"
#include "Data/DataManager.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {
const char* const kClassNames[3] = {"class1", "class2", "class3"};
constexpr const char* kImportAsset = "LEVEL3.XML";
constexpr int kImportCollection = 2;
constexpr const char* kPuzzlesUpdated = "题库已更新，过关记录已保留";
}  // namespace

CDataManager::XmlNode* CDataManager::ClassEntry(int collection) const {
    if (collection < 0 || collection >= challenge::kCollectionCount) return nullptr;
    XmlNode* entry = Element("challenge");
    return entry ? entry->first_node(kClassNames[collection]) : nullptr;
}

std::string CDataManager::GetChessManualFEN(int collection, int level) {
    if (!OpenDB()) return std::string();
    std::string fen;
    const bool found = challenge::GetLevelFEN(m_db, collection, level, fen);
    CloseDB();
    return found ? fen : std::string();
}

bool CDataManager::GetChallengeInfo(int collection, std::vector<TagChallengeView>& rows) {
    rows.clear();
    if (!OpenDB()) return false;
    const bool ok = challenge::LoadLevels(m_db, collection, rows);
    CloseDB();
    return ok;
}

bool CDataManager::GetChallengeInfo(int collection) {
    if (collection == m_currentCollection || m_challengeView.empty()) {
        return GetChallengeInfo(collection, m_challengeView);
    }
    return true;
}

void CDataManager::SetCurrentChallenge(int collection) {
    if (collection != m_currentCollection) m_challengeView.clear();
    m_currentCollection = collection;
}

int CDataManager::SetCurrentChallenge(int collection, int level, int count) {
    SetCurrentChallenge(collection);
    m_currentLevel = level;
    return SetNextLevel(collection, level, count);
}

void CDataManager::GetCurrentChallenge(int& collection, int& level) const {
    collection = m_currentCollection;
    level = m_currentLevel;
}

// Records the level to come back to; past the last level the collection is finished.
int CDataManager::SetNextLevel(int collection, int level, int count) {
    XmlNode* entry = ClassEntry(collection);
    if (!entry) return 0;
    if (level > count) {
        SetAttr(entry, "isend", "true", false);
    } else {
        SetAttr(entry, "value", Tool::int2str(level), false);
        SetAttr(entry, "isend", "false", false);
    }
    return UpdateToFile() ? 1 : 0;
}

// 1 when the level was marked solved in the database and the progress was saved, else 0.
int CDataManager::SetChallengeSucceed() {
    const int index = m_currentLevel - 1;
    if (m_currentLevel != 0 && index >= 0 && index < static_cast<int>(m_challengeView.size())) {
        m_challengeView[index].solved = true;
    }
    int maxLevel = 0;
    const bool opened = OpenDB();
    const bool stored = opened &&
                        challenge::SetLevelFlag(m_db, m_currentCollection, m_currentLevel, 1) == SQLITE_OK &&
                        challenge::GetMaxLevel(m_db, m_currentCollection, maxLevel) == SQLITE_OK;
    if (opened) CloseDB();
    NoteSave(StoredData::kProgress, stored);
    if (!stored) return 0;
    return SetNextLevel(m_currentCollection, m_currentLevel + 1, maxLevel);
}

// Clears the solved marks the cached list shows, all in one transaction: the database
// keeps either every mark or none of them, and the list shows what it keeps. The record
// goes back to level 1 in memory and reaches the file with the next save.
void CDataManager::RestCurrentChallengeInfo() {
    m_currentLevel = 1;
    XmlNode* entry = ClassEntry(m_currentCollection);
    if (!entry) return;
    SetAttr(entry, "value", "1", false);
    if (!OpenDB()) {
        NoteSave(StoredData::kProgress, false);
        return;
    }
    const int code = challenge::InTransaction(m_db, [this] {
        for (size_t i = 0; i < m_challengeView.size(); ++i) {
            if (!m_challengeView[i].solved) continue;
            const int step = challenge::SetLevelFlag(m_db, m_currentCollection, static_cast<int>(i) + 1, 0);
            if (step != SQLITE_OK) return step;
        }
        return SQLITE_OK;
    });
    CloseDB();
    if (code == SQLITE_OK) {
        for (TagChallengeView& row : m_challengeView) row.solved = false;
    }
    NoteSave(StoredData::kProgress, code == SQLITE_OK);
}

// When the package holds newer puzzles than the player's copy, the copy is rebuilt from
// the package's with the solved marks carried over by FEN (levels may have moved or
// gone). The new file is written beside the old one and renamed over it, so any failure
// leaves the player's file as it was; the next start tries again.
void CDataManager::UpgradeDB() {
    std::string packaged;
    if (!ReadPackagedDB(packaged) || !OpenDB()) return;
    const int playerVersion = challenge::DatabaseVersion(m_db);
    const int packagedVersion = challenge::DatabaseVersion(packaged);
    std::string upgraded;
    int levels[challenge::kCollectionCount] = {};
    const bool built = playerVersion >= 0 && packagedVersion > playerVersion &&
                       challenge::BuildUpgrade(m_db, packaged, upgraded, levels);
    CloseDB();
    if (!built) {
        if (packagedVersion > playerVersion) WriteLog("chess.db upgrade could not be built");
        return;
    }
    if (!InstallDB(upgraded)) {
        WriteLog("chess.db upgrade could not be written");
        return;
    }
    WriteLog("chess.db upgraded from version %d to %d", playerVersion, packagedVersion);
    PostNotice(kPuzzlesUpdated);
}

// Every level the settings point at is one the database holds. A kill between an
// upgrade of the database and the save of the settings (or a file edited by hand) can
// leave a pointer past the end of its collection, so this runs at every start, after any
// upgrade: the level to come back to lies in 1..n, the browser's row in 0..n-1.
void CDataManager::KeepLevelPointersWithin() {
    if (!OpenDB()) return;
    int levels[challenge::kCollectionCount] = {};
    bool known = true;
    for (int c = 0; c < challenge::kCollectionCount; ++c) {
        const int code = challenge::GetMaxLevel(m_db, c, levels[c]);
        if (code == SQLITE_NOTFOUND) levels[c] = 0;  // an empty collection
        known = known && (code == SQLITE_OK || code == SQLITE_NOTFOUND);
    }
    CloseDB();
    if (!known) return;
    bool changed = false;
    for (int c = 0; c < challenge::kCollectionCount; ++c) {
        if (levels[c] == 0) continue;  // nothing to point at: never opened, nothing to mend
        XmlNode* entry = ClassEntry(c);
        const rapidxml::xml_attribute<char>* value = entry ? entry->first_attribute("value") : nullptr;
        if (value) {
            const int level = Tool::str2int(std::string(value->value(), value->value_size()));
            const int kept = std::clamp(level, 1, levels[c]);
            if (kept != level) {
                SetAttr(entry, "value", Tool::int2str(kept), false);
                changed = true;
            }
        }
        changed = KeepRowWithin(c, levels[c]) || changed;
    }
    if (changed) UpdateToFile();
}

bool CDataManager::Test() {
    std::string bytes;
    if (!Tool::ReadFile(util::GetResourcesDir() + kImportAsset, bytes)) return false;
    std::vector<char> text(bytes.begin(), bytes.end());
    XmlDocument document;
    if (!ParseXml(document, text)) return false;
    const XmlNode* root = document.first_node("xml");
    if (!root || !OpenDB()) return false;
    bool ok = true;
    // The rows added before a stop are kept; one commit, so an interrupted import adds none.
    const int committed = challenge::InTransaction(m_db, [&] {
        for (const XmlNode* chess = root->first_node("chess"); chess && ok;
             chess = chess->next_sibling("chess")) {
            const char* const names[5] = {"ID", "fen", "title", "level", "flag"};
            std::string values[5];
            for (int i = 0; i < 5 && ok; ++i) {
                const auto* attribute = chess->first_attribute(names[i]);
                ok = attribute != nullptr;
                if (ok) values[i].assign(attribute->value(), attribute->value_size());
            }
            ok = ok && challenge::InsertLevel(m_db, kImportCollection, Tool::str2int(values[0]), values[1],
                                              values[2], values[3], Tool::str2int(values[4])) == SQLITE_OK;
        }
        return SQLITE_OK;
    });
    CloseDB();
    return ok && committed == SQLITE_OK;
}

}  // namespace datamanager
