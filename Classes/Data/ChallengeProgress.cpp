// CDataManager's challenge side: the cached level list of the current collection, the
// current level, solved marks in the puzzle database and the progress entries
// (challenge/classN) of the settings document.
#include <sqlite3.h>

#include <rapidxml/rapidxml.hpp>

#include "Challenge/ChallengeDb.h"
#include "Data/DataManager.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {
const char* const kClassNames[3] = {"class1", "class2", "class3"};
}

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
    if (!OpenDB()) return 0;
    int maxLevel = 0;
    const bool stored = challenge::SetLevelFlag(m_db, m_currentCollection, m_currentLevel, 1) == SQLITE_OK &&
                        challenge::GetMaxLevel(m_db, m_currentCollection, maxLevel) == SQLITE_OK;
    CloseDB();
    if (!stored) return 0;
    return SetNextLevel(m_currentCollection, m_currentLevel + 1, maxLevel);
}

// Clears the solved marks the cached list shows; the record goes back to level 1 in
// memory and reaches the file with the next save.
void CDataManager::RestCurrentChallengeInfo() {
    m_currentLevel = 1;
    XmlNode* entry = ClassEntry(m_currentCollection);
    if (!entry) return;
    SetAttr(entry, "value", "1", false);
    if (!OpenDB()) return;
    for (size_t i = 0; i < m_challengeView.size(); ++i) {
        if (!m_challengeView[i].solved) continue;
        m_challengeView[i].solved = false;
        if (challenge::SetLevelFlag(m_db, m_currentCollection, static_cast<int>(i) + 1, 0) != SQLITE_OK)
            break;
    }
    CloseDB();
}

}  // namespace datamanager
