// datamanager::ProgressStore: the player's copy of the puzzle database "chess.db" - made
// sound before anything reads it (copied from the package when missing, replaced when
// damaged, upgraded when the package is newer, solved marks kept) - and the challenge
// progress it holds: the cached level list of the current collection, the current
// level and the solved marks. The level to come back to is a setting (Settings).
#pragma once

#include <string>
#include <vector>

#include "Data/ChallengeView.h"
#include "Data/Notices.h"

struct sqlite3;

namespace datamanager {

class ProgressStore {
public:
    static constexpr const char* kDatabaseName = "chess.db";

    // The copy lives in rootDir; what the player should know goes to notices.
    ProgressStore(const std::string& rootDir, Notices& notices);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    std::string DatabasePath() const { return m_rootDir + kDatabaseName; }
    // Opens the player's copy (never through a symbolic link, never creating one).
    bool Open();
    bool Close();
    // Copies the packaged database into the writable directory.
    bool Install();
    // Start-up: the copy made sound (see the source); false when there is none to use.
    bool Prepare();
    // Start-up, after Prepare: the copy rebuilt from a newer packaged database.
    void Upgrade();
    // The number of levels of each collection; false when the database cannot say.
    bool LevelCounts(int levels[]);

    std::string LevelFEN(int collection, int level);
    bool LoadLevels(int collection, std::vector<TagChallengeView>& rows);
    // The cached list is (re)read when it is the current collection's or empty.
    bool LoadCurrentList(int collection);
    std::vector<TagChallengeView>& CurrentList() { return m_view; }
    // A collection other than the current one drops the cached list.
    void SetCurrentCollection(int collection);
    void SetCurrentLevel(int level) { m_level = level; }
    int CurrentCollection() const { return m_collection; }
    int CurrentLevel() const { return m_level; }
    // The current level marked solved in the database and the list; maxLevel receives
    // the collection's last level. False when the database did not store it.
    bool MarkCurrentSolved(int& maxLevel);
    // Every solved mark the cached list shows cleared in one transaction; false (and
    // every mark kept) when it failed.
    bool ClearCurrentMarks();
    // Maintenance import used when the puzzle database is prepared, never by a screen: every
    // <chess ID fen title level flag/> of the asset "LEVEL3.XML" into the third collection.
    bool ImportLevels();

private:
    bool ReadPackaged(std::string& bytes) const;
    // Puts the bytes in place of the player's copy (atomically), dropping its journals.
    bool InstallBytes(const std::string& bytes);
    bool InstallPackaged();

    std::string m_rootDir;
    Notices& m_notices;
    sqlite3* m_db = nullptr;
    int m_collection = 0;
    int m_level = 1;
    std::vector<TagChallengeView> m_view;
};

}  // namespace datamanager
