// ProgressStore: the player's copy of the puzzle database made sound at start-up, its
// upgrade to a newer packaged database, the cached level list of the current collection,
// the solved marks, and the maintenance import of a level file.
#include "Data/ProgressStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "Data/ChallengeDb.h"
#include "Data/Xml.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace datamanager {

namespace {

constexpr const char* kDatabaseAsset = "db/chess.db";
constexpr const char* kImportAsset = "LEVEL3.XML";
constexpr int kImportCollection = 2;
constexpr const char* kProgressReplaced = "挑战进度无法读取，题库已重新安装";
constexpr const char* kProgressUnreadable = "挑战进度暂时无法读取";
constexpr const char* kCannotInstall = "题库无法安装，请检查存储空间；下次启动时再试";
constexpr const char* kPuzzlesUpdated = "题库已更新，过关记录已保留";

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

ProgressStore::ProgressStore(const std::string& rootDir, Notices& notices)
    : m_rootDir(rootDir), m_notices(notices) {}

ProgressStore::~ProgressStore() {
    Close();
}

bool ProgressStore::Install() {
    std::string bytes;
    return ReadPackaged(bytes) && InstallBytes(bytes);
}

bool ProgressStore::ReadPackaged(std::string& bytes) const {
    return Tool::ReadFile(util::GetResourcesDir() + kDatabaseAsset, bytes) && !bytes.empty();
}

bool ProgressStore::InstallBytes(const std::string& bytes) {
    if (!Tool::WriteFileAtomic(DatabasePath(), bytes)) return false;
    MoveJournals(DatabasePath(), "");
    return true;
}

// The player's copy is made sound before anything reads it. A missing one is copied from
// the package. One that is not a plain file (a link, a folder, a pipe: never opened) or
// that fails the check is kept as "chess.db.bad" and the package's put in its place, and
// the player is told that the progress could not be read. One that cannot be checked now
// (busy, no permission) is left as it is.
bool ProgressStore::Prepare() {
    const std::string path = DatabasePath();
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return InstallPackaged();
    std::string why = "not a plain file";
    challenge::DbHealth health = challenge::DbHealth::kDamaged;
    if (S_ISREG(info.st_mode)) {
        health = Open() ? challenge::CheckDatabase(m_db, &why) : challenge::DbHealth::kUnreadable;
        Close();
    }
    if (health == challenge::DbHealth::kSound) return true;
    WriteLog("chess.db cannot be used (%s)", why.c_str());
    if (health == challenge::DbHealth::kUnreadable) {
        m_notices.Post(kProgressUnreadable);
        return false;
    }
    const std::string aside = path + ".bad";
    if (std::rename(path.c_str(), aside.c_str()) == 0) MoveJournals(path, aside);
    if (!InstallPackaged()) return false;
    m_notices.Post(kProgressReplaced);
    return true;
}

// A copy that cannot be written (a full disk, a folder the game may not write in) is
// told, and made at the next start: a missing copy is always installed again.
bool ProgressStore::InstallPackaged() {
    if (Install()) return true;
    WriteLog("chess.db cannot be installed");
    m_notices.Post(kCannotInstall);
    return false;
}

// Opens the existing copy only: creating an empty database here would hide a missing
// copy from the next start, which restores it from the asset. A link is not followed:
// the game writes its progress only inside its own folder.
bool ProgressStore::Open() {
    if (m_db) return true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

bool ProgressStore::Close() {
    if (!m_db) return true;
    if (sqlite3_close(m_db) != SQLITE_OK) return false;
    m_db = nullptr;
    return true;
}

// When the package holds newer puzzles than the player's copy, the copy is rebuilt from
// the package's with the solved marks carried over by FEN (levels may have moved or
// gone). The new file is written beside the old one and renamed over it, so any failure
// leaves the player's file as it was; the next start tries again.
void ProgressStore::Upgrade() {
    std::string packaged;
    if (!ReadPackaged(packaged) || !Open()) return;
    const int playerVersion = challenge::DatabaseVersion(m_db);
    const int packagedVersion = challenge::DatabaseVersion(packaged);
    std::string upgraded;
    int levels[challenge::kCollectionCount] = {};
    const bool built = playerVersion >= 0 && packagedVersion > playerVersion &&
                       challenge::BuildUpgrade(m_db, packaged, upgraded, levels);
    Close();
    if (!built) {
        if (packagedVersion > playerVersion) WriteLog("chess.db upgrade could not be built");
        return;
    }
    if (!InstallBytes(upgraded)) {
        WriteLog("chess.db upgrade could not be written");
        return;
    }
    WriteLog("chess.db upgraded from version %d to %d", playerVersion, packagedVersion);
    m_notices.Post(kPuzzlesUpdated);
}

bool ProgressStore::LevelCounts(int levels[]) {
    if (!Open()) return false;
    bool known = true;
    for (int c = 0; c < challenge::kCollectionCount; ++c) {
        const int code = challenge::GetMaxLevel(m_db, c, levels[c]);
        if (code == SQLITE_NOTFOUND) levels[c] = 0;  // an empty collection
        known = known && (code == SQLITE_OK || code == SQLITE_NOTFOUND);
    }
    Close();
    return known;
}

std::string ProgressStore::LevelFEN(int collection, int level) {
    if (!Open()) return std::string();
    std::string fen;
    const bool found = challenge::GetLevelFEN(m_db, collection, level, fen);
    Close();
    return found ? fen : std::string();
}

bool ProgressStore::LoadLevels(int collection, std::vector<TagChallengeView>& rows) {
    rows.clear();
    if (!Open()) return false;
    const bool ok = challenge::LoadLevels(m_db, collection, rows);
    Close();
    return ok;
}

bool ProgressStore::LoadCurrentList(int collection) {
    if (collection == m_collection || m_view.empty()) return LoadLevels(collection, m_view);
    return true;
}

void ProgressStore::SetCurrentCollection(int collection) {
    if (collection != m_collection) m_view.clear();
    m_collection = collection;
}

bool ProgressStore::MarkCurrentSolved(int& maxLevel) {
    const int index = m_level - 1;
    if (m_level != 0 && index >= 0 && index < static_cast<int>(m_view.size())) m_view[index].solved = true;
    maxLevel = 0;
    const bool opened = Open();
    const bool stored = opened && challenge::SetLevelFlag(m_db, m_collection, m_level, 1) == SQLITE_OK &&
                        challenge::GetMaxLevel(m_db, m_collection, maxLevel) == SQLITE_OK;
    if (opened) Close();
    return stored;
}

// The database keeps either every mark or none of them, and the list shows what it keeps.
bool ProgressStore::ClearCurrentMarks() {
    if (!Open()) return false;
    const int code = challenge::InTransaction(m_db, [this] {
        for (size_t i = 0; i < m_view.size(); ++i) {
            if (!m_view[i].solved) continue;
            const int step = challenge::SetLevelFlag(m_db, m_collection, static_cast<int>(i) + 1, 0);
            if (step != SQLITE_OK) return step;
        }
        return SQLITE_OK;
    });
    Close();
    if (code != SQLITE_OK) return false;
    for (TagChallengeView& row : m_view) row.solved = false;
    return true;
}

// Stops at the first element lacking one of the five attributes or whose row cannot be
// stored; true when every element was added.
bool ProgressStore::ImportLevels() {
    std::string bytes;
    if (!Tool::ReadFile(util::GetResourcesDir() + kImportAsset, bytes)) return false;
    std::vector<char> text(bytes.begin(), bytes.end());
    XmlDocument document;
    if (!ParseXml(document, text)) return false;
    const XmlNode* root = document.first_node("xml");
    if (!root || !Open()) return false;
    bool ok = true;
    // The rows added before a stop are kept; one commit, so an interrupted import adds none.
    const int committed = challenge::InTransaction(m_db, [&] {
        for (const XmlNode* chess = root->first_node("chess"); chess && ok;
             chess = chess->next_sibling("chess")) {
            const char* const names[5] = {"ID", "fen", "title", "level", "flag"};
            std::string values[5];
            for (int i = 0; i < 5 && ok; ++i) ok = ReadAttr(chess, names[i], values[i]);
            ok = ok && challenge::InsertLevel(m_db, kImportCollection, Tool::str2int(values[0]), values[1],
                                              values[2], values[3], Tool::str2int(values[4])) == SQLITE_OK;
        }
        return SQLITE_OK;
    });
    Close();
    return ok && committed == SQLITE_OK;
}

}  // namespace datamanager
