// datamanager::Notices: the messages for the player about the stored data (a damaged
// file replaced, a save that failed), UTF-8, in the order they arose; the shell shows
// them as prompts.
#pragma once

#include <deque>
#include <string>

namespace datamanager {

// What a save stores.
enum class StoredData { kGameRecord, kSettings, kProgress };

class Notices {
public:
    void Post(const std::string& text) { m_pending.push_back(text); }
    // The oldest message not yet taken; false when there is none.
    bool Take(std::string& text);
    // Notes how a save went. The player is told of the first failure ("无法保存……" with
    // what), and of a later one only after a save of the same data has succeeded.
    void NoteSave(StoredData what, bool saved);

private:
    std::deque<std::string> m_pending;
    bool m_saveFailing[3] = {false, false, false};  // by StoredData
};

}  // namespace datamanager
